// A text control that works as a web link: underlined, in the link colour
// (the visited colour after a successful open, the hover colour while the
// mouse is over it), a pointing-hand cursor and its target as tooltip. A
// click opens the target with the desktop's application for it.
#pragma once

#include <QColor>
#include <QLabel>
#include <QString>

namespace tl {

class CHyperlinkControl final : public QLabel {
public:
    // Attached at once: an empty target becomes the text, an empty text the
    // target.
    CHyperlinkControl(const QString& text, const QString& target, QWidget* parent = nullptr);

    // An invalid hover colour means the desktop's highlight colour.
    void SetColours(const QColor& link, const QColor& visited, const QColor& hover = QColor());
    void SetVisited(bool visited);
    void SetAdjustToFit(bool adjust);
    void SetTarget(const QString& target);
    QString Target() const { return target_; }

    bool Hovering() const { return hovering_; }
    bool Visited() const { return visited_; }
    // The colour the text is drawn in now.
    QColor TextColour() const;

    // Opens a target: above 32 on success, else the failure's code.
    static int Open(const QString& target);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void Attach();
    void FitToText();
    void Repaint();
    void EndHover();

    QColor link_{0, 0, 238};
    QColor visited_colour_{85, 26, 139};
    QColor hover_;
    bool hovering_ = false;
    bool visited_ = false;
    bool underline_ = true;
    bool adjustToFit_ = true;
    QString target_;
};

// "Unable to open hyperlink:", two line breaks and the text of the code.
QString HostHyperlinkErrorMessage(int code);

}  // namespace tl
