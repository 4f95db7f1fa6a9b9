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

// Every value run re-derives its text from its value; counts the changes.
class ReformatVisitor : public MthVisitor {
public:
    int Test(MthBox* box) override {
        if (box->Kind() == MthKind::kValueText && static_cast<MthValueTextBox*>(box)->Reformat())
            ++changed;
        return 0;
    }
    int changed = 0;
};

// Text runs go back to the first font. A leaf is checked twice by the walk,
// which does no harm here.
class FirstFontVisitor : public MthVisitor {
public:
    int Test(MthBox* box) override {
        if (MthTextBox* run = MthAsText(box)) run->UseAltFont(false);
        return 0;
    }
};

bool SizeOk(const GuiRect& r, int limit) {
    return r.right >= r.left && r.bottom >= r.top && r.right - r.left < limit &&
           r.bottom - r.top < limit;
}


}  // namespace

// ---- snapshot ----

// ---- construction ----

MthEditor::MthEditor(const GuiRect& frame, bool autoSize, uint16_t id, bool readOnly, int wrapMode,
                     int boxLimit, int textLimit)
    : GuiToolView(frame, 0), boxLimit_(GuiClamp16(boxLimit)), textLimit_(GuiClamp16(textLimit)) {
    flags1_ = uint8_t((autoSize ? MthEditorFlag1::kAutoSize : 0) |
                      (readOnly ? MthEditorFlag1::kReadOnly : MthEditorFlag1::kPlaceholders));
    flags2_ = wrapMode == 1 ? uint8_t(MthEditorFlag2::kWrap | MthEditorFlag2::kKeepFonts) : 0;
    if (MthTextBox* run = MthTextBox::FromStringStyled(MbString(), DisplayMode()))
        model_.Tree() = RefHandle(run);
    else
        flags1_ |= MthEditorFlag1::kReadOnly | MthEditorFlag1::kNoContent;
    GuiCaretAddRef();
    SetTool(new MthDropTool());
    LayoutRoot();
    UpdateSize(false);
    SetId(id);
    SetStyle(kInitialStyle);
    type_ = kTypeCode;
    AddStatus(0x80);
    RemoveStatus(33280);
}

MthEditor::~MthEditor() {
    if (OwnsCaret()) GuiGetCaret()->Hide();
    GuiCaretRelease(this);
    GuiCaretUnref();
}

int MthEditor::DisplayMode() const {
    if (flags1_ & MthEditorFlag1::kReadOnly) return MthTextMode::kCompact;
    return (flags1_ & MthEditorFlag1::kPlaceholders) ? MthTextMode::kEditing
                                                     : MthTextMode::kDisplay;
}

// ---- content ----

bool MthEditor::FitsLimits(const RefHandle& box, bool raise) {
    if (boxLimit_ < 0 || textLimit_ < 0 || !box.IsSet()) return true;
    int32_t counts[2] = {0, 0};
    MthBoxOf(box)->CountSize(counts);
    if (raise) {
        if (boxLimit_ < counts[0]) boxLimit_ = GuiClamp16(counts[0]);
        if (textLimit_ < counts[1]) textLimit_ = GuiClamp16(counts[1]);
        return true;
    }
    return counts[0] <= boxLimit_ && counts[1] <= textLimit_;
}

void MthEditor::PrepareTree(RefHandle& tree) {
    if (!tree.IsSet()) return;
    if (!(flags1_ & MthEditorFlag1::kReadOnly)) {
        ReformatVisitor reformat;
        reformat.Visit(MthBoxOf(tree));
    }
    // A place in no tree: every row on the way down only tidies itself.
    MthCursorPos nowhere;
    tree = MthBoxOf(tree)->InsertBox(nowhere, RefHandle());
}

void MthEditor::NormalizeFonts(const RefHandle& tree) {
    if ((flags2_ & MthEditorFlag2::kKeepFonts) || !tree.IsSet()) return;
    FirstFontVisitor visitor;
    visitor.Visit(MthBoxOf(tree));
}

