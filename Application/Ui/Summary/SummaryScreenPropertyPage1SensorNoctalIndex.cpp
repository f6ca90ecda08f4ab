/*
 * Shows every logger in a CSensorNoctalIndex and filters the list by a chosen field and value, by
 * a date, or to the loggers in leak. A search or filter locks the search row until "Volver" fills
 * the full list again. The list is first filled on the first activation. On each later activation,
 * a leak filter pending in the SummaryState is taken and applied. After the modify-logger dialog
 * the index recounts and refills, and a search or filter that was in force is made ready again.
 * Rows carry a leak icon and offer history only when their newest time is valid.
 */
#include "Ui/Summary/SummaryScreenPropertyPage1SensorNoctalIndex.h"

#include "Core/Application/ApplicationState.h"
#include "Core/Shell/RegistrySettings.h"
#include "Core/Summary/SummaryNavigation.h"
#include "Ui/Summary/SummaryControls.h"
#include "Ui/Summary/SummaryLeakIcons.h"
#include "Ui/Widgets/ContextMenu.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace SummaryControls;

using Index = CSensorNoctalIndex;

CSummaryScreenPropertyPage1SensorNoctalIndex::CSummaryScreenPropertyPage1SensorNoctalIndex(ApplicationState& app,
                                                                                           SummaryState& summary,
                                                                                           QWidget* parent)
    : CSummaryListPage(
        app, summary, m_Index,
        {.listId = IDC_SENSOR_LIST, .countId = IDC_SENSOR_COUNT, .historyPage = SummaryNavigation::kSensorsHistoryPage},
        parent)
    , m_Index(app, summary)
    , m_pDate(new QDateEdit(this))
    , m_pValues(new QComboBox(this))
    , m_pSearchBy(new QComboBox(this))
    , m_pSearch(new QPushButton(QStringLiteral("Buscar"), this))
    , m_pBack(new QPushButton(QStringLiteral("Volver"), this))
{
    NameSearchRow(m_pDate, m_pValues, m_pSearchBy, m_pSearch, m_pBack);
    m_pDate->setAlignment(Qt::AlignRight);

    // Stretch column 4 is m_pValues' column, the fifth widget of the row.
    LayOut({AddLabel(QStringLiteral("Registro:")), GetCount(), AddLabel(QStringLiteral("Buscar por:")), m_pSearchBy,
            m_pValues, m_pDate, m_pSearch, m_pBack},
           4);
    SetTabOrder({GetCount(), m_pDate, m_pValues, m_pSearchBy, GetList(), m_pSearch, m_pBack});

    connect(m_pSearchBy, &QComboBox::activated, this, [this] { OnSelchangeSearchBy(); });
    connect(m_pSearch, &QPushButton::clicked, this, [this] { OnSearch(); });
    connect(m_pBack, &QPushButton::clicked, this, [this] { OnBack(); });
}

void CSummaryScreenPropertyPage1SensorNoctalIndex::OnInitDialog()
{
    m_pDate->setDisplayFormat(SummaryDatePickerFormat(m_App.m_DateFormatIndex));
    m_pDate->setDate(QDate::currentDate());

    const CRegistrySettings& settings = m_App.GetSettings();
    // Beside their own widths, some columns take the width of the same
    // column of the data pane's logger history list.
    SetColumns(Index::ColumnTitles(),
               {96, settings.GetHistoryColumnWidth(2), settings.GetHistoryColumnWidth(1), 96,
                settings.GetHistoryColumnWidth(3), settings.GetHistoryColumnWidth(4), settings.GetHistoryColumnWidth(7),
                settings.GetHistoryColumnWidth(6), 100, 96, 150, 300});

    // The list is filled before the search fields. No field is chosen, so Buscar, the values, the
    // date and Volver all stay disabled until a field is chosen.
    m_Index.FillList();
    ShowRows();
    m_pSearchBy->addItems(Index::SearchFieldLabels());
    m_pSearchBy->setCurrentIndex(-1);
    m_pBack->setEnabled(false);
    m_pValues->setEnabled(false);
    m_pSearch->setEnabled(false);
    m_pDate->setEnabled(false);
}

void CSummaryScreenPropertyPage1SensorNoctalIndex::OnActivate()
{
    // The leak filter is applied only when TakeLeakFilter reports a pending request; otherwise the
    // list stays as it is.
    if (SummaryNavigation::TakeLeakFilter(m_Summary))
        ShowOnlyNoctalsInLeak();
}

void CSummaryScreenPropertyPage1SensorNoctalIndex::DecorateRow(QTreeWidgetItem& item, int row)
{
    item.setIcon(Index::LeakColumn, SummaryLeakIcon(static_cast<SummaryRowRules::LeakImage>(m_Index.GetImage(row))));
}

bool CSummaryScreenPropertyPage1SensorNoctalIndex::OffersHistory(int row) const
{
    // A row whose newest time is not valid has no history, so its popup lacks "Mostrar Historico".
    return m_Index.Row(row).NewestTime.isValid();
}

void CSummaryScreenPropertyPage1SensorNoctalIndex::OnSelchangeSearchBy()
{
    m_pValues->setEnabled(false);
    m_pDate->setEnabled(false);
    m_pSearch->setEnabled(true);
    m_pValues->clear();
    const int field = m_pSearchBy->currentIndex();
    // No field is chosen, and only Buscar is left enabled.
    if (field < 0)
        return;
    // The leak field filters at once without Buscar; the date field enables only the date picker;
    // any other field loads its values from the index with none selected.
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
    // setCurrentIndex does not emit activated, so showing the leak field here does not re-enter
    // OnSelchangeSearchBy.
    m_pSearchBy->setCurrentIndex(Index::ByLeak);
}

void CSummaryScreenPropertyPage1SensorNoctalIndex::OnSearch()
{
    m_pBack->setEnabled(true);
    // The index gets the field, the value's text and index, and the date, and it decides which of
    // them apply.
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
    // Restores the date picker or the value box by the same field rules as OnSelchangeSearchBy;
    // the leak field and no field leave the value box disabled.
    const int field = m_pSearchBy->currentIndex();
    if (field == Index::FromDate)
        m_pDate->setEnabled(true);
    else if (field >= 0 && field != Index::ByLeak)
        m_pValues->setEnabled(true);
    m_Index.FillList();
    ShowRows();
}

void CSummaryScreenPropertyPage1SensorNoctalIndex::RefillAfterModification(int /*row*/)
{
    // The row is ignored: the whole index is recounted and filled again, whichever logger was
    // modified.
    m_Index.RecountNoctals();
    m_Index.FillList();
    ShowRows();
    // After a search the list shows every logger again: make the search
    // ready once more, or for the leak field filter again at once.
    if (!m_pSearch->isEnabled())
        OnSelchangeSearchBy();
}
