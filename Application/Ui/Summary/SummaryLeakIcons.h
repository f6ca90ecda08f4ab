#pragma once
// The leak pictures of the summary lists and the date picker's format.

#include "Core/Summary/SummaryRowRules.h"

#include <QIcon>
#include <QString>

// The location tree's active-logger picture of the same meaning: in leak or
// not, by the stored status or by level and spread.
QIcon SummaryLeakIcon(SummaryRowRules::LeakImage image);
// The date picker's format for the operator's date form (0, 1 or 2).
QString SummaryDatePickerFormat(int dateFormatIndex);
