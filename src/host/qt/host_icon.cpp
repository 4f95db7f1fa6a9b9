#include "host/qt/host_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

namespace tl {

namespace {

// The picture on a 64 x 64 grid, scaled to the size asked.
QPixmap Draw(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 64.0, size / 64.0);
    p.setPen(QPen(QColor(0x11, 0x16, 0x1d), 2));
    p.setBrush(QColor(0x2f, 0x3b, 0x4c));
    p.drawRoundedRect(QRectF(14, 2, 36, 60), 6, 6);
    p.setPen(QPen(QColor(0x11, 0x16, 0x1d), 1));
    p.setBrush(QColor(0xc9, 0xd8, 0xb6));
    p.drawRect(QRectF(19, 8, 26, 22));
    const QPolygonF graph({{21, 26}, {25, 18}, {29, 14}, {33, 18}, {37, 24}, {41, 20}, {43, 12}});
    p.setPen(QPen(QColor(0x1c, 0x24, 0x18), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(graph);
    p.setPen(Qt::NoPen);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            const bool exe = row == 2 && column == 2;
            p.setBrush(exe ? QColor(0xe0, 0xa0, 0x40) : QColor(0xd7, 0xdd, 0xe5));
            p.drawRoundedRect(QRectF(19 + 10 * column, 35 + 7 * row, 6, 4), 1, 1);
        }
    return pixmap;
}

}  // namespace

QIcon HostProgramIcon() {
    QIcon drawn;
    for (int size : {16, 24, 32, 48, 64, 128}) drawn.addPixmap(Draw(size));
    return QIcon::fromTheme(QStringLiteral("tallimor-manager"), drawn);
}

}  // namespace tl
