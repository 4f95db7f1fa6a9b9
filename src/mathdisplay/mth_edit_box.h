// MthEditBox: a framed single-line math view. The editor slides
// horizontally inside the visible range; arrows at either end show that
// content is hidden on that side and scroll it when pressed. The alignment
// decides where short content sits: at the left, at the right (result rows)
// or where it is.
#pragma once

#include <cstdint>

#include "base/mb_string.h"
#include "gui/gui_picture_button.h"
#include "mathdisplay/mth_scroll_view.h"

namespace tl {

namespace MthEditBoxMsg {
// Signal 8 of the left arrow (id 401) and of the right arrow (id 402).
constexpr uint16_t kLeftArrow = 6552;
constexpr uint16_t kRightArrow = 6568;
}  // namespace MthEditBoxMsg

namespace MthAlign {
constexpr int kLeft = 0;
constexpr int kRight = 1;
}  // namespace MthAlign

// A scroll arrow: signals at once when pressed, then repeats while held.
class MthArrowButton : public GuiPictureButton {
public:
    static constexpr uint16_t kLeftId = 401;
    static constexpr uint16_t kRightId = 402;
    static constexpr uint16_t kStyle = 40960;
    static constexpr uint16_t kRepeatTimer = 1;
    static constexpr int32_t kFirstRepeat = 18;
    static constexpr int32_t kRepeatTicks = 9;

    MthArrowButton(const GuiRect& frame, bool left);

    uint16_t Message(GuiMessage& message) override;
    void DrawSelf(GuiScreen& screen) override;
    // The pressed look set from outside (while the editor auto-scrolls);
    // not drawn while the pen holds the button pressed.
    void SetPressedLook(bool on);
    bool Pressed() const { return pressed_ != 0; }
    bool PressedLook() const { return pressedLook_ != 0; }

private:
    void Release();
    void Repaint();

    uint8_t pressed_ = 0;
    uint8_t pressedLook_ = 0;
};

// The arrow pictures, 5 pixels wide.
const GuiBitmap& MthLeftArrowPicture();
const GuiBitmap& MthRightArrowPicture();

class MthEditBox : public MthScrollView {
public:
    static constexpr uint8_t kAlignShift = 2;
    static constexpr uint8_t kAlignMask = 0x0C;
    static constexpr int kArrowWidth = 4;
    static constexpr int kArrowGap = 2;

    MthEditBox(GuiPoint topLeft, GuiPoint bottomRight, int alignment, uint16_t id, uint16_t style,
               bool readOnly, int wrapMode, int boxLimit, int textLimit);

    uint16_t HandleMessage(GuiMessage& message) override;
    void Resize(const GuiRect& frame) override;
    // The base client, narrowed by the arrows that are shown.
    void InitClient() override;
    int ClientWidth() const override { return visibleRight_ - visibleLeft_ - 1; }
    void CopyStateFrom(MthEditor& other) override;

    void FollowEditor();
    void FollowParent();
    bool KeepInView(bool updateArrows);
    void UpdateArrows();
    void ScrollLeft();
    void ScrollRight();
    void ShiftBy(int dx);
    void ShiftByParentOffset();
    bool SetLinearText(const MbString& text, bool raise, bool reportErrors);
    bool SetLinearTextSlot(const MbString& text, bool raise, bool reportErrors);

    int Alignment() const { return (flags_ & kAlignMask) >> kAlignShift; }
    void SetAlignment(int alignment);
    MthArrowButton* LeftArrow() const { return leftArrow_; }
    MthArrowButton* RightArrow() const { return rightArrow_; }
    int VisibleLeft() const { return visibleLeft_; }
    int VisibleRight() const { return visibleRight_; }
    int ScrollOrigin() const { return scrollOrigin_; }
    int LastRight() const { return lastRight_; }

protected:
    // Follows the editor's height; true when the frame changed.
    bool FollowHeight(bool purgeQueued);
    void ShiftEditor(int dx);
    void ShowArrow(bool left, bool show);
    void PlaceArrows();
    void ReapplyFrame();
    void PostResized(bool purgeQueued);

    MthArrowButton* rightArrow_ = nullptr;
    MthArrowButton* leftArrow_ = nullptr;
    int16_t visibleLeft_ = 0;
    int16_t visibleRight_ = 0;
    int16_t scrollOrigin_ = 0;
    int16_t lastRight_ = 0;
    uint8_t flags_ = 0;
};

}  // namespace tl
