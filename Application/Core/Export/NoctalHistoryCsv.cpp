/*
 * Writes logger history tables through a CsvWriter. A single-logger file has one head written by
 * WriteLoggerHead. An area file has WriteAreaHead and then a WriteAreaLoggerHead per logger; both
 * logger heads end with the titles row. After a head, WriteRow adds one numbered row per day taken
 * from FromHistory. The leak column is judged again from the setting, status, level and spread by
 * CPipeSensitivity::IsLeakDay, and dates go through the shared date form.
 */
#include "Core/Export/NoctalHistoryCsv.h"

#include "Core/Database/Recordset.h"
#include "Core/Platform/CsvWriter.h"
#include "Core/Rules/PipeSensitivity.h"
#include "Core/Shell/CoreServices.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"

NoctalHistoryCsvRow NoctalHistoryCsvRow::FromHistory(const Recordset& history)
{
    NoctalHistoryCsvRow row;
    // Only columns 3, 5 to 7 and 9 to 14 of the recordset row are read; the others are skipped.
    row.date = history.DateTime(3);
    row.status = history.Text(5);
    row.level = history.Int(6);
    row.spread = history.Int(7);
    row.scheduled = history.Text(9);
    row.noctalBattery = history.Text(10);
    row.noctalRfSignal = history.Text(11);
    row.sendraBattery = history.Text(12);
    row.sendraGsmSignal = history.Text(13);
    row.alarmTriggered = history.Text(14);
    return row;
}

NoctalHistoryCsv::NoctalHistoryCsv(CsvWriter& csv, const SharedState& dates)
    : m_Csv(csv)
    , m_Dates(dates)
{
}

void NoctalHistoryCsv::WriteLoggerHead(const QString& serial, const QString& serialAlphabet, const QString& areaRegion,
                                       int setting)
{
    m_Csv.WriteRow({StringTable::Text(IDS_CSV_SERIAL), serial});
    m_Csv.WriteRow({StringTable::Text(IDS_SERIAL_ALPHABET), serialAlphabet});
    m_Csv.WriteRow({StringTable::Text(IDS_AREA_REGION), areaRegion});
    // A default CPipeSensitivity is built for each call, only to turn the setting into its label.
    m_Csv.WriteRow({StringTable::Text(IDS_PIPE_SENSITIVITY), CPipeSensitivity().GetSensitivityName(setting)});
    WriteTitles();
}

void NoctalHistoryCsv::WriteAreaHead(const QString& areaRegion)
{
    m_Csv.WriteRow({StringTable::Text(IDS_AREA_REGION), areaRegion});
    WriteEmptyLine();
}

void NoctalHistoryCsv::WriteAreaLoggerHead(const QString& serial, const QString& serialAlphabet, int setting)
{
    m_Csv.WriteRow({StringTable::Text(IDS_CSV_SERIAL), serial});
    m_Csv.WriteRow({StringTable::Text(IDS_SERIAL_ALPHABET), serialAlphabet});
    m_Csv.WriteRow({StringTable::Text(IDS_PIPE_SENSITIVITY), CPipeSensitivity().GetSensitivityName(setting)});
    WriteTitles();
}

void NoctalHistoryCsv::WriteTitles()
{
    // The eleven titles must stay in the same order as the eleven fields WriteRow writes, or every
    // column after a mismatch is mislabelled.
    static constexpr int kTitles[] = {IDS_EVENT_ID,         IDS_STATUS,        IDS_DATE,           IDS_LEVEL,
                                      IDS_SPREAD,           IDS_MESSAGE_TYPE,  IDS_LOGGER_BATTERY, IDS_LOGGER_RF_SIGNAL,
                                      IDS_REPEATER_BATTERY, IDS_REPEATER_RSSI, IDS_ALARM_STATE};
    QStringList titles;
    for (int id : kTitles)
        titles << StringTable::Text(id);
    m_Csv.WriteRow(titles);
}

void NoctalHistoryCsv::WriteRow(int number, int setting, const NoctalHistoryCsvRow& row)
{
    // The status field written below is this judgement, not the stored status text, so the same
    // stored day can show differently under another setting.
    const bool leak = CPipeSensitivity::IsLeakDay(setting, row.status, row.level, row.spread);
    // A date that is not valid gives an empty field; a valid one is first put in "MM/dd/yy" form
    // (5 March 2009 gives "03/05/09") and then passed to FormatDate.
    const QString date =
        row.date.isValid() ? m_Dates.FormatDate(row.date.date().toString(QStringLiteral("MM/dd/yy"))) : QString();
    m_Csv.WriteRow({QString::number(number), StringTable::Text(leak ? IDS_LEAK : IDS_NO_LEAK), date,
                    QString::number(row.level), QString::number(row.spread), row.scheduled, row.noctalBattery,
                    row.noctalRfSignal, row.sendraBattery, row.sendraGsmSignal, row.alarmTriggered});
}

void NoctalHistoryCsv::WriteEmptyLine()
{
    // Passes no fields at all, for the blank line between blocks.
    m_Csv.WriteRow({});
}
