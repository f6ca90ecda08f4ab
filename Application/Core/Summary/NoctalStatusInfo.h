#pragma once
// One row of the device-administration lists and of the search results: a
// logger's serial alphabet, last message, installation, pipe sensitivity,
// location number, addresses and notes, with the eight columns they show in.

#include <QDateTime>
#include <QString>
#include <QStringList>

class CNoctalStatusInfo
{
public:
    enum Column {
        SerialColumn,
        LastMessageColumn,
        InstalledColumn,
        SensitivityColumn,
        LocationColumn,
        Address1Column,
        Address2Column,
        NotesColumn,
        ColumnCount
    };

    QString SerialAlphabet;
    QDateTime LastMessage; // the newest history row's Date; invalid without history
    QDateTime Installed;   // Deployed; invalid when not stored
    QString LocationNumber;
    QString Address1;
    QString Address2;
    QString Notes;
    QString LastMessageText; // the two dates as the list shows them
    QString InstalledText;
    QString SensitivityName;

    static QStringList ColumnTitles();
    QString CellText(int column) const;
    // The eight cells in column order, as a search result keeps them.
    QStringList Cells() const;
    static CNoctalStatusInfo FromCells(const QStringList& cells);
};
