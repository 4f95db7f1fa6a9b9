#include "mathdisplay/mth_editor_layout.h"

#include <algorithm>

#include "gui/gui_message.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_text_mode.h"
#include "mathdisplay/mth_value_text_box.h"
#include "mathdisplay/mth_visitor.h"

namespace tl {

namespace {

// Every value run re-derives its text from its value; counts the changes.
class ReformatCounter : public MthVisitor {
public:
    int Test(MthBox* box) override {
        if (box->Kind() == MthKind::kValueText && static_cast<MthValueTextBox*>(box)->Reformat())
            ++changed;
        return 0;
    }
    int changed = 0;
};

}  // namespace

bool MthEditorLayout::Wrapping() const {
    return (editor_.Flags2() & MthEditorFlag2::kWrap) != 0 && wrapWidth_ > 0;
}

void MthEditorLayout::PrepareTree(RefHandle& tree) {
    if (!tree.IsSet()) return;
    if (!editor_.IsReadOnly()) {
        ReformatCounter reformat;
        reformat.Visit(MthBoxOf(tree));
    }
    // A place in no tree: every row on the way down only tidies itself.
    MthCursorPos nowhere;
    tree = MthBoxOf(tree)->InsertBox(nowhere, RefHandle());
}

void MthEditorLayout::Relayout(const RefHandle& box) {
    MthSetTextMode(box, editor_.DisplayMode(), true);
}

void MthEditorLayout::LayoutRoot() {
    MthBox* root = model_.Root();
    if (root == nullptr) return;
    root->Layout(0);
    root->MoveTo({0, 0});
    if (model_.CaretShown()) editor_.Caret().RecomputeCaretLine();
}

void MthEditorLayout::RewrapLayout() {
    if (Wrapping()) Rewrap();
    LayoutRoot();
}

void MthEditorLayout::SetWrapWidth(int width) {
    if (width != wrapWidth_) {
        wrapWidth_ = width;
        if (Wrapping()) Rewrap();
    }
    LayoutRoot();
    InvalidateRoot();
    UpdateSize(true);
}

void MthEditorLayout::Rewrap(bool laidOut) {
    if (!Wrapping() || !model_.Tree().IsSet()) return;
    MthBox* old = model_.Root();
    // Row offsets survive the rewrap; places inside a run of the row do not.
    model_.Cursor() = old->MapPositionToRowOffset(model_.Cursor());
    model_.Anchor() = old->MapPositionToRowOffset(model_.Anchor());
    if (model_.Selection().Box() != nullptr) {
        const MthCursorPos from = old->MapPositionToRowOffset(
            MthCursorPos(model_.Selection().BoxHandle(), model_.Selection().From()));
        const MthCursorPos to = old->MapPositionToRowOffset(
            MthCursorPos(model_.Selection().BoxHandle(), model_.Selection().To()));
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
    model_.RebasePositions(MthBoxOf(keep), model_.Tree());
}

bool MthEditorLayout::RefreshValueTexts(bool refresh) {
    if (!model_.Tree().IsSet()) return false;
    ReformatCounter reformat;
    reformat.Visit(model_.Root());
    if (reformat.changed != 0 && refresh) Refresh();
    return reformat.changed != 0;
}

void MthEditorLayout::Unwrap() {
    if (!Wrapping() || !model_.Tree().IsSet()) return;
    RefHandle keep = model_.Tree();
    model_.Tree() = model_.Root()->UnwrapLines();
    model_.RebasePositions(MthBoxOf(keep), model_.Tree());
}

bool MthEditorLayout::UpdateSize(bool invalidate) {
    const uint8_t flags1 = editor_.Flags1();
    if (!(flags1 & MthEditorFlag1::kPlaceholders)) Relayout(model_.Tree());
    if (!(flags1 & MthEditorFlag1::kAutoSize) || model_.Root() == nullptr) return false;
    const GuiRect& rb = model_.Root()->Bounds();
    const GuiRect& client = editor_.Client();
    const GuiRect old = editor_.Frame();
    const GuiRect next(old.left, old.top,
                       GuiClamp16(client.left + rb.right + 1 + (old.right - client.right)),
                       GuiClamp16(client.top + rb.bottom + (old.bottom - client.bottom)));
    if (next == old) return false;
    GuiObject* parent = editor_.Parent();
    if (invalidate && parent != nullptr) {
        // The strips of the old frame that the new one leaves uncovered.
        const GuiRect& pc = parent->Client();
        auto strip = [&](int l, int t, int r, int b) {
            if (l > r || t > b) return;
            parent->InvalidateRelative(GuiRect(GuiClamp16(l - pc.left), GuiClamp16(t - pc.top),
                                               GuiClamp16(r - pc.left), GuiClamp16(b - pc.top)));
        };
        strip(old.left, old.top, std::min<int>(old.right, next.left - 1), old.bottom);
        strip(std::max<int>(old.left, next.right + 1), old.top, old.right, old.bottom);
        strip(old.left, old.top, old.right, std::min<int>(old.bottom, next.top - 1));
        strip(old.left, std::max<int>(old.top, next.bottom + 1), old.right, old.bottom);
    }
    editor_.Resize(next);
    if (GuiObject* owner = editor_.Parent()) {
        GuiMessage m;
        m.type = MthEditorMsg::kResized;
        m.target = owner;
        m.source = &editor_;
        owner->Message(m);
    }
    return true;
}

void MthEditorLayout::InvalidateRoot() {
    if (model_.Root() == nullptr) return;
    editor_.InvalidateRelative(model_.Root()->Bounds());
}

void MthEditorLayout::Refresh(bool laidOut) {
    // A tree the size check has just laid out needs no second layout unless
    // rewrapping changes it.
    if (Wrapping()) {
        Rewrap(laidOut);
        LayoutRoot();
    } else if (!laidOut) {
        LayoutRoot();
    } else if (model_.CaretShown()) {
        editor_.Caret().RecomputeCaretLine();
    }
    InvalidateRoot();
    editor_.Fonts().ClearFontToggle();
    UpdateSize(true);
    editor_.NotifyChanged();
}

}  // namespace tl
