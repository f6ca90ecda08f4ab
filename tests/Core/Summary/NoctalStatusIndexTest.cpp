/*
 * Tests CNoctalStatusIndex, which lists loggers from tNoctal with the newest message date from
 * their history, for three sources: all active loggers, and the registered and new lists. The
 * registered and new pages show only loggers placed on those lists by RecountNoctals on an All
 * index, so tests of those pages call Count first. FillList builds the rows; SortByColumn then
 * reorders them, Search writes matches into summary.m_SummarySearchResults for the results page,
 * and ExportHeader with ExportRows feed SummaryCsvExport::Write. The sort direction belongs to the
 * index and turns on every click, whichever column is clicked.
 */
#include "Core/Summary/NoctalStatusIndex.h"

#include "SummaryFixture.h"

#include "Core/Summary/SummaryCsvExport.h"

#include <QFile>

namespace {

using Index = CNoctalStatusIndex;
using Source = CNoctalStatusIndex::Source;

class NoctalStatusIndexTest : public SummaryFixture
{
protected:
    void SetUp() override
    {
        SummaryFixture::SetUp();
        app.m_DateFormatIndex = 0; // "DD/MM/YY"
    }

    // Reads one column's display text for every row in the current order.
    static QStringList Column(const Index& index, int column)
    {
        QStringList texts;
        for (int row = 0; row < index.RowCount(); ++row)
            texts << index.CellText(row, column);
        return texts;
    }

