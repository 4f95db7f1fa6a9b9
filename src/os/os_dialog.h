// OsDialog: the base of every handheld dialog. A titled decorated window that
// counts how deeply dialogs are nested and cooperates with the soft keyboard:
// it can bring the keyboard up on a chosen tab, moves itself above it, and
// puts the keyboard back as it found it when it closes. What it found is kept
// in a keyboard-state word per nesting level (levels 1 to 4; deeper dialogs
// keep none).
#pragma once

#include <cstdint>

#include "gui/gui_decorated_window.h"
#include "gui/gui_menu_table.h"

namespace tl {

// The bytes of a keyboard-state word.
namespace OsDialogState {
constexpr std::uint32_t kShownByDialog = 0x000000FF;  // byte 0: 2 when the dialog showed it
constexpr std::uint32_t kWasShown = 0x0000FF00;       // byte 1
constexpr std::uint32_t kWasTopmost = 0x00FF0000;     // byte 2
constexpr std::uint8_t kShownMark = 2;
constexpr int kLevels = 5;
}  // namespace OsDialogState

// The keyboard modes.
namespace OsKeyboardMode {
constexpr std::int32_t kLeave = 0;
constexpr std::int32_t kShow = 1;      // shows a hidden keyboard on its tab, moves above it
constexpr std::int32_t kBeside = 2;    // moves above it; the keyboard stops being topmost
constexpr std::int32_t kFirstTab = 3;  // 3 and up: like 1 on tab mode - 3
}  // namespace OsKeyboardMode

// The frame of the sized constructor: size code 0 to 3, placement 0 to 2, on
// the presentation manager's screen (160 x 240 without one).
GuiRect OsDialogFrame(int sizeCode, int placement);
// The fixed frame (5, 0)-(154, bottom) of the 160 x 240 screen, moved to the
// middle of a larger one (across always, down when asked).
GuiRect OsCentredDialogFrame(int bottom, bool vertically);
// The rectangle (left, top)-(right, bottom) measured from the client's top-left.
GuiRect OsClientRect(const GuiRect& client, int left, int top, int right, int bottom);

// The nesting count and the state word of a level (0 for levels past 4).
std::int32_t OsDialogNesting();
std::uint32_t OsDialogStateWord(std::int32_t level);

class OsDialog : public GuiDecoratedWindow {
public:
    OsDialog(int sizeCode, int placement, const char* title, std::uint16_t id, std::uint16_t style,
             std::int32_t keyboardMode);
    // The decorated window's default frame.
    OsDialog(const char* title, std::uint16_t id, std::uint16_t style, std::int32_t keyboardMode);
    // A frame of the caller's, with a menu bar when a menu is given.
    OsDialog(const GuiRect& rect, const char* title, const GuiMenuEntry* menu, std::uint16_t style,
             std::int32_t keyboardMode);
    ~OsDialog() override;

    std::uint16_t Message(GuiMessage& message) override;
    std::uint16_t ModalDispatch(GuiMessage& message) override;
    // Whether a pen point belongs to the dialog: its frame, anything while a
    // modal object is open, and the shown keyboard.
    virtual bool PointTest(std::uint32_t point) const;

    void AttachKeyboard();
    void DetachKeyboard();

    std::int32_t Level() const { return level_; }
    std::int32_t KeyboardMode() const { return mode_; }
    std::uint8_t OpeningTab() const { return openingTab_; }
    bool ShowedKeyboard() const { return shownFlag_ != 0; }

private:
    void Count();
    std::uint32_t& StateWord() const;
    std::uint8_t StateByte(int byte) const;
    void SetStateByte(int byte, std::uint8_t value);
    void KeyboardKey();
    // A dying dialog leaves its queued deletion alone.
    void DetachKeyboard(bool dying);

    std::uint8_t openingTab_ = 0;
    std::uint8_t shownFlag_ = 0;
    std::int32_t mode_ = 0;
    std::int32_t level_ = 0;
};

}  // namespace tl
