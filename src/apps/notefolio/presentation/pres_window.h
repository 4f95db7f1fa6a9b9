// The Presentation application: its window (type 220) lists the twenty file
// slots, each with a radio button, a name line and its page count, under a
// "Disabled" button that selects no file; its menus add white or imported
// pages, delete files and open the page player.
#pragma once

#include <array>
#include <cstdint>

#include "gui/gui_edit_line.h"
#include "gui/gui_tab_panel.h"
#include "os/os_app_view.h"
#include "os/os_application.h"

namespace tl {

class GuiPrompt;
class GuiRadioButton;

inline constexpr std::uint8_t kPresWindowType = 220;
inline constexpr int kPresApplicationNumber = 15;

namespace PresCommand {
constexpr std::uint16_t kAutoPlay = 202;
constexpr std::uint16_t kManualPlay = 203;
constexpr std::uint16_t kTools = 204;
constexpr std::uint16_t kDelete = 2011;
constexpr std::uint16_t kDeleteAll = 2012;
constexpr std::uint16_t kWhiteScreen = 2013;
constexpr std::uint16_t kAdd = 2014;
}  // namespace PresCommand

namespace PresId {
constexpr std::uint16_t kDisabled = 2200;
constexpr std::uint16_t kFirstRadio = 2201;
constexpr std::uint16_t kFirstName = 2101;
}  // namespace PresId

// The window's and the view's messages.
namespace PresMsg {
constexpr std::uint16_t kRefresh = 16136;
constexpr std::uint16_t kDelete = 32312;
constexpr std::uint16_t kDeleteAll = 32328;
constexpr std::uint16_t kWhiteScreen = 32344;
constexpr std::uint16_t kAdd = 32360;
constexpr std::uint16_t kAutoPlay = 3368;
constexpr std::uint16_t kManualPlay = 3384;
constexpr std::uint16_t kTools = 3400;
constexpr std::uint16_t kDisabledChosen = 35339;
}  // namespace PresMsg

class PresApplication : public OsApplication {
public:
    explicit PresApplication(const GuiRect& frame);
    const GuiMenuEntry* MenuDescription() override;
};

// A name line that shows a small box at its left end while it is empty.
class PresNameLine : public GuiEditLine {
public:
    PresNameLine(const GuiRect& frame, std::uint16_t id);
    void DrawSelf(GuiScreen& screen) override;
};

class PresMainView;

// The page of the tab panel: the rows. The controls' signals go to the view.
class PresRowsPage : public GuiWindow {
public:
    PresRowsPage(const GuiRect& rect, PresMainView* view);
    std::uint16_t Message(GuiMessage& message) override;

private:
    PresMainView* view_;
};

class PresMainView : public GuiTabPanel {
public:
    static constexpr int kRowPitch = 13;

    explicit PresMainView(const GuiRect& rect);

    std::uint16_t Message(GuiMessage& message) override;
    void Resize(const GuiRect& frame) override;
    // The main handler, also for the page's control signals.
    std::uint16_t PresMainHandler(GuiMessage& message);
    // Focus to the name line of the first free slot; changes no storage.
    void PresFocusFreeSlot();
    // Names and page counts into the rows; slots that name no file are cleared.
    void PresRefreshRows();
    // The radio button of the current slot ("Disabled" for none).
    void PresShowCurrent();

    GuiRadioButton* Disabled() const { return disabled_; }
    GuiRadioButton* Radio(int slot) const { return radios_[std::size_t(slot)]; }
    PresNameLine* NameLine(int slot) const { return names_[std::size_t(slot)]; }
    GuiPrompt* CountPrompt(int slot) const { return counts_[std::size_t(slot)]; }
    GuiWindow* Page() const { return page_; }

private:
    void LayOutRows();
    void RadioChosen(int slot);
    void FocusView();
    // The object with the keys lies in the view.
    bool FocusInView() const;
    void DeleteCurrent();
    void DeleteAll();

    PresRowsPage* page_ = nullptr;
    GuiRadioButton* disabled_ = nullptr;
    std::array<GuiRadioButton*, 20> radios_ = {};
    std::array<PresNameLine*, 20> names_ = {};
    std::array<GuiPrompt*, 20> counts_ = {};
};

class PresWindow : public OsAppView {
public:
    PresWindow(const GuiRect& rect, OsApplication* app);

    std::uint16_t Message(GuiMessage& message) override;
    void Draw() override;
    GuiBottomBar* CreateBottomBar() override;
    void InitBottomBar(GuiBottomBar* bar) override;
    void BarsBuilt() override;
    const GuiMenuEntry* MenuDescription() override;

    PresMainView* View() const { return view_; }

private:
    void Import();

    PresMainView* view_ = nullptr;
    bool focusPending_ = false;
};

// The bottom bar's text: "End of Files" at the trailing position, else
// "Page n/m" while flag 45 and show are set, else nothing.
void PresShowStatus(GuiBottomBar* bar, int index, int elements, bool show);
// The text PresShowStatus sets.
void PresStatusText(int index, int elements, bool show, char out[32]);
// Opens the page player on the current file (or one chosen for the play):
// mode 0 AutoPlay, 1 ManualPlay, 2 Tools.
void PresOpenPlayer(GuiWindow* window, int mode);
// The slot's name, or empty when the name does not parse as a folder (the
// slot is then cleared); the page count as text ("0" when it cannot be read).
void PresReadSlotRow(int slot, char name[9], char count[8]);
// 1 when the registry is whole and the slot holds a name.
int PresSlotInUse(int slot);

}  // namespace tl
