#include "os/dialogs/kit/gui_settings_dialog.h"

namespace tl {

namespace {
constexpr std::uint16_t kDialogId = 0;
constexpr std::uint16_t kDialogStyle = 2;
constexpr std::uint16_t kRowsStyle = 1;
}  // namespace

GuiSettingsDialog::GuiSettingsDialog(int sizeCode, int placement, const char* title,
                                     std::int32_t flags)
    : OsDialog(sizeCode, placement, title, kDialogId, kDialogStyle, flags) {
    PlaceRows();
}

std::uint16_t GuiSettingsDialog::ModalDispatch(GuiMessage& m) {
    const std::uint16_t answer = OsDialog::ModalDispatch(m);
    return keepOpenOnEditorKeys_ && m.type == GuiMsg::kKey && answer == 1 ? 0 : answer;
}

void GuiSettingsDialog::PlaceRows() {
    if (!rows_)
        rows_ = new GuiDialogRows(client_, kRowsStyle);
    else
        rows_->Resize(client_);
    rows_->Validator().SetChained(&validator_);
    validator_.SetOwner(rows_);
    GuiBarWindow::AddDecoration(rows_, false);
}

void GuiSettingsDialog::AddDecoration(GuiObject* child, bool redraw) {
    if (child == rows_ || !rows_) {
        GuiBarWindow::AddDecoration(child, redraw);
        return;
    }
    GuiWindowAddFocus(rows_, child, redraw);
}

void GuiSettingsDialog::AddToEnd(GuiObject* child, bool redraw) {
    if (child == rows_ || !rows_) {
        OsDialog::AddToEnd(child, redraw);
        return;
    }
    rows_->AddToEnd(child, redraw);
}

int GuiEncodeNumberFormat(int mode, int n) {
    switch (mode) {
        case 0:
            return n == 1 ? 1 : 2;
        case 1:
            return n + 3;
        case 2:
            return n + 13;
        default:
            return 0;
    }
}

int GuiKitDecodeNumberFormat(int code, int* mode, int* n) {
    int m = 2, d = code - 13, outside = 0;
    if (code <= 0) {
        m = 3;
        d = 1;
        outside = 1;
    } else if (code <= 2) {
        m = 0;
        d = code;
    } else if (code <= 12) {
        m = 1;
        d = code - 3;
    } else if (code >= 23) {
        outside = 1;
    }
    if (mode) *mode = m;
    if (n) *n = d;
    return outside;
}

}  // namespace tl
