// Commands of the graph-family windows: the command a message carries, a
// command posted to a window, a modal box run to its answer.
#pragma once

#include <cstdint>

namespace tl {

class GuiObject;
class GuiWindow;
struct GuiMessage;

// The command of a signal-8 message (a menu item, tool or button), or -1.
int GrfCommandOf(const GuiMessage& message);
// Queues a command for the target, as its own menu would.
void GrfPostCommand(GuiObject* target, std::uint16_t command);
// Runs a dialog or message box modally and destroys it: its answer.
std::uint16_t GrfRunBox(GuiWindow* window);
// Sends the clear message (47) to the math editor that holds the keys.
void GrfClearKeyEditor();

// Commands of the sheet editors.
namespace GrfSheetCommand {
constexpr std::uint16_t kRefill = 3121;  // the rows again from main memory
constexpr std::uint16_t kDefaultName = 3154;
constexpr std::uint16_t kClearSheet = 3156;  // asks first
constexpr std::uint16_t kClearSheetConfirmed = 3157;
constexpr std::uint16_t kRebuild = 3188;  // the sheets again after a recall
}  // namespace GrfSheetCommand

// Clear All of the graph-family windows (an editor may have its own).
inline constexpr std::uint16_t kGrfClearAll = 1914;

// Asks whether the current sheet is to be cleared: true for yes.
bool GrfConfirmClearSheet();

}  // namespace tl
