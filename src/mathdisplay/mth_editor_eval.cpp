// Evaluation in place: the editor's text as a command line, its result put
// back as the editor's 2D content.
#include <cstdint>

#include "algebra/kernel/cas_error_level.h"
#include "algebra/text/cas_app_text_services.h"
#include "algebra/text/cas_math_box.h"
#include "algebra/text/expr_ref.h"
#include "gui/gui_presentation_manager.h"
#include "mathdisplay/mth_editor.h"

namespace tl {

namespace {

constexpr int kSyntaxError = 2;
constexpr int kRunAsStatement = 1;
constexpr int kParseOnly = 0;

}  // namespace

bool MthEditorEditing::EvaluateInPlace(bool reportErrors, bool replace) {
    if (editor_.IsReadOnly()) return true;
    const MbString text = editor_.GetText(false);
    int code = kSyntaxError;
    std::int32_t position = 0;
    ExprRef result;
    if (text.ByteLength() > 0) code = result.ParseText(text.Text(), kRunAsStatement, &position, 1);
    if (code == 0 && result.IsValid()) {
        if (!replace) return true;
        RefHandle box;
        // A tree the boxes cannot show raises; that counts as a failure.
        const int raised = CasWithErrorLevel(
            [&] { CasTreeToMathBox(box, const_cast<ExprNode*>(result.GetTree())); });
        if (raised == 0 && MthBoxOf(box) != nullptr) return editor_.SetExpression(box, true);
        code = raised != 0 ? raised : kSyntaxError;
        position = 0;
    } else if (code == 0) {
        code = kSyntaxError;
    }
    if (!reportErrors) return false;
    // A run as a statement reports no place for a syntax error; parsing
    // alone finds it.
    if (position <= 0 && text.ByteLength() > 0) {
        ExprRef parsed;
        std::int32_t parsedAt = 0;
        if (parsed.ParseText(text.Text(), kParseOnly, &parsedAt, 1) != 0) position = parsedAt;
    }
    GuiSetFocus(&editor_);
    CasShowError(code);
    if (position > 0) editor_.Caret().SetCursorAtTextOffset(position, true);
    return false;
}

}  // namespace tl
