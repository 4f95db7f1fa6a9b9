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

}  // namespace tl
