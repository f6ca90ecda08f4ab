#pragma once
// Dialog 163, "Batch Report Time": the report time from which the units of
// a DMA are given their new report times.

#include <QDialog>
#include <QTime>

class QTimeEdit;

class CBatchReportTime : public QDialog
{
    Q_OBJECT
public:
    enum ControlId { IDC_TIME = 1030 };

    explicit CBatchReportTime(QWidget* parent = nullptr);

    // The time chosen by OK (hour and minute); 05:00 until then.
    QTime GetReportTime() const { return m_ReportTime; }
    // The same as "HH:mm".
    QString GetTimeText() const { return m_ReportTime.toString(QStringLiteral("HH:mm")); }

    QTimeEdit* GetPicker() const { return m_Picker; }

private:
    void OnOK();

    QTime m_ReportTime{5, 0};
    QTimeEdit* m_Picker = nullptr;
};
