/*
 * Builds the sent-messages filter form: three combos filled from SentMessagesFilter, a check box
 * and two date pickers. The SIM and location combos disable each other whenever one leaves its
 * first entry, and the check box enables both dates. OK turns the choices into a query with
 * SentMessagesFilter::BuildQuery, stores it for GetQuery and then accepts.
 */
#include "Ui/Dialogs/SentMessagesFilterDlg.h"

#include "Ui/Widgets/DialogButtons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QLocale>
#include <QVBoxLayout>

CSentMessagesFilterDlg::CSentMessagesFilterDlg(CTavrinDoc* doc, const QDate& today, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Dialog"));
    // The SIM and location entries are read from the document here, once per dialog.
    const SentMessagesFilter lists(doc);
    const auto list = [this](int id, const QStringList& entries) {
        auto* combo = new QComboBox(this);
        combo->setObjectName(QString::number(id));
        combo->addItems(entries);
        combo->setMinimumWidth(180);
        return combo;
    };
    m_Sims = list(IDC_SIMS, lists.m_Sims);
    m_Locations = list(IDC_LOCATIONS, lists.m_Locations);
    m_Commands = list(IDC_COMMANDS, SentMessagesFilter::Commands());
    const auto picker = [this, &today](int id) {
        auto* edit = new QDateEdit(today, this);
        edit->setObjectName(QString::number(id));
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QLocale().dateFormat(QLocale::LongFormat));
        // The dates start disabled, matching the unchecked date box; OnDateCheck enables or
        // disables both together.
        edit->setEnabled(false);
        return edit;
    };
    m_From = picker(IDC_FROM);
    m_To = picker(IDC_TO);
    m_DateCheck = new QCheckBox(this);
    m_DateCheck->setObjectName(QString::number(IDC_DATE_CHECK));

    connect(m_Sims, &QComboBox::currentIndexChanged, this, &CSentMessagesFilterDlg::OnSimChanged);
    connect(m_Locations, &QComboBox::currentIndexChanged, this, &CSentMessagesFilterDlg::OnLocationChanged);
    // clicked is not emitted by setChecked, so checking the box from code leaves the dates as they
    // were; only a click or click() changes them.
    connect(m_DateCheck, &QCheckBox::clicked, this, &CSentMessagesFilterDlg::OnDateCheck);

    auto* group = new QGroupBox(QStringLiteral("Filter Parameters"), this);
    auto* form = new QFormLayout(group);
    form->addRow(QStringLiteral("SIM"), m_Sims);
    form->addRow(QStringLiteral("Location"), m_Locations);
    form->addRow(QString(), m_DateCheck);
    form->addRow(QStringLiteral("From"), m_From);
    form->addRow(QStringLiteral("To"), m_To);
    form->addRow(QStringLiteral("Command"), m_Commands);
    QDialogButtonBox* buttons = DialogButtons::StandardOkCancel(this, [this] { OnOK(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
}

void CSentMessagesFilterDlg::OnSimChanged()
{
    // Index 0 stands for no choice. Any other SIM disables the locations, so the operator can set
    // only one of the two filters at a time.
    m_Locations->setEnabled(m_Sims->currentIndex() == 0);
}

void CSentMessagesFilterDlg::OnLocationChanged()
{
    m_Sims->setEnabled(m_Locations->currentIndex() == 0);
}

void CSentMessagesFilterDlg::OnDateCheck()
{
    m_From->setEnabled(m_DateCheck->isChecked());
    m_To->setEnabled(m_DateCheck->isChecked());
}

void CSentMessagesFilterDlg::OnOK()
{
    const auto chosen = [](const QComboBox* combo) {
        // Index 0 means no filter and passes an empty string, so the first entry's own text never
        // reaches the query.
        return combo->currentIndex() > 0 ? combo->currentText() : QString();
    };
    // The dates are passed even when the box is unchecked; the flag tells BuildQuery whether they
    // count.
    m_Query = SentMessagesFilter::BuildQuery(chosen(m_Sims), chosen(m_Locations), m_DateCheck->isChecked(),
                                             m_From->date(), m_To->date(), chosen(m_Commands));
    accept();
}
