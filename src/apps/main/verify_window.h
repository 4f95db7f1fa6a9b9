// VerifyWindow (window type 230): a column of editable math rows over a
// variable. How a row would be checked is not known here, so EXE answers
// with the "Unavailable" box and never with a verdict; the variable (a
// notebook strip's data, whose layout is not known here either) is left as
// it was.
#pragma once

#include <cstdint>

#include "apps/main/main_row_window.h"

namespace tl {

namespace VerifyRowId {
constexpr uint16_t kRow = 720;
}  // namespace VerifyRowId

class VerifyWindow : public MainRowWindow {
public:
    static constexpr uint8_t kWindowType = 230;

    // Starts with one empty row, which holds the focus once the window has it.
    VerifyWindow(const GuiRect& rect, OsApplication* app, const char* folder, const char* name);

    // An empty row below the last; answers its index.
    int AddRow();
    // Takes the row out (the only row is emptied instead, so one is always
    // left) and gives the focus to the first row; false for no such row.
    bool RemoveRow(int row);
};

}  // namespace tl
