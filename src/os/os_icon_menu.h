// The icon menu ("MENU"): the handheld's home screen. A scrolling grid of
// application icons with their names under a title; tapping an icon restarts
// the handheld into that application, the title opens a small pop-up menu,
// and a drop-down list chooses which applications the grid shows. The grid's
// mode and scroll position live in "ICONMENP" of folder "@REV3".
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/gui_bitmap.h"
#include "gui/gui_bar_window.h"
#include "os/os_app_icons.h"
#include "os/os_app_table.h"
#include "os/os_fit_label.h"

namespace tl {

class GuiBitmapButton;
class GuiBottomBar;
class GuiListBox;
class GuiMenu;
class GuiPrompt;
class GuiWatch;
class OsIconMenu;

// "ICONMENP": three 32-bit words.
struct OsIconOrder {
    std::int32_t mode = 0;
    std::int32_t scroll = 1;
    std::int32_t reserved = 1;
};

namespace OsIconMenuId {
constexpr std::uint16_t kList = 100;
constexpr std::uint16_t kFirstIcon = 105;
constexpr std::uint16_t kLastIcon = 135;
constexpr std::uint16_t kMoveIcon = 300;
constexpr std::uint16_t kSwapIcon = 301;
constexpr std::uint16_t kDeleteApplication = 302;
constexpr std::uint16_t kTouchPanel = 312;
constexpr std::uint16_t kInitialize = 313;
constexpr std::uint16_t kVersion = 314;
}  // namespace OsIconMenuId

// The icon styles of OsIconBitmap.
namespace OsIconStyle {
constexpr int kPlain = 0;
constexpr int kInverted = 1;
constexpr int kDotted = 2;
}  // namespace OsIconStyle

// Fills the bitmap record's 168 bytes (which it must hold) from the icon:
// none gives the default icon, a record not 45 x 28 the fallback icon. Style
// 1 inverts; style 2 then draws a dotted frame.
void OsIconBitmap(GuiBitmap& bitmap, const OsAppIcon* icon, int style);

class OsIconGrid : public GuiWindow {
public:
    static constexpr int kCellWidth = 75;
    static constexpr int kCellHeight = 42;
    static constexpr int kLabelWidth = 64;

    OsIconGrid(const GuiRect& rect, OsIconMenu* menu);
    // Saves the state.
    ~OsIconGrid() override;

    uint16_t Message(GuiMessage& message) override;
    void VerticalScrollRange(GuiScrollInfo& out) const override;

    // Columns and rows for the new rectangle; every button and label moves.
    void Relayout(const GuiRect& rect);
    // Applies the mode and scroll position and stores both.
    void SetMode(std::int32_t mode, std::int32_t scroll);
    // Sets the delete mode and stores the mode and the current scroll position.
    void SaveState(bool deleteMode);
    // Restarts the handheld into the application of the icon (modes 0 and 1).
    void Launch(int index);
    // The icon the cursor keys move to and EXE opens, shown inverted and
    // scrolled into view; -1 (the start): none.
    void Select(int index);
    int Selected() const { return selected_; }

    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    int IconAreaHeight() const { return rows_ * kCellHeight + 4; }
    std::int32_t Mode() const { return mode_; }
    std::int32_t ScrollPosition() const { return scroll_; }
    bool DeleteMode() const { return deleteMode_; }
    GuiBitmapButton* Button(int i) const { return buttons_[i]; }
    GuiPrompt* Label(int i) const { return labels_[i]; }
    const GuiBitmap& Bitmap(int i) const { return bitmaps_[i]; }

private:
    void Place();
    void ScrollTo(int position);
    void Store();
    // An arrow key from the selected icon; the first one selects icon 0.
    void MoveSelection(std::uint16_t key);
    void RedrawButton(int index);

    OsIconMenu* menu_;
    int count_;
    int columns_ = 1;
    int rows_ = 1;
    std::int32_t mode_ = 0;
    std::int32_t scroll_ = 0;
    bool deleteMode_ = false;
    int lastPressed_ = -1;
    int selected_ = -1;
    std::uint8_t bits_[kOsListedAppCount][kOsAppIconBytes] = {};
    GuiBitmap bitmaps_[kOsListedAppCount];
    std::vector<OsFitLabel> names_;
    GuiBitmapButton* buttons_[kOsListedAppCount] = {};
    GuiPrompt* labels_[kOsListedAppCount] = {};
};

class OsIconMenu : public GuiBarWindow {
public:
    explicit OsIconMenu(const GuiRect& rect);
    ~OsIconMenu() override;

    uint16_t Message(GuiMessage& message) override;
    // Opens the pop-up menu (made on first use) at the window's origin + (1, 2).
    void ShowMenu();
    void CloseMenu();
    bool MenuIsOpen() const;

    static void LoadOrder(OsIconOrder& out);
    static int SaveOrder(const OsIconOrder& order);

    OsIconGrid* Grid() const { return grid_; }
    GuiListBox* List() const { return list_; }
    GuiPrompt* Title() const { return title_; }
    GuiMenu* PopupMenu() const;
    int SwitchState() const { return switchState_; }

private:
    GuiRect GridRect() const;
    void ListChanged();
    void PopupCommand(std::uint16_t command);
    // The hidden back-end switch: true when the choice completed it.
    bool StepSwitch(std::uint16_t command);

    GuiPrompt* title_ = nullptr;
    GuiListBox* list_ = nullptr;
    OsIconGrid* grid_ = nullptr;
    GuiBottomBar* bottom_ = nullptr;
    std::unique_ptr<GuiWatch> popup_;
    bool firstFocus_ = true;
    bool resettingList_ = false;
    int switchState_ = 0;
};

// The four pop-up choices, in order, that switch the arithmetic between the
// handheld's own and the built-in fallback.
inline constexpr std::uint16_t kOsBackendSwitchSequence[4] = {
    OsIconMenuId::kTouchPanel, OsIconMenuId::kMoveIcon, OsIconMenuId::kSwapIcon,
    OsIconMenuId::kTouchPanel};

}  // namespace tl
