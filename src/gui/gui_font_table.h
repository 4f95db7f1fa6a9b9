// Fonts by id: the 256-entry font table that applications may fill, the four
// built-in fonts and the handheld's font-set setting, with the measuring
// shortcuts that widgets use.
#pragma once

#include <cstdint>

#include "gui/gui_font.h"

namespace tl {

// Font ids with a fixed meaning.
namespace GuiFontId {
constexpr int kRegular = 29;
constexpr int kSmall = 30;
constexpr int kBold = 31;
constexpr int kSmallBold = 32;
}  // namespace GuiFontId

// The built-in font of ids 29 to 32; null for any other id.
const GuiFont* GuiBuiltinFont(int id);

// Ids 29 to 32 are always the built-in fonts; another id gives its table entry
// when one is set, else the built-in font the font set chooses for it. Only
// the low 8 bits of the id count.
const GuiFont* GuiGetFont(int id);
void GuiSetFontEntry(int id, const GuiFont* font);

// The font-set setting (0 regular, 1 bolder, 2 all bold); 0 until the OS
// registers it.
int GuiFontSet();
// Font 31 in font set 2, else font 29.
const GuiFont* GuiDefaultFont();
// Font 32 in font set 2, else font 30.
const GuiFont* GuiDefaultSmallFont();

// Height of "A" in the font of the id.
uint16_t GuiFontHeight(int id);
// Width of the whole text in the font of the id; 0 for a null text.
uint16_t GuiTextWidth(const char* text, int id);

// Lends table entry `index` the font of `fontId` until Restore (or the end of
// the override's life). Nothing is substituted unless the index is 0..32 and
// the font id at most 32.
class GuiFontOverride {
public:
    GuiFontOverride(int index, int fontId);
    ~GuiFontOverride() { Restore(); }
    GuiFontOverride(const GuiFontOverride&) = delete;
    GuiFontOverride& operator=(const GuiFontOverride&) = delete;

    // Puts the saved entry back, once.
    void Restore();
    // The entry substituted, -1 for none.
    int Index() const { return index_; }

private:
    const GuiFont* saved_ = nullptr;
    int index_ = -1;
};

}  // namespace tl
