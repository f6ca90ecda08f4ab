#pragma once
// A document on a fresh database for the export commands: rows are arranged
// by SQL, the operator's file choices and answers are queued, and the file
// written is read back as bytes.

#include "Core/Document/DocumentFixture.h"
#include "Core/Export/CsvExports.h"

#include <QByteArray>
#include <QFile>

#include <initializer_list>

class ExportFixture : public DocumentFixture
{
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        // Dates as they are kept, month first.
        app.m_DateFormatIndex = 1;
    }

    void AddLogger(const QString& serial, const QString& area, int setting, const QString& activity = "ACTIVE")
    {
        Exec(QStringLiteral("INSERT INTO tNoctal (Serial, Database, Serial_Alphabet, LoggerActivityStatus, "
                            "SensitivityFilter) VALUES (?, ?, ?, ?, ?)"),
             {serial, area, serial + QStringLiteral(" (a)"), activity, setting});
    }

    // One history day of a logger "<serial> (a)"; texts of the six report
    // columns after Spread may be given.
    void AddDay(const QString& serial, const QString& area, const QString& date, const QString& status, int level,
                int spread, const QStringList& texts = {})
    {
        QVariantList values{serial, area,  serial + QStringLiteral(" (a)"), date + QStringLiteral(" 00:00:00"), status,
                            level,  spread};
        for (int i = 0; i < 6; ++i)
            values << texts.value(i);
        Exec(QStringLiteral("INSERT INTO tNoctalHistory (Serial, Database, Serial_Alphabet, Date, Status, Level, "
                            "Spread, IsScheduledorUnScheduled, NoctalBatteryStatus, NoctalRFSignalStrength, "
                            "KSRBatteryStatus, KSRGSMSignalStrength, AlarmTriggered) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             values);
    }

    QString Target() const { return folder.filePath(QStringLiteral("export.csv")); }

    // The operator picks the target and says Yes to replacing it.
    void ChooseTarget()
    {
        ui.chosenPaths.enqueue(Target());
        ui.answers.enqueue(UserInterface::Answer::Yes);
    }

    static QByteArray Bytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QByteArray Written() const { return Bytes(Target()); }

    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Windows-1252 lines, each ended by CR LF.
    static QByteArray Lines(std::initializer_list<const char*> lines)
    {
        QByteArray bytes;
        for (const char* line : lines)
            bytes += QByteArray(line) + "\r\n";
        return bytes;
    }

    static constexpr const char* kHistoryTitles = "ID Evento,Estado,Fecha,Nivel,Dispersion,Tipo Msj,Bateria N+,Se\xf1"
                                                  "al RF N+,Bateria Sendra,RSSI Sendra,"
                                                  "Estado Alarma";
};
