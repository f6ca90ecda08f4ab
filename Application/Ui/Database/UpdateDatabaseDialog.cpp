/*
 * A modal dialog that leads an operator through upgrading a database file step by step, or runs
 * the upgrade unattended, while a CDatabaseUpdater does the work. The updater is given this dialog
 * as its display; ShowProgress mirrors its progress text, position, version and paths, and
 * RunEnded reacts to its result. Every button is built hidden and shown one step at a time: choose
 * the database to update, then a new name (or an installation folder when that fails, after which
 * the name is asked again), then start, then optionally another. RunAtFirstStart takes the
 * automatic path and clears the stored database name when nothing was updated.
 */
#include "Ui/Database/UpdateDatabaseDialog.h"

#include "Core/Application/ApplicationState.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"
#include "Core/Shell/UserInterface.h"
#include "Ui/Widgets/AppIcons.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The filter is shared by both file choosers.
const char* const kDatabaseFilter = "Tavrin Database Files (*.mdb)";

// Each CR LF pair becomes a single LF before the text goes into the edit.
QString ShownText(const QString& text)
{
    QString shown = text;
    return shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

} // namespace

// Uses the application's own services and the default installation folders.
CUpdateDatabaseDialog::CUpdateDatabaseDialog(QWidget* parent)
    : CUpdateDatabaseDialog(TheApp().Services(), CDatabaseUpdater::InstallationFolders::Default(), parent)
{
}

CUpdateDatabaseDialog::CUpdateDatabaseDialog(const CoreServices& services,
                                             const CDatabaseUpdater::InstallationFolders& folders, QWidget* parent)
    : QDialog(parent)
    , m_Updater(services, folders)
{
    m_Updater.SetDisplay(this);
    BuildControls();
}

bool CUpdateDatabaseDialog::RunAtFirstStart(const CoreServices& services,
                                            const CDatabaseUpdater::InstallationFolders& folders)
{
    // A reference to the settings is taken so the database name can be cleared once the dialog has
    // closed.
    CRegistrySettings& settings = services.settings;
    CUpdateDatabaseDialog dialog(services, folders);
    // With auto start on, the first showEvent schedules the upgrade rather than showing the manual
    // first step.
    dialog.SetAutoStart(true);
    dialog.exec();
    // When nothing was updated, the stored database name is set to empty.
    if (!dialog.WasUpdated())
        settings.SetDatabaseName(QString());
    return dialog.WasUpdated();
}

