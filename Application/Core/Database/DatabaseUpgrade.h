#pragma once
// Carries the contents of a database written by an earlier version of Tavrin
// into a new file made from the template. Each old table is read with the
// columns that its version had, and the rows are written into the new tables
// by column position, as the template orders them.

#include "Core/Shell/CoreServices.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class SqlConnection;

class CDatabaseUpgrade
{
public:
    // Selectors of the current and the pending repeater configuration table.
    static constexpr int TVDB_GENERAL_CURRENT = 0;
    static constexpr int TVDB_GENERAL_PENDING = 1;

    // The version that the new file gets, as the progress lines show it.
    static QString NewVersionText() { return QStringLiteral("v4.20"); }

    // The layout name under which a database of the given version (as
    // CTavrinDatabase::ReadDatabaseVersion gives it) is copied: 3.40 was
    // written by 3.50 and 3.81 has the layout of 3.82. Empty for a version
    // that cannot be upgraded.
    static QString CopyVersionOf(const QString& databaseVersion);
    // The version of a Tavrin database file as "v%d.%s" of its major number
    // and its minor number with a trailing zero when it has one digit (3.4
    // gives "v3.40"), read without writing to the file. False when the file
    // is no Tavrin database.
    static bool ReadDatabaseVersion(const QString& path, QString& version);

    // Rows as a reader selected them, columns in the reader's order.
    using Rows = QList<QVariantList>;
    // Told the table name before each group of tables is copied, and an
    // empty name where only the progress bar steps.
    using ProgressFunction = std::function<void(const QString& tableName)>;

    CDatabaseUpgrade(const CoreServices& services, const QString& oldPath, const QString& newPath,
                     const QString& oldVersion);
    ~CDatabaseUpgrade();
    CDatabaseUpgrade(const CDatabaseUpgrade&) = delete;
    CDatabaseUpgrade& operator=(const CDatabaseUpgrade&) = delete;

    // Copies every table group of the old file into the new one and recounts
    // the leak state of every active logger from its copied history. The old file is opened read-only
    // and never changed. False when either file cannot be opened, or a table
    // that the old version has cannot be read or written: the new file is
    // then incomplete and must not be used.
    bool CopyContents(const ProgressFunction& progress = {});

    // What failed first, for the error log; empty after a clean copy.
    QString GetLastError() const { return m_LastError; }
    // What the copy left empty because the old file did not have it.
    QStringList GetNotes() const { return m_Notes; }

private:
    struct ColumnCopy
    {
        int target; // column index in the new table
        int source; // column index in the reader's row
    };

    bool OpenBoth();
    void CloseBoth();

    // Readers, on the old file unless told to read the new one.
    bool ReadRows(bool fromNew, const QString& sql, Rows& out);
    bool ReadHostPCSIMNumber(QString& number, bool& found);
    bool ReadOldNoctals(Rows& out);
    bool ReadOldNoctalHistory(Rows& out);
    bool ReadAlarmHistory(Rows& out);
    bool ReadMessages(const QString& table, bool sentOrFailed, Rows& out);
    bool ReadOldRepeaterConfigurations(bool fromNew, int selector, const QString& version, Rows& out);
    bool ReadOldRepeaterAlarmConfig(Rows& out);
    bool ReadOldRepeaterEngineeringInfo(Rows& out);
    bool ReadOldLinkedNoctalDetails(Rows& out);

    // Writers into the new file.
    bool WriteRows(const QString& table, const Rows& rows, const QList<ColumnCopy>& columns,
                   const QList<QPair<int, QVariant>>& fixed = {});
    bool SetHostPCSIMNumber(const QString& number);
    bool CopyNoctals(const Rows& rows, QStringList& areas);
    bool AddAreaRegions(const QStringList& areas);
    bool CopyLeakStateMonitor(const Rows& rows, QStringList& activeAlphabets);
    bool CopyNoctalHistory(const Rows& rows);
    bool CopyAlarmHistory(const Rows& rows);
    bool CopyMessageTable(const Rows& rows, const QString& table);
    bool CopyIncomingMessageTable(const Rows& rows, const QString& table);
    bool CopyRepeaterConfigurations(const Rows& rows, int selector);
    bool CopyRepeaterAlarmConfig(const Rows& rows, const QString& version);
    bool CopyRepeaterEngineeringInfo(const Rows& rows, const QString& version);
    bool CopyLinkedNoctalDetails(const Rows& rows);
    bool RecountLeakStates(const QStringList& activeAlphabets);

    bool Fail(const QString& what, const QString& detail);

    QString m_OldPath;
    QStringList m_Notes;
    const CoreServices m_Services;
    QString m_NewPath;
    QString m_OldVersion;
    QString m_OldConnection;
    std::unique_ptr<SqlConnection> m_New;
    QString m_LastError;
};
