#include "os/dialogs/kit/gui_dialog_rows.h"

#include <algorithm>
#include <memory>

#include "algebra/text/cas_app_text_services.h"
#include "gui/gui_button.h"
#include "gui/gui_decorated_window.h"
#include "gui/gui_edit_keys.h"
#include "gui/gui_edit_line.h"
#include "gui/gui_font.h"
#include "gui/gui_font_table.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_prompt.h"
#include "os/dialogs/kit/gui_row_fields.h"
#include "os/os_messages.h"
#include "os/os_screen_halves.h"

namespace tl {

namespace {

constexpr std::uint16_t kOkMessage = 93;
constexpr std::uint16_t kCancelMessage = 94;
constexpr std::uint16_t kDefaultMessage = 2109;
constexpr std::uint16_t kDefaultId = 1034;

// The keys that move the focus between rows.
constexpr std::uint16_t kNextRowKey = GuiEditKeys::Key::kTab;
constexpr std::uint16_t kFirstRowKeys[] = {604, 607};
constexpr std::uint16_t kLastRowKeys[] = {605, 606};

// The buttons whose press needs every row checked first, and those that
// close without a check.
constexpr std::uint16_t kCheckedIds[] = {GuiButtonId::kOk, GuiButtonId::kYes, GuiButtonId::kExe,
                                         GuiButtonId::kSet};
constexpr std::uint16_t kUncheckedIds[] = {
    GuiButtonId::kClose, GuiButtonId::kCancel, 1004,
    GuiButtonId::kAbort, GuiButtonId::kNo,     GuiButtonId::kRetry,
    GuiButtonId::kEsc,   GuiButtonId::kInput,  GuiButtonId::kGoto,
    GuiButtonId::kCopy};

template <std::size_t N>
bool OneOf(std::uint16_t value, const std::uint16_t (&set)[N]) {
    return std::find(std::begin(set), std::end(set), value) != std::end(set);
}

std::int16_t S16(int v) {
    return std::int16_t(std::clamp(v, int(INT16_MIN), int(INT16_MAX)));
}

bool HasFocus(const GuiObject* object) {
    return object->HasStatus(GuiStatus::kInFocusChain);
}

// A refusal: the focus goes to the control and the code is shown unless the
// control showed its own box.
void Refused(GuiObject* control, std::uint16_t code) {
    if (!HasFocus(control))
        if (GuiPresentationManager* pm = GuiGetPresentationManager()) pm->MoveFocusTo(control);
    if (code != GuiRowCheck::kShown) CasShowError(code);
}

std::uint16_t SendCheck(GuiObject* control) {
    GuiMessage m;
    m.type = GuiRowCheck::kRequest;
    m.data = control->Id();
    m.target = control;
    return control->Message(m);
}

}  // namespace

// ---- validator ----

std::uint16_t GuiRowValidator::CheckControl(std::uint16_t id, GuiObject* control) {
    if (!control || id == 0) return GuiRowCheck::kPassed;
    return SendCheck(control);
}

std::uint16_t GuiRowValidator::ValidateControl(GuiObject* control) {
    if (!owner_ || !control || control->Id() == 0) return GuiRowCheck::kPassed;
    std::uint16_t code = chained_ ? chained_->CheckControl(control->Id(), control) : 0;
    if (code == 0) code = CheckControl(control->Id(), control);
    if (code != 0) Refused(control, code);
    return code;
}

std::uint16_t GuiRowValidator::ValidateRows() {
    if (!owner_) return GuiRowCheck::kPassed;
    for (GuiObject* c = owner_->FirstChild(); c; c = c->NextSibling())
        if (const std::uint16_t code = ValidateControl(c)) return code;
    return GuiRowCheck::kPassed;
}

std::uint16_t GuiFocusById(GuiObject* control) {
    if (!control || control->Id() == 0) return GuiRowCheck::kPassed;
    const std::uint16_t code = SendCheck(control);
    if (code != 0) {
        if (GuiPresentationManager* pm = GuiGetPresentationManager()) pm->MoveFocusTo(control);
        if (code != GuiRowCheck::kShown) CasShowError(code);
    }
    return code;
}

// ---- rows window ----

GuiDialogRows::GuiDialogRows(const GuiRect& rect, std::uint16_t style)
    : GuiWindow(rect, style), validator_(this) {
    type_ = kType;
}

GuiDialogRows::~GuiDialogRows() {
    column_.DeleteItems();
}

GuiRect GuiDialogRows::RowExtent(const GuiObject* control) {
    GuiRect r = control->Frame();
    if (control->TypeCode() == GuiType::kListBox) {
        const GuiFont* font = GuiGetFont(kListLineFont);
        r.bottom = S16(r.top + (font ? font->height : 0) + 2);
    }
    return r;
}

GuiRect GuiDialogRows::ContentBounds() const {
    GuiRect bounds(frame_.left, frame_.top, frame_.left, frame_.top);
    for (GuiObject* c = FirstChild(); c; c = c->NextSibling()) bounds.UnionWith(RowExtent(c));
    return bounds;
}

void GuiDialogRows::AddRow(const char* prompt, GuiObject* control, unsigned flags) {
    GuiRect row = frame_;
    GuiObject* label = nullptr;
    if (prompt) {
        label = GuiPrompt::GuiPromptAt(0, 0, prompt, 0, kPromptStyle, nullptr);
        GuiObject::AddToEnd(label, false);
        row.bottom = S16(row.top + label->Frame().Height());
    }
    if (control) {
        if (control->Id() == 0) control->SetId(++nextId_);
        GuiObject::AddToEnd(control, false);
        const GuiRect extent = RowExtent(control);
        row.top = extent.top;
        row.bottom = extent.bottom;
    }
    if (!label && !control) return;
    auto layoutRow = GuiLayoutRow::GuiLayoutRowRect(row);
    if (label) {
        auto item = std::make_unique<GuiLayoutWidget>(label);
        item->SetFixed((flags & kFixedPrompt) != 0);
        layoutRow->Append(std::move(item));
    }
    if (control) {
        auto item = std::make_unique<GuiLayoutWidget>(control);
        item->SetFixed((flags & kFixedControl) != 0);
        layoutRow->Append(std::move(item));
    }
    column_.Append(std::move(layoutRow));
}

void GuiDialogRows::AddRowById(int messageId, GuiObject* control, unsigned flags) {
    AddRow(messageId != 0 ? OsMessageText(messageId) : nullptr, control, flags);
}

void GuiDialogRows::Attach() {
    column_.SetNatural(frame_);
    column_.SetAssigned(frame_);
    column_.Apply();
}

void GuiDialogRows::AttachWithButtons() {
    Attach();
    AddOkCancel();
    CenterInUpperHalf();
}

void GuiDialogRows::AttachWithButtonsFocus() {
    Attach();
    FitToContent(true);
    AddOkCancel();
    CenterInUpperHalf();
}

void GuiDialogRows::AddOkCancel() {
    const GuiRect c = client_;
    const int w = c.right - c.left + 1;
    const std::int16_t top = S16(c.bottom - 14), bottom = S16(c.bottom - 2);
    const int ok = c.left + (w - 84) / 2;
    GuiObject::AddToEnd(
        new GuiTextButton(GuiRect(S16(ok), top, S16(ok + 39), bottom), OsMessageText(kOkMessage),
                          GuiButtonId::kOk, kButtonStyle),
        false);
    const int cancel = ok + 39 + 5;
    GuiObject::AddToEnd(
        new GuiTextButton(GuiRect(S16(cancel), top, S16(cancel + 39), bottom),
                          OsMessageText(kCancelMessage), GuiButtonId::kCancel, kButtonStyle),
        false);
}

void GuiDialogRows::AddOkCancelWide() {
    const GuiRect c = client_;
    const int w = c.right - c.left + 1;
    const std::int16_t top = S16(c.bottom - 14), bottom = S16(c.bottom - 2);
    const int x = c.left + (w - 135) / 2;
    struct Button {
        int offset, width;
        std::uint16_t message, id;
    } const buttons[] = {{0, 40, kOkMessage, GuiButtonId::kOk},
                         {44, 40, kCancelMessage, GuiButtonId::kCancel},
                         {88, 47, kDefaultMessage, kDefaultId}};
    for (const Button& b : buttons) {
        const int left = x + b.offset;
        GuiObject::AddToEnd(
            new GuiTextButton(GuiRect(S16(left), top, S16(left + b.width - 1), bottom),
                              OsMessageText(b.message), b.id, kButtonStyle),
            false);
    }
}

void GuiDialogRows::FitToContent(bool withButtons) {
    GuiRect u = ContentBounds();
    u.Inflate(kMargin);
    GuiRect f = frame_;
    const int w = std::max(int(u.right) - f.left, kMinWidth);
    if (f.right - f.left > w) f.right = S16(f.left + w);
    f.bottom = S16(u.bottom + (withButtons ? kButtonBand : 0));
    Resize(f);
    GuiObject* parent = Parent();
    if (!parent) return;
    // The parent's client area becomes the rows' frame.
    const GuiRect pc = parent->Client();
    GuiRect pf = parent->Frame();
    pf.left = S16(pf.left + (frame_.left - pc.left));
    pf.top = S16(pf.top + (frame_.top - pc.top));
    pf.right = S16(pf.right + (frame_.right - pc.right));
    pf.bottom = S16(pf.bottom + (frame_.bottom - pc.bottom));
    parent->Resize(pf);
}

void GuiDialogRows::FitParentInside(const GuiRect& target) {
    GuiObject* parent = Parent();
    if (!parent) return;
    GuiRect f = parent->Frame();
    f.CenterOn(target.Center(), 3);
    if (f.top < target.top) f.Shift(0, target.top - f.top);
    if (f.bottom > target.bottom) f.Shift(0, target.bottom - f.bottom);
    if (f.left >= target.left && f.right > target.right) {
        const int excess = f.right - target.right;
        if (f.left - excess >= target.left) f.Shift(-excess, 0);
    }
    parent->Resize(f);
}

void GuiDialogRows::CenterInUpperHalf() {
    FitParentInside(OsUpperHalfRect());
}

// ---- messages ----

void GuiDialogRows::MoveFocus(GuiObject* object) {
    if (GuiPresentationManager* pm = GuiGetPresentationManager()) pm->MoveFocusTo(object);
}

void GuiDialogRows::FocusAbove(const GuiObject* field) {
    if (GuiObject* above = NextFocusAbove(field->Frame().top)) MoveFocus(above);
}

void GuiDialogRows::FocusBelow(const GuiObject* field) {
    GuiObject* below = NextFocusBelow(field->Frame().bottom);
    MoveFocus(below ? below : this);
}

void GuiDialogRows::FocusFirstRowOnOpen(GuiObject* first) {
    // A window among the rows (a list) stays in front of the plain controls,
    // so the top row may not have come first, and the dialog's default focus
    // would then land in the window: the dialog is told which row to focus.
    GuiObject* front = FirstChild();
    while (front && (!front->HasStatus(GuiStatus::kCanFocus) || front->HasStatus(GuiStatus::kNonClient)))
        front = front->NextSibling();
    if (front == first) return;
    if (auto* dialog = dynamic_cast<GuiDecoratedWindow*>(parent_)) dialog->SetFocusTarget(first);
}

std::uint16_t GuiDialogRows::ToParent(GuiMessage& message) {
    return parent_ ? parent_->Message(message) : 0;
}

std::uint16_t GuiDialogRows::OnKey(GuiMessage& message) {
    const std::uint16_t key = message.data;
    if (key == kNextRowKey) {
        GuiPresentationManager* pm = GuiGetPresentationManager();
        GuiObject* focus = pm ? pm->KeyOwner() : nullptr;
        if (focus) {
            GuiObject* below = NextFocusBelow(focus->Frame().bottom);
            MoveFocus(below ? below : this);
        }
        return GuiWindow::Message(message);
    }
    GuiObject* target = nullptr;
    if (OneOf(key, kFirstRowKeys))
        target = NextFocusBelow(frame_.top);
    else if (OneOf(key, kLastRowKeys))
        target = NextFocusAbove(frame_.bottom);
    else
        return GuiWindow::Message(message);
    if (!target) return GuiWindow::Message(message);
    MoveFocus(target);
    return 0;
}

std::uint16_t GuiDialogRows::OnFieldSignal(GuiMessage& message) {
    if (message.type < GuiMsg::kFirstSignal || message.type > 0x3FFF) return 0;
    GuiObject* field = message.source;
    namespace Signal = GuiEditKeys::Signal;
    switch (message.type & 15) {
        case Signal::kLeft:
            return 0;
        case Signal::kUp:
            FocusAbove(field);
            return 0;
        case Signal::kDown:
            FocusBelow(field);
            return 0;
        case Signal::kEnter:
            if (validator_.ValidateControl(field) == 0) FocusBelow(field);
            return 0;
        default:
            return GuiWindow::Message(message);
    }
}

std::uint16_t GuiDialogRows::Message(GuiMessage& message) {
    switch (message.type) {
        case GuiMsg::kClose:
            return ToParent(message);
        case GuiMsg::kShow:
            if (GuiObject* first = NextFocusBelow(frame_.top)) {
                GuiWindowAddFocus(this, first, true);
                FocusFirstRowOnOpen(first);
            }
            return GuiWindow::Message(message);
        case GuiMsg::kKey:
            return OnKey(message);
        default:
            break;
    }
    std::uint16_t id = 0, n = 0;
    if (GuiDecodeSignal(message.type, &id, &n) && n == 8) {
        if (OneOf(id, kCheckedIds)) {
            GuiRowValidator* chained = validator_.Chained();
            if (chained && chained->ValidateRows() == 0) return ToParent(message);
            return 0;
        }
        if (OneOf(id, kUncheckedIds)) return ToParent(message);
    }
    if (message.source && message.source->TypeCode() == GuiEditLine::kType)
        return OnFieldSignal(message);
    return GuiWindow::Message(message);
}

}  // namespace tl
