/*
 * Builds one device-administration list page over a CNoctalStatusIndex whose source picks all,
 * registered or new loggers. The constructor lays out the count and the search row. The first
 * activation sets the columns and fills the search-field combo, and every activation reads the
 * index again and shows its rows. Choosing a field loads its values into the value combo, and
 * Buscar hands the field, its text and the value to the index before switching to the
 * search-results page. The list is refilled after the modify and status dialogs.
 */
#include "Ui/Summary/SummaryDeviceAdminNoctalIndexPage.h"

#include "Core/Application/ApplicationState.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Summary/SummaryNavigation.h"
#include "Ui/Summary/SummaryControls.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace SummaryControls;

namespace {
// The logger history list's date column, whose stored width the two dates take.
constexpr int kHistoryDateColumn = 2;
} // namespace

CSummaryDeviceAdminNoctalIndexPage::CSummaryDeviceAdminNoctalIndexPage(ApplicationState& app, SummaryState& summary,
                                                                       CNoctalStatusIndex::Source source, int listId,
                                                                       int countId, QWidget* parent)
    : CSummaryListPage(
        app, summary, m_Index,
        {.listId = listId, .countId = countId, .historyPage = SummaryNavigation::kAdministrationHistoryPage}, parent)
    , m_Index(app, summary, source)
    , m_pValues(new QComboBox(this))
    , m_pSearchBy(new QComboBox(this))
{
    m_pValues->setObjectName(ControlName("combo", IDC_SEARCH_VALUE));
    m_pValues->setEditable(true);
    m_pSearchBy->setObjectName(ControlName("combo", IDC_SEARCH_BY));
    m_pSearchBy->setEditable(true);
    // Wide enough for the longest field once the fields are in.
    m_pSearchBy->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* search = new QPushButton(QStringLiteral("Buscar"), this);
    search->setObjectName(ControlName("button", IDC_SEARCH));

    // Column 4 of the search row is the value combo, so it takes the spare width.
    LayOut({AddLabel(QStringLiteral("Registro:")), GetCount(), AddLabel(QStringLiteral("Buscar por:")), m_pSearchBy,
            m_pValues, search},
           4);
    // The edits of the two lists, made once the list and count were, come after them.
    SetTabOrder(
        {m_pValues, m_pSearchBy, GetList(), GetCount(), m_pValues->lineEdit(), m_pSearchBy->lineEdit(), search});

    // activated fires only when the operator picks an entry, not when code sets the index as
    // OnInitDialog does.
    connect(m_pSearchBy, &QComboBox::activated, this, [this] { OnSelchangeSearchBy(); });
    connect(search, &QPushButton::clicked, this, [this] { OnSearch(); });
}

void CSummaryDeviceAdminNoctalIndexPage::OnInitDialog()
{
    // Both date columns take the width stored for the history list's date column, and the last
    // column is left wide for long text.
    const int dateWidth = m_App.GetSettings().GetHistoryColumnWidth(kHistoryDateColumn);
    SetColumns(CNoctalStatusInfo::ColumnTitles(), {96, dateWidth, dateWidth, 100, 96, 150, 150, 1000});
    m_pSearchBy->addItems(m_Index.SearchFieldLabels());
    // No field is chosen at first, so the value combo stays empty until the operator picks one.
    m_pSearchBy->setCurrentIndex(-1);
}

void CSummaryDeviceAdminNoctalIndexPage::OnActivate()
{
    FillList();
}

void CSummaryDeviceAdminNoctalIndexPage::FillList()
{
    m_Index.FillList();
    ShowRows();
}

bool CSummaryDeviceAdminNoctalIndexPage::OffersHistory(int row) const
{
    return !m_Index.CellText(row, CNoctalStatusInfo::LastMessageColumn).isEmpty();
}

void CSummaryDeviceAdminNoctalIndexPage::OnSelchangeSearchBy()
{
    m_pValues->clear();
    m_pValues->setCurrentIndex(-1);
    if (m_pSearchBy->currentIndex() < 0)
        return;
    m_pValues->addItems(m_Index.SearchValues(m_pSearchBy->currentIndex()));
    // Adding items to an empty combo selects the first one; this blanks the edit again so that no
    // value is searched until one is picked.
    m_pValues->setCurrentIndex(-1);
}

void CSummaryDeviceAdminNoctalIndexPage::OnSearch()
{
    // A field typed rather than chosen searches no column.
    const int field = m_pSearchBy->findText(m_pSearchBy->currentText(), Qt::MatchFixedString | Qt::MatchCaseSensitive);
    // The index receives the field's position together with the field text and value exactly as
    // shown, including text the operator typed in.
    m_Index.Search(field, m_pSearchBy->currentText(), m_pValues->currentText());
    emit SelectPage(SummaryNavigation::kSearchResultsPage);
}

void CSummaryDeviceAdminNoctalIndexPage::RefillAfterModification(int /*row*/)
{
    // A new address moves a logger between the registered and new lists.
    m_Index.RecountNoctals();
    FillList();
}

void CSummaryDeviceAdminNoctalIndexPage::RefillAfterStatus(int /*row*/)
{
    FillList();
}
