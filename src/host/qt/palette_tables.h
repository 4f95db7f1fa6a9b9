// The soft palettes' contents: for each palette its grids of cells laid over
// its picture, each cell either a key code posted to the handheld or a text
// inserted into the focused object.
#pragma once

#include <QRect>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tl {

// One grid of cells; cell i = row x columns + column.
struct PaletteGroupLayout {
    int columns = 1, rows = 1;
    int cellWidth = 0, cellHeight = 0;
    int columnGap = 0, rowGap = 0;
    int x = 0, y = 0;
    // Key form: codes, -1 inactive. Text form: handheld strings, "" inactive.
    std::vector<std::int32_t> codes;
    std::vector<std::string> texts;

    bool IsKey() const { return !codes.empty(); }
    int Count() const { return columns * rows; }
    QRect CellRect(int i) const;
    bool IsActive(int i) const;
    // The cell under a point, or -1.
    int CellAt(const QPoint& p) const;
};

// The window classes: plain, shifted with a "Caps" bar or a toggle cell,
// and shifted with an alternate group.
enum class PaletteKind { kPlain, kShifted, kSubFrame };

struct PaletteDef {
    std::uint32_t menuId = 0;
    const char* title = "";
    const char* settingsName = "";
    PaletteKind kind = PaletteKind::kPlain;
    int width = 0, height = 0;
    int shiftedHeight = 0;  // the shifted picture's height (0: none)
    // In the order added: the highlight list.
    std::vector<PaletteGroupLayout> groups;
    std::optional<PaletteGroupLayout> toggle;     // one cell flipping the shift
    std::optional<PaletteGroupLayout> alternate;  // replaces cells while shifted
    const char* toggleLabel = "";
};

inline constexpr int kPaletteCount = 7;
// In reopening order: 2D Math, 2D Math ADV, Math, Symbols, International
// Characters, General Math, Variables.
const PaletteDef& HostPaletteDef(int index);
// The index of a palette's menu command, or -1.
int HostPaletteIndexOfCommand(std::uint32_t id);

// A key cell's short label on the palette's picture.
const char* HostPaletteKeyLabel(std::int32_t code);

}  // namespace tl
