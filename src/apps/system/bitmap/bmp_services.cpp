#include "apps/system/bitmap/bmp_canvas.h"
#include "apps/system/bitmap/bmp_editor_window.h"
#include "apps/system/bitmap/bmp_resize_dialog.h"
#include "apps/system/bitmap/bmp_tool.h"
#include "os/os_window_registry.h"

namespace tl {

void BmpRegisterServices() {
    OsRegisterWindowMaker(BmpEditorWindow::kWindowType,
                          [](const GuiRect& rect, OsApplication* app, const OsWindowArgs& args) -> OsAppView* {
                              // A notebook strip's picture is edited in its own variable.
                              if (args.folder != nullptr && args.name != nullptr)
                                  return new BmpEditorWindow(rect, app, args.folder, args.name, 0);
                              return new BmpEditorWindow(rect, app, args.arg0);
                          });
}

}  // namespace tl
