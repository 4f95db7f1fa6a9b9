#include "apps/graph/shared/dialogs/grf_input_dialogs.h"

#include <algorithm>
#include <string>

#include "apps/graph/shared/controller/grf_real_ops.h"
#include "apps/graph/shared/dialogs/grf_dialog_rows.h"
#include "apps/graph/shared/dialogs/grf_edit_line.h"
#include "apps/graph/shared/dialogs/grf_text_values.h"
#include "base/mb_char.h"
#include "gui/gui_edit_keys.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_os_services.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_prompt.h"
#include "gui/gui_state.h"
#include "os/os_window_registry.h"

namespace tl {

namespace {

constexpr int kSmallCentred = 0;
constexpr int kMiddleSize = 1;
constexpr int kCentred = 1;
constexpr int kMathKeyboard = 3;
constexpr int kLetterKeyboard = 4;
constexpr std::uint16_t kRowStyle = 0x2102;  // editable, own text, thin frame
constexpr int kCountBytes = 1;
constexpr std::uint16_t kEndKey = GuiEditKeys::Key::kEnd;
constexpr unsigned kExeSignal = 13;
constexpr unsigned kUpSignal = 11;
constexpr unsigned kDownSignal = 12;
constexpr int kOkLeft = 30;

bool IsRowSignal(std::uint16_t type, unsigned n, std::uint16_t* id) {
    for (const std::uint16_t row :
         {GrfInputDialog::kFirstId, GrfInputDialog::kSecondId, GrfInputDialog::kTextId}) {
        if (type == GuiSignalType(row, n)) {
            *id = row;
            return true;
        }
    }
    return false;
}


// Converts the row to a finite real; false after the error box, with the
// focus on the row.
bool Convert(GrfEditLine* row, BcdReal& out) {
    const int code = GrfTextToReal(row->Text(), out, true);
    if (code == 0) return true;
    GrfShowError(code);
    GrfFocus(row);
    return false;
}

// The focus to the next row below; at the end of an EXE, to the dialog.
void MoveDown(GuiObject& dialog, GuiObject* row, bool exe) {
    if (GrfEditLine* next = GrfNearestRow(dialog, row, true))
        GrfFocus(next);
    else if (exe)
        GrfFocus(&dialog);
}

}  // namespace

// ---- GrfInputDialog ----

GrfInputDialog::GrfInputDialog(Form form, const char* title, int keyboardMode)
    : OsDialog(kSmallCentred, kCentred, title, 0, GuiBorder::kThin, keyboardMode), form_(form) {}

GrfInputDialog::GrfInputDialog(const char* title, const char* prompt1, BcdReal* value1,
                               const char* prompt2, BcdReal* value2, bool showValues, bool colons,
                               std::uint16_t initialKey)
    : GrfInputDialog(Form::kValues, title, kMathKeyboard) {
    first_ = value1;
    second_ = value2;
    const GuiRect c = Client();
    GuiPrompt* p1 = GuiPrompt::GuiPromptAt(c.left + 5, c.top + 7, prompt1, 0, 0, nullptr);
    GuiPrompt* p2 = GuiPrompt::GuiPromptAt(c.left + 5, c.top + 21, prompt2, 0, 0, nullptr);
    GuiObject::Add(p1, false);
    GuiObject::Add(p2, false);
    const int wide = std::max(p1->Frame().right, p2->Frame().right);
    if (colons)
        for (const int y : {c.top + 7, c.top + 21})
            GuiObject::Add(GuiPrompt::GuiPromptAt(wide - 2, y, ":", 0, 0, nullptr), false);
    const int left = wide + (colons ? 4 : 0);
    GrfAddOkCancel(*this, kOkLeft);
    const std::string key = GrfKeyText(initialKey);
    GrfEditLine* rows[2] = {};
    for (int i = 0; i < 2; ++i) {
        const BcdReal* value = i == 0 ? value1 : value2;
        const std::string text = showValues && value ? GrfNormalText(*value)
                                 : i == 0            ? key
                                                     : std::string();
        const int top = c.top + 5 + 14 * i;
        rows[i] = new GrfEditLine(GuiRect(std::int16_t(left), std::int16_t(top),
                                          std::int16_t(c.right - 5), std::int16_t(top + 12)),
                                  text.c_str(), i == 0 ? kFirstId : kSecondId, kRowStyle,
                                  kMaxValueText, kCountBytes);
    }
    Add(rows[1], false);
    Add(rows[0], false);
    SetFocusTarget(rows[0]);
    initialKey_ = initialKey;
    initialKeyPending_ = initialKey != 0;
}

GrfInputDialog* GrfInputDialog::GrfInputDialogText(const char* title, const char* prompt,
                                                   char* textOut, int maxLength) {
    auto* d = new GrfInputDialog(Form::kText, title, kLetterKeyboard);
    d->text_ = textOut;
    d->textBytes_ = std::max(maxLength, 0);
    const GuiRect c = d->Client();
    const int left = d->AddPrompt(c.top + 13, prompt)->Frame().right + 2;
    GrfAddOkCancel(*d, kOkLeft);
    auto* row = new GrfEditLine(GuiRect(std::int16_t(left), std::int16_t(c.top + 11),
                                        std::int16_t(c.right - 5), std::int16_t(c.top + 23)),
                                "", kTextId, kRowStyle, maxLength, 0);
    d->Add(row, false);
    d->SetFocusTarget(row);
    return d;
}

GrfInputDialog* GrfInputDialog::GrfInputDialogOne(const char* title, const char* prompt,
                                                  BcdReal* valueOut, std::uint16_t initialKey) {
    auto* d = new GrfInputDialog(Form::kOneValue, title, kMathKeyboard);
    d->first_ = valueOut;
    const GuiRect c = d->Client();
    const int left = d->AddPrompt(c.top + 13, prompt)->Frame().right + 2;
    GrfAddOkCancel(*d, kOkLeft);
    auto* row = new GrfEditLine(GuiRect(std::int16_t(left), std::int16_t(c.top + 11),
                                        std::int16_t(c.right - 5), std::int16_t(c.top + 23)),
                                GrfKeyText(initialKey).c_str(), kFirstId, kRowStyle, kMaxValueText,
                                kCountBytes);
    d->Add(row, false);
    d->SetFocusTarget(row);
    d->initialKey_ = initialKey;
    d->initialKeyPending_ = initialKey != 0;
    return d;
}

GuiPrompt* GrfInputDialog::AddPrompt(int y, const char* prompt) {
    GuiPrompt* p = GuiPrompt::GuiPromptAt(Client().left + 5, y, prompt, 0, 0, nullptr);
    GuiObject::Add(p, false);
    return p;
}

GrfEditLine* GrfInputDialog::Row(std::uint16_t id) const {
    return dynamic_cast<GrfEditLine*>(const_cast<GrfInputDialog*>(this)->Find(id, false));
}

std::uint16_t GrfInputDialog::Ok(GuiMessage& m) {
    if (form_ == Form::kText) {
        const GrfEditLine* row = Row(kTextId);
        if (text_ && row) {
            // Cut to the buffer on a whole character.
            const char* t = row->Text() ? row->Text() : "";
            int n = 0;
            while (t[n] && n + MbNavCharWidth(t + n) <= textBytes_) n += MbNavCharWidth(t + n);
            std::copy(t, t + n, text_);
            text_[n] = '\0';
        }
        accepted_ = true;
        return OsDialog::Message(m);
    }
    // The rows as the walk meets them: the last added first.
    GrfEditLine* rows[2] = {Row(kSecondId), Row(kFirstId)};
    BcdReal values[2] = {};
    for (GrfEditLine* row : rows)
        if (row && GrfRowEmpty(row)) return 0;
    for (int i = 0; i < 2; ++i)
        if (rows[i] && !Convert(rows[i], values[i])) return 0;
    bool firstWalked = true;
    for (int i = 0; i < 2; ++i) {
        if (!rows[i]) continue;
        BcdReal* out = firstWalked && second_ ? second_ : first_;
        if (out) *out = values[i];
        firstWalked = false;
    }
    accepted_ = true;
    return OsDialog::Message(m);
}

bool GrfInputDialog::RowKey(const GuiMessage& m) {
    std::uint16_t id = 0;
    if (IsRowSignal(m.type, kUpSignal, &id) && id != kTextId) {
        GrfFocus(GrfNearestRow(*this, Row(id), false));
        return true;
    }
    const bool exe = IsRowSignal(m.type, kExeSignal, &id);
    if (!exe && !(IsRowSignal(m.type, kDownSignal, &id) && id != kTextId)) return false;
    GrfEditLine* row = Row(id);
    if (!row) return true;
    if (exe && id == kTextId && GrfRowEmpty(row)) return true;
    if (exe && id != kTextId && !GrfRowEmpty(row)) {
        BcdReal value{};
        if (!Convert(row, value)) return true;
        row->SetText(GrfNormalText(value).c_str());
        row->Draw();
    }
    MoveDown(*this, row, exe);
    return true;
}

std::uint16_t GrfInputDialog::Message(GuiMessage& m) {
    if (m.type == GuiSignalType(1002, 8)) return Ok(m);
    if (RowKey(m)) return 0;
    const std::uint16_t answer = OsDialog::Message(m);
    if (m.type == GuiMsg::kShow && initialKeyPending_) {
        // The row with the initial key takes the focus whole-selected: the
        // caret goes to its end so that typing goes on after the key.
        initialKeyPending_ = false;
        if (GuiMessageQueue* q = GuiGetMessageQueue()) {
            GuiMessage end;
            end.type = GuiMsg::kKey;
            end.SetKeyCode(kEndKey);
            end.target = Row(kFirstId);
            q->Push(end);
        }
    }
    return answer;
}

// ---- the factory's two-value form ----

namespace {

struct TwoValueSlots {
    explicit TwoValueSlots(const OsTwoValues& v)
        : first(GrfRealFromStored(v.first)), second(GrfRealFromStored(v.second)) {}
    static BcdReal GrfRealFromStored(const std::uint8_t bytes[12]) {
        BcdReal r{};
        std::copy(bytes, bytes + 10, r.b);
        r.exp = std::uint16_t(bytes[10] | (bytes[11] << 8));
        return r;
    }
    BcdReal first;
    BcdReal second;
};

class TwoValueDialog : private TwoValueSlots, public GrfInputDialog {
public:
    explicit TwoValueDialog(OsTwoValues& values)
        : TwoValueSlots(values),
          GrfInputDialog(values.title, values.firstLabel, &first, values.secondLabel, &second, true,
                         true, 0),
          values_(values) {}

