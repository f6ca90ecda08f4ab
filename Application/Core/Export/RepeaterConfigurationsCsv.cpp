/*
 * Writes one block per repeater. The block holds the eleven text columns under their bracketed
 * labels in kLabels order, then the two staggering lines, then the worked-out send spacing, then a
 * rule of 45 equals signs. FromConfigurations reads columns 0 to 10 as text and 11 and 12 as
 * numbers. SendSpacing uses the serial in texts[0] together with both numbers.
 */
#include "Core/Export/RepeaterConfigurationsCsv.h"

#include "Core/Database/Recordset.h"
#include "Core/Platform/CsvWriter.h"
#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"

#include <algorithm>
#include <limits>

namespace RepeaterConfigurationsCsv {

namespace {

// Label i heads texts[i], so this order must match the recordset's first eleven columns.
constexpr int kLabels[11] = {IDS_REPEATER_SERIAL,  IDS_REPEATER_IDENTITY, IDS_REPEATER_TEL,         IDS_HOST_PC_TEL,
                             IDS_REPEATER_NUM2,    IDS_PATROL_DAYS,       IDS_PATROL_START_TIME,    IDS_PATROL_DURATION,
                             IDS_DATA_REPORT_DAYS, IDS_DATA_REPORT_TIME,  IDS_CONFIGURATION_PENDING};

// The leading number of a text, as the C library reads one: blanks, an
// optional sign, then digits up to the first other character; none gives 0.
long long LeadingNumber(QStringView text)
{
    // Skips the same six blank characters that the C library counts as white space.
    qsizetype i = 0;
    while (i < text.size()
           && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n' || text[i] == u'\r' || text[i] == u'\v'
               || text[i] == u'\f'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        // Once the value has passed the int range, later digits are still read but no longer
        // added: eleven nines stop at 9999999999.
        if (value <= std::numeric_limits<int>::max())
            value = value * 10 + (text[i].unicode() - u'0');
    }
    // The sign is applied only after all digits are read; "-42x" gives -42 and "x42" gives 0.
    return negative ? -value : value;
}

// A label and its value on two lines, as every block of the file.
void WriteLabelled(CsvWriter& csv, const QString& label, const QString& value)
{
    // Label and value each take a row of one field.
    csv.WriteRow({label});
    csv.WriteRow({value});
}

} // namespace

Repeater Repeater::FromConfigurations(const Recordset& configurations)
{
    Repeater repeater;
    for (int i = 0; i < 11; ++i)
        repeater.texts[i] = configurations.Text(i);
    repeater.staggeringSerialDigits = configurations.Int(11);
    repeater.staggeringTimeOffset = configurations.Int(12);
    return repeater;
}

void WriteRepeater(CsvWriter& csv, const Repeater& repeater)
{
    for (int i = 0; i < 11; ++i)
        WriteLabelled(csv, u'[' + StringTable::Text(kLabels[i]) + u']', repeater.texts[i]);
    // These two labels hold their own line break and value.
    for (const QString& line :
         {StringTable::Format(IDS_STAGGERING_DIGITS, {QString::number(repeater.staggeringSerialDigits)}),
          StringTable::Format(IDS_STAGGERING_OFFSET, {QString::number(repeater.staggeringTimeOffset)})}) {
        // Each piece becomes its own one-field row, so a label text holding a line break writes
        // two rows, the second with the value.
        for (const QString& part : line.split(u'\n'))
            csv.WriteRow({part});
    }
    // Serial "TR01234" with 3 digits and an offset of 10: right(3) gives "234", and 234 x 10 =
    // 2340.
    const int spacing = SendSpacing(repeater.texts[0], repeater.staggeringSerialDigits, repeater.staggeringTimeOffset);
    WriteLabelled(csv, u'[' + StringTable::Text(IDS_CSV_SEND_SPACING) + u']', QString::number(spacing));
    // The rule is written through WriteLine rather than as a row of fields.
    csv.WriteLine(QString(45, u'='));
}

int SendSpacing(const QString& serial, int digits, int offset)
{
    // Checked before right() is called, so it never gets a count of zero or less.
    if (serial.isEmpty() || digits <= 0)
        return 0;
    const long long product = LeadingNumber(QStringView(serial).right(digits)) * offset;
    // Clamped to the int range: a product of 3,000,000,000 becomes 2147483647.
    return static_cast<int>(
        std::clamp<long long>(product, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace RepeaterConfigurationsCsv
