/*
 * Runs a two-list dialog. The left list holds the area/region's loggers that
 * AreaRegionActivationForm lists as active or inactive, and the right list holds those picked to
 * change state. The form decides whether a single move is allowed, supplies titles, the
 * instruction and each logger's description, and applies the change on FINALIZAR using the right
 * list's texts. The move buttons stay disabled until a list is chosen. Moving entries to the right
 * enables the confirm box, and only its check enables FINALIZAR. "Cerrar" asks the form whether
 * the dialog may close, given the right list's count.
 */
#include "Ui/Dialogs/AreaRegionLoggerActivationOrDeactivation.h"

#include "Ui/Widgets/DialogButtons.h"
#include "Ui/Dialogs/DialogControls.h"
#include "Ui/Widgets/AppIcons.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace DialogControls;

namespace {

// A widget's font is returned by value, so it is copied, underlined and set back.
void Underline(QWidget* widget)
{
    QFont font = widget->font();
    font.setUnderline(true);
    widget->setFont(font);
}

// The label's object name is its id, so it can be found by name like the other controls.
QLabel* Label(QWidget* parent, int id, const QString& text = QString())
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::number(id));
    return label;
}

QListWidget* SortedList(QWidget* parent, int id)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::number(id));
    // With sorting on, a moved item falls into its sorted place in the target list rather than at
    // the end.
    list->setSortingEnabled(true);
    list->setMinimumHeight(200);
    return list;
}

} // namespace

