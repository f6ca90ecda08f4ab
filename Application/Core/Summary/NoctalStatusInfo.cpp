/*
 * Turns a logger's row into the eight cells of the device-administration lists and back, with the
 * titles in the same column order.
 */
#include "Core/Summary/NoctalStatusInfo.h"

#include "Core/Shell/StringIds.h"
#include "Core/Shell/StringTable.h"

QStringList CNoctalStatusInfo::ColumnTitles()
{
    QStringList titles;
    // The eight titles follow the Column enum, so a title's index is also its CellText column.
    for (int id : {IDS_SERIAL_ALPHABET, IDS_LAST_MESSAGE, IDS_DEPLOYED, IDS_PIPE_SENSITIVITY, IDS_LOCATION_NUMBER,
                   IDS_ADDRESS_1, IDS_ADDRESS_2, IDS_NOTES})
        titles << StringTable::Text(id);
    return titles;
}

QString CNoctalStatusInfo::CellText(int column) const
{
    switch (column) {
    case SerialColumn:
        return SerialAlphabet;
    case LastMessageColumn:
        return LastMessageText;
    case InstalledColumn:
        return InstalledText;
    case SensitivityColumn:
        return SensitivityName;
    case LocationColumn:
        return LocationNumber;
    case Address1Column:
        return Address1;
    case Address2Column:
        return Address2;
    case NotesColumn:
        return Notes;
    default:
        // ColumnCount or any other value gives an empty cell.
        return {};
    }
}

QStringList CNoctalStatusInfo::Cells() const
{
    QStringList cells;
    for (int column = 0; column < ColumnCount; ++column)
        cells << CellText(column);
    return cells;
}

CNoctalStatusInfo CNoctalStatusInfo::FromCells(const QStringList& cells)
{
    CNoctalStatusInfo info;
    // value() gives an empty string for a missing cell, so a short list still yields a row; the
    // two dates come back as text only, leaving LastMessage and Installed invalid.
    info.SerialAlphabet = cells.value(SerialColumn);
    info.LastMessageText = cells.value(LastMessageColumn);
    info.InstalledText = cells.value(InstalledColumn);
    info.SensitivityName = cells.value(SensitivityColumn);
    info.LocationNumber = cells.value(LocationColumn);
    info.Address1 = cells.value(Address1Column);
    info.Address2 = cells.value(Address2Column);
    info.Notes = cells.value(NotesColumn);
    return info;
}
