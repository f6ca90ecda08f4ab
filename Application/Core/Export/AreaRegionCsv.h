#pragma once
// The two files that list an area/region's loggers rather than their
// histories: the details of each logger as label and value lines, and the
// phone numbers of its active loggers as one table.

#include <QString>

class CNoctalRecord;
class CsvWriter;
class SharedState;

namespace AreaRegionCsv {

// Details file: the area/region line first, then one block per logger,
// opened by an empty line. The repeater serial is empty when the logger has
// no repeater number or the repeater has no stored configuration.
void WriteDetailsHead(CsvWriter& csv, const QString& areaRegion);
void WriteDetails(CsvWriter& csv, const SharedState& dates, const CNoctalRecord& logger, const QString& repeaterSerial);

// Phone-number file: the titles, then one line per active logger. The host
// PC number may be empty.
void WritePhonesTitles(CsvWriter& csv);
void WritePhones(CsvWriter& csv, const QString& areaRegion, const QString& serial, const QString& serialAlphabet,
                 const QString& repeaterTel, const QString& hostPcTel);

} // namespace AreaRegionCsv
