#include "apps/main/probability_window.h"

namespace tl {

ProbabilityWindow::ProbabilityWindow(const GuiRect& rect, OsApplication* app, const char* folder,
                                     const char* name)
    : MainRowWindow(rect, app, kWindowType, ProbabilityRowId::kRow, folder, name) {
    AppendRow();
    FocusRow(0);
}

}  // namespace tl
