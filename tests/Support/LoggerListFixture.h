#pragma once
// A document on a fresh template with units and their leak events, areas,
// loggers and their report history, written by a connection of the test's
// own.

#include "Support/MessageFolderFixture.h"

class LoggerListFixture : public MessageFolderFixture
{
protected:
    void AddUnit(const QString& location, const QVariant& dma);
    void AddEvent(int id, const QString& location, const QString& status, const QDateTime& time, int level, int spread,
                  bool repaired = false, const QVariant& notes = QVariant());
    void AddArea(const QString& name);
    void AddLogger(const QString& serialAlphabet, const QString& areaRegion, int setting = 15,
                   const QString& activity = QStringLiteral("ACTIVE"));
    // One report; the texts of the report columns are made from the id
    // ("M<id>", "B<id>", ...).
    void AddReport(int id, const QString& serialAlphabet, const QString& areaRegion, const QDateTime& date,
                   const QString& status, int level, int spread);
    void AddLeakState(const QString& serialAlphabet, int days, const QString& start, const QString& last);

    // The first column of the first row of a query on the document's file.
    QVariant Value(const QString& sql);
};
