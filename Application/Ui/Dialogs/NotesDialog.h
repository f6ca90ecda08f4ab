#pragma once
// Dialog 140, "Notes": shows the notes of one location-history event and, in
// editing mode, saves what the operator typed.

#include <QDialog>

class CTavrinDoc;
class QPlainTextEdit;

class CNotesDialog : public QDialog
{
    Q_OBJECT
public:
    enum ControlId { IDC_NOTES = 1013 };

    explicit CNotesDialog(CTavrinDoc& document, QWidget* parent = nullptr);

    void SetEventId(int eventId) { m_EventId = eventId; }
    void SetNotes(const QString& notes) { m_Notes = notes; }
    void SetEditable(bool editable) { m_bEditable = editable; }
    QString GetNotes() const { return m_Notes; }

    // Shows the notes with the caret after their end; run once they are set.
    void OnInitDialog();

private:
    void OnOK();

    CTavrinDoc& m_Document;
    int m_EventId = 0;
    QString m_Notes;
    bool m_bEditable = false;
    QPlainTextEdit* m_Edit;
};
