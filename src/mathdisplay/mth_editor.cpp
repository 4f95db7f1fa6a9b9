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

namespace tl {

namespace {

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

// Positions compared by where they show: top to bottom, then left to right.
bool ShowsBefore(const MthCursorPos& a, const MthCursorPos& b) {
    if (a.Box() == b.Box()) return a.Offset() <= b.Offset();
    const GuiPoint pa = a.GetPoint(), pb = b.GetPoint();
    return pa.x != pb.x ? pa.x < pb.x : pa.y <= pb.y;
}

}  // namespace

// ---- snapshot ----

MthEditorSnapshot::MthEditorSnapshot(const MthEditorSnapshot& other)
    : root(other.root), cursor(other.cursor), selection(other.selection), flags(other.flags) {
    tool.Attach(other.tool.Get());
}

MthEditorSnapshot& MthEditorSnapshot::operator=(const MthEditorSnapshot& other) {
    if (this == &other) return *this;
    tool.Assign(other.tool.Get());
    root = other.root;
    cursor = other.cursor;
    selection = other.selection;
    flags = other.flags;
    return *this;
}

void MthEditorSnapshot::Apply(MthEditor& editor) const {
    editor.RestoreState(*this, true, true);
}

// ---- construction ----

MthEditor::MthEditor(const GuiRect& frame, bool autoSize, uint16_t id, bool readOnly, int wrapMode,
                     int boxLimit, int textLimit)
    : GuiToolView(frame, 0), boxLimit_(GuiClamp16(boxLimit)), textLimit_(GuiClamp16(textLimit)) {
    flags1_ = uint8_t((autoSize ? MthEditorFlag1::kAutoSize : 0) |
                      (readOnly ? MthEditorFlag1::kReadOnly : MthEditorFlag1::kPlaceholders));
    flags2_ = wrapMode == 1 ? uint8_t(MthEditorFlag2::kWrap | MthEditorFlag2::kKeepFonts) : 0;
    if (MthTextBox* run = MthTextBox::FromStringStyled(MbString(), DisplayMode()))
        root_ = RefHandle(run);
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
        MthCursorPos scratch = cursor_;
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
    if ((flags2_ & MthEditorFlag2::kWrap) && wrapWidth_ > 0) RebasePositions(Root(), tree);

    InvalidateRoot();
    root_ = tree;
    const bool caret = caretShown_ != 0;
    const GuiPoint screen = caret ? GetCaretScreenPos() : GuiPoint{};
    Relayout(root_);
    selectionShown_ = 0;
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
    if (!root_.IsSet()) flags1_ |= MthEditorFlag1::kReadOnly | MthEditorFlag1::kNoContent;
    return HasContent();
}

MbString MthEditor::GetText(bool withSelection) const {
    const MthBox* root = MthBoxOf(root_);
    if (root == nullptr) return MbString();
    const bool passSelection = withSelection && selectionShown_ != 0;
    return root->GetLinearText(passSelection ? &selection_ : nullptr);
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
    return root_.IsSet() && tool;
}

bool MthEditor::SetReadOnly(bool on) {
    const bool old = (flags1_ & MthEditorFlag1::kReadOnly) != 0;
    if (old != on) {
        flags1_ ^= MthEditorFlag1::kReadOnly;
        Relayout(root_);
    }
    return old;
}

void MthEditor::SetPlaceholders(bool on) {
    if (((flags1_ & MthEditorFlag1::kPlaceholders) != 0) == on) return;
    flags1_ ^= MthEditorFlag1::kPlaceholders;
    Relayout(root_);
}

void MthEditor::Relayout(const RefHandle& box) {
    MthSetTextMode(box, DisplayMode(), true);
}

void MthEditor::LayoutRoot() {
    MthBox* root = Root();
    if (root == nullptr) return;
    root->Layout(0);
    root->MoveTo({0, 0});
    if (caretShown_) RecomputeCaretLine();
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

void MthEditor::RebasePositions(MthBox* oldRoot, const RefHandle& newRoot) {
    if (oldRoot == nullptr || oldRoot == MthBoxOf(newRoot)) return;
    if (cursor_.IsIn(oldRoot)) cursor_ = MthCursorPos(newRoot, cursor_.Offset());
    if (anchor_.IsIn(oldRoot)) anchor_ = MthCursorPos(newRoot, anchor_.Offset());
    if (selection_.Box() == oldRoot)
        selection_ = MthRange(newRoot, selection_.From(), selection_.To());
}

void MthEditor::Rewrap(bool laidOut) {
    if (!Wrapping() || !root_.IsSet()) return;
    MthBox* old = Root();
    // Row offsets survive the rewrap; places inside a run of the row do not.
    cursor_ = old->MapPositionToRowOffset(cursor_);
    anchor_ = old->MapPositionToRowOffset(anchor_);
    if (selection_.Box() != nullptr) {
        const MthCursorPos from =
            old->MapPositionToRowOffset(MthCursorPos(selection_.BoxHandle(), selection_.From()));
        const MthCursorPos to =
            old->MapPositionToRowOffset(MthCursorPos(selection_.BoxHandle(), selection_.To()));
        if (from.Box() == to.Box())
            selection_ = MthRange(from.BoxHandle(), from.Offset(), to.Offset());
    }
    if (!laidOut) {
        old->Layout(0);
        old->MoveTo({0, 0});
    }
    RefHandle keep = root_;
    RefHandle wrapped = old->WrapLines(wrapWidth_);
    root_ = wrapped;
    RebasePositions(MthBoxOf(keep), root_);
}

void MthEditor::Unwrap() {
    if (!Wrapping() || !root_.IsSet()) return;
    RefHandle keep = root_;
    root_ = Root()->UnwrapLines();
    RebasePositions(MthBoxOf(keep), root_);
}

bool MthEditor::RefreshValueTexts(bool refresh) {
    if (!root_.IsSet()) return false;
    ReformatVisitor reformat;
    reformat.Visit(Root());
    if (reformat.changed != 0 && refresh) Refresh();
    return reformat.changed != 0;
}

// ---- caret ----

bool MthEditor::OwnsCaret() const {
    return GuiCaretExists() && GuiGetActiveEdit() == this;
}

void MthEditor::RecomputeCaretLine() {
    caretLine_ = cursor_.GetCaret();
}

GuiPoint MthEditor::GetCaretScreenPos() const {
    const int midY = (caretLine_.y0 + caretLine_.y1) / 2;
    return GuiPoint{GuiClamp16(client_.left + caretLine_.x0), GuiClamp16(client_.top + midY)};
}

void MthEditor::ShowCaret() {
    if (flags1_ & MthEditorFlag1::kReadOnly) return;
    GuiCaret* caret = GuiGetCaret();
    if (caret == nullptr) return;
    const int height = std::abs(caretLine_.y1 - caretLine_.y0);
    if (!OwnsCaret()) {
        GuiCaretCommand(this);
        GuiCaretAttachBlock(this);
        caret->Enable(true);
    }
    const GuiPoint at{GuiClamp16(client_.left + caretLine_.x0 + 1),
                      GuiClamp16(client_.top + std::min(caretLine_.y0, caretLine_.y1))};
    caret->Show(at, 0, height);
}

void MthEditor::HideCaret() {
    if (selectionShown_)
        InvertSelection(0);
    else if (caretShown_ && OwnsCaret())
        GuiGetCaret()->Hide();
    caretShown_ = 0;
    selectionShown_ = 0;
}

// ---- cursor, anchor and selection ----

void MthEditor::PlaceCursor(const MthCursorPos& pos) {
    cursor_ = pos;
    if (selectionShown_) {
        InvertSelection(0);
        selectionShown_ = 0;
    } else if (OwnsCaret()) {
        GuiGetCaret()->Hide();
    }
    RecomputeCaretLine();
    ShowCaret();
    caretShown_ = 1;
}

void MthEditor::SetCursor(const MthCursorPos& pos) {
    PlaceCursor(pos);
    NotifyCursor(0);
}

void MthEditor::SetCursorHome() {
    SetCursor(MthCursorPos(root_, 0));
}

void MthEditor::SetCursorEnd() {
    SetCursor(MthCursorPos(root_, Root() ? Root()->Length() : 0));
}

void MthEditor::SetCursorAtTextOffset(int offset, bool countBytes) {
    if (!root_.IsSet()) return;
    PlaceCursor(Root()->PositionFromTextOffset(offset, countBytes));
    NotifyCursor(0);
}

void MthEditor::HitTest(GuiPoint ownerPoint) {
    if (!root_.IsSet()) return;
    const GuiPoint p{GuiClamp16(ownerPoint.x - client_.left),
                     GuiClamp16(ownerPoint.y - client_.top)};
    SetCursor(Root()->PositionAt(p));
}

void MthEditor::SetCursorAtPoint(GuiPoint editorPoint) {
    if (!root_.IsSet()) return;
    PlaceCursor(Root()->PositionAt(editorPoint));
    NotifyCursor(1);
}

void MthEditor::SetAnchor(const MthCursorPos& pos) {
    MthRange range;
    if (MthBox* root = Root()) {
        const bool anchorFirst = ShowsBefore(pos, cursor_);
        root->SpanRange(anchorFirst ? pos : cursor_, anchorFirst ? cursor_ : pos, range);
    }
    selection_ = range;
    if (range.Box() == nullptr || range.From() == range.To()) {
        selectionShown_ = 0;
        ShowCaret();
    } else {
        if (OwnsCaret()) GuiGetCaret()->Hide();
        InvertSelection(0);
        selectionShown_ = 1;
    }
    anchor_ = pos;
    flags1_ &= uint8_t(~MthEditorFlag1::kAllSelected);
}

void MthEditor::SelectAll() {
    HideCaret();
    cursor_ = MthCursorPos(root_, 0);
    caretShown_ = 1;
    RecomputeCaretLine();
    SetAnchor(MthCursorPos(root_, Root() ? Root()->Length() : 0));
    if (!(flags1_ & MthEditorFlag1::kReadOnly)) flags1_ |= MthEditorFlag1::kAllSelected;
}

bool MthEditor::InvertSelection(int style) {
    MthBox* box = selection_.Box();
    if (box == nullptr || selection_.From() == selection_.To()) return true;
    GuiScreen* screen = GuiGetScreen();
    if (screen == nullptr || !IsShown()) return false;
    view_.SetOrigin({0, 0});
    screen->BeginDraw(this);
    bool last = false;
    for (int line = 0; !last; ++line) {
        const GuiRect r = selection_.GetLineRect(line, last);
        view_.InvertBox(r, style);
    }
    screen->EndDraw();
    return false;
}

void MthEditor::CollapseToMovingEnd() {
    if (!selectionShown_) return;
    const bool anchorAtStart =
        anchor_.IsIn(selection_.Box()) && anchor_.Offset() == selection_.From();
    cursor_ =
        MthCursorPos(selection_.BoxHandle(), anchorAtStart ? selection_.To() : selection_.From());
    caretShown_ = 1;
}

void MthEditor::AnchorToFarEnd() {
    if (selection_.Box() == nullptr) return;
    const bool cursorAtStart =
        cursor_.IsIn(selection_.Box()) && cursor_.Offset() == selection_.From();
    anchor_ =
        MthCursorPos(selection_.BoxHandle(), cursorAtStart ? selection_.To() : selection_.From());
}

namespace {

// The columns the caret covers at a caret line: as many as the caret is wide
// (the block two), from the line's column on, where ShowCaret draws it.
GuiRect CaretColumns(const GuiRect& client, const GuiSegment& s) {
    const int width = GuiCaretExists() ? std::max(1, GuiGetCaret()->ShapeKind()) : 1;
    return GuiRect(GuiClamp16(client.left + s.x0), GuiClamp16(client.top + std::min(s.y0, s.y1)),
                   GuiClamp16(client.left + s.x0 + width - 1),
                   GuiClamp16(client.top + std::max(s.y0, s.y1)));
}

}  // namespace

GuiRect MthEditor::CursorRect() const {
    return CaretColumns(client_, cursor_.GetCaret());
}

GuiRect MthEditor::AnchorRect() const {
    return CaretColumns(client_, anchor_.GetCaret());
}

bool MthEditor::IsAllSelected() const {
    return selectionShown_ && selection_.Box() == Root() && Root() != nullptr &&
           selection_.From() == 0 && selection_.To() == Root()->Length();
}

RefHandle MthEditor::CutToEnd() {
    MthBox* root = Root();
    if (root == nullptr || !cursor_.IsIn(root)) return RefHandle();
    selection_ = MthRange(root_, cursor_.Offset(), root->Length());
    anchor_ = MthCursorPos(root_, root->Length());
    selectionShown_ = selection_.From() != selection_.To() ? 1 : 0;
    SaveUndo();
    RefHandle copy = selection_.CopyContent();
    MthCursorPos at = cursor_;
    root_ = Root()->DeleteRange(selection_, at);
    cursor_ = at;
    anchor_ = at;
    selection_ = MthRange();
    selectionShown_ = 0;
    Refresh();
    return copy;
}

bool MthEditor::SplitAtSelection(RefHandle& before, RefHandle& middle, RefHandle& after,
                                 bool word) {
    MthBox* root = Root();
    if (root == nullptr) return false;
    MthRange range;
    if (selectionShown_ && selection_.Box() == root)
        range = selection_;
    else
        range = word ? root->SelectWordAt(cursor_) : root->SelectLineAt(cursor_);
    if (range.Box() != root) return false;
    before = root->CopyRange(0, range.From());
    middle = root->CopyRange(range.From(), range.To());
    after = range.To() < root->Length() ? root->CopyRange(range.To(), root->Length()) : RefHandle();
    return true;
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
    if (cursor_.Box() == nullptr) return;
    const GuiPoint p = cursor_.GetPoint();
    Post(MthEditorMsg::kCursorMoved, flag,
         GuiPoint{GuiClamp16(p.x + client_.left), GuiClamp16(p.y + client_.top)}.Packed(), true);
}

void MthEditor::NotifySelection(uint16_t flag) {
    ClearFontToggle();
    if (Parent() == nullptr || !Parent()->IsShown()) return;
    const GuiPoint p = anchor_.GetPoint();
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
    if (!(flags1_ & MthEditorFlag1::kPlaceholders)) Relayout(root_);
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

// ---- undo and limits ----

void MthEditor::SaveUndo() {
    const auto& set = GuiGlobals().os.setInputHandler;
    if (IsShown() && set) set(nullptr);
    SaveState(snapshot_);
    if (IsShown()) OsSetInputHandlerToApp();
}

void MthEditor::SaveState(MthEditorSnapshot& snapshot) const {
    MthEditorSnapshot next;
    MthBox* root = Root();
    if (root != nullptr) root_.DetachedCopy(next.root);
    MthBox* copy = MthBoxOf(next.root);
    uint8_t flags = MthEditorSnapshot::kValid;
    if (caretShown_) flags |= MthEditorSnapshot::kCaretShown;
    if (selectionShown_ && copy != nullptr) {
        next.selection = root->MapRange(*copy, selection_);
        if (next.selection.Box() != nullptr) flags |= MthEditorSnapshot::kSelectionShown;
    }
    if ((caretShown_ || selectionShown_) && copy != nullptr) {
        next.cursor = root->MapPosition(*copy, cursor_);
        if (next.cursor.Box() == nullptr && cursor_.Box() == selection_.Box() &&
            next.selection.Box() != nullptr)
            next.cursor = MthCursorPos(next.selection.BoxHandle(), cursor_.Offset());
    }
    if ((flags & MthEditorSnapshot::kCaretShown) && next.cursor.Box() == nullptr)
        next.cursor = MthCursorPos(next.root, 0);
    next.flags = flags;
    GuiToolRef current;
    PeekTool(current);
    current.CopyTool(next.tool);
    snapshot = next;
}

void MthEditor::RestoreState(const MthEditorSnapshot& snapshot, bool withTool, bool notify) {
    if (snapshot.IsValid()) {
        if (withTool && snapshot.tool) SetTool(snapshot.tool->Clone());
        root_ = snapshot.root;
        cursor_ = snapshot.cursor;
        selection_ = snapshot.selection;
        caretShown_ = (snapshot.flags & MthEditorSnapshot::kCaretShown) ? 1 : 0;
        selectionShown_ = (snapshot.flags & MthEditorSnapshot::kSelectionShown) ? 1 : 0;
        PrepareTree(root_);
        if (!(flags2_ & MthEditorFlag2::kWrap) && root_.IsSet()) root_ = Root()->JoinLines(cursor_);
        AnchorToFarEnd();
    }
    Relayout(root_);
    if (Wrapping()) Rewrap();
    LayoutRoot();
    InvalidateRoot();
    if (notify) {
        ClearFontToggle();
        UpdateSize(true);
        NotifyChanged();
    }
    if (selectionShown_) NotifySelection(0);
    if (caretShown_) NotifyCursor(0);
}

void MthEditor::TakeToolOf(const MthEditor& other) {
    GuiToolRef current;
    other.PeekTool(current);
    MthEditorSnapshot snapshot;
    current.CopyTool(snapshot.tool);
    if (snapshot.tool) SetTool(snapshot.tool->Clone());
    cursor_ = MthCursorPos();
    selection_ = MthRange();
    caretShown_ = 0;
    selectionShown_ = 0;
}

void MthEditor::Undo() {
    if (!snapshot_.IsValid()) return;
    GuiScreen* screen = GuiGetScreen();
    if (screen != nullptr) screen->BeginDraw(this);
    GuiSetFocus(this);
    MthEditorSnapshot fresh;
    SaveState(fresh);
    const MthEditorSnapshot old = snapshot_;
    RestoreState(old, true, true);
    snapshot_ = fresh;
    GuiToolRef tool;
    PeekTool(tool);
    const uint16_t kind = tool ? tool->Kind() : MthEditTool::kKind;
    if (kind == MthDropTool::kKind) {
        SetTool(new MthEditTool());
        EnsureCursor();
    } else if (kind == 2) {
        if (selectionShown_)
            SetTool(new MthSelectTool());
        else
            SetTool(new MthEditTool());
    }
    InvalidateRoot();
    if (screen != nullptr) screen->EndDraw();
    Draw();
}

void MthEditor::RestoreAfterBrokenEdit() {
    const MthEditorSnapshot old = snapshot_;
    RestoreState(old, false, true);
    Draw();
}

bool MthEditor::UndoIfOverLimits() {
    if (FitsLimits(root_, false)) return false;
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
    if ((flags1_ & MthEditorFlag1::kReadOnly) || !root_.IsSet()) return false;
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
    if ((flags1_ & MthEditorFlag1::kReadOnly) || !root_.IsSet()) return false;
    SaveUndo();
    if (cursor_.Box() == nullptr) cursor_ = MthCursorPos(root_, 0);
    MthCursorPos at = cursor_;
    if (selectionShown_ && selection_.Box() != nullptr) {
        InvertSelection(0);
        root_ = Root()->DeleteRange(selection_, at);
        selection_ = MthRange();
        selectionShown_ = 0;
    } else if (OwnsCaret()) {
        GuiGetCaret()->Hide();
    }
    edit(root_, at);
    cursor_ = at;
    anchor_ = at;
    caretShown_ = 1;
    if (UndoIfOverLimits() || UndoIfTooLarge(true)) return false;
    Refresh(true);
    if (caretShown_) RecomputeCaretLine();
    // The edit only invalidated the tree: drawn now (with the caret), or the
    // next blit would show the invalid area as it was.
    Draw();
    if (caretShown_) NotifyCursor(0);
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
    } else if (caretShown_) {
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
    if (selectionShown_)
        InvertSelection(0);
    else if (caretShown_)
        ShowCaret();
    screen->EndDraw();
}

}  // namespace tl

namespace tl {

MthEditorHookTable& MthEditorHooks() {
    return MthFieldGlobals().editorHooks;
}

}  // namespace tl

// ---- messages, keys and tools ----

namespace tl {

namespace {

constexpr uint16_t kKeyBackspace = 8;
constexpr uint16_t kKeyDelete = 600;
constexpr uint16_t kKeyHome = 602;
constexpr uint16_t kKeyEnd = 603;
constexpr uint16_t kKeyUp = 606;
constexpr uint16_t kKeyDown = 607;
constexpr uint16_t kKeyLeft = 608;
constexpr uint16_t kKeyRight = 609;
constexpr uint16_t kMsgCaretRect = 61;
constexpr uint16_t kMsgSelectAll = 16616;
constexpr uint16_t kMsgViewState = GuiMsg::kModalStart;
constexpr uint16_t kMsgPenReleased = 65;
constexpr uint16_t kMsgCutCommand = 16552;
constexpr uint16_t kMsgCopyCommand = 16568;
constexpr uint16_t kMsgPasteCommand = 16584;
constexpr uint16_t kMsgClear = 47;
constexpr int kScrollReach = 40;
constexpr uint16_t kTapTimer = 1011;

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
        case kKeyUp:
        case kKeyDown:
            if (!e->ExtendSelection(key == kKeyUp ? MthDir::kUp : MthDir::kDown))
                e->ForwardKey(key);
            return 1;
        case kKeyLeft:
        case kKeyRight:
            if (!allSelected) {
                e->ExtendSelection(key == kKeyLeft ? MthDir::kLeft : MthDir::kRight);
                return 1;
            }
            if (key == kKeyLeft)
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
        if (key == kKeyUp) key = kKeyHome;
        if (key == kKeyDown) key = kKeyEnd;
        if (!selectionShown_ && caretShown_ && (key == kKeyLeft || key == kKeyRight)) {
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
        case kKeyHome:
        case kKeyEnd:
            if ((flags2_ & MthEditorFlag2::kWrap) && caretShown_ && Root() != nullptr) {
                const MthCursorPos at = Root()->MapPositionToRowOffset(cursor_);
                const MthRange line = Root()->SelectLineAt(at);
                SetCursor(
                    MthCursorPos(line.BoxHandle(), key == kKeyHome ? line.From() : line.To()));
            } else if (key == kKeyHome) {
                SetCursorHome();
            } else {
                SetCursorEnd();
            }
            return 1;
        case kKeyUp:
            MoveUp();
            return 1;
        case kKeyDown:
            MoveDown();
            return 1;
        case kKeyLeft:
            MoveLeft();
            return 1;
        case kKeyRight:
            MoveRight();
            return 1;
        case kKeyBackspace:
            Backspace();
            return 1;
        case kKeyDelete:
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

void MthEditor::MoveSideways(int direction, uint16_t key) {
    if (!caretShown_ || Root() == nullptr) return;
    if (OwnsCaret()) GuiGetCaret()->Hide();
    MthCursorPos moved = cursor_;
    const int answer = Root()->MoveCursor(moved, direction, true);
    if (answer == MthMove::kMoved) cursor_ = moved;
    RecomputeCaretLine();
    ShowCaret();
    if (answer != MthMove::kMoved)
        ForwardKey(key);
    else
        NotifyCursor(0);
}

void MthEditor::MoveLeft() {
    MoveSideways(MthDir::kLeft, kKeyLeft);
}

void MthEditor::MoveRight() {
    MoveSideways(MthDir::kRight, kKeyRight);
}

void MthEditor::MoveVertically(int direction, uint16_t key) {
    if (!selectionShown_ && caretShown_ && Root() != nullptr) {
        if (OwnsCaret()) GuiGetCaret()->Hide();
        MthCursorPos moved = cursor_;
        const int answer = Root()->MoveCursor(moved, direction, false);
        if (answer == MthMove::kMoved) cursor_ = moved;
        RecomputeCaretLine();
        ShowCaret();
        if (answer == MthMove::kMoved) {
            NotifyCursor(0);
            return;
        }
    }
    ForwardKey(key);
}

void MthEditor::MoveUp() {
    MoveVertically(MthDir::kUp, kKeyUp);
}

void MthEditor::MoveDown() {
    MoveVertically(MthDir::kDown, kKeyDown);
}

bool MthEditor::ExtendSelection(int direction) {
    if (Root() == nullptr) return false;
    MthCursorPos moved = anchor_.Box() != nullptr ? anchor_ : cursor_;
    if (Root()->MoveCursor(moved, direction, false) != MthMove::kMoved) return false;
    if (selectionShown_) InvertSelection(0);
    SetAnchor(moved);
    NotifySelection(0);
    return true;
}

void MthEditor::CollapseSelection(uint16_t key) {
    if (!HasStatus(GuiStatus::kInFocusChain) && !OwnsCaret()) return;
    if (selection_.Box() != nullptr)
        cursor_ = MthCursorPos(selection_.BoxHandle(),
                               key == kKeyLeft ? selection_.From() : selection_.To());
    if (selectionShown_) InvertSelection(0);
    selectionShown_ = 0;
    caretShown_ = 1;
    RecomputeCaretLine();
    SetTool(new MthEditTool());
    NotifyCursor(0);
    Draw();
}

void MthEditor::HideCursor() {
    if (selectionShown_) {
        InvertSelection(0);
        selectionShown_ = 0;
    } else {
        if (OwnsCaret()) GuiGetCaret()->Hide();
        caretShown_ = 0;
    }
}

void MthEditor::EnsureCursor() {
    if (caretShown_) {
        PlaceCursor(cursor_);
        return;
    }
    GuiObject* owner = Parent();
    if (owner == nullptr || Root() == nullptr) return;
    const GuiPoint origin{GuiClamp16(owner->Client().left - client_.left),
                          GuiClamp16(owner->Client().top - client_.top)};
    PlaceCursor(Root()->PositionAt(origin));
}

void MthEditor::PlaceCursorAtStart() {
    PlaceCursor(MthCursorPos(root_, 0));
}

void MthEditor::PlaceCursorAtEnd() {
    PlaceCursor(MthCursorPos(root_, Root() ? Root()->Length() : 0));
}

void MthEditor::SendToOwner(uint16_t type) {
    GuiObject* owner = Parent();
    if (owner == nullptr) return;
    GuiMessage m;
    m.type = type;
    m.target = owner;
    m.source = this;
    owner->Message(m);
}

// ---- pen ----

void MthEditTool::PenDown(const GuiEvent& event) {
    MthEditor* e = Editor();
    if (e == nullptr) return;
    const GuiPoint p{event.X(), event.Y()};
    e->TakePen();
    e->StopAutoScroll();
    if (penDown && e->SelectionShown()) e->SetPendingTool(new MthSelectTool());
    if (e->SelectionShown() && e->Selection().ContainsPoint(p)) {
        // A press inside the selection starts a drag of a copy of it.
        auto* drag = new MthDragTool();
        drag->dragging = 1;
        e->SetPendingTool(drag);
        e->ClearCaretShown();
        GuiSetPointerOwner(e);
        return;
    }
    e->SetCursorAtPoint(p);
    penDown = 1;
}

void MthEditTool::PenMove(const GuiEvent& event) {
    MthEditor* e = Editor();
    if (e == nullptr || !penDown) return;
    const GuiPoint p{event.X(), event.Y()};
    e->AutoScrollOnDrag(
        GuiPoint{GuiClamp16(p.x + e->Client().left), GuiClamp16(p.y + e->Client().top)}, true);
    if (e->Flags1() & (MthEditorFlag1::kScrollLeft | MthEditorFlag1::kScrollRight)) return;
    e->ExtendSelectionToPoint(p);
    if (e->SelectionShown()) e->NotifySelection(0);
}

void MthEditTool::PenUp(const GuiEvent& event) {
    MthEditor* e = Editor();
    if (e == nullptr || !penDown) return;
    e->ExtendSelectionToPoint(GuiPoint{event.X(), event.Y()});
    if (e->SelectionShown()) {
        e->NotifySelection(0);
        e->SetPendingTool(new MthSelectTool());
    } else if (e->Flags1() & MthEditorFlag1::kReadOnly) {
        e->SelectAll();
    }
    penDown = 0;
    e->StopAutoScroll();
    e->ReleasePen();
}

bool MthEditor::IsFocusedEditor() const {
    GuiToolRef tool;
    PeekTool(tool);
    return tool && tool->Kind() != MthDropTool::kKind;
}

MthEditorViewState MthEditorViewState::Capture(MthEditor& e) {
    MthEditorViewState state;
    state.editor = e.IsFocusedEditor() ? &e : nullptr;
    if (MthBox* root = e.Root()) {
        state.cursorIndex = root->IndexOfBox(e.cursor_.Box());
        state.anchorIndex = root->IndexOfBox(e.anchor_.Box());
    }
    state.cursorOffset = int16_t(e.cursor_.Offset());
    state.anchorOffset = int16_t(e.anchor_.Offset());
    state.selectionShown = e.selectionShown_;
    state.fontToggle = uint8_t(e.flags2_ & MthEditorFlag2::kFontToggleMask);
    return state;
}

void MthEditorViewState::Apply() const {
    MthEditor* e = editor;
    if (e == nullptr || !e->IsFocusedEditor() || e->Root() == nullptr) return;
    MthBox* root = e->Root();
    auto place = [root](int index, int offset) {
        MthBox* box = index >= 0 ? root->BoxAtIndex(index) : nullptr;
        if (box == nullptr) box = root;
        return MthCursorPos(box, std::clamp(offset, 0, box->Length()));
    };
    const MthCursorPos cursor = place(cursorIndex, cursorOffset);
    e->PlaceCursor(cursor);
    e->NotifyCursor(0);
    if (selectionShown) {
        const MthCursorPos anchor = place(anchorIndex, anchorOffset);
        if (!(anchor == cursor) && root->Length() != 0) e->SetAnchor(anchor);
    }
    e->flags2_ = uint8_t((e->flags2_ & ~MthEditorFlag2::kFontToggleMask) | fontToggle);
    e->Draw();
}

MthEditorMemento::MthEditorMemento(const MthEditorViewState& state)
    : state_(state), watch_(std::make_unique<GuiWatch>(state.editor)) {}

void MthEditorMemento::Restore() {
    // An editor deleted while the loop ran is left alone.
    if (!*watch_) return;
    state_.Apply();
}

std::unique_ptr<GuiEditState> MthEditorMemento::Clone() const {
    MthEditorViewState state = state_;
    state.editor = static_cast<MthEditor*>(watch_->Get());
    return std::make_unique<MthEditorMemento>(state);
}

bool MthEditor::HoldsPen() const {
    const GuiPresentationManager* pm = GuiGetPresentationManager();
    return pm != nullptr && pm->TopModal() == this;
}

void MthEditor::TakePen() {
    if (!HoldsPen()) GuiPushModal(this);
}

void MthEditor::ReleasePen() {
    if (HoldsPen()) GuiPopModal(this);
}

void MthEditor::SetCursorFromPoint(GuiPoint point) {
    if (Root() == nullptr) return;
    const MthCursorPos pos = Root()->PositionAt(point);
    if (caretShown_ && pos == cursor_) return;
    if (OwnsCaret()) GuiGetCaret()->Hide();
    cursor_ = pos;
    if (selectionShown_ && selection_.ContainsPoint(point)) {
        caretShown_ = 0;
        return;
    }
    RecomputeCaretLine();
    ShowCaret();
    caretShown_ = 1;
    NotifyCursor(1);
    // The window directly under the application hears of the tap a little
    // later (timer 1011).
    GuiObject* top = this;
    const GuiObject* manager = GuiGetPresentationManager();
    while (top->Parent() != nullptr && top->Parent() != manager) top = top->Parent();
    GuiMessageQueue* queue = GuiGetMessageQueue();
    if (queue != nullptr && top != this && top->Parent() == manager)
        queue->SetTimer(top, kTapTimer, kScrollTicks, 4);
}

void MthEditor::ExtendSelectionToPoint(GuiPoint point) {
    if (!caretShown_ || Root() == nullptr) return;
    const MthCursorPos pos = Root()->PositionAt(point);
    if (selectionShown_) {
        MthRange range;
        const bool anchorFirst = ShowsBefore(pos, cursor_);
        Root()->SpanRange(anchorFirst ? pos : cursor_, anchorFirst ? cursor_ : pos, range);
        if (range == selection_) {
            anchor_ = pos;
            return;
        }
        InvertSelection(0);
        SetAnchor(pos);
        return;
    }
    if (OwnsCaret()) GuiGetCaret()->Hide();
    SetAnchor(pos);
}

void MthEditor::AutoScrollOnDrag(GuiPoint screenPoint, bool dragSelect) {
    GuiObject* owner = Parent();
    if (owner == nullptr || !HoldsPen()) return;
    const GuiRect& oc = owner->Client();
    const GuiRect visible = GuiRect::Intersection(oc, owner->Visible());
    const int top = dragSelect ? oc.top - 5 : visible.top;
    const int bottom = dragSelect ? oc.bottom + 5 : visible.bottom;
    if (screenPoint.y < top || screenPoint.y > bottom) {
        // The window under the pen takes the drag over (to scroll, say).
        ReleasePen();
        if (GuiMessageQueue* queue = GuiGetMessageQueue()) {
            GuiMessage m;
            m.type = GuiMsg::kPenMove;
            m.SetWord0(screenPoint.Packed());
            queue->Push(m);
        }
        return;
    }
    if (visible.right - visible.left >= client_.right - client_.left) return;
    if (screenPoint.x < visible.left && client_.left < oc.left) {
        StartAutoScroll(608, dragSelect);
        return;
    }
    if (screenPoint.x > visible.right && client_.right > oc.right) {
        StartAutoScroll(609, dragSelect);
        return;
    }
    StopAutoScroll();
}

void MthEditor::StartAutoScroll(uint16_t direction, bool dragSelect) {
    const uint8_t running = MthEditorFlag1::kScrollLeft | MthEditorFlag1::kScrollRight;
    if (!(flags1_ & running)) {
        if (GuiMessageQueue* queue = GuiGetMessageQueue())
            queue->SetTimer(this, kScrollTimer, kScrollTicks, kScrollTicks);
        PostToOwner(direction == 608 ? MthEditorMsg::kScrollLeft : MthEditorMsg::kScrollRight);
    }
    flags1_ &= uint8_t(~(running | MthEditorFlag1::kScrollSelects));
    flags1_ |= direction == 608 ? MthEditorFlag1::kScrollLeft : MthEditorFlag1::kScrollRight;
    if (dragSelect) flags1_ |= MthEditorFlag1::kScrollSelects;
}

void MthEditor::StopAutoScroll() {
    const uint8_t running = MthEditorFlag1::kScrollLeft | MthEditorFlag1::kScrollRight;
    if (!(flags1_ & running)) return;
    if (GuiMessageQueue* queue = GuiGetMessageQueue()) queue->KillTimer(this, kScrollTimer);
    PostToOwner(MthEditorMsg::kScrollStopped);
    flags1_ &= uint8_t(~running);
}

void MthEditor::AutoScrollStep() {
    GuiObject* owner = Parent();
    if (owner == nullptr ||
        !(flags1_ & (MthEditorFlag1::kScrollLeft | MthEditorFlag1::kScrollRight)))
        return;
    const GuiRect& oc = owner->Client();
    const int x =
        (flags1_ & MthEditorFlag1::kScrollLeft) ? oc.left - kScrollReach : oc.right + kScrollReach;
    const GuiPoint target{GuiClamp16(x - client_.left),
                          GuiClamp16((oc.top + oc.bottom) / 2 - client_.top)};
    if (flags1_ & MthEditorFlag1::kScrollSelects) {
        ExtendSelectionToPoint(target);
        NotifySelection(1);
    } else {
        SetCursorFromPoint(target);
        NotifyCursor(1);
    }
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
            if (selectionShown_) {
                InvertSelection(0);
                selectionShown_ = 0;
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
            if (message.target != this || !caretShown_) break;
            message.SetPayloadRect(selectionShown_ ? AnchorRect() : CursorRect());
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
            if (!IsReadOnly() && selectionShown_) Cut();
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
        case MthEditorMsg::kDraggedRequest: {
            auto* slot = static_cast<std::unique_ptr<OsClipData>*>(message.Pointer0());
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
            caretShown_ = 0;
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
