#include "mathdisplay/mth_font_toggle.h"

#include "gui/gui_font_table.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_text_box.h"
#include "mathdisplay/mth_visitor.h"

namespace tl {

namespace {

// Text runs go back to the first font. A leaf is checked twice by the walk,
// which does no harm here.
class FirstFontVisitor : public MthVisitor {
public:
    int Test(MthBox* box) override {
        if (MthTextBox* run = MthAsText(box)) run->UseAltFont(false);
        return 0;
    }
};

}  // namespace

void MthFontToggle::NormalizeFonts(const RefHandle& tree) {
    if ((editor_.Flags2() & MthEditorFlag2::kKeepFonts) || !tree.IsSet()) return;
    FirstFontVisitor visitor;
    visitor.Visit(MthBoxOf(tree));
}

const GuiFont* MthFontToggle::CurrentFont() {
    const int toggle = PendingFontToggle();
    if (toggle == 1) return GuiGetFont(kMthFontId);
    if (toggle == 2) return GuiGetFont(kMthAltFontId);
    const GuiFont* font = nullptr;
    if (MthBox* root = model_.Root()) {
        if (model_.SelectionShown())
            root->FontInRange(model_.Selection(), font);
        else
            root->FontAtPosition(model_.Cursor(), font);
    }
    return font != nullptr ? font : GuiGetFont(kMthFontId);
}

bool MthFontToggle::CanTakeFont() {
    MthBox* root = model_.Root();
    if (root == nullptr) return false;
    if (model_.SelectionShown()) return root->IsRangeHere(model_.Selection());
    if (!model_.CaretShown()) return false;
    const MthCursorPos& cursor = model_.Cursor();
    if (cursor.IsIn(root) && (cursor.Offset() == 0 || cursor.Offset() == root->Length()))
        return true;
    return root->IsPositionHere(cursor);
}

bool MthFontToggle::IsSecondFontCurrent() {
    if (model_.SelectionShown() && model_.Root() != nullptr) {
        const GuiFont* font = nullptr;
        if (!model_.Root()->FontInRange(model_.Selection(), font)) return true;
    }
    return CurrentFont() == GuiGetFont(kMthAltFontId);
}

void MthFontToggle::SetSelectionFont(const GuiFont* font) {
    if (model_.Root() == nullptr || !model_.SelectionShown()) return;
    MthEditorCaret& caret = editor_.Caret();
    caret.InvertSelection(0);
    MthRange range = model_.Selection();
    model_.Tree() = model_.Root()->SetFontOverRange(&range, font);
    model_.Selection() = range;
    model_.CollapseToMovingEnd();
    model_.SetSelectionShown(false);
    editor_.Layout().Refresh();
    caret.PlaceCursor(model_.Cursor());
    editor_.Draw();
}

void MthFontToggle::ToggleSecondFont() {
    if (!CanTakeFont()) {
        ClearFontToggle();
        return;
    }
    const bool second = CurrentFont() == GuiGetFont(kMthAltFontId);
    if (model_.SelectionShown()) {
        editor_.History().SaveUndo();
        SetSelectionFont(GuiGetFont(second ? kMthFontId : kMthAltFontId));
        return;
    }
    editor_.History().SaveUndo();
    if (PendingFontToggle() == 0)
        SetFontToggle(second ? 1 : 2);
    else
        ClearFontToggle();
}

}  // namespace tl
