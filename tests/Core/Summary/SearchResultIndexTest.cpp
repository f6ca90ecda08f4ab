/*
 * Tests CSearchResultIndex, which rebuilds the results page from summary.m_SummarySearchResults as
 * a CNoctalStatusIndex search stored it. That list holds the field text, the value, eight cells
 * per matching row and, last, the number of the page searched, which GetSearchingPage returns.
 * Tests run a search on the registered page, then fill a result index and check its rows, its
 * updates after a logger changes in tNoctal, its sorting and its export. Updates write changed
 * cells both into the row and into the stored list, and Refresh drops rows that no longer match
 * the stored value.
 */
#include "Core/Summary/SearchResultIndex.h"

#include "SummaryFixture.h"

#include "Core/Summary/NoctalStatusIndex.h"
#include "Core/Summary/SummaryCsvExport.h"

#include <QFile>

namespace {

using Source = CNoctalStatusIndex::Source;

class SearchResultIndexTest : public SummaryFixture
{
protected:
    void SetUp() override
    {
        SummaryFixture::SetUp();
        app.m_DateFormatIndex = 0;
        // All three loggers share the address Mayor, and only 00000002 gets a day, so it alone
        // shows a last-message date.
        AddLogger(QStringLiteral("00000001 (a)"), QStringLiteral("L1"), QStringLiteral("Mayor"));
        AddLogger(QStringLiteral("00000002 (a)"), QStringLiteral("L2"), QStringLiteral("Mayor"));
        AddLogger(QStringLiteral("00000003 (a)"), QStringLiteral("L3"), QStringLiteral("Mayor"));
        AddDay(QStringLiteral("00000002 (a)"), QStringLiteral("2024-05-10 06:30:00"), QStringLiteral("Leak"));
    }

    // The operator searches a field of the registered-loggers page.
    void SearchRegistered(int field, const QString& fieldText, const QString& value)
    {
        // The recount must come first, since the registered index lists only loggers the count
        // placed there.
        CNoctalStatusIndex all(app, summary, Source::All);
        ASSERT_TRUE(all.RecountNoctals());
        CNoctalStatusIndex registered(app, summary, Source::Registered);
        registered.FillList();
        registered.Search(field, fieldText, value);
    }

