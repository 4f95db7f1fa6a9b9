#include "apps/diffeq/deq_services.h"

#include "apps/diffeq/deq_function_dialog.h"
#include "apps/diffeq/deq_function_texts.h"
#include "apps/geometry/figures/geo_curve_figure.h"
#include "apps/geometry/figures/geo_figures_state.h"
#include "apps/diffeq/deq_graph_window.h"
#include "apps/diffeq/deq_main_window.h"
#include "os/os_window_registry.h"

namespace tl {

namespace {

// A notebook strip names the data variable; the application's own windows
// keep "VFSave" in "system".
bool OnStrip(const OsWindowArgs& args) {
    return args.folder && *args.folder && args.name && *args.name;
}

OsAppView* MakeGraphWindow(const GuiRect& rect, OsApplication* app, const OsWindowArgs& args) {
    if (OnStrip(args)) return new DeqGraphWindow(app, rect, args.folder, args.name, false);
    return new DeqGraphWindow(app, rect, nullptr, args.arg0 != 0);
}

OsAppView* MakeEditor(const GuiRect& rect, OsApplication* app, const OsWindowArgs& args) {
    if (OnStrip(args)) return new DeqMainWindow(rect, app, args.folder, args.name, false);
    return new DeqMainWindow(rect, app, nullptr, nullptr, args.arg0 != 0);
}

// Geometry's definition dialog: the edited figure and its parameter range.
GeoFigure* EditCurveDefinition(GeoFigure* curve, RealRange& range) {
    GeoFigure* edited = DeqEditFunction(curve, false);
    if (const auto* c = dynamic_cast<const GeoCurveFigure*>(edited)) range = c->ParameterRange();
    return edited;
}

GeoFigure* NewCurve(int type) { return DeqNewFunction(type, false); }

}  // namespace

void DeqRegisterServices() {
    GeoFiguresGlobals().measureHooks.curveDefinitionDialog = EditCurveDefinition;
    GeoFiguresGlobals().measureHooks.newFunctionDialog = NewCurve;
    DeqRegisterCurveQueries();
    OsRegisterWindowMaker(DeqGraphWindow::kWindowType, MakeGraphWindow);
    OsRegisterWindowMaker(DeqMainWindow::kWindowType, MakeEditor);
}

}  // namespace tl
