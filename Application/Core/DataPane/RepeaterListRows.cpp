/*
 * Builds and sorts the rows of the repeater list. Field maps a column number to the record's text.
 * It is used both to build the cells and to pick what a column sorts by, so cells and sort keys
 * stay in one order. The fill reads the configurations by column position and logs a failed read.
 */
#include "Core/DataPane/RepeaterListRows.h"

#include "Core/DataPane/RowCompare.h"
#include "Core/Database/Recordset.h"
#include "Core/Document/TavrinDoc.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"

#include <iterator>
#include <memory>

namespace {

// Position of m_PatrolDuration in Field's table.
constexpr int kDurationColumn = 7;

// The record's text shown in a column; null for a column the list lacks.
const QString* Field(const CRepeaterConfigRow& record, int column)
{
    const QString* fields[] = {&record.m_Serial,          &record.m_ECUNumber,      &record.m_SMSTelNumber,
                               &record.m_HostPCTel,       &record.m_Num2,           &record.m_PatrolDays,
                               &record.m_PatrolStartTime, &record.m_PatrolDuration, &record.m_DataReportDays,
                               &record.m_DataReportTime,  &record.m_PendingStatus};
    // Eleven columns, 0 to 10; a negative column, or 11 and above, gives null.
    return column >= 0 && column < static_cast<int>(std::size(fields)) ? fields[column] : nullptr;
}

} // namespace

namespace RepeaterListRows {

DataPaneRow RepeaterConfigRowItem(const CRepeaterConfigRow& record)
{
    DataPaneRow row;
    // The loop stops at the first null, so each row gets eleven cells; the staggering values are
    // kept only in the record.
    for (int column = 0; const QString* text = Field(record, column); ++column)
        row.texts << *text;
    row.record = record;
    return row;
}

bool ShowSMSRepeatersInDatabase(CTavrinDoc& document, const CUpdateHint&, std::vector<DataPaneRow>& rows)
{
    rows.clear();
    std::unique_ptr<Recordset> recordset;
    if (!document.GetRepeaterConfigurations(recordset) || !recordset) {
        document.GetDatabase().GetServices().logs.WriteErrorLog(
            QStringLiteral("DP"), QStringLiteral("ShowSMSRepeatersInDatabase"),
            StringTable::Text(IDS_REPEATER_CONFIGURATIONS_READ_FAILED), document.GetLastErrorText());
        return false;
    }
    rows.reserve(recordset->RowCount());
    for (recordset->MoveFirst(); !recordset->IsEOF(); recordset->MoveNext()) {
        CRepeaterConfigRow record;
        // Read by position: the query's columns must come in this order, 0 to 12.
        record.m_Serial = recordset->Text(0);
        record.m_ECUNumber = recordset->Text(1);
        record.m_SMSTelNumber = recordset->Text(2);
        record.m_HostPCTel = recordset->Text(3);
        record.m_Num2 = recordset->Text(4);
        record.m_PatrolDays = recordset->Text(5);
        record.m_PatrolStartTime = recordset->Text(6);
        record.m_PatrolDuration = recordset->Text(7);
        record.m_DataReportDays = recordset->Text(8);
        record.m_DataReportTime = recordset->Text(9);
        record.m_PendingStatus = recordset->Text(10);
        record.m_StaggeringSerialDigits = recordset->Int(11);
        record.m_StaggeringTimeOffset = recordset->Int(12);
        rows.push_back(RepeaterConfigRowItem(record));
    }
    return true;
}

int CompareRepeaterConfigRows(const DataPaneRow& a, const DataPaneRow& b, int column, bool ascending)
{
    const auto* first = std::get_if<CRepeaterConfigRow>(&a.record);
    const auto* second = std::get_if<CRepeaterConfigRow>(&b.record);
    if (!first || !second)
        return 0;
    const QString* x = Field(*first, column);
    const QString* y = Field(*second, column);
    // A column outside the list compares equal.
    if (!x || !y)
        return 0;
    // Durations compare as numbers: "9" against "10" becomes "09" against "10", so 9 sorts first,
    // where a text compare would put "10" first.
    const int result = column == kDurationColumn ? RowCompare::Digits(*x, *y) : RowCompare::Texts(*x, *y);
    return ascending ? result : -result;
}

} // namespace RepeaterListRows
