#include "mathdisplay/mth_services.h"

#include "algebra/text/cas_line_convert.h"
#include "base/base_state.h"
#include "base/ref_counted.h"
#include "mathdisplay/mth_box_maker.h"
#include "mathdisplay/mth_editor_hooks.h"
#include "mathdisplay/mth_text_box.h"
#include "os/os_settings.h"

namespace tl {

namespace {

RefObject* MakeEmptyRun() {
    return MthTextBox::FromString(MbString());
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
}

}  // namespace tl
