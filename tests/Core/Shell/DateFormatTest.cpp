/*
 * Checks the date display of ApplicationState. Internal texts are month first with a four-digit
 * year, and FormatDate and FormatDateTime reorder them by m_DateFormatIndex: 0 is day first, 1
 * month first, 2 year first. FormatDate drops the time only in the year-first form.
 * ReadShownDateTime reads a shown text back into a QDateTime and returns an invalid one for text
 * it cannot read.
 */
#include "Core/Application/ApplicationState.h"
#include "Core/Shell/CommandIds.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One row: format index, internal text, and the expected FormatDate and FormatDateTime results.
struct DateCase
{
    int index;
    const char* source;
    const char* date;     // FormatDate
    const char* dateTime; // FormatDateTime
};

class DateFormatTest : public ::testing::Test
{
protected:
    QTemporaryDir folder;
    // The state is built on a settings file in a fresh folder, so no earlier stored format
    // applies.
    ApplicationState state{folder.filePath(QStringLiteral("Tavrin.conf"))};
};

TEST_F(DateFormatTest, EveryFormOfEveryIndex)
{
    // In the year-first form a two-digit year is taken as 20xx, so "01/02/03" becomes "2003/01/02"
    // and "12/31/99" becomes "2099/12/31".
    const DateCase cases[] = {
        {0, "01/02/03", "02/01/03", "02/01/03"},
        {1, "01/02/03", "01/02/03", "01/02/03"},
        {2, "01/02/03", "2003/01/02", "2003/01/02"},
        {0, "01/02/03 04:05:06", "02/01/03 04:05:06", "02/01/03 04:05:06"},
        {1, "01/02/03 04:05:06", "01/02/03 04:05:06", "01/02/03 04:05:06"},
        {2, "01/02/03 04:05:06", "2003/01/02", "2003/01/02 04:05:06"},
        {2, "12/31/99", "2099/12/31", "2099/12/31"},
        // Inside the program the year has four digits, so no century is guessed.
        {0, "12/31/1998", "31/12/98", "31/12/98"},
        {1, "12/31/1998", "12/31/98", "12/31/98"},
        {2, "12/31/1998", "1998/12/31", "1998/12/31"},
        {0, "12/31/1998 23:59:58", "31/12/98 23:59:58", "31/12/98 23:59:58"},
        {1, "12/31/1998 23:59:58", "12/31/98 23:59:58", "12/31/98 23:59:58"},
        {2, "12/31/1998 23:59:58", "1998/12/31", "1998/12/31 23:59:58"},
        // A stored command outside the three leaves the month first.
        {ID_DATE_FORMAT_MMDDYY - ID_DATE_FORMAT_DDMMYY + 7, "12/31/24", "12/31/24", "12/31/24"},
        {-ID_DATE_FORMAT_DDMMYY, "12/31/2024 23:59:58", "12/31/24 23:59:58", "12/31/24 23:59:58"},
        // Texts that are no date are left alone rather than read past their end.
        {0, "", "", ""},
        {2, "1/2/03", "1/2/03", "1/2/03"},
        {0, "01/02/0", "01/02/0", "01/02/0"},
        {2, "abcdefgh", "abcdefgh", "abcdefgh"},
    };
    // Each case checks both FormatDateTime overloads: the one that returns the text and the one
    // that fills `result`.
    for (const DateCase& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.index).arg(QLatin1String(c.source)).toStdString());
        // The index is set directly, so no settings are read or written.
        state.m_DateFormatIndex = c.index;
        EXPECT_EQ(state.FormatDate(QLatin1String(c.source)), QLatin1String(c.date));
        EXPECT_EQ(state.FormatDateTime(QLatin1String(c.source)), QLatin1String(c.dateTime));
        QString result;
        state.FormatDateTime(QLatin1String(c.source), result);
        EXPECT_EQ(result, QLatin1String(c.dateTime));
    }
}

TEST_F(DateFormatTest, InternalTextsCarryTheWholeYear)
{
    EXPECT_EQ(ApplicationState::DateText(QDate(1998, 3, 5)), QStringLiteral("03/05/1998"));
    EXPECT_EQ(ApplicationState::DateTimeText(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58))),
              QStringLiteral("12/31/2024 23:59:58"));
    state.m_DateFormatIndex = 2;
    // The year-first form keeps the whole four-digit year from the internal text.
    EXPECT_EQ(state.FormatDate(ApplicationState::DateText(QDate(1998, 3, 5))), QStringLiteral("1998/03/05"));
}

TEST_F(DateFormatTest, ADateTimeShownInEveryFormReadsBackAsTheSamePointInTime)
{
    const QDateTime moment(QDate(2024, 3, 5), QTime(9, 7, 58));
    for (int index : {0, 1, 2}) {
        state.m_DateFormatIndex = index;
        const QString shown = state.FormatDateTime(ApplicationState::DateTimeText(moment));
        // Each shown form holds enough to rebuild the same moment, including the two-digit year of
        // forms 0 and 1.
        EXPECT_EQ(state.ReadShownDateTime(shown), moment) << shown.toStdString();
    }
    state.m_DateFormatIndex = 0;
    // A shown date without a time reads as midnight.
    EXPECT_EQ(state.ReadShownDateTime(QStringLiteral("05/03/24")), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    // An impossible day, an impossible hour or other separators give an invalid result.
    for (const char* wrong : {"", "garbage", "31/02/24 10:00:00", "05/03/24 25:00:00", "05-03-24 10:00:00"})
        EXPECT_FALSE(state.ReadShownDateTime(QLatin1String(wrong)).isValid()) << wrong;
}

TEST_F(DateFormatTest, StartsDayFirstUntilTheStoredFormIsApplied)
{
    // The index starts at 0, day first, before any stored form is applied.
    EXPECT_EQ(state.m_DateFormatIndex.load(), 0);
}

} // namespace
