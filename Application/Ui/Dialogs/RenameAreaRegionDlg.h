#pragma once
// Dialog 220, "Renombrar Area/Region": renames one area/region everywhere in
// the database.

#include <QDialog>

class CTavrinDoc;
class QLineEdit;

class CRenameAreaRegionDlg : public QDialog
{
    Q_OBJECT
public:
    enum ControlId { IDC_SELECTED = 1053, IDC_NEW_NAME = 1054 };

    CRenameAreaRegionDlg(CTavrinDoc& document, const QString& selected, QWidget* parent = nullptr);

    QString GetNewName() const { return m_NewName; }
    // Set once the database was changed.
    bool m_bDone = false;

private:
    void OnOK();

    CTavrinDoc& m_Document;
    QString m_Selected;
    QString m_NewName;
    QLineEdit* m_NewNameEdit;
};
