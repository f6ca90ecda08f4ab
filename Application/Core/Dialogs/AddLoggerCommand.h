#pragma once
// What "Añadir" of the add-logger dialog does: a new logger of eight digits in
// one area/region, with the next free serial alphabet of its serial.

#include "Core/Dialogs/LoggerFields.h"

#include <QString>

class CTavrinDoc;

class AddLoggerCommand
{
public:
    // NotValid: a serial, setting or repeater number not of its field's form.
    enum class Outcome { WrongSerialLength, NotValid, Added, Refused };

    AddLoggerCommand(CTavrinDoc& document, const QString& areaRegion);

    // Refusals and failures are told to the operator; after Added the result
    // line says which alphabet the logger got.
    Outcome Add(const LoggerFields& fields);
    QString GetResultLine() const { return m_ResultLine; }

private:
    CTavrinDoc& m_Document;
    QString m_AreaRegion;
    QString m_ResultLine;
};
