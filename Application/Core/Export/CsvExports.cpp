/*
 * Carries out each tree export command in the same sequence. ExportFrame asks for a file name,
 * then the document is queried for recordsets and a TextFileWriter is opened through the frame.
 * The format writers then write the rows, and the frame closes the file. A cancelled dialog, a
 * null item, a failed query or a failed open returns early, and a query that runs before Open and
 * fails leaves no file opened. Every area/region listing skips placeholder rows, and each
 * recordset is walked with MoveNext until IsEOF.
 */
#include "Core/Export/CsvExports.h"

#include "Core/Database/NoctalRecord.h"
#include "Core/Database/Recordset.h"
#include "Core/Document/TavrinDoc.h"
#include "Core/Export/AlarmHistoryCsv.h"
#include "Core/Export/AreaRegionCsv.h"
#include "Core/Export/ExportFrame.h"
#include "Core/Export/NoctalHistoryCsv.h"
#include "Core/Export/ReaderSoftwareCsv.h"
#include "Core/Export/RepeaterConfigurationsCsv.h"
#include "Core/Platform/CsvWriter.h"
#include "Core/Platform/TextFileWriter.h"
#include "Core/Rules/PipeSensitivity.h"
#include "Core/Rules/SerialAlphabet.h"

#include <memory>

namespace {

// Rows that only keep an area/region in the logger table.
bool IsPlaceholder(const QString& serial)
{
    // The match is exact and case-sensitive, so a serial such as "Dummy" is kept as a logger.
    return serial == QLatin1String("dummy");
}

// One logger's history rows, numbered from 1, as the history files list them.
void WriteHistoryRows(NoctalHistoryCsv& writer, int setting, Recordset& history)
{
    // The counter is incremented before each write, so the first row is 1, and an empty history
    // writes no rows at all.
    int number = 0;
    for (; !history.IsEOF(); history.MoveNext())
        writer.WriteRow(++number, setting, NoctalHistoryCsvRow::FromHistory(history));
}

} // namespace

// The document is held by reference, so a CsvExports must not outlive it.
CsvExports::CsvExports(CTavrinDoc& document)
    : m_Document(document)
    , m_Services(document.GetDatabase().GetServices())
{
}

QList<CsvExports::AreaLogger> CsvExports::ReadAreaLoggers(const QString& areaRegion)
{
    QList<AreaLogger> loggers;
    std::unique_ptr<Recordset> rows;
    // When the document cannot list the area/region, an empty list comes back, and callers then
    // write a file that has only its head.
    if (!m_Document.GetAreaRegionNoctals(areaRegion, rows))
        return loggers;
    for (; !rows->IsEOF(); rows->MoveNext()) {
        if (IsPlaceholder(rows->Text(0)))
            continue;
        // Column 0 is the serial, 2 the serial alphabet and 10 the sensitivity setting of the
        // document's area/region query.
        loggers.append({rows->Text(0), rows->Text(2), rows->Int(10)});
    }
    return loggers;
}

void CsvExports::ExportNoctalData(const ExportItem* logger)
{
    ExportFrame frame(m_Services);
    // ChooseFile runs first, so a null item still shows the dialog and then ends the command with
    // nothing written.
    if (!frame.ChooseFile(ExportFrame::kCsvFilter) || !logger)
        return;
    const QString serialAlphabet = logger->label;
    // The serial is derived from the serial alphabet label rather than read from the tree item.
    const QString serial = SerialOfSerialAlphabet(serialAlphabet);
    const QString& areaRegion = logger->areaRegion;
    std::unique_ptr<Recordset> history;
    // The history is read before Open, so a failed read returns with no file opened.
    if (!m_Document.GetNoctalHistory(serialAlphabet, serial, areaRegion, history))
        return;
    TextFileWriter file;
    if (!frame.Open(file))
        return;
    // A logger no longer in the table keeps the statuses it reported.
    CNoctalRecord record;
    record.SerialAlphabet = serialAlphabet;
    record.Serial = serial;
    record.Database = areaRegion;
    // FindNoctal fills record from the table when it finds the logger. Otherwise the default
    // setting is used for the head and for every row.
    const int setting = m_Document.FindNoctal(record) ? record.SensitivityFilter : CPipeSensitivity::kDefaultSetting;

    CsvWriter csv(file);
    NoctalHistoryCsv writer(csv, m_Services.state);
    writer.WriteLoggerHead(serial, serialAlphabet, areaRegion, setting);
    WriteHistoryRows(writer, setting, *history);
    frame.Close(file);
}

