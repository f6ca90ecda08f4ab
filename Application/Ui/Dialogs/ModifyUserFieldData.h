#pragma once
// Dialog 143: one user field's text, at most 50 characters. OK with a
// different text marks it changed.

#include <QDialog>

class QLineEdit;

class CModifyUserFieldData : public QDialog
{
    Q_OBJECT
public:
    enum ControlId { IDC_CANCEL = 1022, IDC_TEXT = 1023 };

    explicit CModifyUserFieldData(QWidget* parent = nullptr);

    void SetText(const QString& text);
    bool IsChanged() const { return m_bChanged; }
    QString GetText() const { return m_Text; }
    QLineEdit* GetEdit() const { return m_Edit; }

private:
    void OnOK();

    QString m_Text;
    bool m_bChanged = false;
    QLineEdit* m_Edit = nullptr;
};
