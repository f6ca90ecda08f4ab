/*
 * Draws the program's icons at run time rather than loading files. Each icon is a coloured rounded
 * square with one white bold letter in the middle. One QIcon holds the drawing at three sizes, and
 * an unknown resource number gives a null icon.
 */
#include "Ui/Widgets/AppIcons.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace {

QPixmap DrawIcon(int size, const QColor& background, const QString& letter)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(background);
    painter.setPen(Qt::NoPen);
    // The corner radius is a sixth of the side, for example about 2.7 pixels at 16.
    painter.drawRoundedRect(QRectF(0, 0, size, size), size / 6.0, size / 6.0);
    QFont font = painter.font();
    font.setBold(true);
    // With integer division the letter is 10 pixels high at size 16 and 32 pixels high at size 48.
    font.setPixelSize(size * 2 / 3);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, letter);
    return pixmap;
}

} // namespace

QIcon TavrinIcon(int resourceId)
{
    // The main icon is the water network's blue; the new-SMS icon stands out
    // in orange so that the blinking is seen.
    QColor colour(0x1f, 0x5f, 0xa8);
    QString letter = QStringLiteral("T");
    // Id 134 gets orange with "@". Ids 128, 257 and 102 keep the blue "T". Any other id returns a
    // null icon.
    if (resourceId == 134) {
        colour = QColor(0xe0, 0x7a, 0x10);
        letter = QStringLiteral("@");
    } else if (resourceId != 128 && resourceId != 257 && resourceId != 102) {
        return QIcon();
    }
    QIcon icon;
    // Three pixmap sizes let Qt choose the closest one for menus, the tray and dialogs.
    for (int size : {16, 32, 48})
        icon.addPixmap(DrawIcon(size, colour, letter));
    return icon;
}
