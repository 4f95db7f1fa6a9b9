#include "os/os_screen_halves.h"

#include "gui/gui_presentation_manager.h"

namespace tl {

namespace {

constexpr int kDefaultWidth = 160;
constexpr int kDefaultHeight = 240;

int16_t S(int v) {
    return int16_t(v);
}

// The half height: what is left of the LCD under the top strip and above the
// bottom bar, halved (truncated).
int Half() {
    return (OsLcdHeight() - 50) / 2;
}

}  // namespace

int OsLcdWidth() {
    const GuiPresentationManager* pm = GuiGetPresentationManager();
    return pm ? pm->Client().Width() : kDefaultWidth;
}

int OsLcdHeight() {
    const GuiPresentationManager* pm = GuiGetPresentationManager();
    return pm ? pm->Client().Height() : kDefaultHeight;
}

GuiRect OsFullAppRect() {
    return GuiRect(1, 33, S(OsLcdWidth() - 2), S(OsLcdHeight() - 13));
}

GuiRect OsUpperHalfRect() {
    return GuiRect(1, 33, S(OsLcdWidth() - 2), S(Half() + 33));
}

GuiRect OsLowerHalfRect() {
    return GuiRect(1, S(Half() + 37), S(OsLcdWidth() - 2), S(2 * Half() + 37));
}

GuiRect OsDefaultIconSize() {
    return GuiRect(0, 0, 21, 14);
}

}  // namespace tl