void CUpdateDatabaseDialog::BuildControls()
{
    setWindowTitle(QStringLiteral("Aplicacion Tavrin: Actualizar Base Datos Microsoft Access"));
    setWindowIcon(TavrinIcon(257));
    setModal(true);

    const auto makeButton = [this](int id, const QString& text) {
        auto* button = new QPushButton(text, this);
        // Each control's object name is its control ID written as a number.
        button->setObjectName(QString::number(id));
        // A focused button answers Enter; SALIR, the default, only while
        // no button has the focus.
        UnderlineControlFont(button);
        // Every button starts hidden; showEvent and each step show only the ones that apply.
        button->hide();
        return button;
    };
    const auto makeEdit = [this](int id) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::number(id));
        edit->setReadOnly(true);
        return edit;
    };
    const auto makeLabel = [this](int id, const QString& text) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QString::number(id));
        UnderlineControlFont(label);
        return label;
    };

    // "&&" is how the text shows one ampersand in a static control.
    m_InfoText =
        new QLabel(StringTable::Text(IDS_UPDATE_VALID_VERSIONS).replace(QLatin1String("&&"), QLatin1String("&")), this);
    m_InfoText->setObjectName(QString::number(IDC_INFO_TEXT));
    m_InfoText->setWordWrap(true);

    m_OldVersion = makeEdit(IDC_OLD_VERSION);
    m_OldPath = makeEdit(IDC_OLD_PATH);
    m_NewPath = makeEdit(IDC_NEW_PATH);
    m_SelectOld = makeButton(IDC_SELECT_OLD, QStringLiteral("Seleccionar Base Datos a Actualizar"));
    m_SelectNew = makeButton(IDC_SELECT_NEW, QStringLiteral("Seleccionar Nuevo Nombre Base Datos"));
    m_SelectFolder = makeButton(IDC_SELECT_FOLDER, QStringLiteral("Especificar Carpeta de Instalacion"));
    m_Start = makeButton(IDC_START, QStringLiteral("Iniciar Actualizacion Base Datos"));
    m_Another = makeButton(IDC_ANOTHER, QStringLiteral("Actualizar Otra Base Datos"));
    m_Exit = makeButton(IDOK_EXIT, QStringLiteral("SALIR"));
    m_Exit->setDefault(true);

    m_Progress = new QProgressBar(this);
    m_Progress->setObjectName(QString::number(IDC_PROGRESS));
    m_Progress->setRange(0, 100);
    m_Progress->setValue(0);
    m_Progress->setTextVisible(false);

    m_ProgressText = new QPlainTextEdit(this);
    m_ProgressText->setObjectName(QString::number(IDC_PROGRESS_TEXT));
    m_ProgressText->setReadOnly(true);

    auto* paths = new QGridLayout;
    paths->addWidget(makeLabel(IDC_OLD_VERSION_LABEL, QStringLiteral("Version Base de Datos a Actualizar")), 0, 0);
    paths->addWidget(m_OldVersion, 0, 1);
    paths->addWidget(makeLabel(IDC_OLD_PATH_LABEL, QStringLiteral("Base Datos a Actualizar")), 1, 0);
    paths->addWidget(m_OldPath, 1, 1);
    paths->addWidget(m_SelectOld, 1, 2);
    paths->addWidget(makeLabel(IDC_NEW_PATH_LABEL, QStringLiteral("Nombre Base Datos Actualizada")), 2, 0);
    paths->addWidget(m_NewPath, 2, 1);
    // The folder button takes the place of the new-name button.
    paths->addWidget(m_SelectNew, 2, 2);
    // Both buttons share one cell. OnSelectNewDatabaseName hides the name button before it shows
    // this one, and OnSelectInstallationFolder does the reverse, so the two never show together.
    paths->addWidget(m_SelectFolder, 2, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_Start);
    buttons->addWidget(m_Another);
    buttons->addStretch();
    buttons->addWidget(m_Exit);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_InfoText);
    layout->addLayout(paths);
    layout->addWidget(m_Progress);
    // Stretch factor 1 gives the progress log the spare height when the dialog grows.
    layout->addWidget(m_ProgressText, 1);
    layout->addLayout(buttons);
    resize(760, 560);

    connect(m_SelectOld, &QPushButton::clicked, this, &CUpdateDatabaseDialog::OnSelectDatabaseToUpdate);
    connect(m_SelectNew, &QPushButton::clicked, this, &CUpdateDatabaseDialog::OnSelectNewDatabaseName);
    connect(m_SelectFolder, &QPushButton::clicked, this, &CUpdateDatabaseDialog::OnSelectInstallationFolder);
    connect(m_Start, &QPushButton::clicked, this, &CUpdateDatabaseDialog::OnStartUpdate);
    connect(m_Another, &QPushButton::clicked, this, &CUpdateDatabaseDialog::OnUpdateAnotherDatabase);
    // SALIR accepts the dialog, which ends exec.
    connect(m_Exit, &QPushButton::clicked, this, &QDialog::accept);
}

void CUpdateDatabaseDialog::UnderlineControlFont(QWidget* control)
{
    // The control's current font is copied so that only the underline changes.
    QFont font = control->font();
    font.setUnderline(true);
    control->setFont(font);
}

void CUpdateDatabaseDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // showEvent runs each time the dialog is shown; m_Started limits the setup to the first time.
    if (m_Started)
        return;
    m_Started = true;
    if (m_AutoStart) {
        // The upgrade starts once the dialog is on screen.
        m_AutomaticRun = true;
        // Because the timer is tied to this dialog, it cannot fire after the dialog is destroyed.
        QTimer::singleShot(100, this, &CUpdateDatabaseDialog::OnTimer);
    } else {
        // A manual run begins with only the exit button and the first step visible.
        m_Exit->show();
        m_SelectOld->show();
    }
}

void CUpdateDatabaseDialog::done(int result)
{
    // Closed before the timer fired: the upgrade does not start afterwards.
    m_AutomaticRun = false;
    QDialog::done(result);
}

void CUpdateDatabaseDialog::OnTimer()
{
    // The flag may already have been cleared by done, when the dialog closed before the timer
    // fired.
    if (!m_AutomaticRun)
        return;
    // The flag is cleared before the run, so a second firing cannot start another upgrade.
    m_AutomaticRun = false;
    m_Updater.AutoUpgrade();
}

