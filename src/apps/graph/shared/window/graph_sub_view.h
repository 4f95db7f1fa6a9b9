// GraphSubView: the drawing area of the graph window and of the 3D graph
// window. The picture lives in off-screen one-bit layers of the full plot
// height: the graph layer, and for the graph window an axis-number layer, an
// overlay that can be erased apart from the graphs, and one edge row that
// shows the x axis at the edge of the half layout. The sub-view composes them
// on the screen (the half layout shows their middle band), forwards pen and
// key messages to its window, and carries the pan arrows (setup flag 23) and
// the axis letters (setup flag 17).
#pragma once

#include <cstdint>

#include "base/gui_bitmap.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_edit_keys.h"
#include "gui/gui_window.h"

namespace tl {

class GraphWindowLink;
class GuiPrompt;

// The keys of the pan arrows, which are also the arrows' ids.
namespace GrfPanKey {
constexpr std::uint16_t kUp = GuiEditKeys::Key::kUp;
constexpr std::uint16_t kDown = GuiEditKeys::Key::kDown;
constexpr std::uint16_t kLeft = GuiEditKeys::Key::kLeft;
constexpr std::uint16_t kRight = GuiEditKeys::Key::kRight;
}  // namespace GrfPanKey

// A pan arrow. Held down, it repeats its signal on every pen move after the
// first 20.
class GraphArrowButton : public GuiBitmapButton {
public:
    static constexpr std::int32_t kRepeatDelay = 20;

    GraphArrowButton(const GuiRect& rect, const GuiBitmap* bitmap, std::uint16_t id,
                     GraphWindowLink* link);
    std::uint16_t Message(GuiMessage& message) override;
    std::int32_t RepeatCounter() const { return repeat_; }

private:
    GraphWindowLink* link_;
    std::int32_t repeat_ = 0;
};

class GraphSubView : public GuiWindow {
public:
    // Where the edge row shows in the half layout.
    static constexpr std::int32_t kEdgeNone = 0;
    static constexpr std::int32_t kEdgeBelowTop = -1;
    static constexpr std::int32_t kEdgeTop = 1;
    static constexpr std::int32_t kEdgeBottom = 2;
    // The redraw the sub-view asks of its window after new layers.
    static constexpr std::uint16_t kReDrawCommand = 3014;

    // The link may be null (no window: the full layout, messages to the
    // parent).
    GraphSubView(const GuiRect& rect, bool withExtraLayers, GraphWindowLink* link);
    ~GraphSubView() override;

    std::uint16_t Message(GuiMessage& message) override;
    // Begins drawing, invalidates the sub-view and composes the picture.
    void Draw() override;
    void DrawSelf(GuiScreen& screen) override;
    // Moves the arrows and letters with the new rectangle.
    void Resize(const GuiRect& frame) override;

    void AllocateLayers();
    void FreeLayers();
    void ClearLayers();
    // New blank layers, and a ReDraw (command 3014) for the window.
    void ReallocateAndReplot();
    // Scrolls the graph layer and the overlay by 8 pixels: left for key 609,
    // else right. The axis numbers are cleared.
    void ShiftLayersByByte(std::uint16_t key);
    // One pixel of the composed picture, relative to the sub-view's top-left
    // corner, put on the screen at once.
    void ShowPixel(int column, int row, bool on);
    // The picture composed and shown at once, without pan offset or axis
    // numbers.
    void RedrawNow();
    // Arrows and letters made or removed as the setup flags say.
    void UpdateDecorations();

    // The rows the half layout skips at the top of the layers (50 on the
    // 160 x 240 screen).
    static int HalfLayoutOffset();
    bool FullLayout() const;

    GuiBitmap* GraphLayer() const { return graph_; }
    GuiBitmap* AxisLayer() const { return axis_; }
    GuiBitmap* Overlay() const { return overlay_; }
    GuiBitmap* EdgeRow() const { return edge_; }
    std::int32_t EdgePosition() const { return edgePosition_; }
    void SetEdgePosition(std::int32_t position) { edgePosition_ = position; }
    bool HasExtraLayers() const { return extraLayers_ != 0; }
    GraphArrowButton* Arrow(std::uint16_t key) const;
    GuiPrompt* XLetter() const { return xLetter_; }
    GuiPrompt* YLetter() const { return yLetter_; }
    GraphWindowLink* Link() const { return link_; }

private:
    void Compose(GuiScreen& screen, int dx, int dy, bool axisNumbers, bool panning);
    void PlaceDecorations();
    std::uint16_t ToWindow(GuiMessage& message);

    GuiBitmap* graph_ = nullptr;
    GuiBitmap* axis_ = nullptr;
    GuiBitmap* overlay_ = nullptr;
    GuiBitmap* edge_ = nullptr;
    std::int32_t edgePosition_ = kEdgeNone;
    std::int32_t extraLayers_ = 0;
    GraphArrowButton* right_ = nullptr;
    GraphArrowButton* up_ = nullptr;
    GraphArrowButton* down_ = nullptr;
    GraphArrowButton* left_ = nullptr;
    GuiPrompt* xLetter_ = nullptr;
    GuiPrompt* yLetter_ = nullptr;
    GraphWindowLink* link_;
};

}  // namespace tl
