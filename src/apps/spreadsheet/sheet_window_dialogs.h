// The Spreadsheet window's commands that ask in a dialog first: the range
// dialogs, the formats, the options, Import and Export, and the statistics
// calculations.
#pragma once

#include <cstdint>

namespace tl {

class SheetWindow;

// True when the command is one of these (it then ran).
bool SheetWindowDialogCommand(SheetWindow& window, std::uint16_t command);
// Search asks for its settings (the last ones kept); Search Again goes on
// with the last search.
void SheetSearchDialogCommand(SheetWindow& window, bool again);

}  // namespace tl
