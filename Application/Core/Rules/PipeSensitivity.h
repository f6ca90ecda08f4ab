#pragma once
// A logger's pipe-sensitivity setting n (default 15): how it is shown to the
// operator, where it sits in the selection list, the one rule that judges a
// history day as leak, and the run of leak days that the logger's leak-state
// row holds (the recount itself is LeakStateRecount, in the database).

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class CPipeSensitivity
{
public:
    // The setting that keeps the leak state that the logger reported.
    static constexpr int kDefaultSetting = 15;

    // One history day as the recount reads it.
    struct HistoryDay
    {
        QDate date;
        QString status; // "Leak" or "No Leak", as stored
        int level = 0;
        int spread = 0;
    };
    // The unbroken run of leak days that ends with the newest history day.
    struct LeakRun
    {
        int days = 0;
        QString startDate; // oldest day of the run, "DD/MM/YYYY"
        QString lastDate;  // newest day of the run
    };

    CPipeSensitivity() = default;
    virtual ~CPipeSensitivity() = default;

    // 175 - 5n followed by "%": 15 gives "100%".
    QString GetPercentText(int n);
    // "Normal 100%", "Plastico 115%", "Sensitivo 125%", else the percent
    // text and " A medida".
    QString GetSensitivityName(int n);

    static int SettingToComboIndex(int n) { return n - 5; }
    static int ComboIndexToSetting(int index) { return index + 5; }
    // The 21 entries of the selection list, index 0 (150%) to 20 (50%).
    QStringList GetSelectionListTexts();

    // The leak-day rule of every list, graph, count and recount: with the
    // default setting the stored status decides (the logger's own judgement,
    // which a repeater reports), with any other the level and spread.
    static bool IsLeakDay(int n, const QString& status, int level, int spread);
    // Level minus spread above n: how a reading is judged under a setting of
    // the operator's, before it is stored with its status.
    static bool IsLeakReading(int n, int level, int spread) { return level - spread > n; }

    static QString GetCallerLabel(int callerIndex);
    // "%02d/%02d/%02d" of day, month and four-digit year.
    static QString FormatLeakDate(const QDate& date);
    // The run of leak days (by IsLeakDay) that ends with the first day given.
    static LeakRun CountLeakRun(const QList<HistoryDay>& newestFirst, int n);

private:
    QString m_SensitivityName;
    QString m_PercentText;
};
