#include "apps/system/sys_dialog_parts.h"

#include "gui/gui_button.h"
#include "gui/gui_message.h"
#include "gui/gui_prompt.h"
#include "gui/gui_text_box.h"
#include "gui/gui_window.h"
#include "os/os_messages.h"
#include "os/os_window_holder.h"

namespace tl {

GuiRect SysAt(const GuiWindow& window, int left, int top, int right, int bottom) {
    const GuiRect c = window.Client();
    const int r = right < 0 ? c.right + right : c.left + right;
    const int b = bottom < 0 ? c.bottom + bottom : c.top + bottom;
    return GuiRect(std::int16_t(c.left + left), std::int16_t(c.top + top), std::int16_t(r),
                   std::int16_t(b));
}

GuiTextBox* SysAddTextBox(GuiWindow& window, const GuiRect& rect, const char* text) {
    auto* box = new GuiTextBox(rect, 0, SysDialogStyle::kTextBox, text, SysDialogStyle::kTextBoxMax);
    box->RemoveStatus(GuiStatus::kCanFocus);
    window.Add(box, false);
    return box;
}

GuiPrompt* SysAddPrompt(GuiWindow& window, const GuiRect& rect, const char* text) {
    auto* prompt = new GuiPrompt(rect, text, 0, SysDialogStyle::kPrompt);
    window.Add(prompt, false);
    return prompt;
}

GuiTextButton* SysAddButton(GuiWindow& window, const GuiRect& rect, int message, std::uint16_t id,
                            std::uint16_t style) {
    auto* button = new GuiTextButton(rect, OsMessageText(message), id, style);
    window.Add(button, false);
    return button;
}

void SysAddOkCancel(GuiWindow& window, int okMessage, std::uint16_t cancelId) {
    const int h = window.Client().bottom - window.Client().top;
    SysAddButton(window, SysAt(window, 30, h - 15, 69, h - 3), okMessage, GuiButtonId::kOk);
    SysAddButton(window, SysAt(window, 76, h - 15, 115, h - 3), 94, cancelId);
}

void SysAddCentredOk(GuiWindow& window) {
    const GuiRect c = window.Client();
    const int left = (c.right - c.left - 39) / 2;
    const int h = c.bottom - c.top;
    SysAddButton(window, SysAt(window, left, h - 15, left + 39, h - 3), 93, GuiButtonId::kOk);
}

std::uint16_t SysRunModal(GuiWindow* window) {
    if (!window) return 0;
    OsWindowHolder holder(window);
    return holder.Execute();
}

std::uint16_t SysEndWith(GuiWindow& window, std::uint16_t id) {
    GuiMessage m;
    m.type = GuiSignalType(id, 8);
    m.data = id;
    m.target = &window;
    return window.Message(m);
}

}  // namespace tl
