#pragma once
// What the repeater information dialog shows and sends: the stored
// engineering status of one repeater, and the two queries that ask the
// repeater for fresh values ("GET LEVELS", "GET VER"), whose replies are
// stored when they arrive.

#include "Core/Shell/CoreServices.h"

#include <QString>
#include <QStringList>

// The dialog's twenty texts in its order: serial, SMS number, battery state,
// firmware version and its reading date, GSM signal, battery voltage and the
// status reading date, the six counters, the four SMS totals, the GNET
// report's date and message type. Only the first two when the repeater has
// no engineering row.
QStringList RepeaterInformationTexts(const CoreServices& services, const QString& serial, const QString& smsNumber);

enum class RepeaterQuery { Levels, Version };

// Queues the query to the number as it is, modem running or not, and
// confirms it to the operator; a request the exchange refuses is logged.
bool SendRepeaterQuery(const CoreServices& services, const QString& smsNumber, RepeaterQuery query);
