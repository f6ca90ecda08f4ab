#pragma once
// Dialog 323 "Aplicacion Tavrin: Actualizar Base Datos Microsoft Access": runs
// the automatic upgrade of an earlier installation at the first start, or
// lets the operator upgrade one earlier database by hand, showing every step
// as a numbered line.

#include "Core/Database/DatabaseUpdater.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

class CUpdateDatabaseDialog : public QDialog, private CDatabaseUpdater::Display
{
    Q_OBJECT
public:
    // Control ids, also the controls' object names.
    enum ControlId {
        IDC_INFO_TEXT = 1203,
        IDC_PROGRESS = 1204,
        IDC_PROGRESS_TEXT = 1053,
        IDC_OLD_PATH = 1054,
        IDC_NEW_PATH = 1055,
        IDC_OLD_VERSION = 1056,
        IDC_SELECT_OLD = 1206,
        IDC_SELECT_NEW = 1207,
        IDC_START = 1208,
        IDC_ANOTHER = 1209,
        IDC_OLD_VERSION_LABEL = 1210,
        IDC_OLD_PATH_LABEL = 1211,
        IDC_NEW_PATH_LABEL = 1212,
        IDC_SELECT_FOLDER = 1216,
        IDOK_EXIT = 1,
    };

    // The application's settings and the data folders of both company names.
    explicit CUpdateDatabaseDialog(QWidget* parent = nullptr);
    // Other services and installation folders (tests).
    CUpdateDatabaseDialog(const CoreServices& services, const CDatabaseUpdater::InstallationFolders& folders,
                          QWidget* parent = nullptr);

    // The start-up's step when this version's settings name no database:
    // the dialog upgrades an earlier installation by itself; when it did not,
    // DatabaseName is emptied (written at once). True when it upgraded.
    static bool RunAtFirstStart(
        const CoreServices& services,
        const CDatabaseUpdater::InstallationFolders& folders = CDatabaseUpdater::InstallationFolders::Default());

    // True: the upgrade starts by itself once the dialog shows; false: the
    // operator chooses the databases.
    void SetAutoStart(bool autoStart) { m_AutoStart = autoStart; }
    // After the run: whether an automatic upgrade succeeded.
    bool WasUpdated() const { return m_Updater.WasUpdated(); }

    void SetNewDatabasePath(const QString& path) { m_Updater.SetNewDatabasePath(path); }
    void SetOldDatabasePath(const QString& path) { m_Updater.SetOldDatabasePath(path); }
    void SetOldVersion(const QString& text) { m_Updater.SetOldVersion(text); }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private slots:
    void OnTimer();
    void OnSelectDatabaseToUpdate();
    void OnSelectNewDatabaseName();
    void OnStartUpdate();
    void OnUpdateAnotherDatabase();
    void OnSelectInstallationFolder();

private:
    void BuildControls();
    void ShowProgress() override;
    void RunEnded(int resultState) override;
    void UnderlineControlFont(QWidget* control);

    CDatabaseUpdater m_Updater;
    bool m_AutoStart = false;
    bool m_AutomaticRun = false;
    bool m_Started = false;
    QString m_ShownProgress;

    QLabel* m_InfoText = nullptr;
    QLineEdit* m_OldVersion = nullptr;
    QLineEdit* m_OldPath = nullptr;
    QLineEdit* m_NewPath = nullptr;
    QPushButton* m_SelectOld = nullptr;
    QPushButton* m_SelectNew = nullptr;
    QPushButton* m_SelectFolder = nullptr;
    QProgressBar* m_Progress = nullptr;
    QPlainTextEdit* m_ProgressText = nullptr;
    QPushButton* m_Start = nullptr;
    QPushButton* m_Another = nullptr;
    QPushButton* m_Exit = nullptr;
};
