#include "apps/main/main_services.h"

#include <cstdint>

#include "algebra/text/cas_line_convert.h"
#include "algebra/text/expr_ref.h"
#include "apps/main/main_work_area.h"
#include "mathdisplay/mth_field_state.h"
#include "os/os_window_registry.h"

namespace tl {

namespace {

// A line run as a command line through the expression handle; the result's
// display text on success, the error's byte position otherwise.
int EvalLine(const MbString& line, MbString& resultText, int* position) {
    ExprRef result;
    std::int32_t at = 0;
    const int code = result.ParseText(line.Text(), 1, &at, 1);
    if (position) *position = code != 0 ? at : 0;
    if (code == 0) result.GetText(resultText);
    return code;
}

RefHandle LineToBox(const MbString& line, int plain, int showErrors, int fresh, int* position,
                    int* code) {
    RefHandle box;
    CasEvalLineToMathBox(box, line, std::uint8_t(plain), std::uint8_t(showErrors),
                         std::uint8_t(fresh), position, code);
    return box;
}

}  // namespace

void MainRegisterServices() {
    OsRegisterWindowMaker(
        MainWorkArea::kWindowType,
        [](const GuiRect& rect, OsApplication* app, const OsWindowArgs&) -> OsAppView* {
            return new MainWorkArea(rect, app);
        });
    // The rows evaluate their lines and show results through the fields'
    // services; a slot the natural display has filled itself is kept.
    MthFieldServices& fields = MthFieldGlobals().services;
    if (!fields.evalLine) fields.evalLine = EvalLine;
    if (!fields.lineToBox) fields.lineToBox = LineToBox;
}

}  // namespace tl
