/*
 * Maps leak images to picture files of the tree resource, and date-form indexes to date-picker
 * formats.
 */
#include "Ui/Summary/SummaryLeakIcons.h"

static void InitLeakImages()
{
    Q_INIT_RESOURCE(tree);
}

QIcon SummaryLeakIcon(SummaryRowRules::LeakImage image)
{
    InitLeakImages();
    static const int kTreeImage[] = {12, 11, 20, 22};
    // The number is zero-padded to two digits; for example, image 0 gives ":/tree/12.png".
    return QIcon(QStringLiteral(":/tree/%1.png").arg(kTreeImage[image], 2, 10, QLatin1Char('0')));
}

QString SummaryDatePickerFormat(int dateFormatIndex)
{
    switch (dateFormatIndex) {
    case 0:
        return QStringLiteral("dd/MM/yy");
    case 1:
        return QStringLiteral("MM/dd/yy");
    case 2:
        return QStringLiteral("yyyy/MM/dd");
    default:
        return {};
    }
}
