#pragma once
// The default area/region "Tavrin" beside a listed one ("Norte"), as a
// database may hold it: with its row written, or listed by the read alone
// for the loggers filed under it (a file from an older version). The two
// must behave alike in every command; tests run their cases on both.

#include "Support/TestSql.h"

#include <QString>

#include <gtest/gtest.h>

#include <string>

enum class DefaultAreaRegionRow { Written, ListedByTheRead };

// Lists "Norte" in the file, and "Tavrin" after it when its row is written;
// the test files the loggers itself.
inline void ListAreasBesideTheDefault(const QString& path, DefaultAreaRegionRow row)
{
    TestSql::Exec(path,
                  row == DefaultAreaRegionRow::Written
                      ? QStringLiteral("INSERT INTO tAreaRegionAvailable (Area_Region) VALUES ('Norte'), ('Tavrin')")
                      : QStringLiteral("INSERT INTO tAreaRegionAvailable (Area_Region) VALUES ('Norte')"));
}

inline std::string DefaultAreaRegionRowName(const ::testing::TestParamInfo<DefaultAreaRegionRow>& info)
{
    return info.param == DefaultAreaRegionRow::Written ? "RowWritten" : "ListedByTheRead";
}
