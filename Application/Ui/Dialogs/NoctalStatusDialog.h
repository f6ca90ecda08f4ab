#pragma once
// Dialog 179, "Estado Noctal": one logger's stored details as a two-column
// list and its notes, which the operator may edit.

#include "Core/Dialogs/NoctalStatusForm.h"

#include <QDialog>

class CTavrinDoc;
class QPlainTextEdit;
class QTreeWidget;

class CNoctalStatusDialog : public QDialog
{
    Q_OBJECT
public:
    enum ControlId { IDC_NOTES = 1009, IDC_LIST = 1050, IDC_NOTES_LABEL = 1051 };

    explicit CNoctalStatusDialog(CTavrinDoc& document, QWidget* parent = nullptr);

    void SetSerialAlphabet(const QString& text) { m_Form.SetSerialAlphabet(text); }
    void SetSerial(const QString& text) { m_Form.SetSerial(text); }
    void SetAreaRegion(const QString& text) { m_Form.SetAreaRegion(text); }

    // Reads the logger into the list and the notes; run once the key is set.
    void OnInitDialog();

private:
    void OnOK();

    NoctalStatusForm m_Form;
    QTreeWidget* m_List;
    QPlainTextEdit* m_Notes;
};
