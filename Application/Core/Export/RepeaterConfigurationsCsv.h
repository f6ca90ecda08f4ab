#pragma once
// The file of the stored Sendra repeater configurations: one block of
// bracketed labels and values per repeater, with the spacing of its
// staggered reports worked out, and a line of equals signs after each.

#include <QString>

class CsvWriter;
class Recordset;

namespace RepeaterConfigurationsCsv {

struct Repeater
{
    // SerialNumber to PendingStatus, in the table's order.
    QString texts[11];
    int staggeringSerialDigits = 0;
    int staggeringTimeOffset = 0;

    // The current row of a CTavrinDatabase::GetRepeaterConfigurations recordset.
    static Repeater FromConfigurations(const Recordset& configurations);
};

void WriteRepeater(CsvWriter& csv, const Repeater& repeater);

// Seconds between the staggered reports: the last n characters of the
// serial read as a decimal number (as far as they are digits, after blanks
// and a sign), times the offset. No serial, or n of 0 or less, gives 0; an n
// longer than the serial takes the whole serial.
int SendSpacing(const QString& serial, int digits, int offset);

} // namespace RepeaterConfigurationsCsv
