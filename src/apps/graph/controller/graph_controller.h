// GraphController: the two-dimensional plotting engine behind every graph
// window. This part holds its record, the check that turns the view-window
// variables into a usable coordinate system, the pixel extents of the plot
// area and the conversions between world coordinates and pixel columns and
// rows. The fields keep the names the plotting, tracing and solving code
// uses for them.
#pragma once

#include <cstdint>

#include "apps/graph/controller/grf_view.h"
#include "numbers/bcd_types.h"

namespace tl {

class GraphWindowLink;
struct GraphItem;
struct GrfPlotSession;

// Out-codes of the mapping; a point's code is the OR of its two results.
namespace GrfOutCode {
constexpr int kAbove = 0x100;
constexpr int kBelow = 0x200;
constexpr int kRight = 0x400;
constexpr int kLeft = 0x800;
constexpr int kYNotNumber = 0x1000;
constexpr int kXNotNumber = 0x2000;
}  // namespace GrfOutCode

// Bits of DrawFlags.
namespace GrfDrawFlag {
constexpr std::uint16_t kMeasuring = 0x02;  // the passes only collect automatic bounds
constexpr std::uint16_t kStripRight = 0x04;
constexpr std::uint16_t kStripLeft = 0x08;
constexpr std::uint16_t kLayerOnly = 0x20;  // drawing goes to the layer, not the screen
}  // namespace GrfDrawFlag

class GraphController {
public:
    static constexpr int kMaxItems = 32;
    // The margin of the wide mappings.
    static constexpr int kWideMargin = 100;

    // Reads the settings and the view; when the view cannot be used the
    // controller starts from the "Quick Initialize" view. That view becomes
    // the current view of the zoom commands.
    explicit GraphController(GraphWindowLink* owner);
    ~GraphController();
    GraphController(const GraphController&) = delete;
    GraphController& operator=(const GraphController&) = delete;

    // Reads and checks the view-window variables, sets the pixel extents and
    // writes the adjusted block (log axes as logarithms, dots recomputed, the
    // y range widened for the full-height plot area when asked or when the
    // window is full height, the t step pointing from tmin to tmax). 0, or
    // 28, 48, 81, 82, 83, 84 with the block not written.
    int PrepareView(GrfViewBlock& out, bool fullHeight);
    void SetPixelExtents(bool fullHeight);

    // World to pixel: the out-code, the pixel written even when outside
    // (left unchanged for a value that is not a number or too large).
    int WorldXToPixel(int& column, const BcdReal& x) const;
    int WorldYToPixel(int& row, const BcdReal& y) const;
    // The same, outside only beyond a margin of 100 pixels.
    int WorldXToPixelWide(int& column, const BcdReal& x) const;
    int WorldYToPixelWide(int& row, const BcdReal& y) const;
    // Pixel to world, snapped to 0 within a billionth of a pixel of it.
    BcdReal PixelToWorldX(int column) const;
    BcdReal PixelToWorldY(int row) const;

    // Writes an adjusted block back to the variables in the user's form
    // (half-height y range, log axes' bounds as powers, their scale and dot
    // as stored); 0.
    int StoreView(GrfViewBlock block) const;
    // The check of an adjusted block a zoom produced: 0, 81 or 84.
    int CheckViewBlock(const GrfViewBlock& block) const;

    bool OwnerFullScreen() const;

    // ---- the record ----
    std::int32_t StateWord = 0;   // 1 while the background drawing is complete
    std::int32_t StateWord2 = 0;  // read by the axis labels
    GrfViewBlock View;            // the adjusted view all mappings use
    std::uint16_t Format = 0;     // GrfFormat bits
    GraphWindowLink* Owner = nullptr;
    GrfPlotSession* Session = nullptr;  // the interactive mode's record, the window's
    std::int32_t ItemCount = 0;
    GraphItem* Items[kMaxItems] = {};
    BcdReal TraceValue{};
    std::int16_t AngleUnit = 0;
    std::uint8_t PenColour = 1;  // 1 sets pixels, 0 clears them
    std::int32_t LayerSelect = 0;
    std::int16_t PixRight = 0;
    std::int16_t PixBottom = 0;
    std::int16_t PixWidth = 0;
    std::int16_t PixHeight = 0;
    std::int16_t PixLeft = 0;
    std::int16_t PixTop = 0;
    std::uint16_t DrawFlags = 0;  // GrfDrawFlag bits
    std::int32_t ShadeState = 0;
    std::int32_t StylePhase = 0;

private:
    int ToColumn(int& column, const BcdReal& x, int margin) const;
    int ToRow(int& row, const BcdReal& y, int margin) const;
};

}  // namespace tl
