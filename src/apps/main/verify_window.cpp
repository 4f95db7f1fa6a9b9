#include "apps/main/verify_window.h"

#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_line_field.h"

namespace tl {

VerifyWindow::VerifyWindow(const GuiRect& rect, OsApplication* app, const char* folder,
                           const char* name)
    : MainRowWindow(rect, app, kWindowType, VerifyRowId::kRow, folder, name) {
    AppendRow();
    FocusRow(0);
}

int VerifyWindow::AddRow() {
    return AppendRow();
}

bool VerifyWindow::RemoveRow(int row) {
    if (Row(row) == nullptr) return false;
    if (RowCount() == 1)
        Row(0)->GetEditor()->SetText(MbString(""), false);
    else
        DeleteRow(row);
    FocusRow(0);
    return true;
}

}  // namespace tl
