/*
 * Shows one logger's details and history rows, built straight on CSummaryPage over a
 * CNoctalHistoryIndex rather than on the list-page base. The constructor only makes and lays out
 * the controls. The first activation sets the date format, the column widths from the settings and
 * the search fields, and every activation reads details and rows again. A search replaces the rows
 * and locks the search row until "Volver" unlocks it and reads the history again. A click on a
 * column sorts inside the index and redraws, and the CSV export writes the index's lines.
 */
#include "Ui/Summary/SummaryPropertyPageDataHistoryIndex.h"

#include "Core/Application/ApplicationState.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Summary/SummaryCsvExport.h"
#include "Ui/Summary/SummaryControls.h"
#include "Ui/Summary/SummaryLeakIcons.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace SummaryControls;

using History = CNoctalHistoryIndex;

CSummaryPropertyPageDataHistoryIndex::CSummaryPropertyPageDataHistoryIndex(ApplicationState& app,
                                                                           const SummaryState& summary, QWidget* parent)
    : CSummaryPage(parent)
    , m_App(app)
    , m_History(app, summary)
    , m_pSensitivity(AddEdit(IDC_SENSITIVITY))
    , m_pDate(new QDateEdit(this))
    , m_pValues(new QComboBox(this))
    , m_pSearchBy(new QComboBox(this))
    , m_pCount(AddEdit(IDC_HISTORY_COUNT))
    , m_pAddress1(AddEdit(IDC_ADDRESS_1))
    , m_pAddress2(AddEdit(IDC_ADDRESS_2))
    , m_pInstalled(AddEdit(IDC_INSTALLED))
    , m_pLocationNumber(AddEdit(IDC_LOCATION_NUMBER))
    , m_pNotes(AddEdit(IDC_NOTES))
    , m_pSerial(AddEdit(IDC_SERIAL))
    , m_pList(new QTreeWidget(this))
    , m_pSearch(new QPushButton(QStringLiteral("Buscar"), this))
    , m_pBack(new QPushButton(QStringLiteral("Volver"), this))
{
    // Gives the search row's controls their object names, so they can be found by control id.
    NameSearchRow(m_pDate, m_pValues, m_pSearchBy, m_pSearch, m_pBack);
    m_pDate->setAlignment(Qt::AlignRight);
    m_pList->setObjectName(ControlName("list", IDC_HISTORY_LIST));
    auto* exportCsv = new QPushButton(QStringLiteral("Exportar a CSV"), this);
    exportCsv->setObjectName(ControlName("button", IDC_EXPORT));
    // A flat list that selects whole rows; clicking a header section sorts by that column through
    // OnColumnClick.
    m_pList->setRootIsDecorated(false);
    m_pList->setAllColumnsShowFocus(true);
    m_pList->header()->setSectionsClickable(true);

    // An eight-column grid: details in rows 0 to 2, the list across all eight columns in row 3,
    // the count and search row in row 4, and the export button under the last column in row 5.
    auto* layout = new QGridLayout(this);
    auto label = [this](const char* text) { return new QLabel(QString::fromUtf8(text), this); };
    layout->addWidget(label("Numero Serie:"), 0, 0);
    layout->addWidget(m_pSerial, 0, 1);
    layout->addWidget(label("Instalado:"), 0, 2);
    layout->addWidget(m_pInstalled, 0, 3);
    layout->addWidget(label("Numero Lugar:"), 0, 4);
    layout->addWidget(m_pLocationNumber, 0, 5);
    layout->addWidget(label("Sensibilidad Tub:"), 0, 6);
    layout->addWidget(m_pSensitivity, 0, 7);
    layout->addWidget(label("Dir 1:"), 1, 0);
    layout->addWidget(m_pAddress1, 1, 1, 1, 3);
    layout->addWidget(label("Dir 2:"), 1, 4);
    layout->addWidget(m_pAddress2, 1, 5, 1, 3);
    layout->addWidget(label("Notas:"), 2, 0);
    layout->addWidget(m_pNotes, 2, 1, 1, 7);
    layout->addWidget(m_pList, 3, 0, 1, 8);
    layout->addWidget(label("Registro:"), 4, 0);
    layout->addWidget(m_pCount, 4, 1);
    layout->addWidget(label("Buscar por:"), 4, 2);
    layout->addWidget(m_pSearchBy, 4, 3);
    layout->addWidget(m_pValues, 4, 4);
    layout->addWidget(m_pDate, 4, 5);
    layout->addWidget(m_pSearch, 4, 6);
    layout->addWidget(m_pBack, 4, 7);
    layout->addWidget(exportCsv, 5, 7);

    connect(m_pList->header(), &QHeaderView::sectionClicked, this, [this](int column) { OnColumnClick(column); });
    connect(m_pSearchBy, &QComboBox::activated, this, [this] { OnSelchangeSearchBy(); });
    connect(m_pSearch, &QPushButton::clicked, this, [this] { OnSearch(); });
    connect(m_pBack, &QPushButton::clicked, this, [this] { OnBack(); });
    connect(exportCsv, &QPushButton::clicked, this, [this] { OnExportCsv(); });
}

