#include "Ui/Summary/SummaryPropertyPage4DeviceAdminSearchResultIndex.h"

#include "Core/Application/ApplicationState.h"
#include "Core/Shell/CommandIds.h"
#include "Core/Shell/DialogRequest.h"
#include "Core/Shell/MenuResource.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/UserInterface.h"
#include "Core/Summary/SummaryCsvExport.h"
#include "Core/Summary/SummaryNavigation.h"
#include "Ui/Widgets/ContextMenu.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>

namespace {
// The logger history list's date column, whose stored width the two dates take.
constexpr int kHistoryDateColumn = 2;
} // namespace

CSummaryPropertyPage4DeviceAdminSearchResultIndex::CSummaryPropertyPage4DeviceAdminSearchResultIndex(
    ApplicationState& app, QWidget* parent)
    : CSummaryPage(parent)
    , m_App(app)
    , m_Index(app)
    , m_pCount(AddEdit(1055))
    , m_pSearchField(AddEdit(1053))
    , m_pValue(AddEdit(1054))
    , m_pList(new QTreeWidget(this))
    , m_pBack(new QPushButton(QStringLiteral("Volver"), this))
    , m_pRefresh(new QPushButton(QStringLiteral("Refresh"), this))
{
    m_pList->setObjectName(QStringLiteral("list1156"));
    m_pBack->setObjectName(QStringLiteral("button1165"));
    m_pRefresh->setObjectName(QStringLiteral("button1174"));
    m_pRefresh->setEnabled(false);
    auto* exportCsv = new QPushButton(QStringLiteral("Exportar a CSV"), this);
    exportCsv->setObjectName(QStringLiteral("button1129"));

    m_pList->setRootIsDecorated(false);
    m_pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pList->setAllColumnsShowFocus(true);
    m_pList->setContextMenuPolicy(Qt::CustomContextMenu);
    m_pList->header()->setSectionsClickable(true);

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_pList, 0, 0, 1, 7);
    layout->addWidget(new QLabel(QStringLiteral("Buscar por:"), this), 1, 0);
    layout->addWidget(m_pSearchField, 1, 1);
    layout->addWidget(m_pValue, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Registro:"), this), 1, 3);
    layout->addWidget(m_pCount, 1, 4);
    layout->addWidget(m_pRefresh, 1, 5);
    layout->addWidget(m_pBack, 1, 6);
    layout->addWidget(exportCsv, 2, 6);
    layout->setColumnStretch(2, 1);

    connect(m_pList->header(), &QHeaderView::sectionClicked, this, [this](int column) { OnColumnClick(column); });
    connect(m_pBack, &QPushButton::clicked, this, [this] { OnBack(); });
    connect(m_pRefresh, &QPushButton::clicked, this, [this] { OnRefresh(); });
    connect(exportCsv, &QPushButton::clicked, this, [this] { OnExportCsv(); });
    connect(m_pList, &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
        if (std::unique_ptr<CContextMenu> menu = MakeContextMenu())
            menu->exec(m_pList->viewport()->mapToGlobal(point));
    });
}

QLineEdit* CSummaryPropertyPage4DeviceAdminSearchResultIndex::AddEdit(int id)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("edit%1").arg(id));
    edit->setReadOnly(true);
    return edit;
}

void CSummaryPropertyPage4DeviceAdminSearchResultIndex::OnInitDialog()
{
    m_bInitialised = true;
    const int dateWidth = m_App.GetSettings().GetHistoryColumnWidth(kHistoryDateColumn);
    const int widths[CNoctalStatusInfo::ColumnCount] = {96, dateWidth, dateWidth, 96, 96, 150, 150, 1000};
    m_pList->setHeaderLabels(CNoctalStatusInfo::ColumnTitles());
    for (int column = 0; column < CNoctalStatusInfo::ColumnCount; ++column)
        m_pList->setColumnWidth(column, widths[column]);
}

