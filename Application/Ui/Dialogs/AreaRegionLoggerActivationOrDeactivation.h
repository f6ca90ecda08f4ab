/*
 * Declares the dialog: the constructor builds every control, and the private slots move entries
 * between the two lists, finalise changes or close. The AreaRegionActivationForm member holds the
 * area/region and the logic behind the lists. The widget pointers point to children that the
 * dialog creates in its constructor.
 */
#pragma once
// Dialog 317, "Activar o Desactivar una region de Noctals+": switches the
// loggers of one area/region between active and inactive in bulk.

#include "Core/Dialogs/AreaRegionActivationForm.h"

#include <QDialog>

class CTavrinDoc;
class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

class CAreaRegionLoggerActivationOrDeactivation : public QDialog
{
    Q_OBJECT
public:
    // Each value is also the control's object name as a number, which findChild uses to look
    // controls up.
    enum ControlId {
        IDOK_CLOSE = 1,
        IDC_AREA_REGION = 1053,
        IDC_CONFIRM = 1120,
        IDC_LIST_ACTIVE = 1177,
        IDC_LIST_INACTIVE = 1178,
        IDC_LEFT_LIST = 1180,
        IDC_INSTRUCTION = 1181,
        IDC_LEFT_TITLE = 1182,
        IDC_DETAILS = 1183,
        IDC_RIGHT_LIST = 1184,
        IDC_RIGHT_TITLE = 1185,
        IDC_MOVE_RIGHT = 1186,
        IDC_MOVE_LEFT = 1187,
        IDC_FINALISE = 1188,
        IDC_MOVE_ALL_RIGHT = 1190,
        IDC_MOVE_ALL_LEFT = 1191,
    };

    explicit CAreaRegionLoggerActivationOrDeactivation(CTavrinDoc& document, QWidget* parent = nullptr);

    // Sets both the form's area/region, which the lists are drawn from, and the read-only display.
    void SetAreaRegion(const QString& name);

private:
    void OnList(bool active);
    void OnSelchangeLeftList();
    void OnMoveRight();
    void OnMoveLeft();
    void OnMoveAllRight();
    void OnMoveAllLeft();
    void OnBtnFinalisechanges();
    void OnOK();
    void UpdateTitles();
    // The right list's texts in row order, as passed to the form.
    QStringList RightEntries() const;

    AreaRegionActivationForm m_Form;
    QCheckBox* m_Confirm;
    QListWidget* m_Right;
    QLabel* m_RightTitle;
    QLabel* m_Details;
    QListWidget* m_Left;
    QLabel* m_LeftTitle;
    QLabel* m_Instruction;
    QPushButton* m_Finalise;
    QList<QPushButton*> m_MoveButtons;
};
