// The summary sheet as the running program opens it: at the start and from
// the toolbar's last button, modal, closed with its one button.

#include "Ui/Shell/TavrinApp.h"
#include "Ui/Summary/SummaryHolderPage.h"
#include "Ui/Summary/SummaryScreenMainPropertySheet.h"
#include "Ui/Summary/SummaryScreenPropertyPage1Status.h"

#include "Core/Shell/CommandIds.h"
#include "Support/RecordingUserInterface.h"
#include "Support/TemplateDatabase.h"
#include "Ui/Shell/MainFrame.h"
#include "Ui/Summary/SummaryControls.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace SummaryControls;

namespace {

TEST(SummaryFromToolbarTest, TheLastToolbarButtonOpensTheSheetOnTheStatusPage)
{
    // The test works on a database copy in its own folder, and writes the settings file beside it.
    TemplateDatabase copy;
    ASSERT_TRUE(copy.IsValid());
    const QString settingsFile = copy.PathOf(QStringLiteral("Tavrin.conf"));
    {
        // The settings are written inside their own scope so that QSettings is destroyed, and its
        // values saved, before the app reads the file.
        QSettings settings(settingsFile, QSettings::NativeFormat);
        settings.setValue(QStringLiteral("v4.3/InstallationDirectory"), copy.Folder() + u'/');
        settings.setValue(QStringLiteral("v4.3/DatabaseName"), copy.Path());
    }
    RecordingUserInterface ui;
    auto app = std::make_unique<CTavrinApp>(settingsFile);
    // No worker threads are started, and the modem set-up dialog answers false.
    app->m_bStartThreads = false;
    app->m_RunModemInitDialog = [] { return false; };
    int startUpSheets = 0;
    // The start-up sheet is replaced by a counter, so InitInstance returns without a modal loop;
    // exactly one sheet is asked for at start.
    app->m_RunSummarySheet = [&startUpSheets] { ++startUpSheets; };
    app->GetState().SetUserInterface(&ui);
    ASSERT_TRUE(app->InitInstance());
    EXPECT_EQ(startUpSheets, 1);

    // The last toolbar action carries the summary screens command in its object name.
    QAction* button = app->GetMainFrame()->GetToolBar().actions().constLast();
    ASSERT_EQ(button->objectName(), QStringLiteral("command%1").arg(ID_SUMMARY_SCREENS));

    QString title;
    QString activeCount;
    QStringList tabs;
    // The sheet runs modally: the operator reads it and presses its button.
    QTimer::singleShot(0, [&] {
        auto* sheet = qobject_cast<CSummaryScreenMainPropertySheet*>(QApplication::activeModalWidget());
        if (!sheet)
            return;
        title = sheet->windowTitle();
        activeCount = sheet->GetStatusPage()->findChild<QLineEdit*>(ControlName("edit", IDC_ACTIVE_COUNT))->text();
        for (int page = 0; page < sheet->GetPages()->count(); ++page)
            tabs << sheet->GetPages()->tabText(page);
        sheet->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    // trigger returns only after the modal sheet has been closed.
    button->trigger();

    EXPECT_EQ(title, QStringLiteral("Resumen Tavrin"));
    // The template database has no active loggers.
    EXPECT_EQ(activeCount, QStringLiteral("0"));
    EXPECT_EQ(tabs, QStringList({"Resumen Estado Actual", "Sensores", "Administracion Dispositivos"}));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The recording interface is detached from the app state before the test ends.
    app->GetState().SetUserInterface(nullptr);
}

TEST(SummaryFromToolbarTest, TheSheetOfTheStartGoesThroughItsPagesAndCloses)
{
    TemplateDatabase copy;
    ASSERT_TRUE(copy.IsValid());
    const QString settingsFile = copy.PathOf(QStringLiteral("Tavrin.conf"));
    {
        QSettings settings(settingsFile, QSettings::NativeFormat);
        settings.setValue(QStringLiteral("v4.3/InstallationDirectory"), copy.Folder() + u'/');
        settings.setValue(QStringLiteral("v4.3/DatabaseName"), copy.Path());
    }
    RecordingUserInterface ui;
    auto app = std::make_unique<CTavrinApp>(settingsFile);
    app->m_bStartThreads = false;
    app->m_RunModemInitDialog = [] { return false; };
    // m_RunSummarySheet is kept as it is here, so InitInstance itself opens the real sheet
    // modally.
    app->GetState().SetUserInterface(&ui);

    // The operator visits every tab, nested ones too, then presses the button.
    QStringList visited;
    // The timer is queued before InitInstance, so it fires inside the start-up sheet's modal loop.
    QTimer::singleShot(0, [&] {
        auto* sheet = qobject_cast<CSummaryScreenMainPropertySheet*>(QApplication::activeModalWidget());
        if (!sheet)
            return;
        QTabWidget* pages = sheet->GetPages();
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            visited << pages->tabText(page);
            auto* holder = qobject_cast<CSummaryHolderPage*>(pages->currentWidget());
            // Pages that are not holders, such as the status page, give null, which skips the
            // nested loop.
            for (int nested = 0; holder && nested < holder->GetSheet()->count(); ++nested) {
                holder->GetSheet()->setCurrentIndex(nested);
                visited << holder->GetSheet()->tabText(nested);
            }
        }
        sheet->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    ASSERT_TRUE(app->InitInstance());

    // The captions come in visiting order: each outer tab, followed by its nested tabs.
    EXPECT_EQ(visited,
              QStringList({"Resumen Estado Actual", "Sensores", "Noctals", "Historico Noctal Registrado",
                           "Administracion Dispositivos", "Numero Total Noctals", "Noctas Registrados",
                           "Noctals No Registrados / Nuevos", "Buscar Resultados", "Historico Noctal Registrado"}));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Walking every page raises no notice to the operator.
    EXPECT_TRUE(ui.notices.isEmpty());
    app->GetState().SetUserInterface(nullptr);
}

} // namespace
