// Counts of the loggers that the list filters let through and of their
// history, answered by the database through its indexes: an area/region of
// thousands of loggers has about a million history rows, which are never
// read to be counted.

#include "Core/Database/TavrinDatabase.h"

#include "Core/Shell/StringIds.h"

namespace {

// The loggers (alias n) that GetAreaRegionNoctals lists, or with a location
// number those of GetNoctalsByLocationNumber.
struct ListedNoctals
{
    QString condition;
    bool oneStatus = false;
    bool byRepeater = false;
    bool byLocationNumber = false;
};

// The same selection as the two lists, so that a count always agrees with
// what the list shows.
ListedNoctals ListedNoctalCondition(bool activeOnly, bool inactiveOnly, bool repeater, bool byLocationNumber)
{
    ListedNoctals listed;
    // Both activity filters at once, like neither, select by status nothing.
    listed.oneStatus = activeOnly != inactiveOnly;
    listed.byRepeater = repeater && (listed.oneStatus || (!activeOnly && !inactiveOnly));
    listed.byLocationNumber = byLocationNumber;
    listed.condition = QStringLiteral("n.Database = :pDatabase");
    if (listed.oneStatus)
        listed.condition += QStringLiteral(" AND n.LoggerActivityStatus = :pActivityStatus");
    if (listed.byLocationNumber)
        listed.condition += QStringLiteral(" AND n.LocationNumber = :pLocationNumber");
    if (listed.byRepeater)
        listed.condition += QStringLiteral(" AND n.SMSRepeaterTEL = :pKSRTel");
    return listed;
}

// Binds what the condition above names; the filters are the database's own
// list filters, read once by the caller.
template <typename Filters>
void BindListedNoctals(SqlStatement& statement, const ListedNoctals& listed, const Filters& filters,
                       const QString* locationNumber)
{
    if (listed.oneStatus)
        statement.Bind(QStringLiteral("pActivityStatus"),
                       filters.activeOnly ? QStringLiteral("ACTIVE") : QStringLiteral("INACTIVE"));
    if (listed.byLocationNumber)
        statement.Bind(QStringLiteral("pLocationNumber"), *locationNumber);
    if (listed.byRepeater)
        statement.Bind(QStringLiteral("pKSRTel"), filters.repeaterNumber);
}

} // namespace

bool CTavrinDatabase::GetListedNoctal(const QString& areaRegion, const QString* locationNumber,
                                      const QString& serialAlphabet, std::unique_ptr<Recordset>& recordset)
{
    if (!RequireOpen())
        return false;
    if (areaRegion.isEmpty() || serialAlphabet.isEmpty() || (locationNumber && locationNumber->isEmpty()))
        return Fail(IDS_DB_BAD_PARAMETER);
    const ListFilters filters = CurrentListFilters();
    const ListedNoctals listed =
        ListedNoctalCondition(filters.activeOnly, filters.inactiveOnly, filters.repeater, locationNumber != nullptr);
    SqlStatement statement = Statement(
        QStringLiteral("SELECT Serial, Database, Serial_Alphabet, LoggerActivityStatus, LocationNumber, Address1, "
                       "Address2, Deployed, AdditionalInformation, SMSRepeaterTEL, SensitivityFilter FROM tNoctal n "
                       "WHERE %1 AND n.Serial_Alphabet = :pSerialAlphabet ORDER BY Serial_Alphabet")
            .arg(listed.condition));
    statement.Bind(QStringLiteral("pDatabase"), areaRegion).Bind(QStringLiteral("pSerialAlphabet"), serialAlphabet);
    BindListedNoctals(statement, listed, filters, locationNumber);
    return OpenList(statement, recordset);
}

bool CTavrinDatabase::CountListedNoctals(const QString& sql, const QString& areaRegion, const QString* locationNumber,
                                         int& first, int& second)
{
    const ListFilters filters = CurrentListFilters();
    const ListedNoctals listed =
        ListedNoctalCondition(filters.activeOnly, filters.inactiveOnly, filters.repeater, locationNumber != nullptr);
    SqlStatement statement = Statement(QString(sql).replace(QLatin1String("%LISTED%"), listed.condition));
    statement.Bind(QStringLiteral("pDatabase"), areaRegion);
    BindListedNoctals(statement, listed, filters, locationNumber);
    if (sql.contains(QLatin1String(":pStartDate")))
        statement.Bind(QStringLiteral("pStartDate"), filters.date ? filters.dateStart : QString())
            .Bind(QStringLiteral("pEndDate"), filters.date ? filters.dateEnd : QString());
    if (!RunLookup(statement))
        return false;
    first = 0;
    second = 0;
    if (statement.Next()) {
        first = statement.Int(0);
        second = statement.Int(1);
    }
    return Succeed();
}

bool CTavrinDatabase::CountAreaRegionNoctalHistory(const QString& areaRegion, int& loggers, int& reports)
{
    if (!RequireOpen())
        return false;
    if (areaRegion.isEmpty())
        return Fail(IDS_DB_BAD_PARAMETER);
    // Every history row of a listed logger counts, whatever its date; a
    // logger listed twice counts its rows twice, as the list shows them.
    // The key is matched in the logger index, which holds all three columns.
    return CountListedNoctals(
        QStringLiteral(
            "SELECT COUNT(*), COALESCE(SUM((SELECT COUNT(*) FROM tNoctalHistory h WHERE "
            "h.Serial_Alphabet = n.Serial_Alphabet AND h.Serial = n.Serial AND h.Database = n.Database)), 0) "
            "FROM tNoctal n WHERE %LISTED%"),
        areaRegion, nullptr, loggers, reports);
}

bool CTavrinDatabase::CountAreaRegionNoctalsWithHistory(const QString& areaRegion, const QString* locationNumber,
                                                        int& loggers, int& withHistory)
{
    if (!RequireOpen())
        return false;
    if (areaRegion.isEmpty() || (locationNumber && locationNumber->isEmpty()))
        return Fail(IDS_DB_BAD_PARAMETER);
    const bool dated = CurrentListFilters().date;
    // Whether one row exists is read from the serial alphabet's date index.
    const QString exists =
        QStringLiteral("EXISTS (SELECT 1 FROM tNoctalHistory h WHERE h.Serial_Alphabet = n.Serial_Alphabet AND "
                       "h.Serial = n.Serial AND h.Database = n.Database%1)")
            .arg(dated ? QStringLiteral(" AND h.Date BETWEEN :pStartDate AND :pEndDate") : QString());
    // "dummy" is the placeholder row of an empty area/region, compared as
    // written.
    return CountListedNoctals(QStringLiteral("SELECT COUNT(*), COALESCE(SUM(%1), 0) FROM tNoctal n WHERE %LISTED% "
                                             "AND n.Serial IS NOT 'dummy' COLLATE BINARY")
                                  .arg(exists),
                              areaRegion, locationNumber, loggers, withHistory);
}
