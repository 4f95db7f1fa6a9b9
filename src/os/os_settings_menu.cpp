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
    GuiMenuMessageEntry(GuiText::kClose, OsMsg::kCloseWindow),
    kGuiMenuSeparator,
    GuiMenuMessageEntry(GuiText::kKeyboard, OsCommand::kKeyboard),
    kGuiMenuSeparator,
    GuiMenuMessageEntry(GuiText::kDefaultSetup, SettingCmd::kResetSetup),
    GuiMenuMessageEntry(GuiText::kCommunication, SettingCmd::kCommunication),
    GuiMenuMessageEntry(GuiText::kPresentation, SettingCmd::kPresentation),
    GuiMenuMessageEntry(GuiText::kFinancialFormat, SettingCmd::kFinancialFormat),
    GuiMenuMessageEntry(GuiText::kAdvancedFormat, SettingCmd::kAdvancedFormat),
    GuiMenuMessageEntry(GuiText::kGeometryFormat, SettingCmd::kGeometryFormat),
    GuiMenuMessageEntry(GuiText::k3DFormat, SettingCmd::k3DFormat),
    GuiMenuMessageEntry(GuiText::kGraphFormat, SettingCmd::kGraphFormat),
    GuiMenuMessageEntry(GuiText::kBasicFormat, SettingCmd::kBasicFormat),
    kGuiMenuSeparator,
    GuiMenuMessageEntry(GuiText::kViewWindow, SettingCmd::kViewWindow),
    GuiMenuMessageEntry(GuiText::kVariableManager, SettingCmd::kMemoryUsage),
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
