// What the Search dialog asks for; the window keeps the last settings for
// the next search.
#pragma once

#include <string>

#include "apps/spreadsheet/sheet_ref.h"

namespace tl {

struct SheetSearchSettings {
    std::string text;
    bool matchCase = false;
    bool entireCell = false;
    bool byColumns = true;
    bool inValues = true;
    SheetRange range = SheetRange::WholeSheet();
};

}  // namespace tl
