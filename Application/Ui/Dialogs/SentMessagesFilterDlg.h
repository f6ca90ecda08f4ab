#pragma once
// Dialog 174: a filter of the sent messages by SIM number or location, by
// date and by command; OK builds the query for the opener to read. Nothing
// in the program opens it yet.

#include "Core/Dialogs/SentMessagesFilter.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;

class CSentMessagesFilterDlg : public QDialog
{
    Q_OBJECT
public:
    enum ControlId {
        IDC_SIMS = 1041,
        IDC_LOCATIONS = 1042,
        IDC_FROM = 1043,
        IDC_TO = 1044,
        IDC_COMMANDS = 1045,
        IDC_DATE_CHECK = 1047,
    };

    explicit CSentMessagesFilterDlg(CTavrinDoc* doc, const QDate& today, QWidget* parent = nullptr);

    // The query of the last OK.
    const SentMessagesQuery& GetQuery() const { return m_Query; }

    QComboBox* GetSims() const { return m_Sims; }
    QComboBox* GetLocations() const { return m_Locations; }
    QComboBox* GetCommands() const { return m_Commands; }
    QCheckBox* GetDateCheck() const { return m_DateCheck; }
    QDateEdit* GetFrom() const { return m_From; }
    QDateEdit* GetTo() const { return m_To; }

private:
    // A SIM chosen disables the locations, and the reverse.
    void OnSimChanged();
    void OnLocationChanged();
    void OnDateCheck();
    void OnOK();

    SentMessagesQuery m_Query;
    QCheckBox* m_DateCheck = nullptr;
    QDateEdit* m_To = nullptr;
    QDateEdit* m_From = nullptr;
    QComboBox* m_Commands = nullptr;
    QComboBox* m_Locations = nullptr;
    QComboBox* m_Sims = nullptr;
};
