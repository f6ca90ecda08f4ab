#pragma once
// The one test of a telephone number that the program sends to the field or
// keeps for it: "+" then digits, or digits alone. Whatever a number came
// from (typed, pasted, a reply, a file, a database row), it is tested here
// before it is stored or built into a command, so that a blank, a line end
// or another command's keyword never travels inside one.

#include <QStringView>

// One or more digits, with at most one "+" in front.
bool IsTelephoneNumber(QStringView text);

// A host number of a repeater's configuration: a telephone number, empty
// (no number) or the repeater's own word for none, "NONE".
bool IsRepeaterHostNumber(QStringView text);

// A unit's second host number: a telephone number, empty or "off" in any case.
bool IsUnitSecondHostNumber(QStringView text);
