#pragma once
// What a printed PDF file shows, read with the Poppler tools (pdftotext and
// pdfinfo, Debian's poppler-utils): the text of each page and the size of
// each page. A missing tool fails the test that asks, saying which package
// brings it.

#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace PdfText {

// The text of every page, in page order: the texts in the order they were
// drawn, each whole, with every run of blanks and line breaks made one blank
// (texts that overlap on paper still read apart).
QStringList Pages(const QString& path);
// The size of every page, in points.
QList<QSizeF> PageSizes(const QString& path);

} // namespace PdfText
