/*
 * Checks how CoronisXmlImport::DecodeRecord turns a time string and one fixed-width record into
 * the first day slot of a CNoctalReportEntry. It also checks the Decoding value it returns for
 * each outcome. A table of cases runs each record through a fresh entry and one shared hex
 * converter. The table shows which fields are already filled when decoding stops early. The last
 * test checks that the stored day is local midnight of the date in the time string.
 */
#include "Core/DataExchange/CoronisXmlImport.h"

#include "Support/CoronisXmlFiles.h"

#include <gtest/gtest.h>

namespace {

using Decoding = CoronisXmlImport::Decoding;
using CoronisXmlFiles::Record;

// The serial, level and spread digits in lower case.
QString LowerCaseValues(const QString& record)
{
    // Only the 14 characters from index 54 to 67 are lowered, so a case built with it differs from
    // the plain record in letter case alone.
    return record.left(54) + record.mid(54, 14).toLower() + record.mid(68);
}

struct DecodeCase
{
    const char* name;
    QString time;
    QString text;
    Decoding decoding;
    const char* serial;
    int level;
    int spread;
    const char* leakState;
};

TEST(CoronisXmlDecodeTest, DecodesReadingsAndRefusesTheRest)
{
    const QString time = QStringLiteral("2009-03-17T10:15:00");
    // Serials from 0x40000 (262144) up to 12999999 decode. The two cases just outside that range
    // still leave their serial in the entry. Leak pairs such as 31/15 and 30/15 pin the leak
    // boundary from both sides.
    const DecodeCase cases[] = {
        {"lowest serial, leak", time, Record(0x40000, 40, 24), Decoding::Decoded, "00262144", 40, 24, "L"},
        {"no leak at the threshold", time, Record(0x40000, 40, 25), Decoding::Decoded, "00262144", 40, 25, "N"},
        {"31 over 15 is leak", time, Record(1234567, 31, 15), Decoding::Decoded, "01234567", 31, 15, "L"},
        {"30 over 15 is not", time, Record(1234567, 30, 15), Decoding::Decoded, "01234567", 30, 15, "N"},
        {"spread above level", time, Record(1234567, 10, 200), Decoding::Decoded, "01234567", 10, 200, "N"},
        {"highest serial", time, Record(12999999, 255, 1), Decoding::Decoded, "12999999", 255, 1, "L"},
        {"lower-case digits", time, LowerCaseValues(Record(0x2BCDEF, 0xAB, 0x0C)), Decoding::Decoded, "02870767", 0xAB,
         0x0C, "L"},
        {"a date alone", QStringLiteral("2009-03-17"), Record(300000, 20, 5), Decoding::Decoded, "00300000", 20, 5,
         "N"},
        {"small a", time, Record(300000, 40, 5, "a7"), Decoding::OtherKind, "", 0, 0, ""},
        {"another kind", time, Record(300000, 40, 5, "B7"), Decoding::OtherKind, "", 0, 0, ""},
        {"serial too low", time, Record(0x3FFFF, 40, 5), Decoding::SerialOutOfRange, "00262143", 0, 0, ""},
        {"serial too high", time, Record(13000000, 40, 5), Decoding::SerialOutOfRange, "13000000", 0, 0, ""},
        {"no spread", time, Record(300000, 40, 0), Decoding::NoSpread, "00300000", 40, 0, ""},
        {"record cut before the spread", time, Record(300000, 40, 5).left(67), Decoding::NotReadable, "", 0, 0, ""},
        {"record cut before the kind", time, Record(300000, 40, 5).left(15), Decoding::NotReadable, "", 0, 0, ""},
        {"empty record", time, QString(), Decoding::NotReadable, "", 0, 0, ""},
        {"no such month", QStringLiteral("2009-13-17"), Record(300000, 40, 5), Decoding::NotReadable, "00300000", 40, 5,
         ""},
        {"no such day", QStringLiteral("2009-02-30"), Record(300000, 40, 5), Decoding::NotReadable, "00300000", 40, 5,
         ""},
        {"time cut short", QStringLiteral("2009-03-1"), Record(300000, 40, 5), Decoding::NotReadable, "00300000", 40, 5,
         ""},
        {"no time", QString(), Record(300000, 40, 5), Decoding::NotReadable, "00300000", 40, 5, ""},
        {"letters for a year", QStringLiteral("20x9-03-17"), Record(300000, 40, 5), Decoding::NotReadable, "00300000",
         40, 5, ""},
    };
    // One converter serves every case, so DecodeRecord must not depend on state left by an earlier
    // call.
    const CHexConverter hex;
    for (const DecodeCase& c : cases) {
        // A fresh entry per case means an early refusal must leave the untouched fields at their
        // defaults: empty strings and zeros.
        CNoctalReportEntry entry;
        EXPECT_EQ(CoronisXmlImport::DecodeRecord(c.time, c.text, hex, entry), c.decoding) << c.name;
        EXPECT_EQ(entry.Serial, QString::fromLatin1(c.serial)) << c.name;
        EXPECT_EQ(entry.DayLevel[0], c.level) << c.name;
        EXPECT_EQ(entry.DaySpread[0], c.spread) << c.name;
        EXPECT_EQ(entry.DayLeakState[0], QString::fromLatin1(c.leakState)) << c.name;
        // Only the first day slot is ever written; the second must stay empty whatever the
        // outcome.
        EXPECT_TRUE(entry.DayLeakState[1].isEmpty()) << c.name;
    }
}

TEST(CoronisXmlDecodeTest, TheReadingIsDatedAtLocalMidnightOfItsDay)
{
    CNoctalReportEntry entry;
    // The time is late in the day with a +05:00 offset. The reading must still fall on the 17th,
    // not move to another day through a time-zone shift.
    ASSERT_EQ(CoronisXmlImport::DecodeRecord(QStringLiteral("2009-03-17T23:59:59+05:00"), Record(300000, 40, 5),
                                             CHexConverter(), entry),
              Decoding::Decoded);
    // DayDate[0] holds seconds since the epoch. It is read back as a local date-time so its day
    // and time-of-day can be compared.
    const QDateTime day = QDateTime::fromSecsSinceEpoch(entry.DayDate[0]);
    EXPECT_EQ(day.date(), QDate(2009, 3, 17));
    EXPECT_EQ(day.time(), QTime(0, 0));
}

} // namespace
