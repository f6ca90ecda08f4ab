/*
 * Writes the two area/region listings through CsvWriter. The details file has two-field label and
 * value rows, one block per logger. The phone-number table has one title row and five fields per
 * logger. Every label comes from the string table, so the file follows its texts. CsvExports
 * writes the head or title row once per file before any per-logger rows.
 */
#include "Core/Export/AreaRegionCsv.h"

#include "Core/Database/NoctalRecord.h"
#include "Core/Platform/CsvWriter.h"
#include "Core/Rules/PipeSensitivity.h"
#include "Core/Shell/CoreServices.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"

namespace AreaRegionCsv {

void WriteDetailsHead(CsvWriter& csv, const QString& areaRegion)
{
    csv.WriteRow({StringTable::Text(IDS_AREA_REGION), areaRegion});
}

void WriteDetails(CsvWriter& csv, const SharedState& dates, const CNoctalRecord& logger, const QString& repeaterSerial)
{
    // The installation day as month, day and two-digit year, in the
    // operator's form of dates.
    const QString deployed = logger.Deployed.isValid()
        ? dates.FormatDate(logger.Deployed.date().toString(QStringLiteral("MM/dd/yy")))
        : QString();
    // Each entry is a label and value pair, and the array's order is the order of lines inside a
    // logger's block, e.g. serial first and pipe sensitivity last.
    const QString lines[][2] = {
        {StringTable::Text(IDS_CSV_SERIAL), logger.Serial},
        {StringTable::Text(IDS_SERIAL_ALPHABET), logger.SerialAlphabet},
        {StringTable::Text(IDS_LOCATION_NUMBER), logger.LocationNumber},
        {StringTable::Text(IDS_ADDRESS_1), logger.Address1},
        {StringTable::Text(IDS_ADDRESS_2), logger.Address2},
        // Notes run over several lines where the operator typed them; here
        // each value keeps to its line.
        {StringTable::Text(IDS_NOTES), CsvWriter::BlankSeparators(logger.AdditionalInformation)},
        {StringTable::Text(IDS_CSV_REPEATER_TEL), logger.SMSRepeaterTEL},
        {StringTable::Text(IDS_REPEATER_SERIAL), repeaterSerial},
        {StringTable::Text(IDS_DEPLOYED), deployed},
        {StringTable::Text(IDS_PIPE_SENSITIVITY), CPipeSensitivity().GetSensitivityName(logger.SensitivityFilter)},
    };
    // The empty row separates this block from the area/region line or from the previous logger's
    // block.
    csv.WriteRow({});
    for (const auto& line : lines)
        csv.WriteRow({line[0], line[1]});
}

void WritePhonesTitles(CsvWriter& csv)
{
    csv.WriteRow({StringTable::Text(IDS_AREA_REGION), StringTable::Text(IDS_CSV_SERIAL),
                  StringTable::Text(IDS_SERIAL_ALPHABET), StringTable::Text(IDS_CSV_REPEATER_TEL),
                  StringTable::Text(IDS_HOST_PC_TEL)});
}

void WritePhones(CsvWriter& csv, const QString& areaRegion, const QString& serial, const QString& serialAlphabet,
                 const QString& repeaterTel, const QString& hostPcTel)
{
    // The fields go in the order of the WritePhonesTitles columns, so callers must pass them in
    // that order.
    csv.WriteRow({areaRegion, serial, serialAlphabet, repeaterTel, hostPcTel});
}

} // namespace AreaRegionCsv
