#include "host/qt/skin_painter.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include "host/qt/keypad_tables.h"

namespace tl {

namespace {

const QColor kBody(52, 58, 72);
const QColor kBodyEdge(30, 33, 42);
const QColor kBezel(24, 26, 32);
const QColor kIconStrip(214, 220, 206);
const QColor kKeyFace(232, 234, 238);
const QColor kKeyDark(88, 96, 112);
const QColor kKeyBlue(58, 110, 190);
const QColor kKeyText(20, 22, 28);

QRect RectOf(const KeyButtonDesc& d, int dx = 0, int dy = 0) {
    return QRect(d.left + dx, d.top + dy, d.right - d.left, d.bottom - d.top);
}

bool IsArrow(uint32_t id) {
    return id >= 32783 && id <= 32786;
}

QColor FaceOf(uint32_t id) {
    if (id == 32815) return kKeyBlue;                            // EXE
    if (id == 32781 || id == 32787 || id == 32788 || id == 32789) return kKeyDark;
    if (id >= 32797 && id <= 32806) return kKeyFace;             // digits
    if (id == 32813 || id == 32814 || id == 32812) return kKeyFace;
    return QColor(196, 202, 212);
}

void PaintKey(QPainter& p, const QRect& r, uint32_t id, bool pressed) {
    const QColor face = FaceOf(id);
    const QRect body = r.adjusted(2, 2, -2, -2).translated(pressed ? 1 : 0, pressed ? 1 : 0);
    if (!pressed) {
        p.setPen(Qt::NoPen);
        p.setBrush(kBodyEdge);
        p.drawRoundedRect(body.translated(1, 2), 5, 5);
    }
    p.setPen(QPen(face.darker(pressed ? 170 : 130), 1));
    p.setBrush(pressed ? face.darker(125) : face);
    p.drawRoundedRect(body, 5, 5);
    const bool light = face.lightness() > 150;
    p.setPen(light ? kKeyText : Qt::white);
    QFont f("DejaVu Sans");
    f.setPixelSize(std::strlen(KeyLabel(id)) > 3 ? 9 : 13);
    f.setBold(true);
    p.setFont(f);
    p.drawText(body, Qt::AlignCenter, QString::fromUtf8(KeyLabel(id)));
}

// The cursor pad: one disc under the four arrow keys.
QRect PadRect() {
    const auto keys = CalculatorKeyTable();
    QRect pad;
    for (const KeyButtonDesc& d : keys)
        if (IsArrow(d.commandId)) pad = pad.united(RectOf(d));
    return pad;
}

void PaintPad(QPainter& p, bool pressed, int dx, int dy) {
    const QRect pad = PadRect().translated(dx, dy).adjusted(1, 1, -1, -1);
    p.setPen(QPen(kKeyDark.darker(150), 1));
    p.setBrush(pressed ? kKeyDark.darker(130) : kKeyDark);
    p.drawEllipse(pad.translated(pressed ? 1 : 0, pressed ? 1 : 0));
    p.setPen(Qt::white);
    QFont f("DejaVu Sans");
    f.setPixelSize(11);
    p.setFont(f);
    for (const KeyButtonDesc& d : CalculatorKeyTable())
        if (IsArrow(d.commandId))
            p.drawText(RectOf(d, dx + (pressed ? 1 : 0), dy + (pressed ? 1 : 0)), Qt::AlignCenter,
                       QString::fromUtf8(KeyLabel(d.commandId)));
}

void PaintKeys(QPainter& p) {
    PaintPad(p, false, 0, 0);
    for (const KeyButtonDesc& d : CalculatorKeyTable())
        if (!IsArrow(d.commandId)) PaintKey(p, RectOf(d), d.commandId, false);
}

void PaintIcons(QPainter& p, std::span<const KeyButtonDesc> icons) {
    QRect strip;
    for (const KeyButtonDesc& d : icons) strip = strip.united(RectOf(d));
    p.setPen(Qt::NoPen);
    p.setBrush(kIconStrip);
    p.drawRoundedRect(strip.adjusted(-3, -2, 3, 2), 4, 4);
    QFont f("DejaVu Sans");
    p.setPen(QPen(kKeyText.lighter(200), 1));
    for (const KeyButtonDesc& d : icons) {
        const QRect r = RectOf(d);
        if (&d != &icons.front()) p.drawLine(r.left(), r.top() + 4, r.left(), r.bottom() - 4);
        f.setPixelSize(std::strlen(KeyLabel(d.commandId)) > 2 ? 8 : 13);
        p.setFont(f);
        p.drawText(r, Qt::AlignCenter, QString::fromUtf8(KeyLabel(d.commandId)));
    }
}

QImage Canvas(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(kSkinTransparent);
    return image;
}

void PaintBody(QPainter& p, int w, int h, int radius) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(kBodyEdge, 2));
    p.setBrush(kBody);
    p.drawRoundedRect(QRect(2, 2, w - 5, h - 5), radius, radius);
}

