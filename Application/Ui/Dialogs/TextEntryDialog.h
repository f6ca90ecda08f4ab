#pragma once
// Dialog 177: one line of text under a caption and a prompt.

#include <QDialog>

class QLabel;
class QLineEdit;

class CTextEntryDialog : public QDialog
{
    Q_OBJECT
public:
    enum ControlId { IDC_TEXT = 1048, IDC_PROMPT = 1052 };

    explicit CTextEntryDialog(QWidget* parent = nullptr);

    void SetTexts(const QString& caption, const QString& prompt, const QString& initialText);
    // The caption and prompt from the string table.
    void SetTextsById(int captionId, int promptId, const QString& initialText);

    // What the operator typed, once OK was pressed; the initial text before.
    QString m_EnteredText;

private:
    QLabel* m_Prompt;
    QLineEdit* m_Text;
};
