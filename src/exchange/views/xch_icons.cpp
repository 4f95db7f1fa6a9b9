#include "exchange/views/xch_icons.h"

#include <QPainter>
#include <QPolygon>

namespace tl {

namespace {

void Folder(QPainter& p, bool open) {
    p.setPen(QColor(150, 110, 20));
    p.setBrush(QColor(240, 200, 80));
    p.drawRect(1, 4, 13, 10);
    p.drawRect(1, 2, 5, 2);
    if (open) {
        p.setBrush(QColor(250, 225, 130));
        p.drawPolygon(QPolygon({QPoint(3, 8), QPoint(15, 8), QPoint(13, 14), QPoint(1, 14)}));
    }
}

// A handheld: a tall case with its screen.
void Handheld(QPainter& p, QColor body) {
    p.setPen(Qt::black);
    p.setBrush(body);
    p.drawRoundedRect(3, 0, 10, 15, 2, 2);
    p.setBrush(QColor(200, 220, 200));
    p.drawRect(5, 2, 6, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (int y = 9; y <= 13; y += 2)
        for (int x = 5; x <= 10; x += 2) p.drawRect(x, y, 1, 1);
}

void Sheet(QPainter& p, QColor fold) {
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygon({QPoint(3, 0), QPoint(10, 0), QPoint(13, 3), QPoint(13, 15), QPoint(3, 15)}));
    p.setBrush(fold);
    p.drawRect(5, 6, 6, 6);
}

}  // namespace

QPixmap XchIconPixmap(int index) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    switch (index) {
        case 0:
        case 1:
            Folder(p, index == 1);
            break;
        case 2:
            Handheld(p, QColor(90, 90, 110));
            p.setPen(Qt::black);
            p.setBrush(QColor(60, 60, 80));
            break;
        case 3:
            p.setPen(Qt::black);
            p.setBrush(QColor(210, 210, 210));
            p.drawRect(1, 1, 14, 10);
            p.setBrush(QColor(60, 120, 200));
            p.drawRect(3, 3, 10, 6);
            p.setBrush(QColor(160, 160, 160));
            p.drawRect(4, 12, 8, 3);
            break;
        case 4:
            Sheet(p, QColor(120, 180, 120));
            break;
        case 5:
            Handheld(p, QColor(170, 190, 230));
            break;
        case 6:
        case 7:
            p.setPen(Qt::black);
            p.setBrush(QColor(180, 180, 200));
            p.drawRect(1, 5, 14, 7);
            p.setBrush(QColor(80, 200, 80));
            p.drawRect(11, 7, 2, 2);
            break;
        case 8:
            Sheet(p, QColor(230, 230, 230));
            break;
        case 9:
            p.setPen(Qt::black);
            p.setBrush(QColor(230, 140, 60));
            p.drawRect(2, 2, 12, 12);
            p.setPen(Qt::white);
            p.drawLine(8, 4, 8, 12);
            p.drawLine(4, 8, 12, 8);
            break;
        case kXchLinkOverlay:
            p.setPen(Qt::black);
            p.setBrush(Qt::white);
            p.drawRect(0, 8, 7, 7);
            p.drawLine(2, 13, 5, 10);
            p.drawLine(3, 10, 5, 10);
            p.drawLine(5, 10, 5, 12);
            break;
        default:
            break;
    }
    return pixmap;
}

QIcon XchIcon(int index, bool linked) {
    if (index < 0 || index >= kXchIconCount) return {};
    QPixmap pixmap = XchIconPixmap(index);
    if (linked) {
        QPainter p(&pixmap);
        p.drawPixmap(0, 0, XchIconPixmap(kXchLinkOverlay));
    }
    return QIcon(pixmap);
}

}  // namespace tl