void PaintLcdBezel(QPainter& p, int x, int y, int w, int h) {
    p.setPen(Qt::NoPen);
    p.setBrush(kBezel);
    p.drawRoundedRect(QRect(x - 8, y - 8, w + 16, h + 11), 6, 6);
    p.setBrush(Qt::white);
    p.drawRect(QRect(x, y, w, h));
}

QImage PaintCalculator() {
    QImage image = Canvas(kSkinCalculatorWidth, kSkinCalculatorHeight);
    QPainter p(&image);
    PaintBody(p, image.width(), image.height(), 26);
    p.setPen(QColor(220, 224, 232));
    QFont f("DejaVu Sans");
    f.setPixelSize(13);
    f.setBold(true);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    p.setFont(f);
    p.drawText(QRect(0, 16, image.width(), 22), Qt::AlignCenter, "TALLIMOR");
    PaintLcdBezel(p, kCalculatorLcdX, kCalculatorLcdY, 160, 240);
    PaintIcons(p, KeyIconTable());
    PaintKeys(p);
    return image;
}

QImage PaintZoomLcd() {
    QImage image = Canvas(kSkinZoomLcdWidth, kSkinZoomLcdHeight);
    QPainter p(&image);
    PaintBody(p, image.width(), image.height(), 18);
    PaintLcdBezel(p, kZoomLcdX, kZoomLcdY, 320, 480);
    // The icons sit under the LCD at half the skin's scale.
    p.scale(2, 2);
    PaintIcons(p, ZoomLcdIconTable());
    return image;
}

QImage PaintPressed() {
    // The calculator skin's keypad area, every key drawn pressed.
    const QImage skin = PaintCalculator();
    QImage image = skin.copy(kPressedOffsetX, kPressedOffsetY, kSkinPressedWidth, kSkinPressedHeight);
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    p.setBrush(kBody);
    const QRect area(0, 0, image.width(), image.height());
    for (const KeyButtonDesc& d : CalculatorKeyTable())
        p.drawRect(RectOf(d, -kPressedOffsetX, -kPressedOffsetY).adjusted(-1, -1, 2, 3).intersected(area));
    p.drawEllipse(PadRect().translated(-kPressedOffsetX, -kPressedOffsetY).adjusted(0, 0, 1, 1));
    PaintPad(p, true, -kPressedOffsetX, -kPressedOffsetY);
    for (const KeyButtonDesc& d : CalculatorKeyTable())
        if (!IsArrow(d.commandId))
            PaintKey(p, RectOf(d, -kPressedOffsetX, -kPressedOffsetY), d.commandId, true);
    return image;
}

}  // namespace

QImage HostPaintSkin(int id) {
    switch (id) {
        case kSkinCalculatorId: return PaintCalculator();
        case kSkinZoomLcdId: return PaintZoomLcd();
        case kSkinPressedId: return PaintPressed();
        default: return QImage();
    }
}

}  // namespace tl
