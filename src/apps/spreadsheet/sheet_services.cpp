#include "apps/spreadsheet/sheet_services.h"

#include "apps/geometry/figures/geo_figures_state.h"
#include "apps/spreadsheet/sheet_cell_viewer.h"
#include "apps/spreadsheet/chart/chart_window.h"
#include "apps/spreadsheet/sheet_document.h"
#include "apps/spreadsheet/sheet_format_dialogs.h"
#include "apps/spreadsheet/sheet_stat_link.h"
#include "apps/spreadsheet/sheet_window.h"
#include "os/os_application.h"
#include "os/os_window_registry.h"

namespace tl {

namespace {

OsAppView* MakeSheetWindow(const GuiRect& rect, OsApplication* app, const OsWindowArgs& args) {
    const bool onVariable = args.folder != nullptr && *args.folder != 0 && args.name != nullptr &&
                            *args.name != 0;
    if (!onVariable) return new SheetWindow(rect, nullptr, app, true);
    // A notebook strip's sheet: an older notebook may carry the document
    // whole, which the window takes over and saves in the strip's variable.
    if (auto* document = dynamic_cast<SheetDocument*>(args.embedded)) {
        auto* window = new SheetWindow(rect, document, app, false);
        window->SetSheetNames(args.folder, args.name);
        // Nothing else holds the sheet once the strip has let it go.
        document->SetModified(true);
        return window;
    }
    return SheetWindow::SheetWindowOnVar(rect, app, args.folder, args.name, false);
}

OsAppView* MakeCellViewer(const GuiRect& rect, OsApplication* app, const OsWindowArgs& args) {
    auto* sheet = dynamic_cast<SheetWindow*>(args.active);
    if (sheet == nullptr && app != nullptr) sheet = dynamic_cast<SheetWindow*>(app->WindowOfType(SheetWindow::kWindowType));
    return sheet != nullptr ? new SheetCellViewerView(rect, sheet) : nullptr;
}

}  // namespace

void SheetRegisterServices() {
    OsRegisterWindowMaker(SheetCellViewerView::kWindowType, MakeCellViewer);
    // Without a strip's variable the window keeps the application's own sheet.
    OsRegisterWindowMaker(SheetWindow::kWindowType, MakeSheetWindow);
    SheetRegisterStatLink();
    ChartRegisterWindow();
    // Geometry's Number Format opens the same dialog.
    GeoFiguresGlobals().measureHooks.numberFormatDialog = SheetRunNumberFormatDialog;
}

}  // namespace tl
