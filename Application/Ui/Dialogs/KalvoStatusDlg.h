#pragma once
// Dialog 136, "Kalvo Status": everything stored about a location's unit as
// label and value rows, the location's notes, and its five user fields,
// changed by a double click. OK stores changed notes.

#include "Core/Dialogs/KalvoStatus.h"
#include "Core/Shell/CoreServices.h"

#include <QDialog>

class CKalvoStatusListCtrl;
class QPlainTextEdit;

class CKalvoStatusDlg : public QDialog
{
    Q_OBJECT
public:
    enum ControlId { IDC_NOTES_LABEL = 1008, IDC_NOTES = 1009 };

    CKalvoStatusDlg(CTavrinDoc* doc, const CoreServices& services, QWidget* parent = nullptr);

    void SetLocation(const QString& location);
    // Fills the list and the notes again from the database.
    void OnKalvoStatusUpdated();

    CKalvoStatusListCtrl* GetList() const { return m_List; }
    QPlainTextEdit* GetNotes() const { return m_Notes; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnOK();

    KalvoStatus m_Status;
    bool m_bFilled = false;
    CKalvoStatusListCtrl* m_List = nullptr;
    QPlainTextEdit* m_Notes = nullptr;
};
