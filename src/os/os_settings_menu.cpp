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

// Bottom entry first.
constexpr GuiMenuEntry kSettingsItems[] = {
    GuiMenuMessageEntry(40, OsMsg::kCloseWindow),  // Close
    kGuiMenuSeparator,
    GuiMenuMessageEntry(984, 46),  // Keyboard
    kGuiMenuSeparator,
    GuiMenuMessageEntry(223, SettingCmd::kResetSetup),        // Default Setup
    GuiMenuMessageEntry(11, SettingCmd::kCommunication),      // Communication
    GuiMenuMessageEntry(10, SettingCmd::kPresentation),       // Presentation
    GuiMenuMessageEntry(1568, SettingCmd::kFinancialFormat),  // Financial Format
    GuiMenuMessageEntry(1631, SettingCmd::kAdvancedFormat),   // Advanced Format
    GuiMenuMessageEntry(1679, SettingCmd::kGeometryFormat),   // Geometry Format
    GuiMenuMessageEntry(222, SettingCmd::k3DFormat),          // 3D Format
    GuiMenuMessageEntry(221, SettingCmd::kGraphFormat),       // Graph Format
    GuiMenuMessageEntry(220, SettingCmd::kBasicFormat),       // Basic Format
    kGuiMenuSeparator,
    GuiMenuMessageEntry(155, SettingCmd::kViewWindow),   // View Window
    GuiMenuMessageEntry(154, SettingCmd::kMemoryUsage),  // Variable Manager
    kGuiMenuEnd,
};

// The top entry is the settings glyph.
constexpr GuiMenuEntry kSettingsMenu[] = {
    {nullptr, GuiText::kSettingsTitle, OsCommand::kSettings, kOn, kSettingsItems},
    kGuiMenuEnd,
};

}  // namespace

const GuiMenuEntry* OsDefaultSettingsMenu() {
    return kSettingsMenu;
}

}  // namespace tl
