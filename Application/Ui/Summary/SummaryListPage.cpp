/*
 * A base class for summary pages that show a SummaryIndex in a tree-widget list, with a count
 * edit, a search row and an export button. The index owns the rows, their order and their export,
 * and ShowRows rebuilds the widget from it, so widget row numbers equal index row numbers.
 * Subclasses build their search row and call LayOut in their constructor, and set their columns in
 * OnInitDialog, which OnSetActive runs once before the first OnActivate. They react to the context
 * menu's dialogs through RefillAfterModification and RefillAfterStatus.
 */
#include "Ui/Summary/SummaryListPage.h"

#include "Core/Application/ApplicationState.h"
#include "Core/Shell/CommandIds.h"
#include "Core/Shell/DialogRequest.h"
#include "Core/Shell/MenuResource.h"
#include "Core/Shell/UserInterface.h"
#include "Core/Summary/SummaryCsvExport.h"
#include "Core/Summary/SummaryIndex.h"
#include "Core/Summary/SummaryState.h"
#include "Ui/Summary/SummaryControls.h"
#include "Ui/Widgets/ContextMenu.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>

using namespace SummaryControls;

CSummaryListPage::CSummaryListPage(ApplicationState& app, SummaryState& summary, SummaryIndex& index,
                                   const Traits& traits, QWidget* parent)
    : CSummaryPage(parent)
    , m_App(app)
    , m_Summary(summary)
    , m_Rows(index)
    , m_Traits(traits)
    , m_pList(new QTreeWidget(this))
    , m_pCount(AddReadOnlyEdit(traits.countId))
{
    m_pList->setObjectName(ControlName("list", traits.listId));

    m_pList->setRootIsDecorated(false);
    // With multipleSelection several rows may be selected, but the row commands act only on the
    // lowest one.
    m_pList->setSelectionMode(traits.multipleSelection ? QAbstractItemView::ExtendedSelection
                                                       : QAbstractItemView::SingleSelection);
    m_pList->setAllColumnsShowFocus(true);
    m_pList->setContextMenuPolicy(Qt::CustomContextMenu);
    m_pList->header()->setSectionsClickable(true);
    // A click sorts the rows in the index, not in the list.
    m_pList->header()->setSortIndicatorShown(false);

    connect(m_pList->header(), &QHeaderView::sectionClicked, this, [this](int column) { OnColumnClick(column); });
    connect(m_pList, &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
        // No menu is shown when no row is selected.
        if (std::unique_ptr<CContextMenu> menu = MakeContextMenu())
            menu->exec(m_pList->viewport()->mapToGlobal(point));
    });
}

void CSummaryListPage::LayOut(const QList<QWidget*>& searchRow, int stretchColumn)
{
    // Made last, it comes last when Tab goes through the page.
    m_pExport = new QPushButton(QStringLiteral("Exportar a CSV"), this);
    m_pExport->setObjectName(ControlName("button", IDC_EXPORT));
    connect(m_pExport, &QPushButton::clicked, this, [this] { OnExportCsv(); });

    const int columns = static_cast<int>(searchRow.size());
    auto* layout = new QGridLayout(this);
    layout->addWidget(m_pList, 0, 0, 1, columns);
    for (int column = 0; column < columns; ++column)
        layout->addWidget(searchRow.at(column), 1, column);
    // The list spans every column above the search row, and the button sits under the last column;
    // the Noctal pages' six widgets put it in column 5.
    layout->addWidget(m_pExport, 2, columns - 1);
    layout->setColumnStretch(stretchColumn, 1);
}

void CSummaryListPage::SetTabOrder(const QList<QWidget*>& controls)
{
    // Links each control to the next one; a list of fewer than two controls sets nothing.
    for (qsizetype index = 1; index < controls.size(); ++index)
        QWidget::setTabOrder(controls.at(index - 1), controls.at(index));
}

QLabel* CSummaryListPage::AddLabel(const QString& text)
{
    return new QLabel(text, this);
}

QLineEdit* CSummaryListPage::AddReadOnlyEdit(int id)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(ControlName("edit", id));
    edit->setReadOnly(true);
    return edit;
}

