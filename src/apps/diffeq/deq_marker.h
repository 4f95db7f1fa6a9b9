// The markers the DiffEq tools show over the plot: the blinking cursor (a
// 7 x 7 cross of three-pixel bars with a light line down their middle, which
// blinks every 9 ticks while its view holds the focus) and the drag marker
// (a 9 x 9 ring of radius 4 with a cross), each drawn in exclusive-or so
// that drawing it again gives back the picture under it.
#pragma once

#include <cstdint>

#include "base/gui_point.h"
#include "gui/gui_object.h"

namespace tl {

class DeqMarker : public GuiObject {
public:
    static constexpr std::uint16_t kBlinkTimer = 2500;
    static constexpr int kBlinkTicks = 9;
    enum class Kind { kBlink, kDrag };

    DeqMarker(GuiPoint pixel, Kind kind);
    ~DeqMarker() override;

    std::uint16_t Message(GuiMessage& message) override;
    // Drawn with its parent: the picture under it is fresh, the marker not
    // on it.
    void DrawSelf(GuiScreen& screen) override;

    void Show();
    void Hide();
    // Hidden, moved to be centred on the pixel, shown again.
    void CenterOn(GuiPoint pixel);
    // Shown over the picture now (false between blinks).
    bool Shown() const { return shown_ != 0; }
    // Whether the marker's pattern holds the pixel at (dx, dy) from its centre.
    bool Covers(int dx, int dy) const;

private:
    void Toggle();
    void DrawPattern(GuiScreen& screen);

    Kind kind_;
    std::uint8_t shown_ = 0;
};

// Takes a marker out of its view and deletes it, its pixels given back.
void DeqRemoveMarker(DeqMarker*& marker);

}  // namespace tl
