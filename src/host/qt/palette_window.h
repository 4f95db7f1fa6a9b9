// The soft palettes: small tool windows owned by the LCD window's frame, each
// showing a picture of its cells. A click on a key cell posts a message into
// the handheld's queue; a click on a text cell pastes the cell's text into
// the handheld object that has the focus, the handheld's clipboard left as
// it was. Positions and open flags live in [Palettes] of the window settings.
#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <string>

#include "host/qt/palette_tables.h"

class QToolBar;

namespace tl {

class CPaletteWindow : public QWidget {
public:
    // Builds the palette at its stored place; Show makes it visible.
    CPaletteWindow(int index, QWidget* owner);
    ~CPaletteWindow() override;

    const PaletteDef& Def() const { return def_; }
    int Index() const { return index_; }
    // Creates the window on screen, owned by the frame, and marks it open.
    void Show();

    // The cell rectangle highlighted; empty when none is.
    QRect Highlight() const { return highlight_; }
    // The picture shown (the shifted one while shifted).
    const QImage& Picture() const { return shifted_ ? shiftedPicture_ : picture_; }
    bool Shifted() const { return shifted_; }
    // The shifted palettes' toggle cell or "Caps" button.
    void ToggleShift();
    QToolBar* CapsBar() const { return capsBar_; }

    // A key cell's code posted; a text cell's text (transformed) pasted.
    void ClickKeyButton(std::int32_t code);
    void ClickTextButton(const std::string& text);
    // The shifted palettes give a two-byte character its upper-case form.
    std::string TransformText(const std::string& text) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The active cell under a point among the highlight list's groups:
    // the first group's (or, with lastWins, the last group's).
    QRect ActiveCellAt(const QPoint& p, bool lastWins) const;
    // The click of the class: the alternate group and the toggle cell first.
    void Click(const QPoint& p);
    void EndClick();
    std::string SettingsKey(const char* suffix) const;

    int index_;
    const PaletteDef& def_;
    QImage picture_;
    QImage shiftedPicture_;
    QToolBar* capsBar_ = nullptr;
    QRect highlight_;
    bool shifted_ = false;
    bool pressed_ = false;
};

// The single instance of a palette (by its index in the palette table): made,
// shown and remembered when there is none.
CPaletteWindow* HostGetPalette(int index, QWidget* owner);
// The palette open now, or null.
CPaletteWindow* HostFindPalette(int index);

// Opens every palette that was open when the program last ended.
void HostReopenPalettes(QWidget* owner);
// Moves every open palette that lies off the screens back on.
void HostRefitPalettes();

// The palettes' menu commands for a frame; false for other ids.
bool HostPaletteCommand(std::uint32_t id, QWidget* owner);
bool HostPaletteHandles(std::uint32_t id);

}  // namespace tl
