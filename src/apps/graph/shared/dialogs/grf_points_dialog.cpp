#include "apps/graph/shared/dialogs/grf_points_dialog.h"

#include <algorithm>
#include <string>

#include "apps/graph/shared/dialogs/grf_dialog_rows.h"
#include "apps/graph/shared/dialogs/grf_edit_line.h"
#include "apps/graph/shared/dialogs/grf_text_values.h"
#include "gui/gui_edit_keys.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_prompt.h"
#include "gui/gui_state.h"
#include "os/os_messages.h"

namespace tl {

namespace {

constexpr int kMiddleSize = 1;
constexpr int kCentred = 1;
constexpr int kMathKeyboard = 3;
constexpr std::uint16_t kRowStyle = 0x2102;
constexpr std::uint16_t kPromptStyle = 0x4041;
constexpr int kMaxValueText = 3072;
constexpr int kCountBytes = 1;
constexpr std::uint16_t kEndKey = GuiEditKeys::Key::kEnd;
constexpr int kOkLeft = 30;
constexpr int kRowPitch = 15;

}  // namespace

GrfPointsEntryDialog::GrfPointsEntryDialog(int rows, const char* const* prompts,
                                           BcdReal* const* outputs, int top,
                                           std::uint16_t initialKey)
    : OsDialog(kMiddleSize, kCentred, OsGetMessage(GrfValueText::kEnterValue), 0, GuiBorder::kThin,
               kMathKeyboard),
      rows_(std::min(rows, kMaxRows)) {
    const GuiRect c = Client();
    int wide = c.left;
    for (int i = 0; i < rows_; ++i) {
        outputs_[i] = outputs[i];
        GuiPrompt* p = GuiPrompt::GuiPromptAt(c.left + 5, c.top + top + 2 + kRowPitch * i,
                                              prompts[i], 0, kPromptStyle, nullptr);
        GuiObject::Add(p, false);
        wide = std::max<int>(wide, p->Frame().right);
    }
    GrfAddOkCancel(*this, kOkLeft);
    GrfEditLine* first = nullptr;
    // Added bottom-up so that the walk meets the first row first.
    for (int i = rows_ - 1; i >= 0; --i) {
        const int y = c.top + top + kRowPitch * i;
        auto* row = new GrfEditLine(
            GuiRect(std::int16_t(wide + 2), std::int16_t(y), std::int16_t(c.right - 6),
                    std::int16_t(y + 13)),
            i == 0 ? GrfKeyText(initialKey).c_str() : "", std::uint16_t(kFirstId + i), kRowStyle,
            kMaxValueText, kCountBytes);
        Add(row, false);
        if (i == 0) first = row;
    }
    SetFocusTarget(first);
    keyPending_ = initialKey != 0;
}

GrfEditLine* GrfPointsEntryDialog::Row(int index) const {
    if (index < 0 || index >= rows_) return nullptr;
    return dynamic_cast<GrfEditLine*>(
        const_cast<GrfPointsEntryDialog*>(this)->Find(std::uint16_t(kFirstId + index), false));
}

int GrfPointsEntryDialog::RowOfSignal(std::uint16_t type, unsigned n) const {
    for (int i = 0; i < rows_; ++i)
        if (type == GuiSignalType(std::uint16_t(kFirstId + i), n)) return i;
    return -1;
}

std::uint16_t GrfPointsEntryDialog::Ok(GuiMessage& m) {
    BcdReal values[kMaxRows] = {};
    for (int i = 0; i < rows_; ++i)
        if (GrfEditLine* row = Row(i); !row || GrfRowEmpty(row)) return 0;
    for (int i = 0; i < rows_; ++i) {
        GrfEditLine* row = Row(i);
        if (const int code = GrfTextToReal(row->Text(), values[i], true)) {
            GrfShowError(code);
            GrfFocus(row);
            return 0;
        }
    }
    for (int i = 0; i < rows_; ++i)
        if (outputs_[i]) *outputs_[i] = values[i];
    accepted_ = true;
    return OsDialog::Message(m);
}

std::uint16_t GrfPointsEntryDialog::Message(GuiMessage& m) {
    if (m.type == GuiSignalType(1002, 8)) return Ok(m);
    if (int i = RowOfSignal(m.type, 11); i >= 0) {
        GrfFocus(Row(i > 0 ? i - 1 : 0));
        return 0;
    }
    if (int i = RowOfSignal(m.type, 12); i >= 0) {
        if (i + 1 < rows_) GrfFocus(Row(i + 1));
        return 0;
    }
    if (int i = RowOfSignal(m.type, 13); i >= 0) {
        GrfEditLine* row = Row(i);
        if (row && !GrfRowEmpty(row)) {
            BcdReal value{};
            if (const int code = GrfTextToReal(row->Text(), value, true)) {
                GrfShowError(code);
                GrfFocus(row);
                return 0;
            }
            row->SetText(GrfNormalText(value).c_str());
            row->Draw();
        }
        if (i + 1 < rows_)
            GrfFocus(Row(i + 1));
        else
            GrfFocus(this);
        return 0;
    }
    const std::uint16_t answer = OsDialog::Message(m);
    if (m.type == GuiMsg::kShow && keyPending_) {
        // The caret goes after the typed key.
        keyPending_ = false;
        if (GuiMessageQueue* q = GuiGetMessageQueue()) {
            GuiMessage end;
            end.type = GuiMsg::kKey;
            end.SetKeyCode(kEndKey);
            end.target = Row(0);
            q->Push(end);
        }
    }
    return answer;
}

GrfPointsEntryDialog* GrfMakeCircleEntryDialog(BcdReal& x, BcdReal& y, BcdReal& r,
                                               std::uint16_t initialKey) {
    const char* prompts[3] = {OsGetMessage(157), OsGetMessage(158), OsGetMessage(841)};
    BcdReal* outputs[3] = {&x, &y, &r};
    return new GrfPointsEntryDialog(3, prompts, outputs, 30, initialKey);
}

GrfPointsEntryDialog* GrfMakeTwoPointEntryDialog(BcdReal& x1, BcdReal& y1, BcdReal& x2,
                                                 BcdReal& y2, std::uint16_t initialKey) {
    const char* prompts[4] = {"x1:", "y1:", "x2:", "y2:"};
    BcdReal* outputs[4] = {&x1, &y1, &x2, &y2};
    return new GrfPointsEntryDialog(4, prompts, outputs, 13, initialKey);
}

}  // namespace tl
