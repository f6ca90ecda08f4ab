/*
 * Runs the location-number filter with LocationNumberFilter, which supplies the choices and the
 * one to preselect. On OK it receives whatever text the combo shows, so a typed number that is not
 * in the list is passed on as well.
 */
#include "Ui/Dialogs/FilterLocationNumber.h"

#include "Ui/Widgets/DialogButtons.h"
#include "Ui/Widgets/AppIcons.h"

#include <QComboBox>
#include <QFormLayout>
#include <QVBoxLayout>

CFilterLocationNumber::CFilterLocationNumber(ListFilter& filter, CTavrinDoc* doc, QWidget* parent)
    : QDialog(parent)
    , m_Logic(filter, doc)
{
    setWindowTitle(QStringLiteral("Filtrar por Numero Localizacion"));
    setWindowIcon(TavrinIcon(257));

    m_Numbers = new QComboBox(this);
    m_Numbers->setObjectName(QString::number(IDC_NUMBERS));
    m_Numbers->setEditable(true);
    // NoInsert keeps typed text out of the items, but that text stays as the current text that OK
    // reads.
    m_Numbers->setInsertPolicy(QComboBox::NoInsert);
    m_Numbers->setMinimumWidth(180);
    const QStringList choices = m_Logic.Choices();
    m_Numbers->addItems(choices);
    // On an empty list no index is asked of the logic; the combo then stays at index -1 with no
    // text.
    if (!choices.isEmpty())
        m_Numbers->setCurrentIndex(m_Logic.InitialIndex(choices));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Numero Localizacion:"), m_Numbers);
    QDialogButtonBox* buttons = DialogButtons::StandardOkCancel(this, [this] { OnOK(); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void CFilterLocationNumber::OnOK()
{
    m_Logic.Accept(m_Numbers->currentText());
    accept();
}
