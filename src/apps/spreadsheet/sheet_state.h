// The Spreadsheet's process-wide state in one place, with one reset.
#pragma once

#include <cstdint>

#include "apps/spreadsheet/sheet_search_settings.h"

namespace tl {

class SheetDocument;

struct SheetState {
    SheetDocument* current = nullptr;  // the sheet references resolve against
    SheetSearchSettings lastSearch;    // what the Search dialog opens on
    std::int32_t statOutputMode = 0;   // the word the statistics result window keeps
};

SheetState& SheetGlobals();

// The sheet's evaluation hook is installed only while a cell's result is
// evaluated; at start-up it registers its link with the statistics
// application. No current sheet, no evaluation hook of the sheet's left
// installed, and the statistics link taken away.
void SheetResetState();

}  // namespace tl