void CSummaryListPage::SetColumns(const QStringList& titles, const QList<int>& widths)
{
    m_pList->setHeaderLabels(titles);
    // Columns beyond the widths given keep their default width.
    for (int column = 0; column < static_cast<int>(widths.size()); ++column)
        m_pList->setColumnWidth(column, widths.at(column));
}

void CSummaryListPage::OnSetActive()
{
    if (!m_bInitialised) {
        m_bInitialised = true;
        OnInitDialog();
    }
    OnActivate();
}

void CSummaryListPage::ShowRows()
{
    // clear deletes the old items, and the new ones are added in index order, which SelectedRow
    // relies on.
    m_pList->clear();
    QList<QTreeWidgetItem*> items;
    for (int row = 0; row < m_Rows.RowCount(); ++row) {
        auto* item = new QTreeWidgetItem;
        for (int column = 0; column < m_pList->columnCount(); ++column)
            item->setText(column, m_Rows.CellText(row, column));
        DecorateRow(*item, row);
        items << item;
    }
    m_pList->addTopLevelItems(items);
    // Otherwise the count edit keeps whatever text it had.
    if (m_Traits.countFollowsRows)
        ShowCount();
}

void CSummaryListPage::ShowCount()
{
    m_pCount->setText(QString::number(m_Rows.RowCount()));
}

int CSummaryListPage::SelectedRow() const
{
    int first = -1;
    for (QTreeWidgetItem* item : m_pList->selectedItems()) {
        const int row = m_pList->indexOfTopLevelItem(item);
        // The lowest selected row wins, so rows 5 and 2 selected give 2; with nothing selected the
        // result stays -1.
        first = first < 0 ? row : std::min(first, row);
    }
    return first;
}

void CSummaryListPage::OnColumnClick(int column)
{
    // Sorting happens in the index and the list is rebuilt, which drops the selection.
    m_Rows.SortByColumn(column);
    ShowRows();
}

std::unique_ptr<CContextMenu> CSummaryListPage::MakeContextMenu()
{
    const int row = SelectedRow();
    if (row < 0)
        return nullptr;
    auto menu = std::make_unique<CContextMenu>(ContextPopup::SummaryScreenAdministrator, this);
    if (QAction* history = menu->Action(ID_SUMMARY_SHOW_HISTORY))
        history->setEnabled(OffersHistory(row));
    connect(menu.get(), &CContextMenu::Command, this, &CSummaryListPage::OnCommand);
    return menu;
}

void CSummaryListPage::OnCommand(int commandId)
{
    switch (commandId) {
    case ID_SUMMARY_MODIFY_LOGGER_STATUS:
        OnModifyLoggerStatus();
        break;
    case ID_SUMMARY_VIEW_LOGGER_STATUS:
        OnViewLoggerStatus();
        break;
    case ID_SUMMARY_SHOW_HISTORY:
        OnShowHistory();
        break;
    default:
        break;
    }
}

void CSummaryListPage::OnModifyLoggerStatus()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    // RefillAfterModification runs after the dialog closes, whatever the dialog returned.
    m_App.GetUserInterface().RunDialog(
        {DialogName::ModifyLogger, {{DialogInput::SerialAlphabet, m_Rows.SerialAlphabet(row)}}});
    RefillAfterModification(row);
}

void CSummaryListPage::OnViewLoggerStatus()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    m_App.GetUserInterface().RunDialog(
        {DialogName::NoctalStatus, {{DialogInput::SerialAlphabet, m_Rows.SerialAlphabet(row)}}});
    RefillAfterStatus(row);
}

void CSummaryListPage::OnShowHistory()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    // The serial is stored in the shared summary state before the signal, so the history page can
    // read it when it is selected.
    m_Summary.m_SummarySelectedSerial = m_Rows.SerialAlphabet(row);
    emit SelectPage(m_Traits.historyPage);
}

void CSummaryListPage::OnExportCsv()
{
    const QString path = SummaryCsvExport::ChooseFile(m_App.GetUserInterface());
    // An empty path writes nothing and shows no error; only a failed write reports one.
    if (!path.isEmpty() && !SummaryCsvExport::Write(path, m_Rows.ExportHeader(), m_Rows.ExportRows()))
        SummaryCsvExport::ShowCannotWrite(m_App.GetUserInterface());
}
