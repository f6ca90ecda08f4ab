#include "Ui/Summary/SummaryDeviceAdminNoctalIndexPage.h"

#include "Core/Application/ApplicationState.h"
#include "Core/Shell/CommandIds.h"
#include "Core/Shell/DialogRequest.h"
#include "Core/Shell/MenuResource.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/UserInterface.h"
#include "Core/Summary/SummaryCsvExport.h"
#include "Core/Summary/SummaryNavigation.h"
#include "Ui/Widgets/ContextMenu.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {
// The logger history list's date column, whose stored width the two dates take.
constexpr int kHistoryDateColumn = 2;
} // namespace

CSummaryDeviceAdminNoctalIndexPage::CSummaryDeviceAdminNoctalIndexPage(ApplicationState& app,
                                                                       CNoctalStatusIndex::Source source, int listId,
                                                                       int countId, QWidget* parent)
    : CSummaryPage(parent)
    , m_App(app)
    , m_Index(app, source)
    , m_pValues(new QComboBox(this))
    , m_pSearchBy(new QComboBox(this))
    , m_pList(new QTreeWidget(this))
    , m_pCount(new QLineEdit(this))
{
    m_pValues->setObjectName(QStringLiteral("combo1127"));
    m_pValues->setEditable(true);
    m_pSearchBy->setObjectName(QStringLiteral("combo1119"));
    m_pSearchBy->setEditable(true);
    // Wide enough for the longest field once the fields are in.
    m_pSearchBy->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_pList->setObjectName(QStringLiteral("list%1").arg(listId));
    m_pCount->setObjectName(QStringLiteral("edit%1").arg(countId));
    m_pCount->setReadOnly(true);
    auto* search = new QPushButton(QStringLiteral("Buscar"), this);
    search->setObjectName(QStringLiteral("button1157"));
    auto* exportCsv = new QPushButton(QStringLiteral("Exportar a CSV"), this);
    exportCsv->setObjectName(QStringLiteral("button1129"));

    m_pList->setRootIsDecorated(false);
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pList->setAllColumnsShowFocus(true);
    m_pList->setContextMenuPolicy(Qt::CustomContextMenu);
    m_pList->header()->setSectionsClickable(true);

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_pList, 0, 0, 1, 6);
    layout->addWidget(new QLabel(QStringLiteral("Registro:"), this), 1, 0);
    layout->addWidget(m_pCount, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("Buscar por:"), this), 1, 2);
    layout->addWidget(m_pSearchBy, 1, 3);
    layout->addWidget(m_pValues, 1, 4);
    layout->addWidget(search, 1, 5);
    layout->addWidget(exportCsv, 2, 5);
    layout->setColumnStretch(4, 1);

    connect(m_pList->header(), &QHeaderView::sectionClicked, this, [this](int column) { OnColumnClick(column); });
    connect(m_pSearchBy, &QComboBox::activated, this, [this] { OnSelchangeSearchBy(); });
    connect(search, &QPushButton::clicked, this, [this] { OnSearch(); });
    connect(exportCsv, &QPushButton::clicked, this, [this] { OnExportCsv(); });
    connect(m_pList, &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
        if (std::unique_ptr<CContextMenu> menu = MakeContextMenu())
            menu->exec(m_pList->viewport()->mapToGlobal(point));
    });
}

void CSummaryDeviceAdminNoctalIndexPage::OnInitDialog()
{
    m_bInitialised = true;
    const int dateWidth = m_App.GetSettings().GetHistoryColumnWidth(kHistoryDateColumn);
    const int widths[CNoctalStatusInfo::ColumnCount] = {96, dateWidth, dateWidth, 100, 96, 150, 150, 1000};
    m_pList->setHeaderLabels(CNoctalStatusInfo::ColumnTitles());
    for (int column = 0; column < CNoctalStatusInfo::ColumnCount; ++column)
        m_pList->setColumnWidth(column, widths[column]);
    m_pSearchBy->addItems(m_Index.SearchFieldLabels());
    m_pSearchBy->setCurrentIndex(-1);
}

void CSummaryDeviceAdminNoctalIndexPage::OnSetActive()
{
    if (!m_bInitialised)
        OnInitDialog();
    FillList();
}

void CSummaryDeviceAdminNoctalIndexPage::FillList()
{
    m_Index.FillList();
    ShowRows();
}

