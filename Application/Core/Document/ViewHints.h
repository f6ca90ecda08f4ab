#pragma once
// The update codes that the document broadcasts to the three panes, and the
// hint object that goes with HINT_SHOW (and, for some codes, only for show).

#include <QList>
#include <QString>

constexpr int HINT_SHOW = 0x5000;
constexpr int HINT_SENT_CHANGED = 0x5001;
constexpr int HINT_OUTGOING_ADDED = 0x5002;
constexpr int HINT_OUTGOING_CHANGED = 0x5003;
constexpr int HINT_FAILED_CHANGED = 0x5004;
constexpr int HINT_GRAPH_REDRAW = 0x5005;
// 0x5006 is not a code.
constexpr int HINT_DATABASE_CHANGED = 0x5007;
constexpr int HINT_INCOMING_CHANGED = 0x5008;
constexpr int HINT_REPEATERS_CHANGED = 0x5009;
constexpr int HINT_AREAS_CHANGED = 0x500A;
constexpr int HINT_LOGGERS_CHANGED = 0x500B;
constexpr int HINT_ALARMS_CHANGED = 0x500C;

// Display kinds of a CUpdateHint: what a pane is asked to show. The texts
// that go with a kind:
//   UnitLocation: first, the location      Dma: second, the DMA (empty = "General")
//   MessageHandled: type, the received-message type; first and second, the
//     location and DMA for an install request and a unit data report
//   SentFolder: third, the SQL that lists the sent messages
//   Histogram: the histogram id            DatabaseRoot: second, the root's label
//   AreaRegion: second, its name           Logger: first, the serial alphabet;
//                                          second, the area/region
namespace DisplayKind {
enum Kind : int {
    UnitLocation = 0,
    Dma = 1,
    UnrecognisedFolder = 2,
    DatabaseOpened = 3, // another database file was opened
    MessageHandled = 4, // a received message was handled, or unrecognised ones deleted
    SentFolder = 5,
    FailedFolder = 7,
    Histogram = 8, // one histogram of a unit
    DatabaseRoot = 9,
    AreaRegion = 10,
    Logger = 11,
    RebuildTree = 12,
    Nothing = 13, // the default
    ReceivedFolder = 14,
    RepeatersFolder = 15,
    AlarmsFolder = 16,
};
} // namespace DisplayKind

// A logger a hint is about, as the tree lists it.
struct HintedLogger
{
    QString serialAlphabet;
    QString areaRegion;
};

// What a pane is asked to show: a display kind and the texts that go with it.
class CUpdateHint
{
public:
    CUpdateHint() = default;
    explicit CUpdateHint(int kind)
        : m_Kind(kind)
    {
    }
    CUpdateHint(int kind, int type)
        : m_Kind(kind)
        , m_Type(type)
    {
    }
    virtual ~CUpdateHint() = default;

    void SetKind(int kind) { m_Kind = kind; }
    int GetKind() const { return m_Kind; }
    void SetFirstText(const QString& text) { m_FirstText = text; }
    QString GetFirstText() const { return m_FirstText; }
    void SetSecondText(const QString& text) { m_SecondText = text; }
    QString GetSecondText() const { return m_SecondText; }
    void SetThirdText(const QString& text) { m_ThirdText = text; }
    QString GetThirdText() const { return m_ThirdText; }
    // With MessageHandled: the received-message type the location pane acts on.
    void SetMessageType(int type) { m_Type = type; }
    int GetAction() const { return m_Type; }
    void SetHistogramId(int id) { m_HistogramId = id; }
    int GetHistogramId() const { return m_HistogramId; }
    // With HINT_LOGGERS_CHANGED after a report: the loggers it brought rows
    // for; empty when any logger may have changed.
    void SetLoggers(const QList<HintedLogger>& loggers) { m_Loggers = loggers; }
    const QList<HintedLogger>& GetLoggers() const { return m_Loggers; }

private:
    int m_Kind = DisplayKind::Nothing;
    QString m_FirstText;
    QString m_SecondText;
    int m_Type = 0;
    QString m_ThirdText;
    int m_HistogramId = 0;
    QString m_FourthText;
    QString m_FifthText;
    QList<HintedLogger> m_Loggers;
};
