#pragma once
// A document on a fresh copy of the template (DocumentFixture) with a way to
// arrange rows and read back what a dialog's logic wrote.

#include "Core/Document/DocumentFixture.h"

#include <QVariant>

class DialogFixture : public DocumentFixture
{
protected:
    // Runs SQL on a connection of the test's own and gives the first column
    // of the first row; fails the test when the statement fails.
    QVariant Sql(const QString& sql, const QVariantList& values = {})
    {
        return TestSql::Value(current.Path(), sql, values);
    }
    int Count(const QString& table, const QString& where = QStringLiteral("1"), const QVariantList& values = {})
    {
        return Sql(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where), values).toInt();
    }

    // A logger row of its own: serial, area/region, alphabet letter, setting.
    void AddLogger(const QString& serial, const QString& area, const QString& letter = QStringLiteral("a"),
                   int setting = 15, const QString& status = QStringLiteral("ACTIVE"))
    {
        const QString alphabet = serial + QStringLiteral(" (") + letter + QStringLiteral(")");
        Sql(QStringLiteral("INSERT INTO tNoctal (Serial, Database, LocationNumber, Address1, Address2, Deployed, "
                           "AdditionalInformation, SMSRepeaterTEL, LoggerActivityStatus, Serial_Alphabet, "
                           "SensitivityFilter) VALUES (?, ?, '17', 'Calle Mayor 1', 'Portal 2', "
                           "'2009-05-07 00:00:00', 'Junto al hidrante', '', ?, ?, ?)"),
            {serial, area, status, alphabet, setting});
        Sql(QStringLiteral("INSERT INTO tNoctalLeakStateMonitor (Serial, Serial_Alphabet, AreaRegion, LoggerStatus) "
                           "VALUES (?, ?, ?, ?)"),
            {serial, alphabet, area, status});
    }

    QStringList HintsSent() const
    {
        QStringList hints;
        for (const RecordedHint& hint : view.hints)
            hints << QString::number(hint.hint, 16);
        return hints;
    }
    QStringList NoticeTexts() const
    {
        QStringList texts;
        for (const auto& notice : ui.notices)
            texts << notice.text;
        return texts;
    }
};
