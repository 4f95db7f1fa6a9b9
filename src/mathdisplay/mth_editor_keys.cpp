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

bool MthEditor::AnswerPrefixApplies(uint16_t key, uint32_t word, bool shift) {
    if (!(flags2_ & MthEditorFlag2::kAnswerPrefix) || (flags1_ & MthEditorFlag1::kReadOnly) ||
        !model_.CaretShown() || Root() == nullptr || Root()->Length() != 0)
        return false;
    GuiToolRef tool;
    PeekTool(tool);
    if (!tool || tool->Kind() != MthEditTool::kKind) return false;
    return MthKeyMap::IsAnswerOperator(key, word, shift) && EchoAnsOn();
}

uint16_t MthEditor::HandleKey(GuiMessage& message) {
    uint16_t key = message.data;
    const uint32_t word = message.Word0();
    const bool shift = (word & 3u) != 0;
    const bool collapse = model_.SelectionShown();
    key = MthKeyMap::Shifted(key, shift);
    if (MthKeyMap::StartsSelection(key, shift) && !model_.SelectionShown() &&
        model_.CaretShown()) {
        SetPendingTool(new MthSelectTool());
        model_.StartSelection();
        flags1_ &= uint8_t(~MthEditorFlag1::kAllSelected);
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
        model_.SetCaretShown(true);
        model_.CollapseToMovingEnd();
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
        if (tapInProgress || !model_.SelectionShown()) return 0;
        PlaceCursor(model_.Anchor());
        NotifyCursor(0);
        return 1;
    }
    if (code <= 31) return 0;
    TypeChar(code);
    return 1;
}

uint16_t MthEditor::HandleNonCharKey(uint16_t key) {
    return RunKeyAction(MthKeyMap::ForCaret(key), key);
}

}  // namespace tl
