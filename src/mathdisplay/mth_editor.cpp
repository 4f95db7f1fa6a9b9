#include "mathdisplay/mth_editor.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "base/mb_char.h"
#include "base/os_clip_data.h"
#include "gui/gui_caret.h"
#include "gui/gui_dragged_clip.h"
#include "gui/gui_edit_keys.h"
#include "gui/gui_font_table.h"
#include "gui/gui_message.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_object_watch.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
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

}  // namespace

// ---- construction ----

MthEditor::MthEditor(const GuiRect& frame, bool autoSize, uint16_t id, bool readOnly, int wrapMode,
                     int boxLimit, int textLimit)
    : GuiToolView(frame, 0), history_(*this, model_, boxLimit, textLimit) {
    flags1_ = uint8_t((autoSize ? MthEditorFlag1::kAutoSize : 0) |
                      (readOnly ? MthEditorFlag1::kReadOnly : MthEditorFlag1::kPlaceholders));
    flags2_ = wrapMode == 1 ? uint8_t(MthEditorFlag2::kWrap | MthEditorFlag2::kKeepFonts) : 0;
    if (MthTextBox* run = MthTextBox::FromStringStyled(MbString(), DisplayMode()))
        model_.Tree() = RefHandle(run);
    else
        flags1_ |= MthEditorFlag1::kReadOnly | MthEditorFlag1::kNoContent;
    GuiCaretAddRef();
    SetTool(new MthDropTool());
    layout_.LayoutRoot();
    layout_.UpdateSize(false);
    SetId(id);
    SetStyle(kInitialStyle);
    type_ = kTypeCode;
    AddStatus(0x80);
    RemoveStatus(33280);
}

MthEditor::~MthEditor() {
    if (caret_.OwnsCaret()) GuiGetCaret()->Hide();
    GuiCaretRelease(this);
    GuiCaretUnref();
}

int MthEditor::DisplayMode() const {
    if (flags1_ & MthEditorFlag1::kReadOnly) return MthTextMode::kCompact;
    return (flags1_ & MthEditorFlag1::kPlaceholders) ? MthTextMode::kEditing
                                                     : MthTextMode::kDisplay;
}

uint8_t MthEditor::Flags1() const {
    return uint8_t(flags1_ | pen_.ScrollFlags() |
                   (caret_.AllSelectedFlag() ? MthEditorFlag1::kAllSelected : 0));
}

uint8_t MthEditor::Flags2() const {
    return uint8_t(flags2_ | ((fonts_.PendingFontToggle() & 3) << 3));
}

void MthEditor::SetFlags2(uint8_t flags) {
    flags2_ = uint8_t(flags & ~MthEditorFlag2::kFontToggleMask);
    fonts_.SetFontToggle((flags & MthEditorFlag2::kFontToggleMask) >> 3);
}

bool MthEditor::IsFocusedEditor() const {
    GuiToolRef tool;
    PeekTool(tool);
    return tool && tool->Kind() != MthDropTool::kKind;
}

// ---- content ----

bool MthEditor::SetExpression(const RefHandle& box, bool raise) {
    if (!box.IsSet()) return false;
    // Limits are raised only once the tree is known to be taken.
    const int oldBoxLimit = history_.BoxLimit(), oldTextLimit = history_.TextLimit();
    if (!history_.FitsLimits(box, raise)) return false;
    RefHandle tree = box;
    tree.Replace();
    layout_.PrepareTree(tree);
    fonts_.NormalizeFonts(tree);
    if (!(flags2_ & MthEditorFlag2::kWrap)) {
        MthCursorPos scratch = model_.Cursor();
        tree = MthBoxOf(tree)->JoinLines(scratch);
    } else if (layout_.WrapWidth() > 0) {
        MthBoxOf(tree)->Layout(0);
        MthBoxOf(tree)->MoveTo({0, 0});
        tree = MthBoxOf(tree)->WrapLines(layout_.WrapWidth());
    }
    MthBox* taken = MthBoxOf(tree);
    taken->Layout(0);
    taken->MoveTo({0, 0});
    if (!MthEditorHistory::FitsSize(taken->Bounds(), kMaxSetSize)) {
        history_.SetLimits(oldBoxLimit, oldTextLimit);
        return false;
    }
    // Only a taken tree moves the positions (a refused one leaves them alone).
    if ((flags2_ & MthEditorFlag2::kWrap) && layout_.WrapWidth() > 0)
        model_.RebasePositions(Root(), tree);

    layout_.InvalidateRoot();
    model_.Tree() = tree;
    const bool caret = model_.CaretShown() != 0;
    const GuiPoint screen = caret ? caret_.GetCaretScreenPos() : GuiPoint{};
    layout_.Relayout(model_.Tree());
    model_.SetSelectionShown(false);
    layout_.InvalidateRoot();
    fonts_.ClearFontToggle();
    layout_.UpdateSize(true);
    NotifyChanged();
    if (caret) {
        layout_.LayoutRoot();
        caret_.HitTest(screen);
    }
    return HasContent();
}

