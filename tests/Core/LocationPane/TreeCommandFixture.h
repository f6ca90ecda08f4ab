/*
 * Every helper except ActivityLines takes a file path, so tests can seed and read a database other
 * than the document's current one. AddLogger writes the two rows of an installation and AddRecords
 * writes three more. RowsOf sums all five tables, so a full logger counts 5 and a bare one counts
 * 2. Status reads both status columns joined by a slash, for example "ACTIVE/ACTIVE".
 */
#pragma once
// A document on a fresh template for the location tree's commands, with
// helpers that write loggers and their records into a database file and
// read back what the commands left there and in the activity log.

#include "Core/Document/DocumentFixture.h"

class TreeCommandFixture : public DocumentFixture
{
protected:
    static void Exec(const QString& path, const QString& sql) { TestSql::Exec(path, sql); }
    static int Count(const QString& path, const QString& table, const QString& where)
    {
        return TestSql::Count(path, table, where);
    }
    // Joins tNoctal with its leak-state row and passes the alphabet as a bound parameter.
    static QString Status(const QString& path, const QString& alphabet)
    {
        return TestSql::Peek(
                   path,
                   QStringLiteral("SELECT n.LoggerActivityStatus || '/' || m.LoggerStatus FROM tNoctal n JOIN "
                                  "tNoctalLeakStateMonitor m ON m.Serial_Alphabet = n.Serial_Alphabet "
                                  "WHERE n.Serial_Alphabet = ?"),
                   {alphabet})
            .toString();
    }

    // A logger installation with its leak-state row.
    static void AddLogger(const QString& path, const QString& serial, const QString& letter, const QString& area,
                          const QString& status = QStringLiteral("ACTIVE"))
    {
        // The alphabet is "<serial> (<letter>)", for example "12345678 (a)". Both rows use the
        // same status, so Status reads it twice.
        const QString alphabet = QStringLiteral("%1 (%2)").arg(serial, letter);
        Exec(path,
             QStringLiteral("INSERT INTO tNoctal (Serial, Database, Serial_Alphabet, LoggerActivityStatus, "
                            "LocationNumber, SensitivityFilter) VALUES ('%1', '%2', '%3', '%4', 'L1', 15)")
                 .arg(serial, area, alphabet, status));
        Exec(path,
             QStringLiteral("INSERT INTO tNoctalLeakStateMonitor (Serial, Serial_Alphabet, AreaRegion, "
                            "LoggerStatus) VALUES ('%1', '%2', '%3', '%4')")
                 .arg(serial, alphabet, area, status));
    }
    // Writes one history row, one alarm and one repeater link for the installation. AddLogger must
    // also be called for RowsOf to reach 5.
    static void AddRecords(const QString& path, const QString& serial, const QString& letter, const QString& area)
    {
        const QString alphabet = QStringLiteral("%1 (%2)").arg(serial, letter);
        Exec(path,
             QStringLiteral("INSERT INTO tNoctalHistory (Serial, Database, Serial_Alphabet, Date, Status, "
                            "Level, Spread) VALUES ('%1', '%2', '%3', '2024-05-13 00:00:00', 'Leak', 40, 20)")
                 .arg(serial, area, alphabet));
        Exec(path,
             QStringLiteral("INSERT INTO tAlarmHistory (NoctalSerialAlphabet, DateTime) VALUES ('%1', "
                            "'2024-05-13 10:00:00')")
                 .arg(alphabet));
        Exec(path,
             QStringLiteral("INSERT INTO tSMSRepeaterLinkedNoctalLoggerUniqueDetails (NoctalAreaRegion, "
                            "NoctalSerial, SMSRepeaterTelNumber, NoctalSerialAlphabet) VALUES ('%1', '%2', "
                            "'+34600111222', '%3')")
                 .arg(area, serial, alphabet));
    }
    // Counts the installation's rows in every table Delete must empty.
    static int RowsOf(const QString& path, const QString& alphabet)
    {
        return Count(path, QStringLiteral("tNoctal"), QStringLiteral("Serial_Alphabet = '%1'").arg(alphabet))
            + Count(path, QStringLiteral("tNoctalHistory"), QStringLiteral("Serial_Alphabet = '%1'").arg(alphabet))
            + Count(path, QStringLiteral("tNoctalLeakStateMonitor"),
                    QStringLiteral("Serial_Alphabet = '%1'").arg(alphabet))
            + Count(path, QStringLiteral("tAlarmHistory"), QStringLiteral("NoctalSerialAlphabet = '%1'").arg(alphabet))
            + Count(path, QStringLiteral("tSMSRepeaterLinkedNoctalLoggerUniqueDetails"),
                    QStringLiteral("NoctalSerialAlphabet = '%1'").arg(alphabet));
    }

    // The activity log's lines without their date and time.
    QStringList ActivityLines() const
    {
        QStringList lines;
        // Lines are split on CRLF. Dropping the first two bar-separated fields turns
        // "<date>|<time>|OnVardelDelete|..." into "OnVardelDelete|...".
        for (const QString& line : ActivityLog().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            lines << line.section(u'|', 2);
        return lines;
    }
};