    // The registered and new lists as the status page's count leaves them.
    void Count()
    {
        // The lists counted here outlive this local index, since the registered and new indexes
        // built afterwards read them.
        Index all(app, summary, Source::All);
        ASSERT_TRUE(all.RecountNoctals());
    }
};

TEST_F(NoctalStatusIndexTest, ListsEveryActiveLoggerWithItsLastMessage)
{
    // Setting 17 is expected to show as 90% A medida.
    AddLogger(QStringLiteral("00000002 (a)"), QStringLiteral("L1"), QStringLiteral("Calle Mayor"),
              QStringLiteral("Piso 2"), 17);
    // The days are stored out of order; the last message must be the newest, 11/05, not the last
    // inserted.
    AddDay(QStringLiteral("00000002 (a)"), QStringLiteral("2024-05-09 06:30:00"), QStringLiteral("No Leak"));
    AddDay(QStringLiteral("00000002 (a)"), QStringLiteral("2024-05-11 06:30:00"), QStringLiteral("Leak"));
    AddDay(QStringLiteral("00000002 (a)"), QStringLiteral("2024-05-10 06:30:00"), QStringLiteral("No Leak"));
    // This logger gets no history and loses its Deployed date below, so its last-message and
    // installation cells are empty.
    AddLogger(QStringLiteral("00000001 (a)"));
    // An INACTIVE logger is left out of the All list, which is why only two rows are expected.
    AddLogger(QStringLiteral("00000003 (a)"), QStringLiteral("L3"), {}, {}, 15, QStringLiteral("INACTIVE"));
    Sql(QStringLiteral("UPDATE tNoctal SET Deployed = NULL WHERE Serial_Alphabet = '00000001 (a)'"));

    Index index(app, summary, Source::All);
    index.FillList();
    // Row 0 is 00000001 although it was added after 00000002.
    ASSERT_EQ(index.RowCount(), 2);
    const QStringList withoutHistory = {"00000001 (a)", "", "", "Normal 100%", "", "", "", "nota"};
    const QStringList withHistory = {"00000002 (a)", "11/05/24",    "01/03/24", "90% A medida",
                                     "L1",           "Calle Mayor", "Piso 2",   "nota"};
    EXPECT_EQ(index.Row(0).Cells(), withoutHistory);
    EXPECT_EQ(index.Row(1).Cells(), withHistory);
    // A logger without history has an invalid LastMessage as well as an empty cell.
    EXPECT_FALSE(index.Row(0).LastMessage.isValid());
    // These titles are also the header line the CSV export writes.
    EXPECT_EQ(CNoctalStatusInfo::ColumnTitles(),
              QStringList({"Numero Serie", "Ultimo Mensaje", "Instalado", "Sensibilidad Tub.", "Numero Localizacion",
                           "Direccion 1", "Direccion 2", "Notas"}));
}

TEST_F(NoctalStatusIndexTest, RegisteredAndNewPagesListTheCountedLoggers)
{
    // After the count, 00000001 (with a location) and 00000003 (with a second address line) are
    // expected as registered, and 00000002 and 00000004 as new.
    AddLogger(QStringLiteral("00000001 (a)"), QStringLiteral("L1"));
    AddLogger(QStringLiteral("00000002 (a)"));
    AddLogger(QStringLiteral("00000003 (a)"), {}, {}, QStringLiteral("Piso 1"));
    AddLogger(QStringLiteral("00000004 (a)"));
    Count();
    // Changed after the count: one registered logger made inactive, one new
    // logger made inactive and another deleted.
    Sql(QStringLiteral("UPDATE tNoctal SET LoggerActivityStatus = 'INACTIVE' WHERE Serial_Alphabet IN "
                       "('00000001 (a)', '00000002 (a)')"));
    Sql(QStringLiteral("DELETE FROM tNoctal WHERE Serial_Alphabet = '00000004 (a)'"));

    // The registered serials are fixed by the count, so 00000001 stays listed though it is now
    // inactive.
    Index registered(app, summary, Source::Registered);
    registered.FillList();
    EXPECT_EQ(Column(registered, CNoctalStatusInfo::SerialColumn), QStringList({"00000001 (a)", "00000003 (a)"}));
    // An inactive logger is no longer read there: its serial alone.
    EXPECT_EQ(registered.Row(0).Cells(), QStringList({"00000001 (a)", "", "", "", "", "", "", ""}));
    EXPECT_EQ(registered.Row(1).Address2, QStringLiteral("Piso 1"));

    // The deleted 00000004 still gets a row on the new page from the counted list alone.
    Index fresh(app, summary, Source::New);
    fresh.FillList();
    ASSERT_EQ(fresh.RowCount(), 2);
    EXPECT_EQ(fresh.Row(0).SerialAlphabet, QStringLiteral("00000002 (a)"));
    EXPECT_EQ(fresh.Row(0).Notes, QStringLiteral("nota")); // read whatever its state
    EXPECT_EQ(fresh.Row(1).SerialAlphabet, QStringLiteral("00000004 (a)"));
    // The new page offers only serial and last-message searches, while the registered page offers
    // six fields.
    EXPECT_EQ(fresh.SearchFieldLabels(), QStringList({"Numero Serie", "Fecha Ult Mensaje"}));
    EXPECT_EQ(registered.SearchFieldLabels().size(), 6);
}

TEST_F(NoctalStatusIndexTest, SortsAscendingFirstThenTurnsOnEveryClick)
{
    AddLogger(QStringLiteral("00000001 (a)"), QStringLiteral("b"), {}, {}, 5);  // 150%
    AddLogger(QStringLiteral("00000002 (a)"), QStringLiteral("C"), {}, {}, 17); // 90%
    AddLogger(QStringLiteral("00000003 (a)"), QStringLiteral("a"), {}, {}, 12); // Plastico 115%
    AddLogger(QStringLiteral("00000004 (a)"), QString(), {}, {}, 14);           // 105%
    AddLogger(QStringLiteral("00000005 (a)"), QString(), {}, {}, 15);           // Normal 100%
    AddLogger(QStringLiteral("00000006 (a)"), QString(), {}, {}, 10);           // Sensitivo 125%
    AddDay(QStringLiteral("00000001 (a)"), QStringLiteral("2024-12-01 00:00:00"), QStringLiteral("No Leak"));
    AddDay(QStringLiteral("00000002 (a)"), QStringLiteral("2023-01-02 00:00:00"), QStringLiteral("No Leak"));
    AddDay(QStringLiteral("00000003 (a)"), QStringLiteral("2024-02-01 00:00:00"), QStringLiteral("No Leak"));

    Index index(app, summary, Source::All);
    index.FillList();
    // The expected ascending order is pinned as shown, with the named settings placed between 90%
    // A medida and 105% A medida.
    const QStringList ascendingSensitivity = {"90% A medida",   "Normal 100%",   "Plastico 115%",
                                              "Sensitivo 125%", "105% A medida", "150% A medida"};
    index.SortByColumn(CNoctalStatusInfo::SensitivityColumn);
    EXPECT_EQ(Column(index, CNoctalStatusInfo::SensitivityColumn), ascendingSensitivity);

    // Another column turns the direction too: by time, newest first, the
    // loggers without a message last; then ascending, those first.
    index.SortByColumn(CNoctalStatusInfo::LastMessageColumn);
    // Descending by time: 00000001 (2024-12), 00000003 (2024-02), 00000002 (2023-01), then the
    // three loggers without a message.
    EXPECT_EQ(Column(index, CNoctalStatusInfo::SerialColumn).mid(0, 3),
              QStringList({"00000001 (a)", "00000003 (a)", "00000002 (a)"}));
    index.SortByColumn(CNoctalStatusInfo::LastMessageColumn);
    // The next click turns to ascending, putting the three empty dates first and reversing the
    // dated ones.
    EXPECT_EQ(Column(index, CNoctalStatusInfo::SerialColumn).mid(3),
              QStringList({"00000002 (a)", "00000003 (a)", "00000001 (a)"}));
    EXPECT_TRUE(Column(index, CNoctalStatusInfo::LastMessageColumn).mid(0, 3).join(QString()).isEmpty());

    // Text whatever its case, descending now.
    index.SortByColumn(CNoctalStatusInfo::LocationColumn);
    // C, b, a shows case is ignored; a case-sensitive descending order would give b, a, C.
    EXPECT_EQ(Column(index, CNoctalStatusInfo::LocationColumn).mid(0, 3), QStringList({"C", "b", "a"}));

    // A refill shows the source's order again.
    index.FillList();
    EXPECT_EQ(index.Row(0).SerialAlphabet, QStringLiteral("00000001 (a)"));
}

TEST_F(NoctalStatusIndexTest, SearchStoresTheMatchingRowsForTheResultsPage)
{
    AddLogger(QStringLiteral("00000001 (a)"), QStringLiteral("L1"), QStringLiteral("Mayor"));
    AddLogger(QStringLiteral("00000002 (a)"), QStringLiteral("L2"), QStringLiteral("mayor"));
    AddLogger(QStringLiteral("00000003 (a)"), QStringLiteral("L3"), QStringLiteral("Mayor"));
    AddLogger(QStringLiteral("00000004 (a)"), QStringLiteral("L4"));
    Count();
    Index index(app, summary, Source::Registered);
    index.FillList();

    // Values are distinct texts kept apart by case, so Mayor and mayor both appear, and the empty
    // address of 00000004 adds none.
    EXPECT_EQ(index.SearchValues(3), QStringList({"Mayor", "mayor"}));
    EXPECT_EQ(index.SearchValues(0).size(), 4);
    // Matching is exact and case-sensitive, so 00000002, whose address is mayor, is not stored.
    index.Search(3, QStringLiteral("Direccion 1"), QStringLiteral("Mayor"));
    // Stored layout: field text, value, eight cells per match in row order, then 1, the page
    // searched.
    QStringList expected = {"Direccion 1", "Mayor"};
    expected << QStringList{"00000001 (a)", "", "01/03/24", "Normal 100%", "L1", "Mayor", "", "nota"};
    expected << QStringList{"00000003 (a)", "", "01/03/24", "Normal 100%", "L3", "Mayor", "", "nota"};
    expected << QStringLiteral("1");
    EXPECT_EQ(summary.m_SummarySearchResults, expected);

    // The formatted date matches only as the cell shows it; no field
    // searches nothing but still names the page.
    index.Search(1, QStringLiteral("Fecha Ult Mensaje"), QStringLiteral("2024-03-01"));
    // With no match, only the field text, value and page are stored.
    EXPECT_EQ(summary.m_SummarySearchResults, QStringList({"Fecha Ult Mensaje", "2024-03-01", "1"}));
    index.Search(-1, QString(), QStringLiteral("L1"));
    EXPECT_EQ(summary.m_SummarySearchResults, QStringList({"", "L1", "1"}));
}

TEST_F(NoctalStatusIndexTest, ExportWritesTheRowsInListOrder)
{
    // The location, address and second address hold a comma or a CRLF, and each such field must be
    // quoted in the CSV.
    AddLogger(QStringLiteral("00000001 (a)"), QStringLiteral("L,1"), QStringLiteral("Calle Mayor, 3"),
              QStringLiteral("Piso 1\r\nPuerta B"));
    AddDay(QStringLiteral("00000001 (a)"), QStringLiteral("2024-05-10 06:30:00"), QStringLiteral("Leak"));
    AddLogger(QStringLiteral("00000002 (a)"), {}, {}, {}, 12);
    Index index(app, summary, Source::All);
    index.FillList();
    // Two clicks on the serial column give descending order, so 00000002 is written first.
    index.SortByColumn(CNoctalStatusInfo::SerialColumn);
    index.SortByColumn(CNoctalStatusInfo::SerialColumn);
    const QString path = copy.PathOf(QStringLiteral("todos.csv"));
    ASSERT_TRUE(SummaryCsvExport::Write(path, index.ExportHeader(), index.ExportRows()));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray expected = "Numero Serie,Ultimo Mensaje,Instalado,Sensibilidad Tub.,Numero Localizacion,"
                                "Direccion 1,Direccion 2,Notas\r\n"
                                "00000002 (a),,01/03/24,Plastico 115%,,,,nota\r\n"
                                "00000001 (a),10/05/24,01/03/24,Normal 100%,\"L,1\",\"Calle Mayor, 3\","
                                "\"Piso 1\r\nPuerta B\",nota\r\n";
    EXPECT_EQ(file.readAll(), expected);

    // No count runs in this test, so the new page has no rows and the rewritten file holds just
    // the header line.
    Index empty(app, summary, Source::New);
    ASSERT_TRUE(SummaryCsvExport::Write(path, empty.ExportHeader(), empty.ExportRows()));
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), expected.left(expected.indexOf("\r\n") + 2));
}

} // namespace