void CSummaryPropertyPage4DeviceAdminSearchResultIndex::OnSetActive()
{
    if (!m_bInitialised)
        OnInitDialog();
    FillList();
    m_pBack->setEnabled(true);
}

void CSummaryPropertyPage4DeviceAdminSearchResultIndex::OnKillActive()
{
    m_pBack->setEnabled(false);
}

void CSummaryPropertyPage4DeviceAdminSearchResultIndex::FillList()
{
    // Without a search the edits keep what they showed.
    if (m_Index.FillList()) {
        m_pSearchField->setText(m_Index.GetSearchFieldText());
        m_pValue->setText(m_Index.GetValueText());
        m_pCount->setText(QString::number(m_Index.RowCount()));
    }
    ShowRows();
}

void CSummaryPropertyPage4DeviceAdminSearchResultIndex::ShowRows()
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
}

int CSummaryPropertyPage4DeviceAdminSearchResultIndex::SelectedRow() const
{
    int first = -1;
    for (QTreeWidgetItem* item : m_pList->selectedItems()) {
        const int row = m_pList->indexOfTopLevelItem(item);
        first = first < 0 ? row : std::min(first, row);
    }
    return first;
}

void CSummaryPropertyPage4DeviceAdminSearchResultIndex::OnColumnClick(int column)
{
    m_Index.SortByColumn(column);
    ShowRows();
}

std::unique_ptr<CContextMenu> CSummaryPropertyPage4DeviceAdminSearchResultIndex::MakeContextMenu()
{
    if (SelectedRow() < 0)
        return nullptr;
    auto menu = std::make_unique<CContextMenu>(ContextPopup::SummaryScreenAdministrator, this);
    connect(menu.get(), &CContextMenu::Command, this, &CSummaryPropertyPage4DeviceAdminSearchResultIndex::OnCommand);
    return menu;
}

void CSummaryPropertyPage4DeviceAdminSearchResultIndex::OnCommand(int commandId)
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

void CSummaryPropertyPage4DeviceAdminSearchResultIndex::OnModifyLoggerStatus()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    m_App.GetUserInterface().RunDialog(
        {DialogName::ModifyLogger, {{DialogInput::SerialAlphabet, m_Index.Row(row).SerialAlphabet}}});
    if (m_Index.UpdateAfterModification(row))
        m_pRefresh->setEnabled(true);
    ShowRows();
}

void CSummaryPropertyPage4DeviceAdminSearchResultIndex::OnViewLoggerStatus()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    m_App.GetUserInterface().RunDialog(
        {DialogName::NoctalStatus, {{DialogInput::SerialAlphabet, m_Index.Row(row).SerialAlphabet}}});
    m_Index.UpdateNotes(row);
    ShowRows();
}

void CSummaryPropertyPage4DeviceAdminSearchResultIndex::OnShowHistory()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    m_App.m_SummarySelectedSerial = m_Index.Row(row).SerialAlphabet;
    emit SelectPage(SummaryNavigation::kAdministrationHistoryPage);
}

void CSummaryPropertyPage4DeviceAdminSearchResultIndex::OnBack()
{
    const int page = m_Index.GetSearchingPage();
    if (page >= 0)
        emit SelectPage(page);
}

void CSummaryPropertyPage4DeviceAdminSearchResultIndex::OnRefresh()
{
    m_Index.Refresh();
    m_pCount->setText(QString::number(m_Index.RowCount()));
    ShowRows();
    m_pRefresh->setEnabled(false);
}

void CSummaryPropertyPage4DeviceAdminSearchResultIndex::OnExportCsv()
{
    const QString path = SummaryCsvExport::ChooseFile(m_App.GetUserInterface());
    if (!path.isEmpty() && !SummaryCsvExport::Write(path, m_Index.ExportHeader(), m_Index.ExportRows()))
        SummaryCsvExport::ShowCannotWrite(m_App.GetUserInterface());
}
