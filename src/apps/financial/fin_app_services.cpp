#include "apps/financial/fin_app_services.h"

#include "apps/financial/fin_app_window.h"
#include "apps/financial/fin_list_chooser.h"
#include "apps/financial/engine/fin_number.h"
#include "apps/financial/fin_page.h"
#include "os/os_fin_settings.h"
#include "os/os_window_registry.h"

namespace tl {

void FinRegisterAppServices() {
    // The engine reads and writes the settings the OS stores.
    FinState().readSetting = FinGetSetting;
    FinState().writeSetting = FinSetSetting;
    FinAppGlobals().chooseList = FinRunListChooser;
    OsRegisterWindowMaker(FinAppWindow::kWindowType,
                          [](const GuiRect& rect, OsApplication* app, const OsWindowArgs& args) -> OsAppView* {
                              return new FinAppWindow(rect, args.active, nullptr, app, args.folder,
                                                      args.name);
                          });
}

void FinResetAppState() {
    FinAppGlobals() = FinAppHooks{};
}

}  // namespace tl
