// The settings menu that every application shows until a window brings its
// own menus, and that views merge behind theirs.
#include "os/os_application.h"

namespace tl {

namespace {

constexpr uint16_t kOn = GuiMenuFlag::kEnabled;

constexpr GuiMenuEntry Item(int32_t message, uint16_t command) {
    return GuiMenuEntry{nullptr, message, command, kOn, nullptr};
}
constexpr GuiMenuEntry kSeparator{nullptr, -1, 0, GuiMenuFlag::kSeparator, nullptr};
constexpr GuiMenuEntry kEnd{nullptr, -1, 0, 0, nullptr};

// Bottom entry first.
constexpr GuiMenuEntry kSettingsItems[] = {
    Item(40, 3845),  // Close
    kSeparator,
    Item(984, 46),  // Keyboard
    kSeparator,
    Item(223, 1907),   // Default Setup
    Item(11, 1912),    // Communication
    Item(10, 1908),    // Presentation
    Item(1568, 1950),  // Financial Format
    Item(1631, 1952),  // Advanced Format
    Item(1679, 1953),  // Geometry Format
    Item(222, 1909),   // 3D Format
    Item(221, 1910),   // Graph Format
    Item(220, 1911),   // Basic Format
    kSeparator,
    Item(155, 1905),  // View Window
    Item(154, 1904),  // Variable Manager
    kEnd,
};

// The top entry is the settings glyph.
constexpr GuiMenuEntry kSettingsMenu[] = {
    {nullptr, 39, 1900, kOn, kSettingsItems},
    kEnd,
};

}  // namespace

const GuiMenuEntry* OsDefaultSettingsMenu() {
    return kSettingsMenu;
}

}  // namespace tl
