// The cell-reference keyboard: a row of twelve keys on three pages that type
// the characters of cell references (":", "$", a double quote and the column
// letters), with arrows to the neighbouring pages. The Spreadsheet window's
// tool bar shows it in place of its tools while a cell is edited.
#pragma once

#include <cstdint>
#include <string>

#include "gui/gui_window.h"
#include "os/os_tool_panel.h"

namespace tl {

class GuiPictureButton;
class OsKbdKeyRow;

class SheetRefKeyboard : public GuiWindow {
public:
    static constexpr std::uint8_t kType = 34;
    static constexpr int kPages = 3;
    static constexpr int kKeys = 12;
    static constexpr int kKeyWidth = 11;
    static constexpr int kWidth = 158;
    static constexpr int kArrowWidth = 13;
    static constexpr std::uint16_t kArrowId = 3000;
    static constexpr std::uint16_t kArrowStyle = 40960;
    static constexpr std::uint16_t kRowStyle = 32769;
    static constexpr std::uint16_t kFirstKeyId = 3001;

    explicit SheetRefKeyboard(const GuiRect& frame);

    std::uint16_t Message(GuiMessage& message) override;
    void Resize(const GuiRect& frame) override;

    // The row shows the page's keys; each arrow is enabled while there is a
    // page its way.
    void ShowPage();
    int Page() const { return page_; }
    void SetPage(int page);
    // The text key i of the current page types.
    static std::string KeyText(int page, int index);

    GuiPictureButton* LeftArrow() const { return left_; }
    GuiPictureButton* RightArrow() const { return right_; }
    OsKbdKeyRow* Row() const { return row_; }
    bool LeftEnabled() const;
    bool RightEnabled() const;

private:
    void Layout();
    void BuildRow();

    int page_ = 0;
    GuiPictureButton* left_ = nullptr;
    GuiPictureButton* right_ = nullptr;
    OsKbdKeyRow* row_ = nullptr;
};

// The window's tool bar: its tools, or the reference keyboard in their place.
class SheetRefKeyboardPane : public OsAppToolPanel {
public:
    explicit SheetRefKeyboardPane(const GuiRect& rect);
    ~SheetRefKeyboardPane() override;

    std::uint16_t Message(GuiMessage& message) override;

    void ShowKeyboard();
    void HideKeyboard();
    bool KeyboardShown() const { return savedPage_ >= 0; }
    SheetRefKeyboard* Keyboard() const { return keyboard_; }

private:
    // The tools taken off and put back, the keyboard the other way round.
    void TakeOffTools();
    void PutBackTools();

    SheetRefKeyboard* keyboard_ = nullptr;
    int savedPage_ = -1;
    GuiRect savedClient_;
};

}  // namespace tl
