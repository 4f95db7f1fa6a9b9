// The box a close request shows when the handheld's data could not be saved.
#include <algorithm>
#include <string>

#include "gui/gui_button.h"
#include "gui/gui_font_table.h"
#include "gui/gui_message_window.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_text_box.h"
#include "os/os_boxes.h"
#include "os/os_dialog.h"
#include "os/os_error_maps.h"
#include "os/os_messages.h"
#include "os/os_window_holder.h"

namespace tl {

namespace {

constexpr int kInsufficientMemory = 353;
constexpr int kWarning = 450;
constexpr int kCannotSave = 2207;
constexpr int kMem = 2208;
constexpr std::uint16_t kButtons =
    GuiMessageStyle::kOk | GuiMessageStyle::kRetry | GuiMessageStyle::kCancel;  // 0x620
constexpr std::uint16_t kMemId = GuiButtonId::kRetry;                           // 1008
constexpr std::uint16_t kTextStyle = 33857;
constexpr std::uint16_t kScrollingTextStyle = 33858;
constexpr std::uint16_t kTextId = 1000;
constexpr int kInset = 7;
constexpr int kNoButtonLift = 12;
constexpr int kMaxUnscrolledLines = 9;

// The message window's row of the selected buttons, centred along the
// dialog's client bottom; the 1008 button reads "MEM". Answers the row's top.
int AddButtonRow(OsDialog& dialog) {
    const GuiRect client = dialog.Client();
    const int height = GuiFontTextHeight(GuiGetFont(GuiMessageWindow::kButtonFont),
                                         OsMessageText(GuiMessageWindow::kOkTextId));
    int count = 0;
    for (const GuiMessageButton& b : GuiMessageButtons())
        if (!b.second && (kButtons & b.bit)) ++count;
    count = std::min(count, GuiMessageWindow::kMaxButtons);
    const int rowWidth =
        GuiMessageWindow::kButtonWidth * count + GuiMessageWindow::kButtonGap * (count - 1);
    const int x = client.left + (client.Width() - rowWidth) / 2;
    GuiRect r(int16_t(x - 1), int16_t(client.bottom - height - 8), int16_t(x + 38),
              int16_t(client.bottom - 5));
    const int top = r.top;
    int added = 0;
    for (const GuiMessageButton& b : GuiMessageButtons()) {
        if (b.second || !(kButtons & b.bit)) continue;
        const char* label = b.id == kMemId ? OsMessageText(kMem) : OsMessageText(b.messageId);
        dialog.Add(new GuiTextButton(r, label, b.id, GuiMessageWindow::kButtonStyle), false);
        r.Shift(GuiMessageWindow::kButtonWidth + GuiMessageWindow::kButtonGap, 0);
        if (++added == count) break;
    }
    return top;
}

}  // namespace

std::uint16_t OsSaveErrorBox(std::int32_t code) {
    GuiPresentationManager* pm = GuiGetPresentationManager();
    if (!pm) return GuiButtonId::kAbort;
    int id = kInsufficientMemory;
    if (code >= 1) {
        id = OsFileErrorMessage(code);
        if (id == kOsExceptionMessageId) id = kInsufficientMemory;
    }
    // Kept until the box is gone: the text box shows it without a copy.
    const std::string text = std::string(OsMessageText(id)) + OsMessageText(kCannotSave);

    auto* dialog =
        new OsDialog(1, 1, OsMessageText(kWarning), 0, GuiBorder::kThin, OsKeyboardMode::kBeside);
    OsWindowHolder holder(dialog);
    const int buttonsTop = AddButtonRow(*dialog);
    const GuiRect client = dialog->Client();
    const bool hasMem = dialog->Find(kMemId, false) != nullptr;
    const int bottom = hasMem ? buttonsTop - kInset : client.bottom - kInset - kNoButtonLift;
    const GuiRect frame(int16_t(client.left + kInset), int16_t(client.top + kInset),
                        int16_t(client.right - kInset), int16_t(bottom));
    auto* box = new GuiTextBox(frame, kTextId, kTextStyle, text.c_str(), GuiTextBox::kNoLimit);
    dialog->Add(box, false);
    if (box->LineCount() > kMaxUnscrolledLines) {
        box->SetStyle(kScrollingTextStyle);
        box->SetScrollMode(GuiScrollMode::kVertical);
        box->Resize(frame);
    }
    pm->CenterChild(dialog);
    return holder.Execute();
}

}  // namespace tl
