// The Spreadsheet's process-wide state in one place, with one reset.
#pragma once

#include "apps/spreadsheet/sheet_search_settings.h"

namespace tl {

class SheetDocument;

struct SheetState {
    SheetDocument* current = nullptr;  // the sheet references resolve against
    SheetSearchSettings lastSearch;    // what the Search dialog opens on
};

SheetState& SheetGlobals();

// The sheet fills no hook of an earlier library at start-up: its evaluation
// hook is installed only while a cell's result is evaluated.
// No current sheet; no evaluation hook of the sheet's left installed.
void SheetResetState();

}  // namespace tl
