#pragma once
// Follows the modem worker through an initialisation: an icon per stage (port
// open, link up, modem running) read from the exchange twice a second, a
// progress bar, and a growing information text. Closes itself as soon as the
// modem runs; otherwise, after up to three restarts of the bar, shows the
// worker's reason and a warning and lets the operator close it.

#include <QDialog>
#include <QString>

class CModemExchange;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;

class CModemInitDlg : public QDialog
{
    Q_OBJECT
public:
    // periodMs: the tick of the stage check; 0 leaves the ticks to the caller.
    explicit CModemInitDlg(QWidget* parent = nullptr, int periodMs = 500);
    ~CModemInitDlg() override;

    // The exchange to watch and the second exchange; false, storing nothing,
    // when either is null.
    bool SetExchange(CModemExchange* exchange, CModemExchange* secondExchange);
    // Whether the modem came up; read after the dialog ended.
    bool IsModemInitialised() const;
    bool GetInitResult() const { return IsModemInitialised(); }

    // One tick of the stage check.
    void OnTimer();

    bool IsRunning() const { return m_bRunning; }
    int GetRestarts() const { return m_Restarts; }
    int GetProgress() const;
    QString GetShownText() const;
    bool IsStageShownReached(int stage) const; // 0 port, 1 link, 2 modem

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Show(const QString& text);
    void SetStageIcon(int stage, bool reached);

    CModemExchange* m_pExchange = nullptr;
    CModemExchange* m_pSecondExchange = nullptr;
    bool m_bSuccess = false;
    bool m_bRunning = true;
    bool m_bPortReported = false;
    bool m_bLinkReported = false;
    int m_Restarts = 0;
    QString m_Information;

    int m_Period;
    QTimer* m_Timer = nullptr;
    QProgressBar* m_Progress = nullptr;
    QLabel* m_StageIcons[3] = {};
    bool m_StageReached[3] = {};
    QPlainTextEdit* m_InfoBox = nullptr;
    QPushButton* m_CloseButton = nullptr;
};
