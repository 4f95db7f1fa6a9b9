// GuiMessageWindow: the handheld's message box. A small framed window near the
// bottom of the screen with an optional title, an optional icon, a message and
// a row of up to three standard buttons chosen by bits of two button words.
// Run modally it ends with the id of the button that closed it (1000 when it
// was asked to close); left modeless it tells its notify target (message 37)
// and destroys itself.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "gui/gui_dialog_keys.h"
#include "gui/gui_object_watch.h"
#include "gui/gui_text_holder.h"
#include "gui/gui_window.h"

namespace tl {

struct GuiBitmap;
class GuiTextBox;
class GuiTitleBar;

namespace GuiType {
constexpr uint8_t kMessageWindow = 155;
}  // namespace GuiType

namespace GuiMsg {
// To the notify target of a modeless box closed by a button: data = the
// message type of the button's signal, source = the box.
constexpr uint16_t kMessageBoxClosed = 37;
}  // namespace GuiMsg

// The button bits of the style word and of the second button word.
namespace GuiMessageStyle {
constexpr uint16_t kOk = 0x0020;
constexpr uint16_t kYes = 0x0040;
constexpr uint16_t kNo = 0x0080;
constexpr uint16_t kAbort = 0x0100;
constexpr uint16_t kRetry = 0x0200;
constexpr uint16_t kCancel = 0x0400;
constexpr uint16_t kButtonMask = 0x07E0;
}  // namespace GuiMessageStyle
namespace GuiMessageSecond {
constexpr uint16_t kSet = 0x01;
constexpr uint16_t kInput = 0x02;
constexpr uint16_t kCopy = 0x04;
constexpr uint16_t kExe = 0x08;
constexpr uint16_t kGoto = 0x10;
constexpr uint16_t kEsc = 0x20;
constexpr uint16_t kButtonMask = 0x3F;
}  // namespace GuiMessageSecond

// One standard button: the word and bit that select it, its text's message
// id and its button id.
struct GuiMessageButton {
    bool second;
    uint16_t bit;
    uint16_t messageId;
    uint16_t id;
};
// Every standard button in the order a row adds them.
const std::array<GuiMessageButton, 12>& GuiMessageButtons();

// How far the 160 x 240 layout of a box moves to stay centred on the
// presentation manager's screen.
struct GuiScreenOffset {
    int dx = 0;
    int dy = 0;
};
GuiScreenOffset GuiGetScreenOffset();

class GuiMessageWindow : public GuiWindow {
public:
    struct ShortForm {};
    static constexpr ShortForm kShortForm{};

    static constexpr int kMaxButtons = 3;
    static constexpr int kButtonWidth = 39;
    static constexpr int kButtonGap = 8;
    static constexpr uint16_t kButtonStyle = 0x8080;
    static constexpr int kButtonFont = 3;
    static constexpr int kTextFont = 14;
    static constexpr uint16_t kTitleStyle = 0x2880;
    static constexpr uint16_t kTextBoxMax = 1000;
    // Every box keeps its bottom here (on the 160 x 240 layout).
    static constexpr int kBottom = 130;
    static constexpr int kLeft = 5;
    static constexpr uint16_t kOkTextId = 93;

    // The long form: the texts are shown in text boxes (not owned: they must
    // outlive the box). Layout 0 puts a sub-text beside the icon (dropped
    // without one) above the message, which scrolls from six lines on;
    // layout 1 shows the two texts one under the other. The ignored word is
    // kept for callers that pass it.
    GuiMessageWindow(const char* title, const char* subText, const char* message, uint16_t style,
                     uint16_t second, const GuiBitmap* icon, uint32_t ignored, int layout);
    // The short form: one line drawn by the box itself (copied). With a
    // notify target the box is centred on it, else placed at the bottom left.
    GuiMessageWindow(ShortForm, const char* title, const char* text, uint16_t style,
                     uint16_t second, const GuiBitmap* icon, GuiObject* notifyTarget);
    ~GuiMessageWindow() override;

    uint16_t Message(GuiMessage& message) override;
    void DrawSelf(GuiScreen& screen) override;
    // Drops messages 42 and 43.
    uint16_t ModalDispatch(GuiMessage& message) override;
    // Re-arms EXE and ESC first.
    uint16_t Execute(bool drainFirst, bool deleteAfter) override;

    virtual uint16_t SecondButtons() const { return second_; }
    virtual void SetSecondButtons(uint16_t second) { second_ = second; }

    // The row of the selected buttons (at most three, in the table's order),
    // centred along the client bottom.
    void AddButtons(uint16_t style, uint16_t second);
    void RemoveCloseButton();

    GuiTitleBar* TitleBar() const { return title_; }
    GuiObject* NotifyTarget() const { return notify_ ? notify_->Get() : nullptr; }
    GuiDialogKeys& Keys() { return keys_; }
    const char* ShortText() const { return text_.Text(); }
    GuiTextBox* SubTextBox() const { return subBox_; }
    GuiTextBox* MessageBox() const { return messageBox_; }
    int TextWidth() const { return textWidth_; }
    int MessageHeight() const { return messageHeight_; }

private:
    void LayOutLong(int layout);
    // The text box the long form shows a text in, added as a child.
    GuiTextBox* AddTextBox(int left, int top, int right, int bottom, uint16_t style,
                           const char* text);
    // Bottom at kBottom and left at kLeft, moved by the screen offset.
    GuiRect HomeFrame() const;
    void NotifyClosed(uint16_t signalType);

    GuiTextHolder text_;
    GuiTitleBar* title_ = nullptr;  // a child
    std::unique_ptr<GuiWatch> notify_;
    const GuiBitmap* icon_;
    const char* subText_ = nullptr;
    const char* message_ = nullptr;
    GuiTextBox* subBox_ = nullptr;      // children
    GuiTextBox* messageBox_ = nullptr;
    int16_t textWidth_ = 0;
    int16_t messageWidth_ = 0;
    int16_t iconHeight_ = 0;
    int16_t messageHeight_ = 0;
    uint16_t second_;
    GuiDialogKeys keys_;
};

// The box the event loop shows for a pending close error: titled "ERROR!"
// (message 340), the message of the id as its text, OK, run modally.
void GuiRunCloseErrorBox(uint32_t messageId);

}  // namespace tl
