#pragma once
// The summary property sheet shown at start-up and from the toolbar. Its
// pages (status, sensors, device administration, history) share the
// application's summary state, which is emptied when the sheet goes.

#include <QDialog>

class QTabWidget;

class CSummaryScreenMainPropertySheet : public QDialog
{
    Q_OBJECT
public:
    CSummaryScreenMainPropertySheet(const QString& caption, QWidget* parent = nullptr, int selectedPage = 0);
    ~CSummaryScreenMainPropertySheet() override;

    QTabWidget* GetPages() const { return m_pPages; }

private:
    QTabWidget* m_pPages;
    int m_SelectedPage;
};
