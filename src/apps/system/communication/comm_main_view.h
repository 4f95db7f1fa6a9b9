// The Communication application: a view of the link settings (setup flags 47
// to 49) with the link commands, which answer that they are unavailable on
// the PC, and the two setup commands that work: the Communication setup
// dialog and the hardware version screen.
#pragma once

#include <cstdint>

#include "os/os_app_view.h"
#include "os/os_application.h"
#include "os/os_window_command.h"

namespace tl {

class GuiPrompt;

namespace CommCommand {
constexpr std::uint16_t kRedraw = 3201;
constexpr std::uint16_t kSetup = 3212;
constexpr std::uint16_t kTransmit = 3300;
constexpr std::uint16_t kReceive = 3400;
constexpr std::uint16_t kScreenReceive = 3402;
constexpr std::uint16_t kNothing = 3500;
constexpr std::uint16_t kOsUpdate = 4007;
constexpr std::uint16_t kAddIn = 4008;
constexpr std::uint16_t kVersion = 4009;
constexpr std::uint16_t kVariableManager = OsSettingsCommand::kMemoryUsage;
}  // namespace CommCommand

// The setting texts; speed and wakeup may be absent (null).
struct CommSettingTexts {
    const char* heading = nullptr;
    const char* cable = nullptr;
    const char* speed = nullptr;
    const char* wakeup = nullptr;
};

class CommMainView : public OsAppView {
public:
    static constexpr int kPromptFont = 18;
    static constexpr std::uint16_t kPromptId = 40;
    static constexpr std::uint16_t kPromptStyle = 0x4041;
    static constexpr const char* kNoHandheldText = "No handheld connected";

    CommMainView(const GuiRect& rect, OsApplication* app);
    std::uint16_t Message(GuiMessage& message) override;
    void Draw() override;
    GuiBottomBar* CreateBottomBar() override;
    void InitBottomBar(GuiBottomBar* bar) override;
    void BarsBuilt() override;
    const GuiMenuEntry* MenuDescription() override;

    // From the cached settings; corrects out-of-range flags 47 to 49.
    CommSettingTexts SettingTexts();
    std::uint16_t HandleCommand(GuiMessage& message);
    GuiPrompt* Prompt(int n) const { return prompts_[n]; }
    GuiPrompt* NoHandheldPrompt() const { return noHandheld_; }

private:
    void ReadSettings();
    GuiPrompt* prompts_[4] = {};
    GuiPrompt* noHandheld_ = nullptr;
    std::uint8_t cable_ = 0;
    std::uint8_t speed_ = 0;
    std::uint8_t wakeup_ = 0;
    const char* headingShown_ = nullptr;
};

class CommAppFrame : public OsApplication {
public:
    explicit CommAppFrame(const GuiRect& rect);
    CommMainView* View() const { return view_; }

private:
    CommMainView* view_ = nullptr;
};

// The warning before an operating-system update; the button that closed it.
std::uint16_t CommConfirmOsUpdate();

}  // namespace tl
