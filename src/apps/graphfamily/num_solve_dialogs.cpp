#include "apps/graphfamily/num_solve_dialogs.h"

#include <cstdio>

#include "apps/graphfamily/num_solve_model.h"
#include "base/gui_rect_of.h"
#include "gui/gui_button.h"
#include "gui/gui_edit_line.h"
#include "gui/gui_message_window.h"
#include "gui/gui_os_services.h"
#include "gui/gui_prompt.h"
#include "gui/gui_text_box.h"
#include "os/os_screen_halves.h"

namespace tl {

namespace {

constexpr std::uint16_t kTitleText = 1545;
constexpr std::uint16_t kPromptText = 1546;
constexpr std::uint16_t kOkText = 93;
constexpr std::uint16_t kCancelText = 94;
constexpr std::uint16_t kYesText = 98;
constexpr std::uint16_t kNoText = 99;
constexpr std::uint16_t kPromptStyle = 0x4041;
constexpr std::uint16_t kLineStyle = 0x2041;
constexpr std::uint16_t kEditStyle = 0x102;
constexpr std::uint16_t kQuestionStyle = 0x401;
constexpr std::uint16_t kQuestionBytes = 1000;
constexpr std::uint16_t kEscId = 1021;
constexpr unsigned kPress = 8;
constexpr unsigned kExecute = 13;
constexpr int kSettingChars = 2;
// The dialog of the middle size, in the middle of the screen.
constexpr int kMiddleSize = 1;
constexpr int kCentred = 1;
constexpr std::int32_t kNumberTab = OsKeyboardMode::kFirstTab + 3;

// Left edge of a 160-pixel-wide dialog on the current screen.
int DialogLeft() {
    const int width = OsLcdWidth();
    return width > 160 ? (width - 160) / 2 : width - 160;
}

const char* Msg(std::uint16_t id, const char* fallback) {
    const char* text = GuiOsMessageText(id);
    return text && *text ? text : fallback;
}

}  // namespace

NumSolveConvergenceDialog::NumSolveConvergenceDialog(const BcdReal& tolerance)
    : OsDialog(GuiRectOf(DialogLeft() + 5, 0, DialogLeft() + 154, 70), Msg(kTitleText, "Convergence"),
               nullptr, GuiBorder::kThin, kNumberTab) {
    const int x0 = DialogLeft();
    Add(new GuiPrompt(GuiRectOf(x0 + 8, 18, x0 + 149, 30), Msg(kPromptText, "1E-n  n=1..13"), 0,
                      kPromptStyle),
        false);
    char shown[8] = {};
    std::snprintf(shown, sizeof shown, "%d", NumSolveConvergenceDigits(tolerance));
    edit_ = new GuiEditLine(GuiRectOf(x0 + 8, 36, x0 + 149, 48), shown, kEditId, kEditStyle,
                            kSettingChars, true);
    Add(new GuiTextButton(GuiRectOf(x0 + 36, 54, x0 + 75, 66), Msg(kOkText, "OK"), GuiButtonId::kOk,
                          GuiMessageWindow::kButtonStyle),
        false);
    Add(new GuiTextButton(GuiRectOf(x0 + 82, 54, x0 + 121, 66), Msg(kCancelText, "Cancel"),
                          GuiButtonId::kCancel, GuiMessageWindow::kButtonStyle),
        false);
    // Added last, so that it has the focus.
    Add(edit_, false);
}

std::uint16_t NumSolveConvergenceDialog::Message(GuiMessage& m) {
    // The closing answer is the signal's data word: both are replaced.
    if (m.type == GuiSignalType(kEditId, kExecute)) {
        m.type = GuiSignalType(GuiButtonId::kOk, kPress);
        m.data = GuiButtonId::kOk;
    } else if (m.type == GuiSignalType(kEscId, kPress)) {
        m.type = GuiSignalType(GuiButtonId::kCancel, kPress);
        m.data = GuiButtonId::kCancel;
    }
    return OsDialog::Message(m);
}

int NumSolveConvergenceDialog::ReadSetting(BcdReal& tolerance) const {
    std::string text;
    for (GuiObject* c = FirstChild(); c; c = c->NextSibling())
        if (auto* line = dynamic_cast<GuiEditLine*>(c))
            if (line->Text()) text += line->Text();
    return NumSolveReadConvergence(text, tolerance);
}

NumSolveContinueDialog::NumSolveContinueDialog(const char* title, const std::string& lineA,
                                               const std::string& lineB, const char* question)
    : OsDialog(kMiddleSize, kCentred, title, 0, GuiBorder::kThin, OsKeyboardMode::kLeave),
      lineA_(lineA),
      lineB_(lineB),
      question_(question ? question : "") {
    const GuiRect c = Client();
    Add(GuiPrompt::GuiPromptAt(c.left + 5, c.top + 5, lineA_.c_str(), 0, kLineStyle, nullptr),
        false);
    Add(GuiPrompt::GuiPromptAt(c.left + 5, c.top + 15, lineB_.c_str(), 0, kLineStyle, nullptr),
        false);
    auto* box = new GuiTextBox(GuiRectOf(c.left + 5, c.top + 39, c.right - 5, c.top + 78), 0,
                               kQuestionStyle, question_.c_str(), kQuestionBytes);
    box->RemoveStatus(GuiStatus::kCanFocus);
    Add(box, false);
    Add(new GuiTextButton(GuiRectOf(c.left + 30, c.bottom - 15, c.left + 69, c.bottom - 3),
                          Msg(kYesText, "Yes"), GuiButtonId::kYes, GuiMessageWindow::kButtonStyle),
        false);
    Add(new GuiTextButton(GuiRectOf(c.left + 76, c.bottom - 15, c.left + 115, c.bottom - 3),
                          Msg(kNoText, "No"), GuiButtonId::kNo, GuiMessageWindow::kButtonStyle),
        false);
}

}  // namespace tl