void CsvExports::ExportAreaNoctalData(const ExportItem* area)
{
    ExportFrame frame(m_Services);
    if (!frame.ChooseFile(ExportFrame::kCsvFilter) || !area)
        return;
    const QString& areaRegion = area->label;
    // Loggers are listed before Open, and an area with none gives a file holding only the area
    // head.
    const QList<AreaLogger> loggers = ReadAreaLoggers(areaRegion);
    TextFileWriter file;
    if (!frame.Open(file))
        return;
    CsvWriter csv(file);
    NoctalHistoryCsv writer(csv, m_Services.state);
    writer.WriteAreaHead(areaRegion);
    for (const AreaLogger& logger : loggers) {
        writer.WriteAreaLoggerHead(logger.serial, logger.serialAlphabet, logger.setting);
        std::unique_ptr<Recordset> history;
        // A logger whose history cannot be read keeps its head line in the file, but gets no rows
        // and no separating empty line.
        if (!m_Document.GetNoctalHistory(logger.serialAlphabet, logger.serial, areaRegion, history))
            continue;
        WriteHistoryRows(writer, logger.setting, *history);
        writer.WriteEmptyLine();
    }
    frame.Close(file);
}

void CsvExports::ExportAreaNoctalDetails(const ExportItem* area)
{
    ExportFrame frame(m_Services);
    if (!frame.ChooseFile(ExportFrame::kCsvFilter) || !area)
        return;
    const QString& areaRegion = area->label;
    const QList<AreaLogger> loggers = ReadAreaLoggers(areaRegion);
    TextFileWriter file;
    if (!frame.Open(file))
        return;
    CsvWriter csv(file);
    AreaRegionCsv::WriteDetailsHead(csv, areaRegion);
    for (const AreaLogger& logger : loggers) {
        CNoctalRecord record;
        record.Database = areaRegion;
        record.Serial = logger.serial;
        record.SerialAlphabet = logger.serialAlphabet;
        record.SensitivityFilter = logger.setting;
        // A logger FindNoctal does not find is left out of the details file entirely.
        if (!m_Document.FindNoctal(record))
            continue;
        // Whatever the look-up says, only a serial it found is written.
        QString repeaterSerial;
        // No look-up runs for an empty telephone, so repeaterSerial stays empty.
        if (!record.SMSRepeaterTEL.isEmpty())
            m_Document.GetRepeaterSerialByTel(record.SMSRepeaterTEL, repeaterSerial);
        AreaRegionCsv::WriteDetails(csv, m_Services.state, record, repeaterSerial);
    }
    frame.Close(file);
}

void CsvExports::ExportActiveNoctalPhones(const ExportItem* area)
{
    ExportFrame frame(m_Services);
    if (!frame.ChooseFile(ExportFrame::kActiveLoggersFilter) || !area)
        return;
    TextFileWriter file;
    if (!frame.Open(file))
        return;
    CsvWriter csv(file);
    AreaRegionCsv::WritePhonesTitles(csv);
    std::unique_ptr<Recordset> loggers;
    // When the active loggers cannot be read, the file still holds the title row.
    if (m_Document.GetActiveAreaRegionNoctals(area->label, loggers)) {
        // The database's own host number, when it has one, stands for every
        // repeater's.
        QString hostNumber;
        m_Document.GetHostPCSIMNumber(hostNumber);
        for (; !loggers->IsEOF(); loggers->MoveNext()) {
            if (IsPlaceholder(loggers->Text(0)))
                continue;
            // In this recordset, column 0 is the serial, 5 the serial alphabet, 7 the area/region
            // and 8 the repeater telephone.
            const QString repeaterTel = loggers->Text(8);
            QString hostPcTel = hostNumber;
            // Suppose there is no database host number and the logger has a repeater telephone.
            // Then the repeater's own host number is looked up, and a failed look-up clears
            // anything it wrote. An empty repeater telephone also leaves the field empty.
            if (hostPcTel.isEmpty() && !repeaterTel.isEmpty()
                && !m_Document.GetRepeaterHostPCTel(repeaterTel, hostPcTel))
                hostPcTel.clear();
            AreaRegionCsv::WritePhones(csv, loggers->Text(7), loggers->Text(0), loggers->Text(5), repeaterTel,
                                       hostPcTel);
        }
    }
    frame.Close(file);
}

