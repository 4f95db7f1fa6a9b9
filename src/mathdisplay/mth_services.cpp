#include "mathdisplay/mth_services.h"

#include "algebra/text/cas_line_convert.h"
#include "algebra/text/expr_ref.h"
#include "base/base_state.h"
#include "base/ref_counted.h"
#include "mathdisplay/mth_box_maker.h"
#include "mathdisplay/mth_editor_hooks.h"
#include "mathdisplay/mth_field_state.h"
#include "mathdisplay/mth_text_box.h"
#include "os/os_settings.h"

namespace tl {

namespace {

RefObject* MakeEmptyRun() {
    return MthTextBox::FromString(MbString());
}

// A line run as a command line through an expression handle: its code and
// error position, else the printed result.
int EvalLine(const MbString& line, MbString& resultText, int* position) {
    int code = 0;
    std::int32_t errorPos = 0;
    const ExprRef result = ExprRef::ExprRefFromMbStringErr(line, &code, 1, &errorPos, 1);
    if (code != 0) {
        *position = errorPos;
        return code;
    }
    result.GetText(resultText, &code);
    return code;
}

}  // namespace

void MthRegisterServices() {
    BaseGlobals().nullObjectFactory = MakeEmptyRun;
    RefHandle::CreateNullObject();
    CasSetMathBoxMaker(&MthTheBoxMaker());
    // The editor's answer prefix follows the handheld's "echoans" setting.
    MthEditorHooks().echoAns = [] { return static_cast<int>(OsGetEchoAnsSetting()); };
    // The editor hands its input on as the display text of what it holds.
    MthEditorHooks().evalToText = [](const MbString& line, MbString& result) {
        MbString converted(line);
        if (CasEvalToMbString(converted) == 0) return false;
        result = converted;
        return true;
    };
    MthFieldGlobals().services.evalLine = EvalLine;
}

}  // namespace tl