bool MthEditor::SetExpression(const RefHandle& box, bool raise) {
    if (!box.IsSet()) return false;
    // Limits are raised only once the tree is known to be taken.
    const int16_t oldBoxLimit = boxLimit_, oldTextLimit = textLimit_;
    if (!FitsLimits(box, raise)) return false;
    RefHandle tree = box;
    tree.Replace();
    PrepareTree(tree);
    NormalizeFonts(tree);
    if (!(flags2_ & MthEditorFlag2::kWrap)) {
        MthCursorPos scratch = model_.Cursor();
        tree = MthBoxOf(tree)->JoinLines(scratch);
    } else if (wrapWidth_ > 0) {
        MthBoxOf(tree)->Layout(0);
        MthBoxOf(tree)->MoveTo({0, 0});
        tree = MthBoxOf(tree)->WrapLines(wrapWidth_);
    }
    MthBox* taken = MthBoxOf(tree);
    taken->Layout(0);
    taken->MoveTo({0, 0});
    if (!SizeOk(taken->Bounds(), kMaxSetSize)) {
        boxLimit_ = oldBoxLimit;
        textLimit_ = oldTextLimit;
        return false;
    }
    // Only a taken tree moves the positions (a refused one leaves them alone).
    if ((flags2_ & MthEditorFlag2::kWrap) && wrapWidth_ > 0) model_.Rebase(Root(), tree);

    InvalidateRoot();
    model_.Tree() = tree;
    const bool caret = model_.CaretShown() != 0;
    const GuiPoint screen = caret ? GetCaretScreenPos() : GuiPoint{};
    Relayout(model_.Tree());
    model_.SetSelectionShown(false);
    InvalidateRoot();
    ClearFontToggle();
    UpdateSize(true);
    NotifyChanged();
    if (caret) {
        LayoutRoot();
        HitTest(screen);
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

bool MthEditor::HasContent() const {
    GuiToolRef tool;
    PeekTool(tool);
    return model_.Tree().IsSet() && tool;
}

bool MthEditor::SetReadOnly(bool on) {
    const bool old = (flags1_ & MthEditorFlag1::kReadOnly) != 0;
    if (old != on) {
        flags1_ ^= MthEditorFlag1::kReadOnly;
        Relayout(model_.Tree());
    }
    return old;
}

void MthEditor::SetPlaceholders(bool on) {
    if (((flags1_ & MthEditorFlag1::kPlaceholders) != 0) == on) return;
    flags1_ ^= MthEditorFlag1::kPlaceholders;
    Relayout(model_.Tree());
}

void MthEditor::Relayout(const RefHandle& box) {
    MthSetTextMode(box, DisplayMode(), true);
}

void MthEditor::LayoutRoot() {
    MthBox* root = Root();
    if (root == nullptr) return;
    root->Layout(0);
    root->MoveTo({0, 0});
    if (model_.CaretShown()) RecomputeCaretLine();
}

void MthEditor::RewrapLayout() {
    if (Wrapping()) Rewrap();
    LayoutRoot();
}

void MthEditor::SetWrapWidth(int width) {
    if (width != wrapWidth_) {
        wrapWidth_ = width;
        if (Wrapping()) Rewrap();
    }
    LayoutRoot();
    InvalidateRoot();
    UpdateSize(true);
}

void MthEditor::Rewrap(bool laidOut) {
    if (!Wrapping() || !model_.Tree().IsSet()) return;
    MthBox* old = Root();
    // Row offsets survive the rewrap; places inside a run of the row do not.
    model_.Cursor() = old->MapPositionToRowOffset(model_.Cursor());
    model_.Anchor() = old->MapPositionToRowOffset(model_.Anchor());
    if (model_.Selection().Box() != nullptr) {
        const MthCursorPos from =
            old->MapPositionToRowOffset(MthCursorPos(model_.Selection().BoxHandle(), model_.Selection().From()));
        const MthCursorPos to =
            old->MapPositionToRowOffset(MthCursorPos(model_.Selection().BoxHandle(), model_.Selection().To()));
        if (from.Box() == to.Box())
            model_.Selection() = MthRange(from.BoxHandle(), from.Offset(), to.Offset());
    }
    if (!laidOut) {
        old->Layout(0);
        old->MoveTo({0, 0});
    }
    RefHandle keep = model_.Tree();
    RefHandle wrapped = old->WrapLines(wrapWidth_);
    model_.Tree() = wrapped;
    model_.Rebase(MthBoxOf(keep), model_.Tree());
}

bool MthEditor::RefreshValueTexts(bool refresh) {
    if (!model_.Tree().IsSet()) return false;
    ReformatVisitor reformat;
    reformat.Visit(Root());
    if (reformat.changed != 0 && refresh) Refresh();
    return reformat.changed != 0;
}

void MthEditor::Unwrap() {
    if (!Wrapping() || !model_.Tree().IsSet()) return;
    RefHandle keep = model_.Tree();
    model_.Tree() = Root()->UnwrapLines();
    model_.Rebase(MthBoxOf(keep), model_.Tree());
}

// ---- notifications ----

void MthEditor::Post(uint16_t type, uint16_t data, uint32_t word, bool replace) {
    GuiObject* owner = Parent();
    GuiMessageQueue* queue = GuiGetMessageQueue();
    if (owner == nullptr || queue == nullptr) return;
    GuiMessage m;
    m.type = type;
    m.data = data;
    m.target = owner;
    m.source = this;
    m.SetWord0(word);
    if (replace)
        queue->PushReplace(m);
    else
        queue->Push(m);
}

void MthEditor::NotifyCursor(uint16_t flag) {
    ClearFontToggle();
    if (model_.Cursor().Box() == nullptr) return;
    const GuiPoint p = model_.Cursor().GetPoint();
    Post(MthEditorMsg::kCursorMoved, flag,
         GuiPoint{GuiClamp16(p.x + client_.left), GuiClamp16(p.y + client_.top)}.Packed(), true);
}

void MthEditor::NotifySelection(uint16_t flag) {
    ClearFontToggle();
    if (Parent() == nullptr || !Parent()->IsShown()) return;
    const GuiPoint p = model_.Anchor().GetPoint();
    Post(MthEditorMsg::kSelectionChanged, flag,
         GuiPoint{GuiClamp16(p.x + client_.left), GuiClamp16(p.y + client_.top)}.Packed(), true);
}

void MthEditor::NotifyChanged() {
    if (Parent() == nullptr || !Parent()->IsShown()) return;
    Post(MthEditorMsg::kChanged, 0, 0, false);
}

void MthEditor::PostToOwner(uint16_t type) {
    Post(type, 0, 0, true);
}

void MthEditor::PostToOwnerAt(uint16_t type, GuiPoint screenPoint) {
    Post(type, 0, screenPoint.Packed(), false);
}

void MthEditor::ForwardKey(uint16_t key) {
    GuiObject* owner = Parent();
    if (owner == nullptr) return;
    GuiMessage m;
    m.type = GuiMsg::kKey;
    m.target = owner;
    m.source = this;
    m.SetKeyCode(key);
    m.payload1 = GuiPoint{caretLine_.x0, caretLine_.y0}.Packed();
    // The other end goes in the upper half of the key word, beside the code.
    m.SetWord0((uint32_t(key) << 16) | uint16_t(caretLine_.y1));
    owner->Message(m);
}

bool MthEditor::UpdateSize(bool invalidate) {
    if (!(flags1_ & MthEditorFlag1::kPlaceholders)) Relayout(model_.Tree());
    if (!(flags1_ & MthEditorFlag1::kAutoSize) || Root() == nullptr) return false;
    const GuiRect& rb = Root()->Bounds();
    const GuiRect old = frame_;
    const GuiRect next(old.left, old.top,
                       GuiClamp16(client_.left + rb.right + 1 + (old.right - client_.right)),
                       GuiClamp16(client_.top + rb.bottom + (old.bottom - client_.bottom)));
    if (next == old) return false;
    if (invalidate && parent_ != nullptr) {
        // The strips of the old frame that the new one leaves uncovered.
        const GuiRect& pc = parent_->Client();
        auto strip = [&](int l, int t, int r, int b) {
            if (l > r || t > b) return;
            parent_->InvalidateRelative(GuiRect(GuiClamp16(l - pc.left), GuiClamp16(t - pc.top),
                                                GuiClamp16(r - pc.left), GuiClamp16(b - pc.top)));
        };
        strip(old.left, old.top, std::min<int>(old.right, next.left - 1), old.bottom);
        strip(std::max<int>(old.left, next.right + 1), old.top, old.right, old.bottom);
        strip(old.left, old.top, old.right, std::min<int>(old.bottom, next.top - 1));
        strip(old.left, std::max<int>(old.top, next.bottom + 1), old.right, old.bottom);
    }
    Resize(next);
    if (GuiObject* owner = Parent()) {
        GuiMessage m;
        m.type = MthEditorMsg::kResized;
        m.target = owner;
        m.source = this;
        owner->Message(m);
    }
    return true;
}

// ---- limits ----

bool MthEditor::UndoIfOverLimits() {
    if (FitsLimits(model_.Tree(), false)) return false;
    RestoreAfterBrokenEdit();
    return true;
}

bool MthEditor::UndoIfTooLarge(bool afterLayout) {
    if (Root() == nullptr) return false;
    if (afterLayout) {
        Root()->Layout(0);
        Root()->MoveTo({0, 0});
    }
    if (SizeOk(Root()->Bounds(), kMaxEditSize)) return false;
    RestoreAfterBrokenEdit();
    return true;
}

// ---- typing ----

bool MthEditor::TypeText(const MbString& text) {
    if ((flags1_ & MthEditorFlag1::kReadOnly) || !model_.Tree().IsSet()) return false;
    MbString typed = text;
    bool multiLine = false;
    if (std::strchr(text.Text(), 13) != nullptr) {
        if (!(flags2_ & MthEditorFlag2::kWrap)) {
            std::string kept(text.Text());
            kept.erase(std::remove(kept.begin(), kept.end(), '\r'), kept.end());
            typed = MbString(kept.c_str());
        } else {
            const int kind = Root()->Kind();
            multiLine =
                kind != MthKind::kRow && kind != MthKind::kWrapRow && kind != MthKind::kText;
        }
    }
    if (typed.ByteLength() == 0) return false;
    // A pending toggle stays in force while the user types.
    const int toggle = PendingFontToggle();
    const GuiFont* font = toggle != 0 ? CurrentFont() : nullptr;
    const bool done = ApplyEdit([&](RefHandle& root, MthCursorPos& cursor) {
        if (multiLine)
            root = MthInsertTextLines(root, cursor, typed, font);
        else if (font != nullptr)
            root = MthBoxOf(root)->InsertTextInFont(cursor, typed, font);
        else
            root = MthBoxOf(root)->InsertText(cursor, typed);
    });
    SetFontToggle(toggle);
    return done;
}

bool MthEditor::TypeChar(uint16_t code) {
    char bytes[3] = {0, 0, 0};
    if (code < 256) {
        bytes[0] = char(code);
    } else {
        bytes[0] = char(code >> 8);
        bytes[1] = char(code & 0xFF);
    }
    return TypeText(MbString(bytes));
}

bool MthEditor::ApplyEdit(const std::function<void(RefHandle&, MthCursorPos&)>& edit) {
    if ((flags1_ & MthEditorFlag1::kReadOnly) || !model_.Tree().IsSet()) return false;
    SaveUndo();
    if (model_.HasSelection())
        InvertSelection(0);
    else if (OwnsCaret())
        GuiGetCaret()->Hide();
    model_.Edit(edit);
    if (UndoIfOverLimits() || UndoIfTooLarge(true)) return false;
    Refresh(true);
    if (model_.CaretShown()) RecomputeCaretLine();
    // The edit only invalidated the tree: drawn now (with the caret), or the
    // next blit would show the invalid area as it was.
    Draw();
    if (model_.CaretShown()) NotifyCursor(0);
    return true;
}

// ---- drawing ----

void MthEditor::InvalidateRoot() {
    if (Root() == nullptr) return;
    InvalidateRelative(Root()->Bounds());
}

void MthEditor::Refresh(bool laidOut) {
    // A tree the size check has just laid out needs no second layout unless
    // rewrapping changes it.
    if (Wrapping()) {
        Rewrap(laidOut);
        LayoutRoot();
    } else if (!laidOut) {
        LayoutRoot();
    } else if (model_.CaretShown()) {
        RecomputeCaretLine();
    }
    InvalidateRoot();
    ClearFontToggle();
    UpdateSize(true);
    NotifyChanged();
}

void MthEditor::Draw() {
    GuiScreen* screen = GuiGetScreen();
    if (screen == nullptr || !IsShown()) return;
    for (GuiObject* up = parent_; up != nullptr; up = up->Parent())
        if (up->IsShown() && !frame_.Overlaps(up->Client())) return;
    screen->BeginDraw(this);
    if (OwnsCaret()) GuiGetCaret()->Hide();
    GuiToolView::Draw();
    if (MthBox* root = Root()) {
        view_.SetOrigin({0, 0});
        root->Draw(view_, 0);
    }
    if (model_.SelectionShown())
        InvertSelection(0);
    else if (model_.CaretShown())
        ShowCaret();
    screen->EndDraw();
}

MthEditorHookTable& MthEditorHooks() {
    return MthFieldGlobals().editorHooks;
}

// ---- messages ----

void MthEditor::SendToOwner(uint16_t type) {
    GuiObject* owner = Parent();
    if (owner == nullptr) return;
    GuiMessage m;
    m.type = type;
    m.target = owner;
    m.source = this;
    owner->Message(m);
}

uint16_t MthEditor::Message(GuiMessage& message) {
    // A template key of the soft keyboard sends its command as a signal; the
    // types of these ids lie above the toolkit's signed signal range.
    if (message.type >= GuiMsg::kFirstSignal && (message.type - GuiMsg::kFirstSignal) % 16 == 8) {
        const auto command = uint16_t((message.type - GuiMsg::kFirstSignal) / 16);
        if (command >= 3862 && command <= 3899 && InsertTemplateCommand(command) != 0) return 1;
    }
    switch (message.type) {
        case GuiMsg::kGainFocus:
            ClearFontToggle();
            GuiCaretCommand(this);
            if (model_.SelectionShown()) {
                InvertSelection(0);
                model_.SetSelectionShown(false);
            } else if (OwnsCaret()) {
                GuiGetCaret()->Hide();
            }
            SetTool(new MthEditTool());
            EnsureCursor();
            SendToOwner(MthEditorMsg::kFocusGained);
            return GuiToolView::Message(message);
        case GuiMsg::kLoseFocus: {
            ClearFontToggle();
            HideCaret();
            auto* drop = new MthDropTool();
            drop->penDown = 1;
            SetTool(drop);
            SendToOwner(MthEditorMsg::kFocusLost);
            if (OwnsCaret()) GuiGetCaret()->Hide();
            return GuiToolView::Message(message);
        }
        case GuiMsg::kKey:
            return HandleKey(message);
        case kMsgCaretRect:
            // The area to keep visible travels in the payload words.
            if (message.target != this || !model_.CaretShown()) break;
            message.SetPayloadRect(model_.SelectionShown() ? AnchorRect() : CursorRect());
            return 1;
        case kMsgSelectAll:
            SelectAll();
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
            if (!IsReadOnly() && model_.SelectionShown()) Cut();
            return 1;
        case GuiMsg::kCopy:
        case kMsgCopyCommand:
            Copy();
            return 1;
        case GuiMsg::kPaste:
        case kMsgPasteCommand:
            if (Paste()) return 1;
            break;
        case kMsgClear:
            if (!IsReadOnly()) Clear();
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
            AutoScrollStep();
            return 1;
        case kMsgPenReleased:
            if (!HoldsPen()) break;
            ReleasePen();
            StopAutoScroll();
            if (OwnsCaret()) GuiGetCaret()->Hide();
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