void CsvExports::ExportActiveNoctalsForReader(const ExportItem* area)
{
    ExportFrame frame(m_Services);
    if (!frame.ChooseFile(ExportFrame::kReaderSoftwareFilter) || !area)
        return;
    TextFileWriter file;
    if (!frame.Open(file))
        return;
    ReaderSoftwareCsv::WriteHead(file);
    std::unique_ptr<Recordset> loggers;
    if (m_Document.GetActiveAreaRegionNoctals(area->label, loggers)) {
        for (; !loggers->IsEOF(); loggers->MoveNext()) {
            if (IsPlaceholder(loggers->Text(0)))
                continue;
            const ReaderSoftwareCsv::Logger logger = ReaderSoftwareCsv::Logger::FromActiveLoggers(*loggers);
            std::unique_ptr<Recordset> history;
            // A logger whose history cannot be read is still written, with nullptr in place of its
            // days.
            if (!m_Document.GetNoctalHistoryBySerialAlphabet(logger.serialAlphabet, history)) {
                ReaderSoftwareCsv::WriteLogger(file, logger, nullptr);
                continue;
            }
            QList<ReaderSoftwareCsv::Day> days;
            // At most kEntries days are taken, from the recordset's current row onward, and fewer
            // rows give a shorter list.
            for (; !history->IsEOF() && days.size() < ReaderSoftwareCsv::kEntries; history->MoveNext())
                days.append(ReaderSoftwareCsv::Day::FromHistory(*history));
            ReaderSoftwareCsv::WriteLogger(file, logger, &days);
        }
    }
    frame.Close(file);
}

void CsvExports::ExportRepeaterConfigurations()
{
    ExportFrame frame(m_Services);
    if (!frame.ChooseFile(ExportFrame::kRepeaterConfigurationsFilter))
        return;
    std::unique_ptr<Recordset> configurations;
    // The query runs before Open, so a failed read writes no file.
    if (!m_Document.GetRepeaterConfigurations(configurations))
        return;
    TextFileWriter file;
    if (!frame.Open(file))
        return;
    CsvWriter csv(file);
    for (; !configurations->IsEOF(); configurations->MoveNext())
        RepeaterConfigurationsCsv::WriteRepeater(
            csv, RepeaterConfigurationsCsv::Repeater::FromConfigurations(*configurations));
    frame.Close(file);
}

void CsvExports::ExportAlarmHistory()
{
    ExportFrame frame(m_Services);
    if (!frame.ChooseFile(ExportFrame::kAlarmHistoryFilter))
        return;
    std::unique_ptr<Recordset> alarms;
    if (!m_Document.GetAlarmHistory(alarms, false))
        return;
    TextFileWriter file;
    if (!frame.Open(file))
        return;
    CsvWriter csv(file);
    // The title line is written once, even when the recordset has no rows.
    AlarmHistoryCsv::WriteTitles(csv);
    for (; !alarms->IsEOF(); alarms->MoveNext())
        AlarmHistoryCsv::WriteAlarm(csv, m_Services.state, AlarmHistoryCsv::Alarm::FromAlarmHistory(*alarms));
    frame.Close(file);
}
