#include "apps/graph/shared/dialogs/grf_dialog_rows.h"

#include "apps/graph/shared/dialogs/grf_edit_line.h"
#include "gui/gui_button.h"
#include "gui/gui_message_window.h"
#include "gui/gui_os_services.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "numbers/bcd_text.h"
#include "os/os_boxes.h"

namespace tl {

namespace {

constexpr std::uint16_t kOkText = 93;
constexpr std::uint16_t kCancelText = 94;
constexpr int kButtonWidth = 40;
constexpr int kButtonHeight = 13;
constexpr int kButtonGap = 46;
constexpr int kButtonRise = 15;

}  // namespace

GuiTextButton* GrfDialogButton(GuiObject& dialog, int x, int y, int width, std::uint16_t text,
                               std::uint16_t id) {
    auto* button =
        new GuiTextButton(GuiRect(std::int16_t(x), std::int16_t(y), std::int16_t(x + width - 1),
                                  std::int16_t(y + kButtonHeight - 1)),
                          GuiOsMessageText(text), id, GuiMessageWindow::kButtonStyle);
    button->RemoveStatus(GuiStatus::kCanFocus);
    dialog.Add(button, false);
    return button;
}

void GrfAddOkCancel(GuiObject& dialog, int left) {
    const GuiRect c = dialog.Client();
    const int top = c.bottom - kButtonRise;
    GrfDialogButton(dialog, c.left + left, top, kButtonWidth, kOkText, 1002);
    GrfDialogButton(dialog, c.left + left + kButtonGap, top, kButtonWidth, kCancelText, 1003);
}

GrfEditLine* GrfNearestRow(GuiObject& container, const GuiObject* from, bool below) {
    const int y = from ? from->Frame().top : (below ? -0x8000 : 0x7FFF);
    GrfEditLine* best = nullptr;
    for (GuiObject* c = container.FirstChild(); c; c = c->NextSibling()) {
        auto* row = dynamic_cast<GrfEditLine*>(c);
        if (!row || row == from || !row->Editable()) continue;
        const int top = row->Frame().top;
        if (below ? top <= y : top >= y) continue;
        if (!best || (below ? top < best->Frame().top : top > best->Frame().top)) best = row;
    }
    return best;
}

void GrfFocus(GuiObject* object) {
    if (!object) return;
    if (GuiPresentationManager* pm = GuiGetPresentationManager()) pm->MoveFocusTo(object);
}

std::string GrfKeyText(std::uint16_t key) {
    std::string text;
    if (key == 0) return text;
    if (key > 0xFF) text.push_back(char(key >> 8));
    text.push_back(char(key & 0xFF));
    return text;
}

bool GrfRowEmpty(const GrfEditLine* row) {
    const char* t = row->Text();
    return !t || !*t;
}

std::string GrfNormalText(const BcdReal& value) {
    char text[kBcdTextCapacity] = {};
    BcdToTextNormalZ(value, text);
    return text;
}

std::string GrfCommandNumberText(const BcdReal& value) {
    const std::string shown = GrfNormalText(value);
    std::string typed;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (i + 1 < shown.size() && shown[i] == '\xEC' &&
            (shown[i + 1] == '\xEB' || shown[i + 1] == '\xEA')) {
            if (shown[i + 1] == '\xEB') typed.push_back('-');
            ++i;
            continue;
        }
        typed.push_back(shown[i]);
    }
    return typed;
}

void GrfShowError(int code) {
    if (code != 0) OsErrorBox(code, false);
}

}  // namespace tl
