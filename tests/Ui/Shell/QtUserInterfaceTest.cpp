/*
 * Exercises the dialog dispatch of QtUserInterface. RegisterDialog ties a dialog name to a
 * factory. RunDialog looks up the request's name, calls that factory with the request and the
 * widget given to SetOwner as parent, and returns the factory's DialogResult. A name with no
 * factory gives a rejected result with no outputs. The last test registers the real command
 * dialogs through RegisterCommandDialogs and drives the modal About box from inside its own loop.
 */
#include "Ui/Shell/QtUserInterface.h"

#include "Core/Application/ApplicationState.h"
#include "Ui/Shell/AboutDlg.h"
#include "Ui/Shell/CommandDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(QtUserInterfaceTest, RunsTheFactoryOfTheRequestedDialogAndGivesItsResult)
{
    QtUserInterface ui;
    QWidget owner;
    ui.SetOwner(&owner);
    QList<DialogRequest> built;
    QList<QWidget*> owners;
    // The factory records what it received and echoes the Notes input back as an output, so the
    // result shows the request reached it unchanged.
    ui.RegisterDialog(QStringLiteral("CNotesDialog"), [&](const DialogRequest& request, QWidget* parent) {
        built.append(request);
        owners.append(parent);
        return DialogResult{true, {{QStringLiteral("Notes"), request.inputs.value(QStringLiteral("Notes"))}}};
    });

    const DialogResult result =
        ui.RunDialog({QStringLiteral("CNotesDialog"), {{QStringLiteral("Notes"), QStringLiteral("fuga en cruce")}}});
    EXPECT_TRUE(result.accepted);
    EXPECT_EQ(result.outputs.value(QStringLiteral("Notes")).toString(), QStringLiteral("fuga en cruce"));
    ASSERT_EQ(built.size(), 1);
    EXPECT_EQ(built[0].name, QStringLiteral("CNotesDialog"));
    EXPECT_EQ(owners, QList<QWidget*>{&owner});
}

TEST(QtUserInterfaceTest, ADialogWithoutAFactoryIsRejected)
{
    QtUserInterface ui;
    // No factory is registered under this name and no owner was set, yet RunDialog still returns
    // rather than failing.
    const DialogResult result = ui.RunDialog({QStringLiteral("CNoSuchDialog"), {}});
    EXPECT_FALSE(result.accepted);
    EXPECT_TRUE(result.outputs.isEmpty());
}

// The registered About factory shows the texts it was given; the box is
// closed from inside its own modal loop, as the operator would.
TEST(QtUserInterfaceTest, TheAboutFactoryShowsTheGivenTexts)
{
    QTemporaryDir folder;
    ApplicationState state(folder.filePath(QStringLiteral("Tavrin.conf")));
    QtUserInterface ui;
    RegisterCommandDialogs(ui, state);

    QStringList shown;
    // A zero-delay single shot fires only once the dialog's modal loop is spinning, which is the
    // only time the box is visible and can be closed. Without it RunDialog would block and the
    // test would hang.
    QTimer::singleShot(0, [&shown] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* about = qobject_cast<CAboutDlg*>(window);
            if (!about || !about->isVisible())
                continue;
            shown << about->GetVersionLine() << about->GetDatabaseLine() << about->GetUptimeLine();
            about->accept();
        }
        // Whatever else came up must not hold the test.
        if (auto* other = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            other->reject();
    });
    // The three texts go in as named inputs, and the About box must show each one on its own line.
    const DialogResult result = ui.RunDialog({DialogName::About,
                                              {{DialogInput::VersionText, QStringLiteral("Tavrin 4.3")},
                                               {DialogInput::DatabaseVersionText, QStringLiteral("BD 7")},
                                               {DialogInput::UptimeText, QStringLiteral("2 dias")}}});
    // The result is accepted because the timer called accept() on the About box rather than
    // reject().
    EXPECT_TRUE(result.accepted);
    // Exactly one visible About box was found, and it gave its version, database and uptime lines
    // in that order.
    ASSERT_EQ(shown.size(), 3);
    EXPECT_TRUE(shown[0].contains(QStringLiteral("Tavrin 4.3"))) << shown[0].toStdString();
    EXPECT_TRUE(shown[1].contains(QStringLiteral("BD 7"))) << shown[1].toStdString();
    EXPECT_TRUE(shown[2].contains(QStringLiteral("2 dias"))) << shown[2].toStdString();
}

} // namespace
