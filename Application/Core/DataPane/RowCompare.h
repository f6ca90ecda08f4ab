#pragma once
// The compares the list modes sort their columns with: -1, 0 or 1.

#include <QDateTime>
#include <QString>

namespace RowCompare {
// Text without regard to case.
int Texts(const QString& a, const QString& b);
// Texts of digits (IDs, counts): only the shorter one gets leading zeros, so
// they compare by value, and texts of one length character by character.
int Digits(const QString& a, const QString& b);
int Times(const QDateTime& a, const QDateTime& b);
} // namespace RowCompare