// Every detail edit is read-only and is named from its control id, so it can be found by that id.
QLineEdit* CSummaryPropertyPageDataHistoryIndex::AddEdit(int id)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(ControlName("edit", id));
    edit->setReadOnly(true);
    return edit;
}

void CSummaryPropertyPageDataHistoryIndex::OnInitDialog()
{
    // The flag is set first, so OnSetActive never runs this setup twice.
    m_bInitialised = true;
    m_pDate->setDisplayFormat(SummaryDatePickerFormat(m_App.m_DateFormatIndex));
    m_pDate->setDate(QDate::currentDate());
    const CRegistrySettings& settings = m_App.GetSettings();
    // Column 0 has a fixed width of 100, and the others take stored history widths in the order 1,
    // 3, 4, 7, 6; for example, list column 4 gets stored width 7.
    const int widths[History::ColumnCount] = {100,
                                              settings.GetHistoryColumnWidth(1),
                                              settings.GetHistoryColumnWidth(3),
                                              settings.GetHistoryColumnWidth(4),
                                              settings.GetHistoryColumnWidth(7),
                                              settings.GetHistoryColumnWidth(6)};
    m_pList->setHeaderLabels(History::ColumnTitles());
    for (int column = 0; column < History::ColumnCount; ++column)
        m_pList->setColumnWidth(column, widths[column]);
    m_pSearchBy->addItems(History::SearchFieldLabels());
    // No field is chosen at first, so the values, the date and Volver stay disabled until a field
    // is chosen or a search is run.
    m_pSearchBy->setCurrentIndex(-1);
    m_pValues->setEnabled(false);
    m_pBack->setEnabled(false);
    m_pDate->setEnabled(false);
}

void CSummaryPropertyPageDataHistoryIndex::OnSetActive()
{
    // Setup is deferred to the first activation, and every activation, the first included, reads
    // the history again.
    if (!m_bInitialised)
        OnInitDialog();
    Refresh();
}

void CSummaryPropertyPageDataHistoryIndex::OnKillActive()
{
    // Leaving the page unlocks the search row that a search locked and disables Volver.
    m_pValues->setEnabled(true);
    m_pSearchBy->setEnabled(true);
    m_pSearch->setEnabled(true);
    m_pBack->setEnabled(false);
}

void CSummaryPropertyPageDataHistoryIndex::Refresh()
{
    // The logger details are rewritten only when the index asks for it; otherwise the edits keep
    // their text. The count changes only when FillHistory reports that it read, but the rows are
    // redrawn either way.
    m_pList->clear();
    if (m_History.ShowLoggerDetails())
        ShowDetails();
    const bool read = m_History.FillHistory();
    ShowRows();
    if (read)
        m_pCount->setText(QString::number(m_History.RowCount()));
}

