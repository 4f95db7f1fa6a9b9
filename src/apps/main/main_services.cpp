#include "apps/main/main_services.h"

#include <cstdint>

#include "algebra/text/cas_line_convert.h"
#include "apps/main/main_work_area.h"
#include "mathdisplay/mth_field_state.h"
#include "os/os_window_registry.h"

namespace tl {

namespace {

// A line as a 2D box through the line conversion.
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
    // The result rows show results as boxes through the fields' line
    // service; a slot the natural display has filled itself is kept.
    MthFieldServices& fields = MthFieldGlobals().services;
    if (!fields.lineToBox) fields.lineToBox = LineToBox;
}

}  // namespace tl