    static QStringList Serials(const CSearchResultIndex& index)
    {
        QStringList serials;
        for (int row = 0; row < index.RowCount(); ++row)
            serials << index.Row(row).SerialAlphabet;
        return serials;
    }
};

TEST_F(SearchResultIndexTest, ShowsTheLastSearchAsItWasStored)
{
    CSearchResultIndex index(app, summary);
    // Before any search the stored list is empty, so FillList fails and the page is -1.
    EXPECT_FALSE(index.FillList());
    EXPECT_EQ(index.RowCount(), 0);
    EXPECT_EQ(index.GetSearchingPage(), -1);

    SearchRegistered(3, QStringLiteral("Direccion 1"), QStringLiteral("Mayor"));
    ASSERT_TRUE(index.FillList());
    EXPECT_EQ(index.GetSearchFieldText(), QStringLiteral("Direccion 1"));
    EXPECT_EQ(index.GetValueText(), QStringLiteral("Mayor"));
    EXPECT_EQ(Serials(index), QStringList({"00000001 (a)", "00000002 (a)", "00000003 (a)"}));
    EXPECT_EQ(index.Row(1).Cells(),
              QStringList({"00000002 (a)", "10/05/24", "01/03/24", "Normal 100%", "L2", "Mayor", "", "nota"}));
    EXPECT_EQ(index.GetSearchingPage(), 1);

    // A search with no match still stores its field, value and page, so FillList succeeds with
    // zero rows.
    SearchRegistered(3, QStringLiteral("Direccion 1"), QStringLiteral("Menor"));
    ASSERT_TRUE(index.FillList());
    EXPECT_EQ(index.RowCount(), 0);
    EXPECT_EQ(index.GetValueText(), QStringLiteral("Menor"));
}

TEST_F(SearchResultIndexTest, AModificationIsWrittenIntoItsRowAndRefreshDropsIt)
{
    SearchRegistered(3, QStringLiteral("Direccion 1"), QStringLiteral("Mayor"));
    CSearchResultIndex index(app, summary);
    index.FillList();
    // Sorted so that the row's place no longer matches its stored result.
    index.SortByColumn(CNoctalStatusInfo::SerialColumn);
    index.SortByColumn(CNoctalStatusInfo::SerialColumn);
    // The second click gives descending order, 00000003, 00000002, 00000001.
    ASSERT_EQ(index.Row(1).SerialAlphabet, QStringLiteral("00000002 (a)"));

    // The address and sensitivity change, and setting 12 then reads as Plastico 115%.
    Sql(QStringLiteral("UPDATE tNoctal SET Address1 = 'Menor', SensitivityFilter = 12, "
                       "AdditionalInformation = 'nueva' WHERE Serial_Alphabet = '00000002 (a)'"));
    // True means a refresh is offered, since the searched field, Direccion 1, is one a
    // modification can change.
    EXPECT_TRUE(index.UpdateAfterModification(1));
    EXPECT_EQ(index.Row(1).Address1, QStringLiteral("Menor"));
    EXPECT_EQ(index.Row(1).SensitivityName, QStringLiteral("Plastico 115%"));
    const QStringList& results = summary.m_SummarySearchResults;
    // The second stored record, at offset 2 + 8 past the field text, the value and the first
    // record, now holds the new address, sensitivity and notes.
    EXPECT_EQ(results.mid(2 + 8, 8),
              QStringList({"00000002 (a)", "10/05/24", "01/03/24", "Plastico 115%", "L2", "Menor", "", "nueva"}));

    // Refresh drops 00000002, whose address no longer matches Mayor, keeps the descending order
    // and shrinks the stored list to 2 + 2 * 8 + 1 = 19 entries.
    index.Refresh();
    EXPECT_EQ(Serials(index), QStringList({"00000003 (a)", "00000001 (a)"}));
    EXPECT_EQ(results.size(), 2 + 2 * 8 + 1);
    EXPECT_EQ(index.GetSearchingPage(), 1);
}

TEST_F(SearchResultIndexTest, RefreshIsOfferedOnlyForFieldsTheModificationChanges)
{
    // Serial and last-message searches never offer a refresh, while location, first address and
    // sensitivity do; the empty last-message value still matches 00000001 and 00000003, whose
    // cells are empty, so the row count check holds.
    struct Case
    {
        int field;
        const char* fieldText;
        const char* value;
        bool refresh;
    } cases[] = {
        {0, "Numero Serie", "00000001 (a)", false},    {1, "Fecha Ult Mensaje", "", false},
        {2, "Numero Localizacion", "L1", true},        {3, "Direccion 1", "Mayor", true},
        {5, "Sensibilidad Tub.", "Normal 100%", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fieldText);
        SearchRegistered(c.field, QString::fromLatin1(c.fieldText), QString::fromLatin1(c.value));
        CSearchResultIndex index(app, summary);
        index.FillList();
        ASSERT_GT(index.RowCount(), 0);
        EXPECT_EQ(index.UpdateAfterModification(0), c.refresh);
    }
}

TEST_F(SearchResultIndexTest, ChangedNotesReachTheRowAndTheStoredResults)
{
    SearchRegistered(0, QStringLiteral("Numero Serie"), QStringLiteral("00000003 (a)"));
    CSearchResultIndex index(app, summary);
    index.FillList();
    Sql(QStringLiteral("UPDATE tNoctal SET AdditionalInformation = 'revisado' WHERE Serial_Alphabet = '00000003 (a)'"));
    // Rereads row 0's notes and also writes them at 2 + 7, the notes cell of the first stored
    // record.
    index.UpdateNotes(0);
    EXPECT_EQ(index.Row(0).Notes, QStringLiteral("revisado"));
    EXPECT_EQ(summary.m_SummarySearchResults.at(2 + 7), QStringLiteral("revisado"));

    // A logger no longer active keeps its row as it was.
    Sql(QStringLiteral("UPDATE tNoctal SET AdditionalInformation = 'otra', LoggerActivityStatus = 'INACTIVE'"));
    index.UpdateNotes(0);
    EXPECT_EQ(index.Row(0).Notes, QStringLiteral("revisado"));
}

TEST_F(SearchResultIndexTest, SortsEveryColumnAsTextAndExportsTheRows)
{
    // Hand-made results: field, value, three eight-cell records and page 2; the dates are only
    // text here.
    summary.m_SummarySearchResults = {"Direccion 1",
                                      "x",
                                      "00000001 (a)",
                                      "12/01/24",
                                      "01/03/24",
                                      "Normal 100%",
                                      "L1",
                                      "x",
                                      "",
                                      "n",
                                      "00000002 (a)",
                                      "02/05/24",
                                      "01/03/24",
                                      "90% A medida",
                                      "L2",
                                      "x",
                                      "",
                                      "n",
                                      "00000003 (a)",
                                      "",
                                      "01/03/24",
                                      "Sensitivo 125%",
                                      "L3",
                                      "x",
                                      "",
                                      "n",
                                      "2"};
    CSearchResultIndex index(app, summary);
    index.FillList();
    // The first click sorts ascending as text: the empty date, then 02/05/24 before 12/01/24,
    // although 12 January is the earlier day.
    index.SortByColumn(CNoctalStatusInfo::LastMessageColumn);
    EXPECT_EQ(Serials(index), QStringList({"00000003 (a)", "00000002 (a)", "00000001 (a)"}));
    // A click on another column turns to descending text order: Sensitivo 125%, Normal 100%, then
    // 90% A medida.
    index.SortByColumn(CNoctalStatusInfo::SensitivityColumn);
    EXPECT_EQ(Serials(index), QStringList({"00000003 (a)", "00000001 (a)", "00000002 (a)"}));
    // The page comes from the stored last entry, 2, not from a search run here.
    EXPECT_EQ(index.GetSearchingPage(), 2);

    const QString path = copy.PathOf(QStringLiteral("resultados.csv"));
    ASSERT_TRUE(SummaryCsvExport::Write(path, index.ExportHeader(), index.ExportRows()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(),
              QByteArray("Numero Serie,Ultimo Mensaje,Instalado,Sensibilidad Tub.,Numero Localizacion,"
                         "Direccion 1,Direccion 2,Notas\r\n"
                         "00000003 (a),,01/03/24,Sensitivo 125%,L3,x,,n\r\n"
                         "00000001 (a),12/01/24,01/03/24,Normal 100%,L1,x,,n\r\n"
                         "00000002 (a),02/05/24,01/03/24,90% A medida,L2,x,,n\r\n"));
}

} // namespace
