// The settings menu that every application shows until a window brings its
// own menus, and that views merge behind theirs.
#include "os/os_app_view.h"
#include "os/os_application.h"
#include "os/os_window_command.h"

namespace tl {

namespace {

namespace SettingCmd = OsSettingsCommand;
constexpr uint16_t kOn = GuiMenuFlag::kEnabled;

// Bottom entry first.
constexpr GuiMenuEntry kSettingsItems[] = {
    GuiMenuItem(40, OsMsg::kCloseWindow),  // Close
    kGuiMenuSeparator,
    GuiMenuItem(984, 46),  // Keyboard
    kGuiMenuSeparator,
    GuiMenuItem(223, SettingCmd::kResetSetup),        // Default Setup
    GuiMenuItem(11, SettingCmd::kCommunication),      // Communication
    GuiMenuItem(10, SettingCmd::kPresentation),       // Presentation
    GuiMenuItem(1568, SettingCmd::kFinancialFormat),  // Financial Format
    GuiMenuItem(1631, SettingCmd::kAdvancedFormat),   // Advanced Format
    GuiMenuItem(1679, SettingCmd::kGeometryFormat),   // Geometry Format
    GuiMenuItem(222, SettingCmd::k3DFormat),          // 3D Format
    GuiMenuItem(221, SettingCmd::kGraphFormat),       // Graph Format
    GuiMenuItem(220, SettingCmd::kBasicFormat),       // Basic Format
    kGuiMenuSeparator,
    GuiMenuItem(155, SettingCmd::kViewWindow),   // View Window
    GuiMenuItem(154, SettingCmd::kMemoryUsage),  // Variable Manager
    kGuiMenuEnd,
};

// The top entry is the settings glyph.
constexpr GuiMenuEntry kSettingsMenu[] = {
    {nullptr, 39, 1900, kOn, kSettingsItems},
    kGuiMenuEnd,
};

}  // namespace

const GuiMenuEntry* OsDefaultSettingsMenu() {
    return kSettingsMenu;
}

}  // namespace tl
