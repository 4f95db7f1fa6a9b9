#include "gui/gui_font_table.h"

#include "gui/gui_state.h"

namespace tl {

namespace {

constexpr int kOverrideLimit = 32;

// The built-in font an id without a table entry gets, by font set.
const GuiFont* ChosenFont(int id, int fontSet) {
    using namespace GuiFontId;
    static constexpr int kChoices[5][3] = {
        {kSmall, kSmall, kSmallBold},      // id 1
        {kRegular, kBold, kBold},          // ids 7, 21, 24, 27
        {kRegular, kSmall, kBold},         // ids 18, 19, 20, 25
        {kSmall, kSmallBold, kSmallBold},  // ids 22, 26, 28
        {kRegular, kRegular, kBold},       // every other id
    };
    int row = 4;
    switch (id) {
        case 1:
            row = 0;
            break;
        case 7:
        case 21:
        case 24:
        case 27:
            row = 1;
            break;
        case 18:
        case 19:
        case 20:
        case 25:
            row = 2;
            break;
        case 22:
        case 26:
        case 28:
            row = 3;
            break;
    }
    return GuiBuiltinFont(kChoices[row][fontSet]);
}

}  // namespace

const GuiFont* GuiBuiltinFont(int id) {
    switch (id) {
        case GuiFontId::kRegular:
            return kGuiFont29Sets;
        case GuiFontId::kSmall:
            return kGuiFont30Sets;
        case GuiFontId::kBold:
            return kGuiFont31Sets;
        case GuiFontId::kSmallBold:
            return kGuiFont32Sets;
        default:
            return nullptr;
    }
}

const GuiFont* GuiGetFont(int id) {
    id &= 0xFF;
    if (const GuiFont* builtin = GuiBuiltinFont(id)) return builtin;
    if (const GuiFont* entry = GuiGlobals().fonts[size_t(id)]) return entry;
    return ChosenFont(id, GuiFontSet());
}

void GuiSetFontEntry(int id, const GuiFont* font) {
    GuiGlobals().fonts[size_t(id & 0xFF)] = font;
}

int GuiFontSet() {
    const auto& hook = GuiGlobals().os.fontSet;
    const int set = hook ? hook() : 0;
    // A stored value outside the three sets reads as the regular one.
    return set == 1 || set == 2 ? set : 0;
}

const GuiFont* GuiDefaultFont() {
    return GuiBuiltinFont(GuiFontSet() == 2 ? GuiFontId::kBold : GuiFontId::kRegular);
}

const GuiFont* GuiDefaultSmallFont() {
    return GuiBuiltinFont(GuiFontSet() == 2 ? GuiFontId::kSmallBold : GuiFontId::kSmall);
}

uint16_t GuiFontHeight(int id) {
    return GuiFontTextHeight(GuiGetFont(id), "A");
}

uint16_t GuiTextWidth(const char* text, int id) {
    if (!text) return 0;
    return GuiFontTextWidth(GuiGetFont(id), text, -1);
}

GuiFontOverride::GuiFontOverride(int index, int fontId) {
    // A negative index would reach outside the table.
    if (index < 0 || index > kOverrideLimit || fontId > kOverrideLimit) return;
    index_ = index;
    saved_ = GuiGlobals().fonts[size_t(index)];
    GuiGlobals().fonts[size_t(index)] = GuiGetFont(fontId);
}

void GuiFontOverride::Restore() {
    if (index_ < 0) return;
    GuiGlobals().fonts[size_t(index_)] = saved_;
    index_ = -1;
}

}  // namespace tl