void CUpdateDatabaseDialog::ShowProgress()
{
    const QString text = m_Updater.GetProgressText();
    // Appending applies only when the new text extends the old one. For example, if "A\r\n" is
    // shown and the updater now gives "A\r\nB", only "B" is inserted. An equal text changes
    // nothing, and any other text replaces the whole log.
    if (!m_ShownProgress.isEmpty() && text.startsWith(m_ShownProgress)) {
        // Only the new part is added and selected, so the edit scrolls to it.
        const QString added = ShownText(text.mid(m_ShownProgress.size()));
        QTextCursor cursor = m_ProgressText->textCursor();
        cursor.movePosition(QTextCursor::End);
        const int start = cursor.position();
        cursor.insertText(added);
        // The inserted part is selected, from where it starts to the end.
        cursor.setPosition(start, QTextCursor::KeepAnchor);
        m_ProgressText->setTextCursor(cursor);
    } else if (text != m_ShownProgress) {
        m_ProgressText->setPlainText(ShownText(text));
        m_ProgressText->moveCursor(QTextCursor::End);
    }
    m_ProgressText->ensureCursorVisible();
    // The raw text, still with its CR LF pairs, is kept, so the next comparison is made on the
    // updater's own form.
    m_ShownProgress = text;

    m_Progress->setValue(m_Updater.GetProgressPosition());
    m_OldVersion->setText(m_Updater.GetOldVersion());
    m_OldPath->setText(m_Updater.GetOldDatabasePath());
    m_NewPath->setText(m_Updater.GetNewDatabasePath());
    // Focus goes to the log, so the selection just made stays visible.
    m_ProgressText->setFocus();
    // The upgrade runs inside one event: paint now so that it can be followed.
    repaint();
}

void CUpdateDatabaseDialog::RunEnded(int resultState)
{
    m_Exit->show();
    // Automatic results close the dialog whatever they were; every other result counts as a manual
    // run.
    switch (resultState) {
    case CDatabaseUpdater::kAutomaticDone:
    case CDatabaseUpdater::kAutomaticNotDone:
    case CDatabaseUpdater::kAutomaticNoTemplate:
        accept();
        break;
    default:
        // A manual run, done or not: another database may follow.
        m_Start->hide();
        m_Another->show();
        break;
    }
}

// The chooser opens in the folder of the current old database.
void CUpdateDatabaseDialog::OnSelectDatabaseToUpdate()
{
    const QString path = TheApp().GetUserInterface().ChooseFileToOpen(
        windowTitle(), QFileInfo(m_Updater.GetOldDatabasePath()).absolutePath(), QLatin1String(kDatabaseFilter));
    // An empty path (cancelled) or a path that is not an existing file leaves the dialog on this
    // step.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    // If the updater refuses the file, the select button stays as it is.
    if (!m_Updater.SelectDatabaseToUpdate(path))
        return;
    m_SelectOld->hide();
    m_SelectNew->show();
}

void CUpdateDatabaseDialog::OnSelectNewDatabaseName()
{
    QString path = TheApp().GetUserInterface().ChooseFileToSave(windowTitle(), m_Updater.GetOldDatabasePath(),
                                                                QLatin1String(kDatabaseFilter));
    if (path.isEmpty())
        return;
    // A name without a suffix gets ".mdb" added, so "new" becomes "new.mdb"; a name like "new.v2"
    // keeps its own suffix.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".mdb");
    // The folder of the new name must already exist.
    if (!QFileInfo(path).absoluteDir().exists())
        return;
    // Made moves on to starting the update, Failed asks for the installation folder, and Cancelled
    // stays on this step.
    switch (m_Updater.SelectNewDatabaseName(path)) {
    case CDatabaseUpdater::NewNameResult::Made:
        m_SelectNew->hide();
        m_Start->show();
        break;
    case CDatabaseUpdater::NewNameResult::Failed:
        m_SelectNew->hide();
        m_SelectFolder->show();
        break;
    case CDatabaseUpdater::NewNameResult::Cancelled:
        break;
    }
}

void CUpdateDatabaseDialog::OnSelectInstallationFolder()
{
    const QString folder =
        TheApp().GetUserInterface().ChooseFolder(StringTable::Text(IDS_UPDATE_CHOOSE_INSTALLATION_FOLDER), QString());
    // The updater decides whether the folder will do; if it refuses, the folder step stays.
    if (!m_Updater.SelectInstallationFolder(folder))
        return;
    m_SelectFolder->hide();
    // Once a folder is accepted, the new name is asked for again.
    m_SelectNew->show();
}

void CUpdateDatabaseDialog::OnStartUpdate()
{
    // StartUpdate runs to its end within this call, so the exit button is hidden and the start
    // button greyed only while the update runs; RunEnded shows the exit button again.
    m_Exit->hide();
    m_Start->setEnabled(false);
    m_Updater.StartUpdate();
    // The start button is enabled again even if RunEnded has already hidden it.
    m_Start->setEnabled(true);
}

void CUpdateDatabaseDialog::OnUpdateAnotherDatabase()
{
    m_Another->hide();
    // The dialog returns to the first step for the next database.
    m_Updater.UpdateAnotherDatabase();
    m_SelectOld->show();
}