void CSummaryPropertyPageDataHistoryIndex::ShowDetails()
{
    const History::Details& details = m_History.GetDetails();
    m_pInstalled->setText(details.installed);
    m_pSerial->setText(details.serialAlphabet);
    m_pLocationNumber->setText(details.locationNumber);
    m_pAddress1->setText(details.address1);
    m_pAddress2->setText(details.address2);
    m_pNotes->setText(details.notes);
    m_pSensitivity->setText(details.sensitivity);
}

void CSummaryPropertyPageDataHistoryIndex::ShowRows()
{
    // Rebuilds every item from the index in its current order. Sorting and searching only change
    // the index and then call this. Items are gathered first and added to the list in a single
    // call.
    m_pList->clear();
    QList<QTreeWidgetItem*> items;
    for (int row = 0; row < m_History.RowCount(); ++row) {
        auto* item = new QTreeWidgetItem;
        for (int column = 0; column < History::ColumnCount; ++column)
            item->setText(column, m_History.CellText(row, column));
        item->setIcon(History::StatusColumn, SummaryLeakIcon(m_History.GetImage(row)));
        items << item;
    }
    m_pList->addTopLevelItems(items);
}

// Chooses what the picked field needs. After or before a date enables the date picker alone.
// Fields up to ByLeak enable nothing. Later fields load their values from the index with none
// selected and enable the value box. For example, choosing ByLeak leaves both the values and the
// date disabled.
void CSummaryPropertyPageDataHistoryIndex::OnSelchangeSearchBy()
{
    m_pValues->setEnabled(false);
    m_pDate->setEnabled(false);
    m_pValues->clear();
    const int field = m_pSearchBy->currentIndex();
    if (field == History::AfterDate || field == History::BeforeDate) {
        m_pDate->setEnabled(true);
        return;
    }
    if (field <= History::ByLeak)
        return;
    m_pValues->addItems(m_History.SearchValues(field));
    m_pValues->setCurrentIndex(-1);
    m_pValues->setEnabled(true);
}

void CSummaryPropertyPageDataHistoryIndex::OnSearch()
{
    m_pBack->setEnabled(true);
    // The index gets the field, the value's text and index, and the date, and it decides which of
    // them apply to the field.
    m_History.Search(m_pSearchBy->currentIndex(), m_pValues->currentText(), m_pValues->currentIndex(), m_pDate->date());
    ShowRows();
    m_pCount->setText(QString::number(m_History.RowCount()));
    // The search row stays locked until Volver, so one search result is shown at a time.
    m_pValues->setEnabled(false);
    m_pSearchBy->setEnabled(false);
    m_pSearch->setEnabled(false);
    m_pDate->setEnabled(false);
}

void CSummaryPropertyPageDataHistoryIndex::OnBack()
{
    m_pBack->setEnabled(false);
    m_pSearchBy->setEnabled(true);
    m_pSearch->setEnabled(true);
    // Re-enables the date or the value box with the same field rules as OnSelchangeSearchBy before
    // reading the full history again.
    const int field = m_pSearchBy->currentIndex();
    if (field == History::AfterDate || field == History::BeforeDate)
        m_pDate->setEnabled(true);
    else if (field > History::ByLeak)
        m_pValues->setEnabled(true);
    Refresh();
}

void CSummaryPropertyPageDataHistoryIndex::OnColumnClick(int column)
{
    m_History.SortByColumn(column);
    ShowRows();
}

void CSummaryPropertyPageDataHistoryIndex::OnExportCsv()
{
    const QString path = SummaryCsvExport::ChooseFile(m_App.GetUserInterface(), m_History.ExportFileName());
    // An empty path writes nothing. A failed write shows the cannot-write message.
    if (!path.isEmpty() && !SummaryCsvExport::WriteLines(path, m_History.ExportLines()))
        SummaryCsvExport::ShowCannotWrite(m_App.GetUserInterface());
}
