#include "mathdisplay/mth_services.h"

#include <cstdint>
#include <vector>

#include "algebra/kernel/cas_modes.h"
#include "algebra/text/cas_command_line.h"
#include "algebra/text/cas_line_convert.h"
#include "algebra/text/expr_ref.h"
#include "base/base_state.h"
#include "base/ref_counted.h"
#include "base/setup_flags.h"
#include "mathdisplay/mth_box_maker.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_editor_hooks.h"
#include "mathdisplay/mth_field_state.h"
#include "mathdisplay/mth_text_box.h"
#include "mathdisplay/os_clip_expr.h"
#include "os/os_settings.h"
#include "os/os_state.h"

namespace tl {

namespace {

RefObject* MakeEmptyRun() {
    return MthTextBox::FromString(MbString());
}

RefHandle LineToBox(const MbString& line, int plain, int showErrors, int fresh, int* position,
                    int* code) {
    RefHandle out;
    CasEvalLineToMathBox(out, line, static_cast<std::uint8_t>(plain),
                         static_cast<std::uint8_t>(showErrors), static_cast<std::uint8_t>(fresh),
                         position, code);
    return out;
}

// The statement's value brought to what the setup asks for: the plain call
// that follows a statement re-approximates a result left exact while
// Decimal Calculation is on. In Standard nothing is done; the value is kept
// when that call fails.
ExprRef FollowStatement(const MbString& text) {
    ExprRef value;
    if (CasGetDecimalMode() != 1 || CasGetStatementMark() == 0 || text.ByteLength() == 0)
        return value;
    std::vector<char> line(text.Text(), text.Text() + text.ByteLength() + 1);
    ExprNode* tree = nullptr;
    std::int32_t position = 0;
    const int code = CasEvalCommandLine(line.data(), &tree, CasCAllocator(), 0, &position, 0);
    if (code != 0 || tree == nullptr) return value;
    if (tree->kind == kExprError) {
        CasFreeTreeWith(tree, CasCAllocator().release);
        return value;
    }
    value.SetTree(tree);
    return value;
}

// A line run as a command line through an expression handle: its code and
// error position, else the printed result (in the Fix or Sci format when one
// is set, so that the row shows the digits the format keeps).
int EvalLine(const MbString& line, MbString& resultText, int* position) {
    int code = 0;
    std::int32_t errorPos = 0;
    const ExprRef result = ExprRef::ExprRefFromMbStringErr(line, &code, 1, &errorPos, 1);
    if (code != 0) {
        *position = errorPos;
        return code;
    }
    result.GetText(resultText, &code);
    if (code != 0) return code;
    const ExprRef followed = FollowStatement(resultText);
    const ExprRef& shown = followed.IsEmpty() ? result : followed;
    const int format = OsGetSetupFlag(kFlagNumberMode);
    if (format == 1 || format == 2) {
        MbString formatted;
        if (shown.FormatText(formatted) == 0 && formatted.ByteLength() > 0) {
            resultText = formatted;
            return 0;
        }
    }
    if (&shown != &result) shown.GetText(resultText, &code);
    return code;
}

}  // namespace

void MthRegisterServices() {
    BaseGlobals().nullObjectFactory = MakeEmptyRun;
    RefHandle::CreateNullObject();
    CasSetMathBoxMaker(&MthTheBoxMaker());
    // The editor's answer prefix follows the handheld's "echoans" setting.
    MthEditorHooks().echoAns = [] { return static_cast<int>(OsGetEchoAnsSetting()); };
    OsClipExprRegister();
    // An expression that fails the tree check is shown as its evaluated text.
    OsClipHooks().evalToText = CasEvalToMbString;
    // Catalog insertion types its text into the editor that has the focus.
    OsGlobals().commandText.typeText = [](GuiObject& target, const char* text) {
        if (auto* editor = dynamic_cast<MthEditor*>(&target))
            editor->Editing().TypeText(MbString(text));
    };
    // The editor hands its input on as the display text of what it holds.
    MthEditorHooks().evalToText = [](const MbString& line, MbString& result) {
        MbString converted(line);
        if (CasEvalToMbString(converted) == 0) return false;
        result = converted;
        return true;
    };
    // The fields parse linear text into boxes and evaluate their lines.
    MthFieldGlobals().services.lineToBox = LineToBox;
    MthFieldGlobals().services.evalLine = EvalLine;
}

}  // namespace tl
