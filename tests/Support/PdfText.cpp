/*
 * Runs the Poppler command-line tools on a PDF and turns their output into the text of each page
 * and the size of each page. Both go through Run, which finds the tool on the PATH and waits up to
 * a minute. Any failure is reported as a non-fatal test failure with an empty output, so the
 * caller then sees no pages.
 */
#include "Support/PdfText.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace PdfText {

namespace {

// The tool's standard output; empty, with a test failure, when it cannot run.
QString Run(const QString& tool, const QStringList& arguments)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) {
        ADD_FAILURE() << qPrintable(tool) << " is not on PATH: install poppler-utils (tools/install-deps.sh does)";
        return {};
    }
    QProcess process;
    process.start(program, arguments);
    // A timeout, a crash and a non-zero exit code all count as failure, and the tool's error
    // output goes into the message.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << qPrintable(tool) << " failed: " << process.readAllStandardError().constData();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

QStringList Pages(const QString& path)
{
    // -raw keeps the text in the order it was drawn, and the final "-" sends it to standard
    // output.
    const QString text =
        Run(QStringLiteral("pdftotext"),
            {QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    // Every page ends in a form feed.
    QStringList pages = text.split(QLatin1Char('\f'));
    // The piece after the last form feed is blank, so it is dropped rather than counted as a page.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    for (QString& page : pages)
        page = page.simplified();
    return pages;
}

QList<QSizeF> PageSizes(const QString& path)
{
    const QString info =
        Run(QStringLiteral("pdfinfo"),
            {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("100000"), path});
    static const QRegularExpression size(QStringLiteral("^Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+) pts"),
                                         QRegularExpression::MultilineOption);
    QList<QSizeF> sizes;
    for (auto it = size.globalMatch(info); it.hasNext();) {
        const auto match = it.next();
        // A line such as "Page    2 size: 595.276 x 841.89 pts" gives QSizeF(595.276, 841.89).
        sizes << QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble());
    }
    return sizes;
}

} // namespace PdfText
