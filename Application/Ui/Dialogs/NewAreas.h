#pragma once
// Dialog 184, "Nuevas Areas/Regiones": adds one area/region name to the open
// database.

#include <QDialog>

class CTavrinDoc;
class QLineEdit;

class CNewAreas : public QDialog
{
    Q_OBJECT
public:
    enum ControlId { IDC_NAME = 1053 };

    explicit CNewAreas(CTavrinDoc& document, QWidget* parent = nullptr);

    // The name handed to the location pane: set after OK when it went to the
    // database (also when adding failed), empty after Cancel, unset (null)
    // when nothing is to be handed over.
    QString GetHandedOverName() const { return m_HandedOver; }

private:
    void OnOK();
    void OnCancel();

    CTavrinDoc& m_Document;
    QLineEdit* m_Name;
    QString m_HandedOver;
};
