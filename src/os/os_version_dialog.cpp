#include "os/os_version_dialog.h"

#include <cstring>

#include "gui/gui_button.h"
#include "gui/gui_font_table.h"
#include "gui/gui_prompt.h"
#include "os/os_dialog.h"
#include "os/os_messages.h"
#include "os/os_screen_halves.h"
#include "os/os_settings.h"

namespace tl {

namespace {

namespace Text {
constexpr int kVersion = 496;
constexpr int kHardware = 506;
constexpr int kProcessor = 503;
constexpr int kOk = 93;
}  // namespace Text

}  // namespace

const char* OsHardwareTypeText(int type) {
    static constexpr const char* kNames[] = {"TL:Type4", "TL:Type3", "TL:Type2", "TL:Type1"};
    return type >= 0 && type < 4 ? kNames[type] : "No Entry";
}

std::unique_ptr<char[]> OsVersionText(const char* hardwareText) {
    const char* version = OsMessageText(Text::kVersion);
    const char* text = hardwareText ? hardwareText : "";
    const std::size_t a = std::strlen(version);
    const std::size_t b = std::strlen(text);
    auto out = std::make_unique<char[]>(a + 1 + b + 1);
    std::memcpy(out.get(), version, a);
    out[a] = ' ';
    std::memcpy(out.get() + a + 1, text, b + 1);
    return out;
}

OsVersionDialog::OsVersionDialog()
    : OsDialog(OsCentredDialogFrame(129, true), OsMessageText(Text::kVersion), nullptr,
               GuiBorder::kThin, OsKeyboardMode::kLeave) {
    const GuiRect c = Client();
    const int width = c.right - c.left;
    const int height = c.bottom - c.top;
    const GuiFont* small = GuiDefaultSmallFont();
    const int smallHeight = GuiFontTextHeight(small, "A");

    auto* hardware = new GuiPrompt(OsClientRect(c, 2, 20, width - 2, 20 + smallHeight + 1),
                                   OsMessageText(Text::kHardware), 0, 0);
    hardware->SetFont(small);
    Add(hardware, false);

    const std::unique_ptr<char[]> line = OsVersionText(OsHardwareTypeText(OsHardwareType()));
    auto* version = new GuiPrompt(OsClientRect(c, 2, 45, width - 2, 65), line.get(), 0,
                                  GuiPromptStyle::kOwnText);
    versionLine_ = version;
    Add(version, false);
    Add(new GuiPrompt(OsClientRect(c, 2, 65, width - 2, 85), OsMessageText(Text::kProcessor), 0, 0),
        false);
    Add(new GuiTextButton(OsClientRect(c, 53, height - 15, 92, height - 3),
                          OsMessageText(Text::kOk), GuiButtonId::kOk, GuiButtonStyle::kEnabled),
        false);
}

const char* OsVersionDialog::VersionLine() const {
    return versionLine_->Text();
}

}  // namespace tl
