#pragma once
// One row of the data pane's list, held by value: the texts of its cells,
// the image of each cell (-1 for none) and the record the sort compares and
// the commands read. Modes that keep no record leave it empty.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <variant>

// A row of the unrecognised and the received messages.
struct CMessageRow
{
    QString m_ID; // the table's ID, "%ld"
    QDateTime m_DateTime; // the wall clock as stored, held in UTC
    QString m_SIM; // the sender's number
    QString m_Message;
};

// A row of the sent messages.
struct CSentMessageRow
{
    QString m_ID; // the table's ID, "%ld"
    QString m_MessageType;
    QDateTime m_DateTime; // the wall clock as stored, held in UTC
    QString m_SIM; // the destination number
    QString m_Message;
    QString m_SentStatus;
};

// A row of the failed messages: the fields of a sent one.
struct CFailedMessageRow : CSentMessageRow
{ };

using DataPaneRecord = std::variant<std::monostate, CMessageRow, CSentMessageRow, CFailedMessageRow>;

struct DataPaneRow
{
    QStringList texts; // one per column
    QList<int> images; // one per column, -1 for none; empty when no cell has one
    DataPaneRecord record;

    int Image(int column) const { return column < images.size() ? images.at(column) : -1; }
};
