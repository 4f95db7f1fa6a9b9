#include "mathdisplay/mth_editor.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include "base/mb_char.h"
#include "base/os_clip_data.h"
#include "gui/gui_caret.h"
#include "gui/gui_font_table.h"
#include "gui/gui_message.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_object_watch.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "mathdisplay/mth_editor_hooks.h"
#include "mathdisplay/mth_field_state.h"
#include "mathdisplay/mth_text_box.h"
#include "mathdisplay/mth_text_mode.h"
#include "mathdisplay/mth_value_text_box.h"
#include "mathdisplay/mth_visitor.h"
#include "mathdisplay/mth_wrap_row_box.h"
#include "mathdisplay/mth_editor_codes.h"

namespace tl {

namespace {

using namespace MthEditorCode;

bool EchoAnsOn() {
    const auto& hook = MthEditorHooks().echoAns;
    // A missing setting reads as on.
    return !hook || hook() != 0;
}

}  // namespace

MthEditor* MthEditorTool::Editor() const {
    return static_cast<MthEditor*>(GetOwner());
}

uint16_t MthEditTool::Char(const GuiEvent& event) {
    MthEditor* e = Editor();
    return e != nullptr ? e->HandleChar(uint16_t(event.code), penDown != 0) : 0;
}

uint16_t MthEditTool::Key(const GuiEvent& event) {
    MthEditor* e = Editor();
    if (e == nullptr) return 0;
    if (GuiIsDoubleByteChar(event.code)) {
        e->TypeChar(uint16_t(event.code));
        return 1;
    }
    return e->HandleNonCharKey(uint16_t(event.code));
}

uint16_t MthSelectTool::Char(const GuiEvent& event) {
    MthEditor* e = Editor();
    const uint16_t result = MthEditTool::Char(event);
    if (e != nullptr) e->SetPendingTool(new MthEditTool());
    return result;
}

uint16_t MthSelectTool::Key(const GuiEvent& event) {
    MthEditor* e = Editor();
    if (e == nullptr) return 0;
    const uint16_t key = uint16_t(event.code);
    const bool allSelected = (e->Flags1() & MthEditorFlag1::kAllSelected) != 0;
    switch (key) {
        case kUp:
        case kDown:
            if (!e->ExtendSelection(key == kUp ? MthDir::kUp : MthDir::kDown))
                e->ForwardKey(key);
            return 1;
        case kLeft:
        case kRight:
            if (!allSelected) {
                e->ExtendSelection(key == kLeft ? MthDir::kLeft : MthDir::kRight);
                return 1;
            }
            if (key == kLeft)
                e->PlaceCursorAtStart();
            else
                e->PlaceCursorAtEnd();
            e->NotifyCursor(0);
            e->Draw();
            e->SetPendingTool(new MthEditTool());
            return 1;
        default:
            return MthEditTool::Key(event);
    }
}

uint16_t MthEditor::ToolEvent(GuiTool* tool, uint16_t code) {
    if (tool == nullptr) return 0;
    GuiEvent event;
    event.code = code;
    if (code < 256 && code != 8) {
        event.type = GuiEventType::kChar;
        return tool->Char(event);
    }
    event.type = GuiEventType::kKey;
    return tool->Key(event);
}

bool MthEditor::AnswerPrefixApplies(uint16_t key, uint32_t word, bool shift) {
    if (!(flags2_ & MthEditorFlag2::kAnswerPrefix) || (flags1_ & MthEditorFlag1::kReadOnly) ||
        !caretShown_ || Root() == nullptr || Root()->Length() != 0)
        return false;
    GuiToolRef tool;
    PeekTool(tool);
    if (!tool || tool->Kind() != MthEditTool::kKind) return false;
    bool operatorKey = false;
    switch (key) {
        case '*':
        case '+':
        case '/':
        case '^':
        case '|':
        case 0xEE10:
        case 0xEE15:
        case 0xEE92:
            operatorKey = true;
            break;
        case '-': {
            // The minus key doubles as Shift on some keyboards: the payload tells
            // a typed minus from a shifted key.
            const bool minusWord = (word >> 16) == '-';
            operatorKey = shift ? (word != 0 && !minusWord) : (word == 0 || minusWord);
            break;
        }
        default:
            break;
    }
    return operatorKey && EchoAnsOn();
}

uint16_t MthEditor::HandleKey(GuiMessage& message) {
    uint16_t key = message.data;
    const uint32_t word = message.Word0();
    const bool shift = (word & 3u) != 0;
    bool collapse = selectionShown_ != 0;
    if (shift) {
        if (key == kUp) key = kHome;
        if (key == kDown) key = kEnd;
        if (!selectionShown_ && caretShown_ && (key == kLeft || key == kRight)) {
            SetPendingTool(new MthSelectTool());
            anchor_ = cursor_;
            MthRange range;
            if (Root() != nullptr) Root()->SpanRange(anchor_, cursor_, range);
            selection_ = range;
            flags1_ &= uint8_t(~MthEditorFlag1::kAllSelected);
        }
    }
    if (!collapse && AnswerPrefixApplies(key, word, shift)) {
        MbString text("ans");
        char bytes[3] = {0, 0, 0};
        if (key < 256) {
            bytes[0] = char(key);
        } else {
            bytes[0] = char(key >> 8);
            bytes[1] = char(key & 0xFF);
        }
        TypeText(MbString((std::string("ans") + bytes).c_str()));
        return 1;
    }
    if (collapse) {
        caretShown_ = 1;
        CollapseToMovingEnd();
        SetTool(new MthSelectTool());
    }
    GuiToolRef tool;
    GetTool(tool);
    return ToolEvent(tool.Get(), key);
}

uint16_t MthEditor::HandleChar(uint16_t code, bool tapInProgress) {
    if (code == 13) {
        if ((flags2_ & MthEditorFlag2::kWrap) && !(GetStyle() & 256)) {
            TypeChar(13);
        } else if (Parent() != nullptr && Id() != 0 && (GetStyle() & 256) && Parent()->IsShown()) {
            SendSignal(8);
        }
        return 1;
    }
    if (code == 27) {
        if (tapInProgress || !selectionShown_) return 0;
        PlaceCursor(anchor_);
        NotifyCursor(0);
        return 1;
    }
    if (code <= 31) return 0;
    TypeChar(code);
    return 1;
}

uint16_t MthEditor::HandleNonCharKey(uint16_t key) {
    switch (key) {
        case kHome:
        case kEnd:
            if ((flags2_ & MthEditorFlag2::kWrap) && caretShown_ && Root() != nullptr) {
                const MthCursorPos at = Root()->MapPositionToRowOffset(cursor_);
                const MthRange line = Root()->SelectLineAt(at);
                SetCursor(
                    MthCursorPos(line.BoxHandle(), key == kHome ? line.From() : line.To()));
            } else if (key == kHome) {
                SetCursorHome();
            } else {
                SetCursorEnd();
            }
            return 1;
        case kUp:
            MoveUp();
            return 1;
        case kDown:
            MoveDown();
            return 1;
        case kLeft:
            MoveLeft();
            return 1;
        case kRight:
            MoveRight();
            return 1;
        case kBackspace:
            Backspace();
            return 1;
        case kDelete:
            DeleteForward();
            return 1;
        default: {
            GuiObject* owner = Parent();
            if (owner == nullptr) return 0;
            GuiMessage m;
            m.type = GuiMsg::kKey;
            m.target = owner;
            m.source = this;
            m.SetKeyCode(key);
            return owner->Message(m);
        }
    }
}

}  // namespace tl
