// The text-variable window (window type 226): the text of a program or text
// variable, read-only, titled with the variable's name. What it shows is
// kept in "prg_mTxt" of "@APLWORK" (with the name and mode in "prg_mNam")
// when it is hidden or closed, so that it can be shown again.
#pragma once

#include <cstdint>
#include <string>

#include "os/os_app_view.h"
#include "os/os_window_command.h"

namespace tl {

class GuiTextBox;

inline constexpr char kPrgKeptTextName[] = "prg_mTxt";
inline constexpr char kPrgKeptNameName[] = "prg_mNam";
inline constexpr std::uint8_t kPrgKeptNameType = 78;
inline constexpr std::uint32_t kPrgKeptNameBytes = 12;
// The tool button of the window's bar.
inline constexpr std::uint16_t kPrgTextWindowButton = OsSettingsCommand::kMemoryUsage;

class PrgTextEditWindow : public OsAppView {
public:
    static constexpr std::uint8_t kWindowType = 226;

    PrgTextEditWindow(const char* folder, const char* name, const GuiRect& rect, OsApplication* app);

    std::uint16_t Message(GuiMessage& message) override;
    // The tool bar's buttons.
    void BarsBuilt() override;
    void Resize(const GuiRect& frame) override;

    const std::string& Title() const { return title_; }
    const std::string& Text() const { return text_; }
    // Set when the variable exists, is a program or text (type 71) and is
    // not compressed.
    bool Showable() const { return showable_; }
    GuiTextBox* Box() const { return box_; }

private:
    void Keep();

    GuiTextBox* box_ = nullptr;
    bool showable_ = false;
    char folder_[9] = {};
    char name_[9] = {};
    std::uint8_t mode_ = 0;  // the editors' text mode
    std::uint8_t kind_[2] = {};
    std::string title_;
    std::string text_;
};

// Opens the variable in a text-variable window: over the current one when
// the active window is already one, else as a new window of the running
// application. 0.
int PrgOpenTextEditor(const char* folder, const char* name);

}  // namespace tl