    std::uint16_t Message(GuiMessage& m) override {
        const bool exeOnLastRow = m.type == GuiSignalType(kSecondId, kExeSignal);
        const std::uint16_t answer = GrfInputDialog::Message(m);
        // Return on the last row that took its value accepts the form, as
        // OK does; a row that did not convert keeps the focus and the form.
        GuiPresentationManager* pm = GuiGetPresentationManager();
        if (exeOnLastRow && pm && pm->KeyOwner() != Row(kSecondId))
            if (GuiMessageQueue* q = GuiGetMessageQueue()) {
                // As the OK button signals it.
                GuiMessage ok;
                ok.type = GuiSignalType(GuiButtonId::kOk, 8);
                ok.data = GuiButtonId::kOk;
                ok.target = this;
                ok.source = Find(GuiButtonId::kOk, true);
                q->Push(ok);
            }
        if (Accepted() && !written_) {
            written_ = true;
            Put(first, values_.first);
            Put(second, values_.second);
        }
        return answer;
    }

private:
    static void Put(const BcdReal& r, std::uint8_t out[12]) {
        std::copy(r.b, r.b + 10, out);
        out[10] = std::uint8_t(r.exp);
        out[11] = std::uint8_t(r.exp >> 8);
    }

    OsTwoValues& values_;
    bool written_ = false;
};

}  // namespace

GrfInputDialog* GrfMakeTwoValueDialog(OsTwoValues& values) {
    return new TwoValueDialog(values);
}

// ---- GrfTableInputDialog ----

namespace {

constexpr std::uint16_t kRowTexts[3] = {717, 715, 802};  // "Start", "End", "Step"
constexpr std::uint16_t kRowCodes[3] = {
    GrfTableInputDialog::kStartCode, GrfTableInputDialog::kEndCode, GrfTableInputDialog::kStepCode};

}  // namespace

GrfTableInputDialog::GrfTableInputDialog()
    : OsDialog(kMiddleSize, kCentred, GuiOsMessageText(kTitleText), 0, GuiBorder::kThin,
               kMathKeyboard) {
    for (int i = 0; i < 3; ++i) GrfReadCodeNumber(kRowCodes[i], &slots_[i]);
    const GuiRect c = Client();
    int colon = c.left;
    for (int i = 0; i < 3; ++i) {
        GuiPrompt* p = GuiPrompt::GuiPromptAt(c.left + 5, c.top + 32 + 15 * i,
                                              GuiOsMessageText(kRowTexts[i]), 0, 0, nullptr);
        GuiObject::Add(p, false);
        colon = std::max<int>(colon, p->Frame().right);
    }
    int left = colon;
    for (int i = 0; i < 3; ++i) {
        GuiPrompt* p = GuiPrompt::GuiPromptAt(colon, c.top + 32 + 15 * i, ":", 0, 0, nullptr);
        GuiObject::Add(p, false);
        left = std::max<int>(left, p->Frame().right + 6);
    }
    GrfAddOkCancel(*this, kOkLeft);
    for (int i = 2; i >= 0; --i) {
        const int top = c.top + 30 + 15 * i;
        rows_[i] = new GrfEditLine(GuiRect(std::int16_t(left), std::int16_t(top),
                                           std::int16_t(c.right - 6), std::int16_t(top + 12)),
                                   GrfNormalText(slots_[i]).c_str(),
                                   std::uint16_t(GrfInputDialog::kFirstId + i), kRowStyle,
                                   GrfInputDialog::kMaxValueText, kCountBytes);
        Add(rows_[i], false);
    }
    SetFocusTarget(rows_[0]);
}

bool GrfTableInputDialog::Take(GrfEditLine* row) {
    if (!row->IsChanged()) return true;
    BcdReal value{};
    if (!Convert(row, value)) return false;
    slots_[row->Id() - GrfInputDialog::kFirstId] = value;
    row->SetText(GrfNormalText(value).c_str());
    row->Draw();
    return true;
}

std::uint16_t GrfTableInputDialog::Message(GuiMessage& m) {
    if (m.type == GuiSignalType(1002, 8)) {
        for (GrfEditLine* row : rows_)
            if (!Take(row)) return 0;
        for (int i = 0; i < 3; ++i) GrfWriteCodeNumber(kRowCodes[i], slots_[i]);
        return OsDialog::Message(m);
    }
    std::uint16_t id = 0;
    if (IsRowSignal(m.type, kUpSignal, &id)) {
        GrfFocus(GrfNearestRow(*this, Find(id, false), false));
        return 0;
    }
    const bool exe = IsRowSignal(m.type, kExeSignal, &id);
    if (exe || IsRowSignal(m.type, kDownSignal, &id)) {
        auto* row = dynamic_cast<GrfEditLine*>(Find(id, false));
        if (!row || (exe && !Take(row))) return 0;
        MoveDown(*this, row, exe);
        return 0;
    }
    return OsDialog::Message(m);
}

}  // namespace tl
