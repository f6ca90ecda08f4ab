#include "Ui/Summary/SummaryScreenPropertyPage1SensorNoctalIndex.h"

#include "Core/Application/ApplicationState.h"
#include "Core/Shell/CommandIds.h"
#include "Core/Shell/DialogRequest.h"
#include "Core/Shell/MenuResource.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Shell/UserInterface.h"
#include "Core/Summary/SummaryCsvExport.h"
#include "Core/Summary/SummaryNavigation.h"
#include "Ui/Summary/SummaryLeakIcons.h"
#include "Ui/Widgets/ContextMenu.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using Index = CSensorNoctalIndex;

CSummaryScreenPropertyPage1SensorNoctalIndex::CSummaryScreenPropertyPage1SensorNoctalIndex(ApplicationState& app,
                                                                                           QWidget* parent)
    : CSummaryPage(parent)
    , m_App(app)
    , m_Index(app)
    , m_pCount(new QLineEdit(this))
    , m_pDate(new QDateEdit(this))
    , m_pValues(new QComboBox(this))
    , m_pSearchBy(new QComboBox(this))
    , m_pList(new QTreeWidget(this))
    , m_pSearch(new QPushButton(QStringLiteral("Buscar"), this))
    , m_pBack(new QPushButton(QStringLiteral("Volver"), this))
{
    m_pCount->setObjectName(QStringLiteral("edit1168"));
    m_pCount->setReadOnly(true);
    m_pDate->setObjectName(QStringLiteral("date1099"));
    m_pDate->setAlignment(Qt::AlignRight);
    m_pValues->setObjectName(QStringLiteral("combo1127"));
    m_pSearchBy->setObjectName(QStringLiteral("combo1119"));
    m_pList->setObjectName(QStringLiteral("list1167"));
    m_pSearch->setObjectName(QStringLiteral("button1157"));
    m_pBack->setObjectName(QStringLiteral("button1165"));
    auto* exportCsv = new QPushButton(QStringLiteral("Exportar a CSV"), this);
    exportCsv->setObjectName(QStringLiteral("button1129"));

    m_pList->setRootIsDecorated(false);
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pList->setAllColumnsShowFocus(true);
    m_pList->setContextMenuPolicy(Qt::CustomContextMenu);
    m_pList->header()->setSectionsClickable(true);
    m_pList->header()->setSortIndicatorShown(false);

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_pList, 0, 0, 1, 8);
    layout->addWidget(new QLabel(QStringLiteral("Registro:"), this), 1, 0);
    layout->addWidget(m_pCount, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("Buscar por:"), this), 1, 2);
    layout->addWidget(m_pSearchBy, 1, 3);
    layout->addWidget(m_pValues, 1, 4);
    layout->addWidget(m_pDate, 1, 5);
    layout->addWidget(m_pSearch, 1, 6);
    layout->addWidget(m_pBack, 1, 7);
    layout->addWidget(exportCsv, 2, 7);
    layout->setColumnStretch(4, 1);

    connect(m_pList->header(), &QHeaderView::sectionClicked, this, [this](int column) { OnColumnClick(column); });
    connect(m_pSearchBy, &QComboBox::activated, this, [this] { OnSelchangeSearchBy(); });
    connect(m_pSearch, &QPushButton::clicked, this, [this] { OnSearch(); });
    connect(m_pBack, &QPushButton::clicked, this, [this] { OnBack(); });
    connect(exportCsv, &QPushButton::clicked, this, [this] { OnExportCsv(); });
    connect(m_pList, &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
        if (std::unique_ptr<CContextMenu> menu = MakeContextMenu())
            menu->exec(m_pList->viewport()->mapToGlobal(point));
    });
}

void CSummaryScreenPropertyPage1SensorNoctalIndex::OnInitDialog()
{
    m_bInitialised = true;
    m_pDate->setDisplayFormat(SummaryDatePickerFormat(m_App.m_DateFormatIndex));
    m_pDate->setDate(QDate::currentDate());

    const CRegistrySettings& settings = m_App.GetSettings();
    // Beside their own widths, some columns take the width of the same
    // column of the data pane's logger history list.
    const int widths[Index::ColumnCount] = {96,
                                            settings.GetHistoryColumnWidth(2),
                                            settings.GetHistoryColumnWidth(1),
                                            96,
                                            settings.GetHistoryColumnWidth(3),
                                            settings.GetHistoryColumnWidth(4),
                                            settings.GetHistoryColumnWidth(7),
                                            settings.GetHistoryColumnWidth(6),
                                            100,
                                            96,
                                            150,
                                            300};
    m_pList->setHeaderLabels(Index::ColumnTitles());
    for (int column = 0; column < Index::ColumnCount; ++column)
        m_pList->setColumnWidth(column, widths[column]);

    m_Index.FillList();
    ShowRows();
    m_pSearchBy->addItems(Index::SearchFieldLabels());
    m_pSearchBy->setCurrentIndex(-1);
    m_pBack->setEnabled(false);
    m_pValues->setEnabled(false);
    m_pSearch->setEnabled(false);
    m_pDate->setEnabled(false);
}

void CSummaryScreenPropertyPage1SensorNoctalIndex::OnSetActive()
{
    if (!m_bInitialised)
        OnInitDialog();
    if (SummaryNavigation::TakeLeakFilter(m_App))
        ShowOnlyNoctalsInLeak();
}

