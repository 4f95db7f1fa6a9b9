#include "mathdisplay/mth_editor_keys.h"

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
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_editor_codes.h"
#include "mathdisplay/mth_editor_hooks.h"
#include "mathdisplay/mth_field_state.h"
#include "mathdisplay/mth_text_box.h"
#include "mathdisplay/mth_text_mode.h"
#include "mathdisplay/mth_value_text_box.h"
#include "mathdisplay/mth_visitor.h"
#include "mathdisplay/mth_wrap_row_box.h"

namespace tl {

namespace {

using namespace MthEditorCode;

bool EchoAnsOn() {
    const auto& hook = MthEditorHooks().echoAns;
    // A missing setting reads as on.
    return !hook || hook() != 0;
}

// A key code as the event a tool takes: codes below 256 but backspace are
// characters.
uint16_t ToolEvent(GuiTool* tool, uint16_t code) {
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

}  // namespace

bool MthEditorKeys::AnswerPrefixApplies(uint16_t key, uint32_t word, bool shift) {
    if (!(editor_.Flags2() & MthEditorFlag2::kAnswerPrefix) ||
        (editor_.Flags1() & MthEditorFlag1::kReadOnly) || !model_.CaretShown() ||
        model_.Root() == nullptr || model_.Root()->Length() != 0)
        return false;
    GuiToolRef tool;
    editor_.PeekTool(tool);
    if (!tool || tool->Kind() != MthEditTool::kKind) return false;
    return MthKeyMap::IsAnswerOperator(key, word, shift) && EchoAnsOn();
}

uint16_t MthEditorKeys::HandleKey(GuiMessage& message) {
    uint16_t key = message.data;
    const uint32_t word = message.Word0();
    const bool shift = (word & 3u) != 0;
    const bool collapse = model_.SelectionShown();
    key = MthKeyMap::Shifted(key, shift);
    if (MthKeyMap::StartsSelection(key, shift) && !model_.SelectionShown() &&
        model_.CaretShown()) {
        editor_.SetPendingTool(new MthSelectTool());
        model_.StartSelection();
        editor_.Caret().ClearAllSelected();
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
        editor_.Editing().TypeText(MbString((std::string("ans") + bytes).c_str()));
        return 1;
    }
    if (collapse) {
        model_.SetCaretShown(true);
        model_.CollapseToMovingEnd();
        editor_.SetTool(new MthSelectTool());
    }
    GuiToolRef tool;
    editor_.GetTool(tool);
    return ToolEvent(tool.Get(), key);
}

uint16_t MthEditorKeys::HandleChar(uint16_t code, bool tapInProgress) {
    if (code == 13) {
        if ((editor_.Flags2() & MthEditorFlag2::kWrap) && !(editor_.GetStyle() & 256)) {
            editor_.Editing().TypeChar(13);
        } else if (editor_.Parent() != nullptr && editor_.Id() != 0 && (editor_.GetStyle() & 256) &&
                   editor_.Parent()->IsShown()) {
            editor_.SendSignal(8);
        }
        return 1;
    }
    if (code == 27) {
        if (tapInProgress || !model_.SelectionShown()) return 0;
        editor_.Caret().PlaceCursor(model_.Anchor());
        editor_.Notices().NotifyCursor(0);
        return 1;
    }
    if (code <= 31) return 0;
    editor_.Editing().TypeChar(code);
    return 1;
}

void MthEditorKeys::MoveCaret(int direction, uint16_t key) {
    const bool sideways = direction == MthDir::kLeft || direction == MthDir::kRight;
    // Up and down with a shown selection go to the owner.
    const bool canMove =
        model_.CaretShown() && model_.Root() != nullptr && (sideways || !model_.SelectionShown());
    if (!canMove) {
        if (!sideways) editor_.Notices().ForwardKey(key);
        return;
    }
    if (editor_.Caret().OwnsCaret()) GuiGetCaret()->Hide();
    const int answer = model_.Move(direction, sideways);
    editor_.Caret().RecomputeCaretLine();
    editor_.Caret().ShowCaret();
    if (answer == MthMove::kMoved)
        editor_.Notices().NotifyCursor(0);
    else
        editor_.Notices().ForwardKey(key);
}

uint16_t MthEditorKeys::HandleNonCharKey(uint16_t key) {
    return RunKeyAction(MthKeyMap::ForCaret(key), key);
}

uint16_t MthEditorKeys::RunKeyAction(const MthKeyAction& action, uint16_t key) {
    switch (action.kind) {
        case MthKeyAction::kLineEnd: {
            const bool home = action.direction == MthDir::kLeft;
            model_.MoveToEnd(home, (editor_.Flags2() & MthEditorFlag2::kWrap) != 0);
            editor_.Caret().SetCursor(model_.Cursor());
            return 1;
        }
        case MthKeyAction::kMove:
            switch (action.direction) {
                case MthDir::kLeft:
                    editor_.MoveLeft();
                    break;
                case MthDir::kRight:
                    editor_.MoveRight();
                    break;
                case MthDir::kUp:
                    editor_.MoveUp();
                    break;
                default:
                    editor_.MoveDown();
                    break;
            }
            return 1;
        case MthKeyAction::kDelete:
            if (action.direction == MthDir::kLeft)
                editor_.Backspace();
            else
                editor_.DeleteForward();
            return 1;
        case MthKeyAction::kExtend:
            if (!editor_.Caret().ExtendSelection(action.direction) && action.forwardIfStuck)
                editor_.Notices().ForwardKey(key);
            return 1;
        case MthKeyAction::kCollapse:
            if (action.direction == MthDir::kLeft)
                editor_.Caret().PlaceCursorAtStart();
            else
                editor_.Caret().PlaceCursorAtEnd();
            editor_.Notices().NotifyCursor(0);
            editor_.Draw();
            editor_.SetPendingTool(new MthEditTool());
            return 1;
        default: {
            GuiObject* owner = editor_.Parent();
            if (owner == nullptr) return 0;
            GuiMessage m;
            m.type = GuiMsg::kKey;
            m.target = owner;
            m.source = &editor_;
            m.SetKeyCode(key);
            return owner->Message(m);
        }
    }
}

}  // namespace tl
