/*
 * Turns the document's alarm-history query into data-pane rows and orders them for the list.
 * ShowAlarmHistory reads each record's nine columns into a CAlarmHistoryRow. AlarmHistoryRowItem
 * builds the cell texts, with the date formatted through MessageFolderRows, and keeps the record
 * in the row. CompareAlarmHistoryRows sorts on that record rather than on the shown texts, so the
 * date column orders by time and the ID column by number.
 */
#include "Core/DataPane/AlarmHistoryRows.h"

#include "Core/DataPane/MessageFolderRows.h"
#include "Core/DataPane/RowCompare.h"
#include "Core/Database/Recordset.h"
#include "Core/Document/TavrinDoc.h"

#include <iterator>
#include <memory>

namespace {

// Both numbers are cell positions and must match the order of the texts in AlarmHistoryRowItem.
constexpr int kEventIdColumn = 0;
constexpr int kDateTimeColumn = 5;

// The record's text in a column other than the date; null for the date
// column and for a column the list lacks.
const QString* Field(const CAlarmHistoryRow& record, int column)
{
    // The fields are in cell order. Slot 5 is null because the date is a QDateTime that the
    // compare handles apart.
    const QString* fields[] = {&record.m_EventID,        &record.m_NoctalSerialAlphabet, &record.m_ECUNumber,
                               &record.m_RepeaterSerial, &record.m_RepeaterTel,          nullptr,
                               &record.m_Scheduled,      &record.m_RepeaterAlarmType,    &record.m_NoctalAlarmType};
    // A column outside 0 to 8, such as -1 or 9, gives null.
    return column >= 0 && column < static_cast<int>(std::size(fields)) ? fields[column] : nullptr;
}

} // namespace

namespace AlarmHistoryRows {

DataPaneRow AlarmHistoryRowItem(const CAlarmHistoryRow& record, const SharedState& state)
{
    DataPaneRow row;
    // This order must match Field and the alarm columns in DisplayModes, or the sort would compare
    // a different cell from the one clicked.
    row.texts = {record.m_EventID,        record.m_NoctalSerialAlphabet,
                 record.m_ECUNumber,      record.m_RepeaterSerial,
                 record.m_RepeaterTel,    MessageFolderRows::ListDateTime(state, record.m_DateTime),
                 record.m_Scheduled,      record.m_RepeaterAlarmType,
                 record.m_NoctalAlarmType};
    // The record is kept in the row so the sort and the commands can read its typed values.
    row.record = record;
    return row;
}

bool ShowAlarmHistory(CTavrinDoc& document, const CUpdateHint&, std::vector<DataPaneRow>& rows)
{
    // Cleared first, so a failed query leaves the list empty.
    rows.clear();
    std::unique_ptr<Recordset> recordset;
    const CoreServices& services = document.GetDatabase().GetServices();
    // A call that reports success but gives no recordset is treated as a failure too.
    if (!document.GetAlarmHistory(recordset, false) || !recordset) {
        services.logs.WriteErrorLog(QStringLiteral("DP"), QStringLiteral("ShowAlarmHistory"),
                                    QStringLiteral("Fallo al leer Historico Alarmas desde Base Datos"),
                                    document.GetLastErrorText());
        return false;
    }
    rows.reserve(recordset->RowCount());
    for (recordset->MoveFirst(); !recordset->IsEOF(); recordset->MoveNext()) {
        CAlarmHistoryRow record;
        // The ID is read as an integer and written back as text, so the ID compare can treat it as
        // digits.
        record.m_EventID = QString::number(recordset->Int(0));
        record.m_NoctalSerialAlphabet = recordset->Text(1);
        record.m_ECUNumber = recordset->Text(2);
        record.m_RepeaterSerial = recordset->Text(3);
        record.m_RepeaterTel = recordset->Text(4);
        record.m_DateTime = recordset->DateTime(5);
        record.m_Scheduled = recordset->Text(6);
        record.m_RepeaterAlarmType = recordset->Text(7);
        record.m_NoctalAlarmType = recordset->Text(8);
        rows.push_back(AlarmHistoryRowItem(record, services.state));
    }
    return true;
}

int CompareAlarmHistoryRows(const DataPaneRow& a, const DataPaneRow& b, int column, bool ascending)
{
    const auto* first = std::get_if<CAlarmHistoryRow>(&a.record);
    const auto* second = std::get_if<CAlarmHistoryRow>(&b.record);
    // A row that holds no alarm record compares equal, and the stable sort leaves it where it was.
    if (!first || !second)
        return 0;
    int result = 0;
    if (column == kDateTimeColumn) {
        result = RowCompare::Times(first->m_DateTime, second->m_DateTime);
    } else {
        const QString* x = Field(*first, column);
        const QString* y = Field(*second, column);
        // A column without a text field compares equal.
        if (!x || !y)
            return 0;
        result = column == kEventIdColumn ? RowCompare::Digits(*x, *y) : RowCompare::Texts(*x, *y);
    }
    // Descending negates the result: -1 for a before b becomes 1.
    return ascending ? result : -result;
}

} // namespace AlarmHistoryRows