void CSummaryScreenPropertyPage1SensorNoctalIndex::ShowRows()
{
    m_pList->clear();
    QList<QTreeWidgetItem*> items;
    for (int row = 0; row < m_Index.RowCount(); ++row) {
        auto* item = new QTreeWidgetItem;
        for (int column = 0; column < Index::ColumnCount; ++column)
            item->setText(column, m_Index.CellText(row, column));
        item->setIcon(Index::LeakColumn,
                      SummaryLeakIcon(static_cast<SummaryRowRules::LeakImage>(m_Index.GetImage(row))));
        items << item;
    }
    m_pList->addTopLevelItems(items);
    ShowCount();
}

void CSummaryScreenPropertyPage1SensorNoctalIndex::ShowCount()
{
    m_pCount->setText(QString::number(m_Index.RowCount()));
}

int CSummaryScreenPropertyPage1SensorNoctalIndex::SelectedRow() const
{
    const QList<QTreeWidgetItem*> selected = m_pList->selectedItems();
    return selected.isEmpty() ? -1 : m_pList->indexOfTopLevelItem(selected.front());
}

void CSummaryScreenPropertyPage1SensorNoctalIndex::OnSelchangeSearchBy()
{
    m_pValues->setEnabled(false);
    m_pDate->setEnabled(false);
    m_pSearch->setEnabled(true);
    m_pValues->clear();
    const int field = m_pSearchBy->currentIndex();
    if (field < 0)
        return;
    if (field == Index::ByLeak) {
        ShowOnlyNoctalsInLeak();
        return;
    }
    if (field == Index::FromDate) {
        m_pDate->setEnabled(true);
        return;
    }
    m_pValues->addItems(m_Index.SearchValues(field));
    m_pValues->setCurrentIndex(-1);
    m_pValues->setEnabled(true);
}

void CSummaryScreenPropertyPage1SensorNoctalIndex::ShowOnlyNoctalsInLeak()
{
    m_Index.ShowOnlyNoctalsInLeak();
    ShowRows();
    m_pBack->setEnabled(true);
    m_pSearchBy->setEnabled(false);
    m_pSearch->setEnabled(false);
    m_pSearchBy->setCurrentIndex(Index::ByLeak);
}

void CSummaryScreenPropertyPage1SensorNoctalIndex::OnSearch()
{
    m_pBack->setEnabled(true);
    m_Index.Search(m_pSearchBy->currentIndex(), m_pValues->currentText(), m_pValues->currentIndex(), m_pDate->date());
    ShowRows();
    m_pValues->setEnabled(false);
    m_pSearchBy->setEnabled(false);
    m_pSearch->setEnabled(false);
    m_pDate->setEnabled(false);
}

void CSummaryScreenPropertyPage1SensorNoctalIndex::OnBack()
{
    m_pBack->setEnabled(false);
    m_pSearchBy->setEnabled(true);
    m_pSearch->setEnabled(true);
    const int field = m_pSearchBy->currentIndex();
    if (field == Index::FromDate)
        m_pDate->setEnabled(true);
    else if (field >= 0 && field != Index::ByLeak)
        m_pValues->setEnabled(true);
    m_Index.FillList();
    ShowRows();
}

void CSummaryScreenPropertyPage1SensorNoctalIndex::OnColumnClick(int column)
{
    m_Index.SortByColumn(column);
    ShowRows();
}

std::unique_ptr<CContextMenu> CSummaryScreenPropertyPage1SensorNoctalIndex::MakeContextMenu()
{
    const int row = SelectedRow();
    if (row < 0)
        return nullptr;
    auto menu = std::make_unique<CContextMenu>(ContextPopup::SummaryScreenAdministrator, this);
    if (QAction* history = menu->Action(ID_SUMMARY_SHOW_HISTORY))
        history->setEnabled(m_Index.Row(row).NewestTime.isValid());
    connect(menu.get(), &CContextMenu::Command, this, &CSummaryScreenPropertyPage1SensorNoctalIndex::OnCommand);
    return menu;
}

void CSummaryScreenPropertyPage1SensorNoctalIndex::OnCommand(int commandId)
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

void CSummaryScreenPropertyPage1SensorNoctalIndex::OnModifyLoggerStatus()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    m_App.GetUserInterface().RunDialog(
        {DialogName::ModifyLogger, {{DialogInput::SerialAlphabet, m_Index.Row(row).SerialAlphabet}}});
    m_Index.RecountNoctals();
    m_Index.FillList();
    ShowRows();
    // After a search the list shows every logger again: make the search
    // ready once more, or for the leak field filter again at once.
    if (!m_pSearch->isEnabled())
        OnSelchangeSearchBy();
}

void CSummaryScreenPropertyPage1SensorNoctalIndex::OnViewLoggerStatus()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    m_App.GetUserInterface().RunDialog(
        {DialogName::NoctalStatus, {{DialogInput::SerialAlphabet, m_Index.Row(row).SerialAlphabet}}});
}

void CSummaryScreenPropertyPage1SensorNoctalIndex::OnShowHistory()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    m_App.m_SummarySelectedSerial = m_Index.Row(row).SerialAlphabet;
    emit SelectPage(SummaryNavigation::kSensorsHistoryPage);
}

void CSummaryScreenPropertyPage1SensorNoctalIndex::OnExportCsv()
{
    const QString path = SummaryCsvExport::ChooseFile(m_App.GetUserInterface());
    if (!path.isEmpty() && !SummaryCsvExport::Write(path, m_Index.ExportHeader(), m_Index.ExportRows()))
        SummaryCsvExport::ShowCannotWrite(m_App.GetUserInterface());
}