CAreaRegionLoggerActivationOrDeactivation::CAreaRegionLoggerActivationOrDeactivation(CTavrinDoc& document,
                                                                                     QWidget* parent)
    : QDialog(parent)
    , m_Form(document)
{
    setWindowTitle(QStringLiteral("Activar o Desactivar una region de Noctals+"));
    setWindowIcon(TavrinIcon(257));

    auto* areaLabel = Label(this, 1175, QStringLiteral("Area/Region: "));
    Underline(areaLabel);
    QLineEdit* area = Edit(this, IDC_AREA_REGION, true);
    auto* areaRow = new QHBoxLayout;
    areaRow->addWidget(areaLabel);
    areaRow->addWidget(area);

    auto* choice = new QGroupBox(QStringLiteral("Seleccionar Mostrar Noctals+ ACTIVOS o INACTIVOS"), this);
    Underline(choice);
    auto* listActive = new QRadioButton(QStringLiteral("Listar Noctals+ Activos"), choice);
    listActive->setObjectName(QString::number(IDC_LIST_ACTIVE));
    auto* listInactive = new QRadioButton(QStringLiteral("Listar Noctals+ Inactivos"), choice);
    listInactive->setObjectName(QString::number(IDC_LIST_INACTIVE));
    // Child widgets inherit their parent's font, so the radio buttons get the dialog's plain font
    // and do not inherit the group box's underline.
    for (QRadioButton* radio : {listActive, listInactive})
        radio->setFont(font());
    auto* choiceLayout = new QHBoxLayout(choice);
    choiceLayout->addWidget(listActive);
    choiceLayout->addWidget(listInactive);

    m_Instruction = Label(this, IDC_INSTRUCTION);
    m_Instruction->setWordWrap(true);
    m_LeftTitle = Label(this, IDC_LEFT_TITLE);
    m_RightTitle = Label(this, IDC_RIGHT_TITLE);
    Underline(m_LeftTitle);
    Underline(m_RightTitle);
    m_Left = SortedList(this, IDC_LEFT_LIST);
    m_Right = SortedList(this, IDC_RIGHT_LIST);
    m_Details = Label(this, IDC_DETAILS);
    m_Details->setMinimumHeight(90);
    m_Details->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    QPushButton* right = Button(this, IDC_MOVE_RIGHT, QStringLiteral("->"));
    QPushButton* left = Button(this, IDC_MOVE_LEFT, QStringLiteral("<-"));
    QPushButton* allRight = Button(this, IDC_MOVE_ALL_RIGHT, QStringLiteral("Todos ->"));
    QPushButton* allLeft = Button(this, IDC_MOVE_ALL_LEFT, QStringLiteral("Todos <-"));
    // Kept together so OnList can enable all four at once; until a list is chosen they stay
    // disabled.
    m_MoveButtons = {right, left, allRight, allLeft};
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    for (QPushButton* button : m_MoveButtons) {
        button->setEnabled(false);
        Underline(button);
        moves->addWidget(button);
    }
    moves->addStretch();

    auto* lists = new QGridLayout;
    lists->addWidget(m_LeftTitle, 0, 0);
    lists->addWidget(m_RightTitle, 0, 2);
    lists->addWidget(m_Left, 1, 0);
    lists->addLayout(moves, 1, 1);
    lists->addWidget(m_Right, 1, 2);

    auto* finish = new QGroupBox(QStringLiteral("Confirmar && Finalizar Cambios"), this);
    Underline(finish);
    m_Confirm = new QCheckBox(
        QStringLiteral("Marque para confirmar cambios en Estado de Actividad en lista de la izquierda"), finish);
    m_Confirm->setObjectName(QString::number(IDC_CONFIRM));
    // The dialog's plain font, so the confirm box and FINALIZAR do not inherit the group box's
    // underline.
    m_Confirm->setFont(font());
    m_Confirm->setEnabled(false);
    m_Finalise = Button(finish, IDC_FINALISE, QStringLiteral("FINALIZAR"));
    m_Finalise->setFont(font());
    m_Finalise->setEnabled(false);
    auto* finishLayout = new QHBoxLayout(finish);
    finishLayout->addWidget(m_Confirm, 1);
    finishLayout->addWidget(m_Finalise);

    // The accept role runs OnOK, so "Cerrar" closes only when the form allows it.
    QDialogButtonBox* buttons = DialogButtons::Make(
        this, {{IDOK_CLOSE, DialogButtons::Role::Accept, QStringLiteral("Cerrar")}}, [this] { OnOK(); },
        DialogButtons::DefaultButton::None);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(areaRow);
    layout->addWidget(choice);
    layout->addWidget(m_Instruction);
    layout->addLayout(lists);
    layout->addWidget(m_Details);
    layout->addWidget(finish);
    layout->addWidget(buttons);
    resize(560, sizeHint().height());

    connect(listActive, &QRadioButton::clicked, this, [this] { OnList(true); });
    connect(listInactive, &QRadioButton::clicked, this, [this] { OnList(false); });
    connect(m_Left, &QListWidget::currentRowChanged, this,
            &CAreaRegionLoggerActivationOrDeactivation::OnSelchangeLeftList);
    connect(right, &QPushButton::clicked, this, &CAreaRegionLoggerActivationOrDeactivation::OnMoveRight);
    connect(left, &QPushButton::clicked, this, &CAreaRegionLoggerActivationOrDeactivation::OnMoveLeft);
    connect(allRight, &QPushButton::clicked, this, &CAreaRegionLoggerActivationOrDeactivation::OnMoveAllRight);
    connect(allLeft, &QPushButton::clicked, this, &CAreaRegionLoggerActivationOrDeactivation::OnMoveAllLeft);
    // The check alone drives FINALIZAR: checking the box enables it, and unchecking disables it.
    connect(m_Confirm, &QCheckBox::toggled, m_Finalise, &QPushButton::setEnabled);
    connect(m_Finalise, &QPushButton::clicked, this, &CAreaRegionLoggerActivationOrDeactivation::OnBtnFinalisechanges);
}

void CAreaRegionLoggerActivationOrDeactivation::SetAreaRegion(const QString& name)
{
    m_Form.SetAreaRegion(name);
    // The area edit is not kept in a member, so it is found by its object name. The form gets the
    // name too, and the lists come from it.
    findChild<QLineEdit*>(QString::number(IDC_AREA_REGION))->setText(name);
}

QStringList CAreaRegionLoggerActivationOrDeactivation::RightEntries() const
{
    QStringList entries;
    for (int row = 0; row < m_Right->count(); ++row)
        entries << m_Right->item(row)->text();
    return entries;
}

