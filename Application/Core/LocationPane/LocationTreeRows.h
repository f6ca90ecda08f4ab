#pragma once
// What the location tree lists, read from one database (the document's
// current one, or another root's, opened for the read): the six folders with
// their counts, the areas/regions of a database and the loggers of an
// area/region with their pictures. The pane only shows these rows.

#include "Core/LocationPane/LoggerTreeRules.h"
#include "Core/LocationPane/MessageFolders.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class CTavrinDatabase;
class CTavrinDoc;
class Recordset;

struct FolderRow
{
    int kind = 0;
    int image = 0;
    QString label;
};

struct LoggerRow
{
    QString label; // the serial alphabet
    QString areaRegion;
    int image = 0;
};

class LocationTreeRows
{
public:
    explicit LocationTreeRows(CTavrinDoc& document);
    explicit LocationTreeRows(CTavrinDatabase& database);

    // The name the tree gives the one area/region of a database without any.
    static QString DefaultAreaRegion();

    // The six folders in their order, each labelled with its table's count;
    // a count that fails is logged (the fill's notes) and shows 0.
    QList<FolderRow> ReadFolders();
    // One folder's label recounted; a failed count is logged under the
    // folder's update routine with the database's last error, and shows 0.
    QString RecountFolder(const MessageFolder& folder);
    // The count of the outgoing queue, which has no folder; logged under
    // routine when it fails and routine is not empty.
    int CountOutgoing(const QString& routine);

    // The area/region names, without "dummy" rows; only "Tavrin" when the
    // query gives no row at all. The default area/region is listed after the
    // others while a logger is filed under it (CTavrinDatabase::GetAreaRegions).
    // None, logged, when the query fails: that says nothing of the names.
    // Nothing is written.
    std::optional<QStringList> TryReadAreaRegions();
    // The names a root's fill shows: those read, or only "Tavrin" when the
    // query fails.
    QStringList ReadAreaRegions();
    // The loggers of an area/region that the list filters let through, in
    // serial-alphabet order. False, logged, when they cannot be read.
    bool ReadLoggers(const QString& areaRegion, QList<LoggerRow>& rows);
    // The row of one logger of the area/region as ReadLoggers would list
    // it: none when the filters leave it out, two when it is listed twice.
    bool ReadLogger(const QString& areaRegion, const QString& serialAlphabet, QList<LoggerRow>& rows);

private:
    void AppendListed(const LoggerTreeFilters& filters, const QString& areaRegion, Recordset& loggers,
                      QList<LoggerRow>& rows);

    CTavrinDatabase& m_Database;
};