void CSummaryDeviceAdminNoctalIndexPage::ShowRows()
{
    m_pList->clear();
    QList<QTreeWidgetItem*> items;
    for (int row = 0; row < m_Index.RowCount(); ++row) {
        auto* item = new QTreeWidgetItem;
        for (int column = 0; column < CNoctalStatusInfo::ColumnCount; ++column)
            item->setText(column, m_Index.CellText(row, column));
        items << item;
    }
    m_pList->addTopLevelItems(items);
    m_pCount->setText(QString::number(m_Index.RowCount()));
}

int CSummaryDeviceAdminNoctalIndexPage::SelectedRow() const
{
    const QList<QTreeWidgetItem*> selected = m_pList->selectedItems();
    return selected.isEmpty() ? -1 : m_pList->indexOfTopLevelItem(selected.front());
}

void CSummaryDeviceAdminNoctalIndexPage::OnColumnClick(int column)
{
    m_Index.SortByColumn(column);
    ShowRows();
}

void CSummaryDeviceAdminNoctalIndexPage::OnSelchangeSearchBy()
{
    m_pValues->clear();
    m_pValues->setCurrentIndex(-1);
    if (m_pSearchBy->currentIndex() < 0)
        return;
    m_pValues->addItems(m_Index.SearchValues(m_pSearchBy->currentIndex()));
    m_pValues->setCurrentIndex(-1);
}

void CSummaryDeviceAdminNoctalIndexPage::OnSearch()
{
    // A field typed rather than chosen searches no column.
    const int field = m_pSearchBy->findText(m_pSearchBy->currentText(), Qt::MatchFixedString | Qt::MatchCaseSensitive);
    m_Index.Search(field, m_pSearchBy->currentText(), m_pValues->currentText());
    emit SelectPage(SummaryNavigation::kSearchResultsPage);
}

std::unique_ptr<CContextMenu> CSummaryDeviceAdminNoctalIndexPage::MakeContextMenu()
{
    const int row = SelectedRow();
    if (row < 0)
        return nullptr;
    auto menu = std::make_unique<CContextMenu>(ContextPopup::SummaryScreenAdministrator, this);
    if (QAction* history = menu->Action(ID_SUMMARY_SHOW_HISTORY))
        history->setEnabled(!m_Index.CellText(row, CNoctalStatusInfo::LastMessageColumn).isEmpty());
    connect(menu.get(), &CContextMenu::Command, this, &CSummaryDeviceAdminNoctalIndexPage::OnCommand);
    return menu;
}

void CSummaryDeviceAdminNoctalIndexPage::OnCommand(int commandId)
{
    switch (commandId) {
    case ID_SUMMARY_VIEW_LOGGER_STATUS:
        OnViewLoggerStatus();
        break;
    case ID_SUMMARY_MODIFY_LOGGER_STATUS:
        OnModifyLoggerStatus();
        break;
    case ID_SUMMARY_SHOW_HISTORY:
        OnShowHistory();
        break;
    default:
        break;
    }
}

void CSummaryDeviceAdminNoctalIndexPage::OnViewLoggerStatus()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    m_App.GetUserInterface().RunDialog(
        {DialogName::NoctalStatus, {{DialogInput::SerialAlphabet, m_Index.Row(row).SerialAlphabet}}});
    FillList();
}

void CSummaryDeviceAdminNoctalIndexPage::OnModifyLoggerStatus()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    m_App.GetUserInterface().RunDialog(
        {DialogName::ModifyLogger, {{DialogInput::SerialAlphabet, m_Index.Row(row).SerialAlphabet}}});
    // A new address moves a logger between the registered and new lists.
    m_Index.RecountNoctals();
    FillList();
}

void CSummaryDeviceAdminNoctalIndexPage::OnShowHistory()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    m_App.m_SummarySelectedSerial = m_Index.Row(row).SerialAlphabet;
    emit SelectPage(SummaryNavigation::kAdministrationHistoryPage);
}

void CSummaryDeviceAdminNoctalIndexPage::OnExportCsv()
{
    const QString path = SummaryCsvExport::ChooseFile(m_App.GetUserInterface());
    if (!path.isEmpty() && !SummaryCsvExport::Write(path, m_Index.ExportHeader(), m_Index.ExportRows()))
        SummaryCsvExport::ShowCannotWrite(m_App.GetUserInterface());
}