void CAreaRegionLoggerActivationOrDeactivation::UpdateTitles()
{
    // Titles are built from the current counts, so they are refreshed after every change to either
    // list.
    m_LeftTitle->setText(m_Form.GetLeftTitle(m_Left->count()));
    m_RightTitle->setText(m_Form.GetRightTitle(m_Right->count()));
}

void CAreaRegionLoggerActivationOrDeactivation::OnList(bool active)
{
    // Choosing active or inactive starts over: both lists are emptied, so moves that were not
    // finalised are dropped.
    m_Left->clear();
    m_Right->clear();
    for (QPushButton* button : m_MoveButtons)
        button->setEnabled(true);
    m_Left->addItems(m_Form.ListLoggers(active));
    m_Instruction->setText(m_Form.GetInstruction());
    UpdateTitles();
}

void CAreaRegionLoggerActivationOrDeactivation::OnSelchangeLeftList()
{
    QListWidgetItem* item = m_Left->currentItem();
    // With no current item, such as after the list empties, the details text is cleared.
    m_Details->setText(item ? m_Form.Describe(item->text()) : QString());
}

void CAreaRegionLoggerActivationOrDeactivation::OnMoveRight()
{
    QListWidgetItem* item = m_Left->currentItem();
    // The form may refuse the move, given the entries already on the right; then nothing changes.
    if (!item || !m_Form.MayMoveRight(item->text(), RightEntries()))
        return;
    // takeItem removes the item from the left list without deleting it, and addItem hands it to
    // the right list, so the same item moves across.
    m_Right->addItem(m_Left->takeItem(m_Left->row(item)));
    // The details described the item that has just left the left list.
    m_Details->clear();
    UpdateTitles();
    m_Confirm->setEnabled(true);
}

void CAreaRegionLoggerActivationOrDeactivation::OnMoveLeft()
{
    QListWidgetItem* item = m_Right->currentItem();
    if (!item)
        return;
    m_Left->addItem(m_Right->takeItem(m_Right->row(item)));
    UpdateTitles();
    // Once the right list is empty there is nothing to confirm, so the check is undone and
    // FINALIZAR is disabled. While entries remain, confirming stays possible.
    if (m_Right->count() == 0) {
        m_Confirm->setChecked(false);
        m_Confirm->setEnabled(false);
        m_Finalise->setEnabled(false);
    } else {
        m_Confirm->setEnabled(true);
    }
}

void CAreaRegionLoggerActivationOrDeactivation::OnMoveAllRight()
{
    // Always taking row 0 drains the list, because each take shifts the remaining rows up. Unlike
    // OnMoveRight, no MayMoveRight check is made.
    while (m_Left->count() > 0)
        m_Right->addItem(m_Left->takeItem(0));
    UpdateTitles();
    // When the left list was already empty, nothing moves and the confirm box keeps its state.
    if (m_Right->count() > 0)
        m_Confirm->setEnabled(true);
}

void CAreaRegionLoggerActivationOrDeactivation::OnMoveAllLeft()
{
    while (m_Right->count() > 0)
        m_Left->addItem(m_Right->takeItem(0));
    UpdateTitles();
    m_Confirm->setEnabled(false);
}

void CAreaRegionLoggerActivationOrDeactivation::OnBtnFinalisechanges()
{
    // The form applies the state change to the loggers named in the right list.
    m_Form.Finalise(RightEntries());
    // When no loggers remain on the left, the dialog closes once the change is applied.
    if (m_Left->count() == 0) {
        accept();
        return;
    }
    // Otherwise the changed loggers leave the right list and confirming starts again for the next
    // batch; the right title shows a count of 0.
    m_Right->clear();
    m_Confirm->setChecked(false);
    m_Confirm->setEnabled(false);
    m_Finalise->setEnabled(false);
    m_RightTitle->setText(m_Form.GetRightTitle(0));
}

void CAreaRegionLoggerActivationOrDeactivation::OnOK()
{
    // The form decides from the number still waiting on the right whether the dialog may close;
    // otherwise it stays open.
    if (m_Form.MayClose(m_Right->count()))
        accept();
}
