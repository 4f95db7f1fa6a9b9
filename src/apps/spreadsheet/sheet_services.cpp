#include "apps/spreadsheet/sheet_services.h"

#include "apps/spreadsheet/sheet_window.h"
#include "os/os_window_registry.h"

namespace tl {

void SheetRegisterServices() {
    // Every builder of a type-228 window through the factory keeps the
    // application's own sheet.
    OsRegisterWindowMaker(SheetWindow::kWindowType,
                          [](const GuiRect& rect, OsApplication* app, const OsWindowArgs&) -> OsAppView* {
                              return new SheetWindow(rect, nullptr, app, true);
                          });
}

}  // namespace tl
