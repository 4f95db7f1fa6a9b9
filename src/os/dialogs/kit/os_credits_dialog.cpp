#include "os/dialogs/kit/os_credits_dialog.h"

#include <cstring>

#include "base/mb_string.h"
#include "base/mb_text.h"
#include "gui/gui_button.h"
#include "gui/gui_text_box.h"
#include "gui/gui_os_services.h"

namespace tl {

namespace {

constexpr const char* kAccessWords[] = {"BRUNE-qo", "TrovaLin", "RedMuzzy"};

// Headings begin with "<" (a group) or "*" (a site) and stand apart.
constexpr const char* kCredits[] = {
    "<Tallimor Manager",
    "Virtual handheld, file manager and converter",
    "Version 1.00",
    "<Handheld",
    "Operating system, algebra and applications",
    "*Tallimor",
    "",
};

constexpr std::uint16_t kTextStyle = 0xB002;
constexpr int kOkText = 93;

}  // namespace

OsCreditsDialog::OsCreditsDialog()
    : OsDialog(3, 0, "Tallimor Manager", 0, GuiBorder::kThin, OsKeyboardMode::kBeside) {
    std::size_t used = 0;
    auto append = [&](const char* part) {
        const std::size_t n = std::strlen(part);
        if (used + n + 1 >= sizeof text_) return;
        std::memcpy(text_ + used, part, n);
        used += n;
    };
    for (const char* entry : kCredits) {
        if (*entry == 0) break;
        if (*entry == '<' || *entry == '*') append("\r");
        append(entry);
        append("\r");
    }
    const GuiRect c = Client();
    box_ = new GuiTextBox(GuiRect(c.left, c.top, c.right, std::int16_t(c.bottom - 18)), 0, kTextStyle, text_, GuiTextBox::kNoLimit);
    box_->SetScrollMode(2);
    Add(box_, false);
    const int left = (c.left + c.right - 39) / 2;
    Add(new GuiTextButton(GuiRect(std::int16_t(left), std::int16_t(c.bottom - 15),
                                  std::int16_t(left + 39), std::int16_t(c.bottom - 3)),
                          GuiOsMessageText(kOkText), GuiButtonId::kOk, GuiButtonStyle::kDialog),
        false);
}

bool OsAccessWordStep(std::uint16_t& state, const char* text) {
    auto is = [text](int word) { return MbStrCompare(text, kAccessWords[word]) == 0; };
    switch (state) {
        case 0:
            state = is(0) ? 1 : 0;
            return false;
        case 1:
            state = is(1) ? 2 : 0;
            return false;
        case 2: {
            const bool open = is(2);
            state = 0;
            return open;
        }
        default:
            state = 0;
            return false;
    }
}

}  // namespace tl
