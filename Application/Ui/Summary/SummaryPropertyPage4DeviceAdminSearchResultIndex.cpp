/*
 * Builds the search-results list page on the shared list-page base, over its own
 * CSearchResultIndex. Each activation fills the rows from the index; only when the index reports a
 * fresh fill are the searched field, the value and the count rewritten. A modification that the
 * index reports enables Refresh, which searches again, redraws the count and rows, and disables
 * itself. "Volver" emits SelectPage with the page the search came from, for the holder's sheet to
 * switch to.
 */
#include "Ui/Summary/SummaryPropertyPage4DeviceAdminSearchResultIndex.h"

#include "Core/Application/ApplicationState.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Summary/SummaryNavigation.h"
#include "Ui/Summary/SummaryControls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace SummaryControls;

namespace {
// The logger history list's date column, whose stored width the two dates take.
constexpr int kHistoryDateColumn = 2;
} // namespace

// m_Index is constructed after the base, so the base constructor must only keep the reference and
// never read from it.
CSummaryPropertyPage4DeviceAdminSearchResultIndex::CSummaryPropertyPage4DeviceAdminSearchResultIndex(
    ApplicationState& app, SummaryState& summary, QWidget* parent)
    : CSummaryListPage(app, summary, m_Index,
                       {.listId = IDC_FOUND_LIST,
                        .countId = IDC_FOUND_COUNT,
                        .historyPage = SummaryNavigation::kAdministrationHistoryPage,
                        .multipleSelection = true,
                        // The count is of the rows found, shown when they are.
                        .countFollowsRows = false},
                       parent)
    , m_Index(app, summary)
    , m_pSearchField(AddReadOnlyEdit(IDC_FOUND_SEARCH_BY))
    , m_pValue(AddReadOnlyEdit(IDC_FOUND_VALUE))
    , m_pBack(new QPushButton(QStringLiteral("Volver"), this))
    , m_pRefresh(new QPushButton(QStringLiteral("Refresh"), this))
{
    m_pBack->setObjectName(ControlName("button", IDC_BACK));
    m_pRefresh->setObjectName(ControlName("button", IDC_REFRESH));
    // Refresh stays disabled until RefillAfterModification sees the index report a changed row.
    m_pRefresh->setEnabled(false);

    // Stretch column 2 is m_pValue's column, the third widget of the row.
    LayOut({AddLabel(QStringLiteral("Buscar por:")), m_pSearchField, m_pValue, AddLabel(QStringLiteral("Registro:")),
            GetCount(), m_pRefresh, m_pBack},
           2);
    SetTabOrder({GetCount(), m_pSearchField, m_pValue, GetList(), m_pBack, m_pRefresh});

    connect(m_pBack, &QPushButton::clicked, this, [this] { OnBack(); });
    connect(m_pRefresh, &QPushButton::clicked, this, [this] { OnRefresh(); });
}

void CSummaryPropertyPage4DeviceAdminSearchResultIndex::OnInitDialog()
{
    // One stored history width serves both date columns, the second and third of the list.
    const int dateWidth = m_App.GetSettings().GetHistoryColumnWidth(kHistoryDateColumn);
    SetColumns(CNoctalStatusInfo::ColumnTitles(), {96, dateWidth, dateWidth, 96, 96, 150, 150, 1000});
}

void CSummaryPropertyPage4DeviceAdminSearchResultIndex::OnActivate()
{
    FillList();
    m_pBack->setEnabled(true);
}

void CSummaryPropertyPage4DeviceAdminSearchResultIndex::OnKillActive()
{
    // Volver is only usable while this page is active; OnActivate enables it again.
    m_pBack->setEnabled(false);
}

void CSummaryPropertyPage4DeviceAdminSearchResultIndex::FillList()
{
    // Without a search the edits keep what they showed.
    if (m_Index.FillList()) {
        m_pSearchField->setText(m_Index.GetSearchFieldText());
        m_pValue->setText(m_Index.GetValueText());
        ShowCount();
    }
    ShowRows();
}

void CSummaryPropertyPage4DeviceAdminSearchResultIndex::RefillAfterModification(int row)
{
    // Only when the index reports that the modified row changed is Refresh offered; the row is
    // redrawn either way.
    if (m_Index.UpdateAfterModification(row))
        m_pRefresh->setEnabled(true);
    ShowRows();
}

void CSummaryPropertyPage4DeviceAdminSearchResultIndex::RefillAfterStatus(int row)
{
    m_Index.UpdateNotes(row);
    ShowRows();
}

void CSummaryPropertyPage4DeviceAdminSearchResultIndex::OnBack()
{
    const int page = m_Index.GetSearchingPage();
    // A negative page means no searching page is known, and nothing is emitted.
    if (page >= 0)
        emit SelectPage(page);
}

void CSummaryPropertyPage4DeviceAdminSearchResultIndex::OnRefresh()
{
    m_Index.Refresh();
    ShowCount();
    ShowRows();
    m_pRefresh->setEnabled(false);
}
