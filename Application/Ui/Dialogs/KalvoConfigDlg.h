#pragma once
// Dialog 145, "Kalvo Configuration": a unit's report day and time, retries,
// acknowledge mode and host numbers. OK sends the changed configuration at
// once to a unit that reported in the last five minutes, or queues it for
// the unit's next report.

#include "Core/Dialogs/KalvoConfiguration.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QSpinBox;
class QTimeEdit;

class CKalvoConfigDlg : public QDialog
{
    Q_OBJECT
public:
    enum ControlId {
        IDC_REPORT_TIME = 1030,
        IDC_REPORT_DAY = 1031,
        IDC_RETRY_HOURS = 1032,
        IDC_ACK_MODE = 1033,
        IDC_PRIMARY = 1034,
        IDC_SECONDARY = 1035,
        IDC_RETRY_COUNT = 1038,
    };

    CKalvoConfigDlg(CTavrinDoc* doc, const CoreServices& services, QWidget* parent = nullptr);

    // The location whose unit is shown; before the dialog is shown.
    void SetLocation(const QString& location);
    // Reads the unit and fills the controls (at the first showing).
    void OnInitDialog();
    KalvoConfiguration::Result GetResult() const { return m_Result; }

    QTimeEdit* GetReportTime() const { return m_ReportTime; }
    QComboBox* GetReportDay() const { return m_ReportDay; }
    QSpinBox* GetRetryHours() const { return m_RetryHours; }
    QComboBox* GetAckMode() const { return m_AckMode; }
    QLineEdit* GetPrimary() const { return m_Primary; }
    QLineEdit* GetSecondary() const { return m_Secondary; }
    QComboBox* GetRetryCount() const { return m_RetryCount; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowConfig();
    void OnSelchangeRetryCount();
    void OnOK();

    KalvoConfiguration m_Logic;
    bool m_bInitialised = false;
    KalvoConfiguration::Result m_Result = KalvoConfiguration::Result::Unchanged;
    QTimeEdit* m_ReportTime = nullptr;
    QComboBox* m_ReportDay = nullptr;
    QSpinBox* m_RetryHours = nullptr;
    QComboBox* m_AckMode = nullptr;
    QLineEdit* m_Primary = nullptr;
    QLineEdit* m_Secondary = nullptr;
    QComboBox* m_RetryCount = nullptr;
};
