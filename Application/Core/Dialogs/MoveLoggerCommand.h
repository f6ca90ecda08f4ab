#pragma once
// What OK of the move-logger dialog does: moves one logger to another
// area/region with its history, or leaves its rows (now inactive) where they
// are and starts it afresh there under a new serial alphabet.

#include <QString>

class CTavrinDoc;

class MoveLoggerCommand
{
public:
    MoveLoggerCommand(CTavrinDoc& document, const QString& serialAlphabet, const QString& areaRegion);

    // The area/region the logger went to; empty when nothing was moved.
    QString Move(const QString& destination, bool withoutData);

private:
    CTavrinDoc& m_Document;
    QString m_SerialAlphabet;
    QString m_AreaRegion;
};
