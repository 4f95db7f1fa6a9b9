#include "host/qt/hyperlink_control.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>

#include "host/qt/host_shell.h"
#include "host/qt/host_ui.h"

namespace tl {

CHyperlinkControl::CHyperlinkControl(const QString& text, const QString& target, QWidget* parent)
    : QLabel(text, parent), target_(target) {
    Attach();
}

void CHyperlinkControl::Attach() {
    if (target_.isEmpty()) target_ = text();
    if (text().isEmpty()) setText(target_);
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    setTextFormat(Qt::PlainText);
    QFont f = font();
    f.setUnderline(underline_);
    setFont(f);
    FitToText();
    setToolTip(target_);
    Repaint();
}

QColor CHyperlinkControl::TextColour() const {
    if (hovering_) return hover_.isValid() ? hover_ : palette().color(QPalette::Highlight);
    return visited_ ? visited_colour_ : link_;
}

void CHyperlinkControl::Repaint() {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, TextColour());
    setPalette(p);
    repaint();
}

void CHyperlinkControl::SetColours(const QColor& link, const QColor& visited, const QColor& hover) {
    link_ = link;
    visited_colour_ = visited;
    hover_ = hover;
    Repaint();
}

void CHyperlinkControl::SetVisited(bool visited) {
    visited_ = visited;
    Repaint();
}

void CHyperlinkControl::SetAdjustToFit(bool adjust) {
    adjustToFit_ = adjust;
    FitToText();
}

void CHyperlinkControl::SetTarget(const QString& target) {
    target_ = target;
    FitToText();
    setToolTip(target_);
}

// Keeps the side the alignment anchors, both sides shrinking evenly when
// centred.
void CHyperlinkControl::FitToText() {
    if (!adjustToFit_) return;
    const QSize text = QFontMetrics(font()).size(Qt::TextSingleLine, this->text());
    QRect r = geometry();
    const Qt::Alignment a = alignment();
    if (a & Qt::AlignVCenter) r.setTop(r.top() + (r.height() - text.height()) / 2);
    r.setHeight(text.height());
    if (a & Qt::AlignHCenter)
        r.setLeft(r.left() + (r.width() - text.width()) / 2);
    else if (a & Qt::AlignRight)
        r.setLeft(r.right() + 1 - text.width());
    r.setWidth(text.width());
    setGeometry(r);
}

void CHyperlinkControl::mouseMoveEvent(QMouseEvent* event) {
    QLabel::mouseMoveEvent(event);
    if (!hovering_) {
        hovering_ = true;
        Repaint();
        grabMouse();
    } else if (!rect().contains(event->position().toPoint())) {
        EndHover();
    }
}

void CHyperlinkControl::leaveEvent(QEvent* event) {
    QLabel::leaveEvent(event);
    if (hovering_) EndHover();
}

void CHyperlinkControl::EndHover() {
    hovering_ = false;
    releaseMouse();
    Repaint();
}

void CHyperlinkControl::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    const int result = Open(target_);
    if (result > 32) {
        SetVisited(true);
        return;
    }
    QApplication::beep();
    HostCurrentUi().MessageBox(HostHyperlinkErrorMessage(result).toStdString(), HostIcon::kWarning,
                               HostButtons::kOk);
}

int CHyperlinkControl::Open(const QString& target) {
    return HostShellOpen(target.toStdString());
}

QString HostHyperlinkErrorMessage(int code) {
    return "Unable to open hyperlink:\n\n" + QString::fromStdString(HostShellErrorText(code));
}

}  // namespace tl
