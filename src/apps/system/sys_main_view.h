// The System application: a frame with one view whose tab panel shows the
// usage pages (main memory, add-ins, Notefolio documents, languages) over a
// free-space line, with the Delete button, a tool bar and the "System" menu
// of resets, version screens and settings.
#pragma once

#include <cstdint>
#include <string>

#include "gui/gui_bottom_bar.h"
#include "os/os_app_view.h"
#include "os/os_application.h"

namespace tl {

class GuiPrompt;
class GuiTabPanel;
class GuiTextButton;
class SysUsagePage;

namespace SysCommand {
constexpr std::uint16_t kHardwareVersion = 1010;
constexpr std::uint16_t kTouchPanel = 1011;
constexpr std::uint16_t kEndingScreen = 1012;
constexpr std::uint16_t kMemoryManagement = 1013;
constexpr std::uint16_t kKeyboard = 1014;
constexpr std::uint16_t kLanguage = 1015;
constexpr std::uint16_t kPower = 1016;
constexpr std::uint16_t kContrast = 1017;
constexpr std::uint16_t kInitialize = 1018;
constexpr std::uint16_t kReset = 1019;
constexpr std::uint16_t kVersion = 1020;
constexpr std::uint16_t kFont = 1021;
constexpr std::uint16_t kShiftKeys = 1022;
constexpr std::uint16_t kName = 1023;
constexpr std::uint16_t kImaginaryUnit = 1024;
constexpr std::uint16_t kDelete = 100;
constexpr std::uint16_t kTabPanel = 1200;
}  // namespace SysCommand

class SysStatusBar : public GuiBottomBar {
public:
    SysStatusBar();
    // The current language's own name in field 0.
    void ShowLanguage();
};

class SysMainView : public OsAppView {
public:
    static constexpr int kTabs = 4;
    SysMainView(const GuiRect& rect, OsApplication* frame);
    ~SysMainView() override;

    std::uint16_t Message(GuiMessage& message) override;
    GuiBottomBar* CreateBottomBar() override;
    void InitBottomBar(GuiBottomBar* bar) override;
    void BarsBuilt() override;
    const GuiMenuEntry* MenuDescription() override;

    std::uint16_t HandleCommand(GuiMessage& message);
    void RefreshFreeSpace();
    void RefreshFlashFree();

    GuiTabPanel* Tabs() const { return tabs_; }
    int CurrentTab() const { return current_; }
    SysUsagePage* Page(int tab) const { return pages_[tab]; }
    const std::string& FreeNumber() const { return freeText_; }
    const char* FreeUnit() const;

private:
    void TabChanged();
    void Layout();
    void Delete();
    void Reset();
    void Initialize();
    // Runs the command of the table; false for none.
    bool Command(std::uint16_t command);
    GuiRect PageRect() const;

    GuiTabPanel* tabs_ = nullptr;
    SysUsagePage* pages_[kTabs] = {};
    int current_ = 0;
    GuiTextButton* delete_ = nullptr;
    GuiPrompt* freeNumber_ = nullptr;
    GuiPrompt* freeUnit_ = nullptr;
    std::string freeText_ = "0";
    std::uint8_t firstFocus_ = 1;
};

class SystemAppFrame : public OsApplication {
public:
    explicit SystemAppFrame(const GuiRect& rect);
    SysMainView* View() const { return view_; }

private:
    SysMainView* view_ = nullptr;
};

}  // namespace tl
