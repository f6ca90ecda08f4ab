#pragma once
// A logger's pipe-sensitivity setting n (default 15): how it is shown to the
// operator, where it sits in the selection list, the rule that judges a
// history day as leak, and the recount of the logger's leak-state row from
// its history (the recount itself is LeakStateRecount, in the database).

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

    // Display form of the leak-day rule: with the default setting the stored
    // status decides, with any other the level and spread.
    static bool IsLeakDay(int n, const QString& status, int level, int spread);
    // Recount form: always level minus spread above n.
    static bool IsLeakReading(int n, int level, int spread) { return level - spread > n; }

    static QString GetCallerLabel(int callerIndex);
    // "%02d/%02d/%02d" of day, month and four-digit year.
    static QString FormatLeakDate(const QDate& date);
    static LeakRun CountLeakRun(const QList<HistoryDay>& newestFirst, int n);

private:
    QString m_SensitivityName;
    QString m_PercentText;
};
