// The System application's settings dialogs: the software version, the font
// set, the message language and the letter of the imaginary unit. The
// Ending Screen dialog is the OS's own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/gui_toggle_button.h"
#include "os/os_dialog.h"
#include "os/os_ending_screen_dialog.h"

namespace tl {

class GuiPrompt;

using SysEndingScreenDialog = OsEndingScreenDialog;

// "Version" and " MM.mm.bbbb" from the major, minor and build numbers.
std::string SysVersionLine(int major, int minor, int build);

class SysVersionDialog : public OsDialog {
public:
    SysVersionDialog();
    GuiPrompt* VersionPrompt() const { return version_; }

private:
    GuiPrompt* version_ = nullptr;
};

// A choice whose text is drawn in a font of its own (the font set it names).
class SysFontChoice : public GuiRadioButton {
public:
    SysFontChoice(int x, int y, const char* text, std::uint16_t id, std::uint16_t style, int font);
    const GuiFont* Font() const { return text_.GetFont(); }

private:
    static GuiRect FrameFor(int x, int y, const char* text, int font);
};

// The radio-button dialogs: a text, a group of choices and Set and Cancel.
class SysChoiceDialog : public OsDialog {
public:
    static constexpr int kChoiceFont = GuiRadioButton::kFont;
    // The choice that is selected; -1 for none.
    int Selected() const;
    GuiRadioButton* Choice(int n) const;
    int ChoiceCount() const { return int(choices_.size()); }

protected:
    SysChoiceDialog(const GuiRect& frame, int title, int explanation, int groupBottomMargin);
    // The text in the radio buttons' font, or in a font of its own.
    GuiRadioButton* AddChoice(const char* text, std::uint16_t id, int font = kChoiceFont);
    GuiObject* Group() const { return group_; }

private:
    GuiObject* group_ = nullptr;
    std::vector<GuiRadioButton*> choices_;
};

class SysFontDialog : public SysChoiceDialog {
public:
    SysFontDialog();
    std::uint16_t Message(GuiMessage& message) override;
};

class SysLanguageDialog : public SysChoiceDialog {
public:
    static constexpr std::uint16_t kCheckId = 100;
    SysLanguageDialog();
    std::uint16_t Message(GuiMessage& message) override;

private:
    // False when the user declined the warning about old language data.
    bool Store();
    std::vector<std::uint16_t> pairs_;
};

class SysImaginaryUnitDialog : public SysChoiceDialog {
public:
    SysImaginaryUnitDialog();
    std::uint16_t Message(GuiMessage& message) override;
};

}  // namespace tl
