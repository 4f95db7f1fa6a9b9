// ProbabilityWindow (window type 231): one editable math row over a
// variable. What it would compute is not known here, so EXE answers with the
// "Unavailable" box and the variable is left as it was.
#pragma once

#include <cstdint>

#include "apps/main/main_row_window.h"

namespace tl {

namespace ProbabilityRowId {
constexpr uint16_t kRow = 730;
}  // namespace ProbabilityRowId

class ProbabilityWindow : public MainRowWindow {
public:
    static constexpr uint8_t kWindowType = 231;

    ProbabilityWindow(const GuiRect& rect, OsApplication* app, const char* folder,
                      const char* name);
};

}  // namespace tl