bool MthEditor::SetText(const MbString& text, bool raise) {
    RefHandle run(MthTextBox::FromStringStyled(text, DisplayMode()));
    if (!SetExpression(run, raise)) return false;
    if (!model_.Tree().IsSet()) flags1_ |= MthEditorFlag1::kReadOnly | MthEditorFlag1::kNoContent;
    return HasContent();
}

MbString MthEditor::GetText(bool withSelection) const {
    const MthBox* root = MthBoxOf(model_.Tree());
    if (root == nullptr) return MbString();
    const bool passSelection = withSelection && model_.SelectionShown() != 0;
    return root->GetLinearText(passSelection ? &model_.Selection() : nullptr);
}

MbString MthEditGetText(const MthEditor& editor, bool withSelection) {
    return editor.GetText(withSelection);
}

MbString MthEditor::GetInputText(bool withSelection) const {
    MbString text = GetText(withSelection);
    const auto& eval = MthEditorHooks().evalToText;
    if (!eval) return text;
    MbString result;
    if (!eval(text, result)) return text;
    return result;
}

void MthEditor::MoveLeft() {
    keys_.MoveCaret(MthDir::kLeft, GuiEditKeys::Key::kLeft);
}
void MthEditor::MoveRight() {
    keys_.MoveCaret(MthDir::kRight, GuiEditKeys::Key::kRight);
}
void MthEditor::MoveUp() {
    keys_.MoveCaret(MthDir::kUp, GuiEditKeys::Key::kUp);
}
void MthEditor::MoveDown() {
    keys_.MoveCaret(MthDir::kDown, GuiEditKeys::Key::kDown);
}
void MthEditor::Backspace() {
    editing_.DeleteStep(MthDir::kLeft, GuiEditKeys::Key::kBackspace, true);
}
void MthEditor::DeleteForward() {
    editing_.DeleteStep(MthDir::kRight, GuiEditKeys::Key::kDelete, false);
}
void MthEditor::DeleteBetween(const MthCursorPos& moved, const MthCursorPos& start, int direction) {
    editing_.DeleteBetween(moved, start, direction);
}

bool MthEditor::HasContent() const {
    GuiToolRef tool;
    PeekTool(tool);
    return model_.Tree().IsSet() && tool;
}

bool MthEditor::SetReadOnly(bool on) {
    const bool old = (flags1_ & MthEditorFlag1::kReadOnly) != 0;
    if (old != on) {
        flags1_ ^= MthEditorFlag1::kReadOnly;
        layout_.Relayout(model_.Tree());
    }
    return old;
}

void MthEditor::SetPlaceholders(bool on) {
    if (((flags1_ & MthEditorFlag1::kPlaceholders) != 0) == on) return;
    flags1_ ^= MthEditorFlag1::kPlaceholders;
    layout_.Relayout(model_.Tree());
}

// ---- notifications ----

void MthEditor::NotifyChanged() {
    if (Parent() == nullptr || !Parent()->IsShown()) return;
    notices_.Post(MthEditorMsg::kChanged, 0, 0, false);
}

// ---- drawing ----

void MthEditor::Draw() {
    GuiScreen* screen = GuiGetScreen();
    if (screen == nullptr || !IsShown()) return;
    for (GuiObject* up = parent_; up != nullptr; up = up->Parent())
        if (up->IsShown() && !frame_.Overlaps(up->Client())) return;
    screen->BeginDraw(this);
    if (caret_.OwnsCaret()) GuiGetCaret()->Hide();
    GuiToolView::Draw();
    if (MthBox* root = Root()) {
        caret_.View().SetOrigin({0, 0});
        root->Draw(caret_.View(), 0);
    }
    if (model_.SelectionShown())
        caret_.InvertSelection(0);
    else if (model_.CaretShown())
        caret_.ShowCaret();
    screen->EndDraw();
}

MthEditorHookTable& MthEditorHooks() {
    return MthFieldGlobals().editorHooks;
}

// ---- messages ----

uint16_t MthEditor::HandleEvent(const GuiEvent& event) {
    if (event.type == GuiEventType::kSignal &&
        editing_.InsertTemplateCommand(uint16_t(event.code)) != 0)
        return 1;
    return GuiToolView::HandleEvent(event);
}

