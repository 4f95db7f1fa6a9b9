// Template commands in the math editor: the command table and the insertion
// of a built template at the cursor or around the selection.
#include <memory>

#include "gui/gui_caret.h"
#include "gui/gui_container.h"
#include "gui/gui_message.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_function_box.h"
#include "mathdisplay/mth_piecewise_box.h"
#include "mathdisplay/mth_row_box.h"
#include "mathdisplay/mth_template_table.h"
#include "mathdisplay/mth_unary_box.h"

namespace tl {

namespace {

// The input becomes the content of a new one-child box of the class.
template <class Box>
class MthContentTemplate : public MthTemplateBuilder {
public:
    RefHandle BuildFrom(const RefHandle& input) override { return RefHandle(new Box(input)); }
};

template <class Builder, class... Args>
std::unique_ptr<MthTemplateBuilder> Make(Args... args) {
    return std::make_unique<Builder>(args...);
}

}  // namespace

std::unique_ptr<MthTemplateBuilder> MthTemplateForCommand(uint16_t command) {
    switch (command) {
        case 3862:
            return Make<MthExpTemplate>();
        case 3863:
            return Make<MthFractionTemplate>(true);
        case 3864:
            return Make<MthDerivTemplate>();
        case 3865:
            return Make<MthIntegralTemplate>();
        case 3866:
            return Make<MthLimitTemplate>();
        case 3867:
            return Make<MthMatrixTemplate>(2, 2);
        case 3868:
            return Make<MthMatrixTemplate>(2, 1);
        case 3869:
            return Make<MthContentTemplate<MthParenBox>>();
        case 3870:
            return Make<MthContentTemplate<MthAbsBox>>();
        case 3871:
        case 3880:
            return Make<MthContentTemplate<MthPowerBox>>();
        case 3872:
            return Make<MthProductTemplate>();
        case 3873:
            return Make<MthRootTemplate>();
        case 3874:
            return Make<MthSimulEqTemplate>();
        case 3875:
            return Make<MthContentTemplate<MthSqrtBox>>();
        case 3876:
            return Make<MthSumTemplate>();
        case 3877:
            return Make<MthMatrixTemplate>(1, 2);
        case 3878:
            return Make<MthLogBaseTemplate>();
        case 3879:
            return Make<MthContentTemplate<MthBraceBox>>();
        case 3890:
            return Make<MthFunctionTemplate>(MthKind::kFourier);
        case 3891:
            return Make<MthFunctionTemplate>(MthKind::kInvFourier);
        case 3892:
            return Make<MthFunctionTemplate>(MthKind::kLaplace);
        case 3893:
            return Make<MthFunctionTemplate>(MthKind::kInvLaplace);
        case 3894:
            return Make<MthFunctionTemplate>(MthKind::kHeaviside);
        case 3895:
            return Make<MthFunctionTemplate>(MthKind::kDelta);
        case 3896:
            return Make<MthFunctionTemplate>(MthKind::kDeltaOrder);
        case 3897:
            return Make<MthFunctionTemplate>(MthKind::kGamma);
        case 3898:
            return Make<MthFunctionTemplate>(MthKind::kNthDeriv);
        case 3899:
            return Make<MthPiecewiseTemplate>();
        default:
            return nullptr;
    }
}

uint16_t MthEditorEditing::InsertTemplateCommand(uint16_t command) {
    std::unique_ptr<MthTemplateBuilder> builder = MthTemplateForCommand(command);
    if (!builder) return 0;
    ApplyTemplate(*builder);
    return 1;
}

void MthEditorEditing::ApplyTemplate(MthTemplateBuilder& builder) {
    if (editor_.IsReadOnly() || model_.Root() == nullptr) return;
    GuiScreen* screen = GuiGetScreen();
    if (screen != nullptr) screen->BeginDraw(&editor_);
    editor_.Layout().InvalidateRoot();
    editor_.History().SaveUndo();
    const MthCursorPos before = model_.Cursor();
    if (model_.SelectionShown())
        editor_.Caret().InvertSelection(0);
    else if (editor_.Caret().OwnsCaret())
        GuiGetCaret()->Hide();

    bool shown = model_.SelectionShown() != 0;
    builder.Prepare(*model_.Root(), shown, model_.Selection(), model_.Cursor());
    RefHandle made;
    MthCursorPos next;
    if (shown && model_.Selection().Box() != nullptr) {
        RefHandle content = model_.Selection().CopyContent();
        content.Replace();
        MthCursorPos scratch(content, 0);
        content = MthBoxOf(content)->JoinLines(scratch);
        MthCursorPos at = model_.Cursor();
        model_.Tree() = model_.Root()->DeleteRange(model_.Selection(), at);
        builder.TakeInput(content);
        made = builder.Build(next);
        model_.Tree() = model_.Root()->InsertBox(at, made);
        model_.Selection() = MthRange();
        model_.SetSelectionShown(false);
        editor_.SetTool(new MthEditTool());
    } else if (model_.CaretShown() && model_.Cursor().Box() != nullptr) {
        made = builder.Build(next);
        MthCursorPos at = model_.Cursor();
        model_.Tree() = model_.Root()->InsertBox(at, made);
    }
    if (made.IsSet()) {
        model_.Cursor() = next;
        model_.Anchor() = next;
        model_.SetCaretShown(true);
        editor_.Fonts().NormalizeFonts(model_.Tree());
        if (!editor_.History().UndoIfOverLimits() && !editor_.History().UndoIfTooLarge(true)) {
            editor_.Layout().Refresh(true);
            // A template that went into a row as several boxes shows by the
            // one that holds the cursor.
            MthBox* shownBox = MthBoxOf(made);
            if (MthRowBox* row = MthAsAnyRow(shownBox)) {
                for (int i = 0; i < row->ChildCount(); ++i) {
                    MthBox* child = row->ChildAt(i);
                    if (child == next.Box() || child->ContainsBox(next.Box())) shownBox = child;
                }
            }
            if (GuiObject* owner = editor_.Parent()) {
                GuiRect r = shownBox->Bounds();
                r = GuiRect(GuiClamp16(r.left + editor_.Client().left),
                            GuiClamp16(r.top + editor_.Client().top),
                            GuiClamp16(r.right + editor_.Client().left),
                            GuiClamp16(r.bottom + editor_.Client().top));
                GuiMessage m;
                m.type = MthEditorMsg::kTemplateShown;
                m.target = owner;
                m.source = &editor_;
                m.SetPayloadRect(r);
                owner->Message(m);
            }
            editor_.Caret().PlaceCursor(model_.Cursor());
            if (!(model_.Cursor() == before)) editor_.Notices().NotifyCursor(0);
            editor_.Draw();
        }
    }
    if (screen != nullptr) screen->EndDraw();
}

}  // namespace tl
