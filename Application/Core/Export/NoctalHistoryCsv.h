#pragma once
// The history files of loggers: one logger's, or every logger's of one
// area/region, each history as a titled table with a running row number and
// the leak state of the day judged by the logger's pipe-sensitivity setting.

#include <QDateTime>
#include <QString>

class CsvWriter;
class Recordset;
class SharedState;

// One history day as the file shows it.
struct NoctalHistoryCsvRow
{
    QString status; // stored "Leak" or "No Leak"
    QDateTime date;
    int level = 0;
    int spread = 0;
    QString scheduled;
    QString noctalBattery;
    QString noctalRfSignal;
    QString sendraBattery;
    QString sendraGsmSignal;
    QString alarmTriggered;

    // The current row of a CTavrinDatabase::GetNoctalHistory recordset.
    static NoctalHistoryCsvRow FromHistory(const Recordset& history);
};

class NoctalHistoryCsv
{
public:
    // Dates go through the operator's date form of dates.
    NoctalHistoryCsv(CsvWriter& csv, const SharedState& dates);

    // The single-logger file's head: serial, serial alphabet, area/region,
    // the setting's label, the table's titles.
    void WriteLoggerHead(const QString& serial, const QString& serialAlphabet, const QString& areaRegion, int setting);
    // The area/region file's head: its name and an empty line.
    void WriteAreaHead(const QString& areaRegion);
    // One logger's block head in the area/region file.
    void WriteAreaLoggerHead(const QString& serial, const QString& serialAlphabet, int setting);
    // The table's titles.
    void WriteTitles();
    // Row number (from 1 in each table), then the day.
    void WriteRow(int number, int setting, const NoctalHistoryCsvRow& row);
    void WriteEmptyLine();

private:
    CsvWriter& m_Csv;
    const SharedState& m_Dates;
};
