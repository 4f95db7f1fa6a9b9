// The settings menu that every application shows until a window brings its
// own menus, and that views merge behind theirs.
#include "gui/gui_text_ids.h"
#include "os/os_app_view.h"
#include "os/os_application.h"
#include "os/os_window_command.h"

namespace tl {

namespace {

namespace SettingCmd = OsSettingsCommand;
constexpr uint16_t kOn = GuiMenuFlag::kEnabled;

constexpr GuiMenuEntry Item(int32_t message, uint16_t command) {
    return GuiMenuEntry{nullptr, message, command, kOn, nullptr};
}
constexpr GuiMenuEntry kSeparator{nullptr, -1, 0, GuiMenuFlag::kSeparator, nullptr};
constexpr GuiMenuEntry kEnd{nullptr, -1, 0, 0, nullptr};

// Bottom entry first.
constexpr GuiMenuEntry kSettingsItems[] = {
    Item(40, OsMsg::kCloseWindow),  // Close
    kSeparator,
    Item(984, 46),  // Keyboard
    kSeparator,
    Item(223, SettingCmd::kResetSetup),        // Default Setup
    Item(11, SettingCmd::kCommunication),      // Communication
    Item(10, SettingCmd::kPresentation),       // Presentation
    Item(1568, SettingCmd::kFinancialFormat),  // Financial Format
    Item(1631, SettingCmd::kAdvancedFormat),   // Advanced Format
    Item(1679, SettingCmd::kGeometryFormat),   // Geometry Format
    Item(222, SettingCmd::k3DFormat),          // 3D Format
    Item(221, SettingCmd::kGraphFormat),       // Graph Format
    Item(220, SettingCmd::kBasicFormat),       // Basic Format
    kSeparator,
    Item(155, SettingCmd::kViewWindow),   // View Window
    Item(154, SettingCmd::kMemoryUsage),  // Variable Manager
    kEnd,
};

// The top entry is the settings glyph.
constexpr GuiMenuEntry kSettingsMenu[] = {
    {nullptr, GuiText::kSettingsTitle, OsCommand::kSettings, kOn, kSettingsItems},
    kEnd,
};

}  // namespace

const GuiMenuEntry* OsDefaultSettingsMenu() {
    return kSettingsMenu;
}

}  // namespace tl
