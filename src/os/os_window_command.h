// The common window command handler that application windows fall back to,
// and what it opens from the settings menu: the Variable Manager, the View
// Window dialog and the Setup dialogs.
#pragma once

#include <cstdint>

#include "gui/gui_message.h"

namespace tl {

class GuiObject;
class GuiWindow;

namespace OsTimerId {
constexpr std::uint16_t kAutoScroll = 1011;
}  // namespace OsTimerId

// The settings-menu commands the handler serves.
namespace OsSettingsCommand {
constexpr std::uint16_t kMemoryUsage = 1904;
constexpr std::uint16_t kViewWindow = 1905;
// In the settings range without a menu entry or a handler; the Program
// Loader still counts it among the settings commands.
constexpr std::uint16_t kUnassigned1906 = 1906;
constexpr std::uint16_t kResetSetup = 1907;
constexpr std::uint16_t kPresentation = 1908;
constexpr std::uint16_t k3DFormat = 1909;
constexpr std::uint16_t kGraphFormat = 1910;
constexpr std::uint16_t kBasicFormat = 1911;
constexpr std::uint16_t kCommunication = 1912;
constexpr std::uint16_t kFinancialFormat = 1950;
constexpr std::uint16_t kAdvancedFormat = 1952;
constexpr std::uint16_t kGeometryFormat = 1953;
}  // namespace OsSettingsCommand

// Names the scroller whose arrows the window's auto-scroll presses (null:
// the window's own vertical bar, or its first vertical scroll bar).
void OsWindowSetScroller(GuiWindow& window, GuiObject* scroller);
GuiObject* OsWindowScroller(GuiWindow& window);

// The handler itself (installed as OsGlobals().windowCommand).
std::uint16_t OsCommonWindowCommand(GuiWindow& window, GuiMessage& message);

// Runs the dialog modally and destroys it. No dialog answers 0; otherwise the
// result - 1000. A result other than closed, Cancel, no window, No or ESC
// (that is, OK) posts message 3841 with the command after the loop, so that
// the windows re-read the setup.
int OsRunSetupDialog(GuiWindow* dialog, std::uint16_t command);
// Runs the Variable Manager; when it changed something, message 3841 with
// 1904 follows. Change bits pending before it opened are kept.
void OsOpenMemoryUsage();
// The View Window dialog on the graph window (type 204) that is the active
// window or its partner; none without such a window or a registered dialog.
GuiWindow* OsViewWindowDialog(int mode);
// Asks and resets the setup (registered by the Setup library); 0 without it.
std::uint16_t OsResetSetupData();

}  // namespace tl
