#pragma once
// The unit status dialog's list of labels and values. A double click on one
// of the last five rows, the user fields, lets the operator change that
// field; the dialog then refills the list.

#include <QTableWidget>

class KalvoStatus;
class UserInterface;

class CKalvoStatusListCtrl : public QTableWidget
{
    Q_OBJECT
public:
    enum ControlId { IDC_LIST = 1007 };

    CKalvoStatusListCtrl(KalvoStatus& status, UserInterface& userInterface, QWidget* parent = nullptr);

    // The user field of the row, through its own dialog; any other row does
    // nothing.
    void OnDblclk(int row);

signals:
    // A user field was stored: the list is to be filled again.
    void KalvoStatusUpdated();

private:
    KalvoStatus& m_Status;
    UserInterface& m_UserInterface;
};
