#include "gui/gui_message_window.h"

#include <algorithm>

#include "base/gui_bitmap.h"
#include "base/host_services.h"
#include "gui/gui_button.h"
#include "gui/gui_font_table.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_os_services.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_screen.h"
#include "gui/gui_text_box.h"
#include "gui/gui_title_bar.h"
#include "gui/gui_widget_paint.h"

namespace tl {

namespace {

constexpr std::array<GuiMessageButton, 12> kButtons = {{
    {true, GuiMessageSecond::kSet, 100, GuiButtonId::kSet},
    {true, GuiMessageSecond::kInput, 97, GuiButtonId::kInput},
    {true, GuiMessageSecond::kCopy, 102, GuiButtonId::kCopy},
    {false, GuiMessageStyle::kYes, 98, GuiButtonId::kYes},
    {true, GuiMessageSecond::kExe, 95, GuiButtonId::kExe},
    {false, GuiMessageStyle::kOk, 93, GuiButtonId::kOk},
    {false, GuiMessageStyle::kRetry, 104, GuiButtonId::kRetry},
    {true, GuiMessageSecond::kGoto, 101, GuiButtonId::kGoto},
    {false, GuiMessageStyle::kNo, 99, GuiButtonId::kNo},
    {true, GuiMessageSecond::kEsc, 96, GuiButtonId::kEsc},
    {false, GuiMessageStyle::kCancel, 94, GuiButtonId::kCancel},
    {false, GuiMessageStyle::kAbort, 103, GuiButtonId::kAbort},
}};

// The buttons whose press ends the box through its own handler; the others
// (COPY) close it through the window's.
constexpr uint16_t kClosingIds[] = {1000, 1002, 1003, 1005, 1006, 1007,
                                    1008, 1020, 1021, 1022, 1023, 1024};

constexpr uint16_t kMeasureStyle = 0x0441;    // read-only, word-wrapped, framed
constexpr uint16_t kScrollingStyle = 0x8442;  // the same, taking keys to scroll
constexpr int kScrollingFrom = 6;              // lines
constexpr int kLineHeight = 9;
constexpr int kScrollingHeight = 52;
constexpr int kIconHeight = 17;
constexpr int kTitleBoxBottom = 12;
constexpr int kTextTop = 8;

bool HasButtons(uint16_t style, uint16_t second) {
    return (style & GuiMessageStyle::kButtonMask) || (second & GuiMessageSecond::kButtonMask);
}

bool Selected(const GuiMessageButton& b, uint16_t style, uint16_t second) {
    return ((b.second ? second : style) & b.bit) != 0;
}

int OkTextHeight() {
    return GuiFontTextHeight(GuiGetFont(GuiMessageWindow::kButtonFont),
                             GuiOsMessageText(GuiMessageWindow::kOkTextId));
}

}  // namespace

const std::array<GuiMessageButton, 12>& GuiMessageButtons() {
    return kButtons;
}

GuiScreenOffset GuiGetScreenOffset() {
    GuiPresentationManager* pm = GuiGetPresentationManager();
    if (!pm) return {};
    // The handheld's screen is the manager's client area: on the desktop the
    // manager's frame is the whole desktop-sized screen, the LCD its top-left.
    const GuiRect& f = pm->Client();
    return {f.left + (f.Width() - 160) / 2, f.top + (f.Height() - 240) / 2};
}

// ---- construction ----

GuiMessageWindow::GuiMessageWindow(const char* title, const char* subText, const char* message,
                                   uint16_t style, uint16_t second, const GuiBitmap* icon,
                                   uint32_t, int layout)
    : GuiWindow(uint16_t(style | GuiBorder::kThin)),
      text_(false, 0),
      icon_(icon),
      subText_(subText),
      message_(message),
      second_(second) {
    type_ = GuiType::kMessageWindow;
    colors_[0] = 0;
    colors_[2] = 1;
    if (title) {
        title_ = new GuiTitleBar(title, kTitleStyle);
        GuiObject::Add(title_, false);
    }
    LayOutLong(layout);
    AddButtons(style, second);
}

GuiMessageWindow::GuiMessageWindow(ShortForm, const char* title, const char* text, uint16_t style,
                                   uint16_t second, const GuiBitmap* icon,
                                   GuiObject* notifyTarget)
    : GuiWindow(uint16_t(style | GuiBorder::kThin)),
      text_(text, true, kTextFont),
      icon_(icon),
      second_(second) {
    type_ = GuiType::kMessageWindow;
    colors_[0] = 0;
    colors_[2] = 1;
    if (notifyTarget) notify_ = std::make_unique<GuiWatch>(notifyTarget);
    int height = 26;
    if (HasButtons(style, second)) height += OkTextHeight();
    int titleHeight = 0;
    if (title) {
        title_ = new GuiTitleBar(title, kTitleStyle);
        titleHeight = title_->HeightWord();
        height += titleHeight;
    }
    if (const char* t = text_.Text()) {
        height += GuiFontTextHeight(text_.GetFont(), t) + 8;
        textWidth_ = int16_t(GuiFontTextWidth(text_.GetFont(), t) + 16);
    }
    frame_ = GuiRect(0, 0, 150, int16_t(height));
    InitClient();
    client_.top = int16_t(client_.top + titleHeight);
    client_.right = int16_t(frame_.left + 149);
    client_.bottom = int16_t(frame_.bottom - 1);
    visible_ = frame_;
    if (title_) GuiObject::Add(title_, false);
    if (notifyTarget) {
        notifyTarget->CenterChild(this);
    } else {
        const GuiRect home = HomeFrame();
        ShiftAll(home.left - frame_.left, home.top - frame_.top);
    }
    AddButtons(style, second);
}

GuiMessageWindow::~GuiMessageWindow() = default;

GuiRect GuiMessageWindow::HomeFrame() const {
    const GuiScreenOffset o = GuiGetScreenOffset();
    GuiRect r = frame_;
    r.MoveTo(kLeft + o.dx, kBottom - (frame_.bottom - frame_.top) + o.dy);
    return r;
}

GuiTextBox* GuiMessageWindow::AddTextBox(int left, int top, int right, int bottom,
                                         uint16_t style, const char* text) {
    const GuiScreenOffset o = GuiGetScreenOffset();
    auto* box = new GuiTextBox(GuiRect(int16_t(left + o.dx), int16_t(top + o.dy),
                                       int16_t(right + o.dx), int16_t(bottom + o.dy)),
                               0, style, text, kTextBoxMax);
    GuiObject::Add(box, false);
    return box;
}

void GuiMessageWindow::LayOutLong(int layout) {
    const GuiScreenOffset o = GuiGetScreenOffset();
    GuiRect frame;
    if (layout == 1) {
        textWidth_ = 137;
        messageWidth_ = 137;
        iconHeight_ = 9;
        messageHeight_ = 18;
        subBox_ = AddTextBox(10, 77, 147, 90, kMeasureStyle, subText_);
        messageBox_ = AddTextBox(10, 90, 147, 111, kMeasureStyle, message_);
        frame = GuiRect(5, 64, 154, 130);
    } else {
        if (!icon_) subText_ = nullptr;
        if (icon_) {
            textWidth_ = 116;
            iconHeight_ = kIconHeight;
        }
        int lines = 0;
        if (message_) {
            messageWidth_ = 137;
            GuiTextBox measure(GuiRect(9, 0, 151, 57), 0, kMeasureStyle, message_, kTextBoxMax);
            lines = measure.LineCount();
            messageHeight_ = int16_t(lines < kScrollingFrom ? kLineHeight * lines : kScrollingHeight);
        }
        int a = 49;
        if (subText_ && message_) {
            a = iconHeight_ + messageHeight_ + 55;
        } else if (subText_) {
            a = iconHeight_ + 49;
        } else if (message_) {
            a = messageHeight_ + 49;
        }
        const int y0 = 150 - a;
        if (subText_) subBox_ = AddTextBox(30, y0, 151, iconHeight_ - a + 154, kMeasureStyle, subText_);
        if (message_) {
            const int m = icon_ ? 176 - a : y0;
            if (lines < kScrollingFrom) {
                messageBox_ = AddTextBox(9, m - 3, 151, m + messageHeight_, kMeasureStyle, message_);
            } else {
                messageBox_ = AddTextBox(8, m, 150, m + messageHeight_ - 2, kScrollingStyle, message_);
                messageBox_->SetScrollMode(GuiScrollMode::kVertical);
            }
        }
        frame = GuiRect(5, int16_t(130 - a), 154, 130);
    }
    frame.Shift(o.dx, o.dy);
    frame_ = frame;
    client_ = frame;
    visible_ = frame;
}

// ---- buttons ----

void GuiMessageWindow::AddButtons(uint16_t style, uint16_t second) {
    int count = 0;
    for (const GuiMessageButton& b : kButtons) count += Selected(b, style, second) ? 1 : 0;
    count = std::min(count, kMaxButtons);
    if (count == 0) return;
    const int rowWidth = kButtonWidth * count + kButtonGap * (count - 1);
    const int h = OkTextHeight();
    const int x = client_.left + (client_.Width() - rowWidth) / 2;
    const int bottom = client_.bottom;
    GuiRect r(int16_t(x - 1), int16_t(bottom - h - 8), int16_t(x + 38), int16_t(bottom - 5));
    int added = 0;
    for (const GuiMessageButton& b : kButtons) {
        if (!Selected(b, style, second)) continue;
        Add(new GuiTextButton(r, GuiOsMessageText(b.messageId), b.id, kButtonStyle), true);
        r.Shift(kButtonWidth + kButtonGap, 0);
        if (++added == kMaxButtons) break;
    }
}

void GuiMessageWindow::RemoveCloseButton() {
    if (title_) title_->RemoveCloseButton();
}

// ---- drawing ----

void GuiMessageWindow::DrawSelf(GuiScreen& s) {
    const GuiRect f = frame_;
    frame_.right = int16_t(f.right - 1);
    frame_.bottom = int16_t(f.bottom - 1);
    GuiWindow::DrawSelf(s);
    frame_ = f;
    if (icon_) s.DrawBitmap(this, client_.left + 6, client_.top + 23, icon_, 0, kGuiModeCopy);
    const uint8_t ink = colors_[2];
    GuiPaintLine(s, this, f.left + 1, f.bottom, f.right, f.bottom, ink);
    GuiPaintLine(s, this, f.right, f.bottom, f.right, f.top + 1, ink);
    s.DrawRectangle(this,
                    GuiRect(int16_t(f.left + 1), int16_t(f.top + 1), int16_t(f.right - 1),
                            int16_t(f.top + kTitleBoxBottom)),
                    GuiPen{ink, 0, 0}, 1, kGuiModeCopy);
    if (subText_ || message_) return;
    const char* text = text_.Text();
    if (!text) return;
    const GuiRect saved = visible_;
    visible_ = GuiRect::Intersection(visible_, client_);
    const int x = client_.left + (client_.Width() - textWidth_) / 2 + 8;
    s.DrawText(this, x, client_.top + kTextTop, text, GuiPen{ink, 0, 0}, text_.GetFont());
    visible_ = saved;
}

// ---- messages ----

void GuiMessageWindow::NotifyClosed(uint16_t signalType) {
    GuiObject* target = NotifyTarget();
    if (!target) return;
    GuiMessage m;
    m.type = GuiMsg::kMessageBoxClosed;
    m.data = signalType;
    m.target = target;
    m.source = this;
    // Sent, not posted: a queued message would be purged with the box.
    target->Message(m);
}

uint16_t GuiMessageWindow::Execute(bool drainFirst, bool deleteAfter) {
    keys_.ClearState();
    return GuiWindow::Execute(drainFirst, deleteAfter);
}

uint16_t GuiMessageWindow::ModalDispatch(GuiMessage& m) {
    if (m.type == GuiMsg::kToggleSplit || m.type == GuiMsg::kSwapWindows) return 0;
    return GuiWindow::ModalDispatch(m);
}

uint16_t GuiMessageWindow::Message(GuiMessage& m) {
    if (keys_.HandleKey(m)) return 0;
    switch (m.type) {
        case GuiMsg::kShow: {
            if (title_) {
                GuiSendResize(title_, GuiRect(client_.left, int16_t(frame_.top + 2), client_.right,
                                              int16_t(frame_.top + 2 + title_->HeightWord())));
            }
            const uint16_t answer = GuiWindow::Message(m);
            if (!NotifyTarget() && parent_) notify_ = std::make_unique<GuiWatch>(parent_);
            keys_.FindButtons(this);
            keys_.FindButtons(title_);
            return answer;
        }
        case GuiMsg::kGainFocus: {
            keys_.ClearState();
            const uint16_t answer = GuiWindow::Message(m);
            if (title_) GuiRepaint(title_);
            return answer;
        }
        case GuiMsg::kLoseFocus: {
            const uint16_t answer = GuiWindow::Message(m);
            if (title_) GuiRepaint(title_);
            return answer;
        }
        case GuiMsg::kParentResized:
            if (HostIsResizableMode()) GuiSendResize(this, HomeFrame());
            return 0;
        case GuiMsg::kMayTakeFocus:
            keys_.ClearState();
            return GuiWindow::Message(m);
        default:
            break;
    }
    uint16_t id = 0;
    uint16_t n = 0;
    if (GuiDecodeSignal(m.type, &id, &n) && n == 8 && !ModalLoopFlag() &&
        std::find(std::begin(kClosingIds), std::end(kClosingIds), id) != std::end(kClosingIds)) {
        NotifyClosed(m.type);
        GuiDestroyObject(this, this);
        return 0;
    }
    return GuiWindow::Message(m);
}

// ---- the event loop's close error ----

void GuiRunCloseErrorBox(uint32_t messageId) {
    constexpr uint16_t kErrorTitle = 340;
    constexpr uint16_t kStyle = GuiBorder::kThin | GuiMessageStyle::kOk;
    // Without a loop to run it in, the box would never be closed or freed.
    if (!GuiGetPresentationManager() || !GuiGetMessageQueue()) return;
    auto* box = new GuiMessageWindow(GuiOsMessageText(kErrorTitle), nullptr,
                                     GuiOsMessageText(messageId), kStyle, 0, nullptr, 0, 0);
    box->RunModal();
}

}  // namespace tl
