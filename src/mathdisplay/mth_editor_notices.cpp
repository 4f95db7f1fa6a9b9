#include "mathdisplay/mth_editor_notices.h"

#include "gui/gui_message.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_state.h"
#include "mathdisplay/mth_editor.h"

namespace tl {

void MthEditorNotices::Post(uint16_t type, uint16_t data, uint32_t word, bool replace) {
    GuiObject* owner = editor_.Parent();
    GuiMessageQueue* queue = GuiGetMessageQueue();
    if (owner == nullptr || queue == nullptr) return;
    GuiMessage m;
    m.type = type;
    m.data = data;
    m.target = owner;
    m.source = &editor_;
    m.SetWord0(word);
    if (replace)
        queue->PushReplace(m);
    else
        queue->Push(m);
}

void MthEditorNotices::NotifyCursor(uint16_t flag) {
    editor_.Fonts().ClearFontToggle();
    if (model_.Cursor().Box() == nullptr) return;
    const GuiPoint p = model_.Cursor().GetPoint();
    const GuiRect& client = editor_.Client();
    Post(MthEditorMsg::kCursorMoved, flag,
         GuiPoint{GuiClamp16(p.x + client.left), GuiClamp16(p.y + client.top)}.Packed(), true);
}

void MthEditorNotices::NotifySelection(uint16_t flag) {
    editor_.Fonts().ClearFontToggle();
    if (editor_.Parent() == nullptr || !editor_.Parent()->IsShown()) return;
    const GuiPoint p = model_.Anchor().GetPoint();
    const GuiRect& client = editor_.Client();
    Post(MthEditorMsg::kSelectionChanged, flag,
         GuiPoint{GuiClamp16(p.x + client.left), GuiClamp16(p.y + client.top)}.Packed(), true);
}

void MthEditorNotices::PostToOwner(uint16_t type) {
    Post(type, 0, 0, true);
}

void MthEditorNotices::PostToOwnerAt(uint16_t type, GuiPoint screenPoint) {
    Post(type, 0, screenPoint.Packed(), false);
}

void MthEditorNotices::SendToOwner(uint16_t type) {
    GuiObject* owner = editor_.Parent();
    if (owner == nullptr) return;
    GuiMessage m;
    m.type = type;
    m.target = owner;
    m.source = &editor_;
    owner->Message(m);
}

void MthEditorNotices::ForwardKey(uint16_t key) {
    GuiObject* owner = editor_.Parent();
    if (owner == nullptr) return;
    const GuiSegment& line = editor_.Caret().CaretLine();
    GuiMessage m;
    m.type = GuiMsg::kKey;
    m.target = owner;
    m.source = &editor_;
    m.SetKeyCode(key);
    m.payload1 = GuiPoint{line.x0, line.y0}.Packed();
    // The other end goes in the upper half of the key word, beside the code.
    m.SetWord0((uint32_t(key) << 16) | uint16_t(line.y1));
    owner->Message(m);
}

}  // namespace tl