bool MthEditor::ConvertClipboard(const OsClipData* clip, RefHandle& out) {
    if (clip == nullptr) return false;
    if ((flags2_ & MthEditorFlag2::kWrap) && (GetStyle() & 256) &&
        (clip->IsKind(OsClipKind::kExprWithLineBreak) ||
         clip->IsKind(OsClipKind::kTextWithLineBreak)))
        return false;
    if (clip->IsKind(OsClipKind::kExpr)) {
        clip->GetExpr(out);
        return MthBoxOf(out) != nullptr;
    }
    if (clip->IsKind(OsClipKind::kText)) {
        out = MthTextRunOfClip(*clip, DisplayMode(), fonts_.CurrentFont());
        return MthBoxOf(out) != nullptr;
    }
    return false;
}

uint16_t MthEditor::Message(GuiMessage& message) {
    // A template key of the soft keyboard sends its command as a signal; the
    // types of these ids lie above the toolkit's signed signal range.
    if (message.type >= GuiMsg::kFirstSignal && (message.type - GuiMsg::kFirstSignal) % 16 == 8) {
        const auto command = uint16_t((message.type - GuiMsg::kFirstSignal) / 16);
        if (command >= 3862 && command <= 3899 && editing_.InsertTemplateCommand(command) != 0)
            return 1;
    }
    switch (message.type) {
        case GuiMsg::kGainFocus:
            fonts_.ClearFontToggle();
            GuiCaretCommand(this);
            if (model_.SelectionShown()) {
                caret_.InvertSelection(0);
                model_.SetSelectionShown(false);
            } else if (caret_.OwnsCaret()) {
                GuiGetCaret()->Hide();
            }
            SetTool(new MthEditTool());
            caret_.EnsureCursor();
            notices_.SendToOwner(MthEditorMsg::kFocusGained);
            return GuiToolView::Message(message);
        case GuiMsg::kLoseFocus: {
            fonts_.ClearFontToggle();
            caret_.HideCaret();
            auto* drop = new MthDropTool();
            drop->penDown = 1;
            SetTool(drop);
            notices_.SendToOwner(MthEditorMsg::kFocusLost);
            if (caret_.OwnsCaret()) GuiGetCaret()->Hide();
            return GuiToolView::Message(message);
        }
        case GuiMsg::kKey:
            return keys_.HandleKey(message);
        case kMsgCaretRect:
            // The area to keep visible travels in the payload words.
            if (message.target != this || !model_.CaretShown()) break;
            message.SetPayloadRect(model_.SelectionShown() ? caret_.AnchorRect()
                                                           : caret_.CursorRect());
            return 1;
        case kMsgSelectAll:
            caret_.SelectAll();
            return 1;
        case GuiMsg::kPointerEnter:
        case GuiMsg::kPointerLeave: {
            GuiToolRef tool;
            GetTool(tool);
            auto* own = dynamic_cast<MthEditorTool*>(tool.Get());
            if (own == nullptr) break;
            GuiEvent event;
            event.type = message.type == GuiMsg::kPointerEnter ? 4 : 5;
            const GuiPoint screen = GuiPoint::FromPacked(message.Point());
            event.point =
                GuiPoint{GuiClamp16(screen.x - client_.left), GuiClamp16(screen.y - client_.top)}
                    .Packed();
            if (message.type == GuiMsg::kPointerEnter)
                own->DragOver(event);
            else
                own->DragEnd(event);
            return 1;
        }
        case GuiMsg::kCut:
        case kMsgCutCommand:
            if (!IsReadOnly() && model_.SelectionShown()) clipboard_.Cut();
            return 1;
        case GuiMsg::kCopy:
        case kMsgCopyCommand:
            clipboard_.Copy();
            return 1;
        case GuiMsg::kPaste:
        case kMsgPasteCommand:
            if (clipboard_.Paste()) return 1;
            break;
        case kMsgClear:
            if (!IsReadOnly()) editing_.Clear();
            return 1;
        case GuiMsg::kDraggedClip: {
            auto* slot = GuiDraggedClipSlot(message);
            if (slot == nullptr || !GuiIsPointerOwner(this)) return 0;
            GuiToolRef tool;
            GetTool(tool);
            if (auto* own = dynamic_cast<MthEditorTool*>(tool.Get())) own->TakeDragged(*slot);
            return 0;
        }
        case GuiMsg::kTimer:
            if (message.data != kScrollTimer) break;
            pen_.AutoScrollStep();
            return 1;
        case kMsgPenReleased:
            if (!pen_.HoldsPen()) break;
            pen_.ReleasePen();
            pen_.StopAutoScroll();
            if (caret_.OwnsCaret()) GuiGetCaret()->Hide();
            model_.SetCaretShown(false);
            return 1;
        case kMsgViewState:
            // A modal loop is about to run: its context slot gets a memento
            // that puts the cursor back once the loop is over.
            OwnerHandle::Of(message).AssignClone(
                MthEditorMemento(MthEditorViewState::Capture(*this)));
            return 1;
        default:
            break;
    }
    return GuiToolView::Message(message);
}

}  // namespace tl
