// The Properties commands of the Geometry window (hide, names, thickness,
// pins, number format) and the menu states that say which of them fit the
// selection.
#include "apps/geometry/figures/geo_curve_kinds.h"
#include "apps/geometry/figures/geo_figure.h"
#include "apps/geometry/figures/geo_figures_state.h"
#include "apps/geometry/figures/geo_measure_kinds.h"
#include "apps/geometry/figures/geo_text_figures.h"
#include "apps/geometry/figures/geo_type_codes.h"
#include "apps/geometry/geo_figure_store.h"
#include "apps/geometry/geo_property_commands.h"
#include "apps/geometry/geo_window.h"
#include "plot/views/graph_view.h"

namespace tl {

namespace {

constexpr int kNoFormat = -999;
constexpr int kGroupAreaKind = 21;
constexpr std::int32_t kAngleMarkMode = 1;
constexpr int kCircleKind = 4;
constexpr int kConicKind = 5;
constexpr int kPolygonKind = 6;

void SetSelectedBit(GeoFigure* f, bool on) {
    f->SetFlagsB(static_cast<std::uint16_t>(on ? f->FlagsB() | kGeoBSelected : f->FlagsB() & ~kGeoBSelected));
}

std::int32_t AttachModeOf(const GeoFigure* f) {
    const auto* m = dynamic_cast<const GeoMeasureFigure*>(f);
    return m != nullptr ? m->AttachMode() : 0;
}

// A measurement figure of an attached angle is no text: its place follows
// the angle; its arc shows no number either.
bool IsTextLike(const GeoFigure* f) {
    const int t = f->TypeCode();
    if (t == GeoType::kMeasure) return AttachModeOf(f) == 0;
    return t == GeoType::kExpression || t == GeoType::kText || t == GeoType::kMathText;
}

bool IsNumberFigure(const GeoFigure* f) {
    const int t = f->TypeCode();
    return t == GeoType::kExpression ||
           (t == GeoType::kMeasure && AttachModeOf(f) != kAngleMarkMode);
}

bool IsGeometric(const GeoFigure* f) {
    const int t = f->TypeCode();
    return t != GeoType::kExpression && t != GeoType::kMeasure && t != GeoType::kText &&
           t != GeoType::kMathText;
}

}  // namespace

bool GeoPropertyCommands::AnySelected() const {
    for (GeoFigure* f : window_.Doc().Store().List2().Visible())
        if (f->IsSelected() != 0) return true;
    return false;
}

void GeoPropertyCommands::UpdatePropertiesMenu() {
    if (window_.MenuBar() == nullptr) return;
    int texts = 0, numbers = 0, geometric = 0, selected = 0;
    for (GeoFigure* f : window_.Doc().Store().List2().Visible()) {
        if (f->IsSelected() == 0) continue;
        ++selected;
        if (IsTextLike(f)) ++texts;
        if (IsNumberFigure(f)) ++numbers;
        if (IsGeometric(f)) ++geometric;
    }
    bool hide = true;
    if (window_.Measure().CurrentMeasurement() == nullptr) {
        if (texts != 0 || numbers != 0 || geometric != 0) {
            // Without a measurement a class's commands apply only when every
            // selected figure is of that class.
            if (texts != selected) texts = 0;
            if (numbers != selected) numbers = 0;
            if (geometric != selected) geometric = 0;
        } else {
            // Nothing selected: the commands reach every figure.
            texts = numbers = geometric = 1;
            hide = false;
        }
    }
    window_.SetMenuItemState(GeoCmd::kHide, hide);
    window_.SetMenuItemState(GeoCmd::kPin, texts != 0);
    window_.SetMenuItemState(GeoCmd::kUnpin, texts != 0);
    window_.SetMenuItemState(GeoCmd::kNumberFormat, numbers != 0);
    for (std::uint16_t id : {GeoCmd::kShowName, GeoCmd::kHideName, GeoCmd::kThicker, GeoCmd::kThinner})
        window_.SetMenuItemState(id, geometric != 0);
}

bool GeoPropertyCommands::PropertiesCommand(std::uint16_t command) {
    GeoDocument& doc = window_.Doc();
    GeoMeasurement* m = window_.Measure().CurrentMeasurement();
    switch (command) {
        case GeoCmd::kHide:
            window_.ClearPrompt();
            doc.SetSelectedShown(false);
            doc.SelectAll(false);
            window_.Files().NoteSheetChanged();
            doc.Store().Rebuild();
            window_.Measure().RefreshSelection();
            window_.Redraw();
            window_.NotifyDocument();
            window_.TakeInputHandler();
            return true;
        case GeoCmd::kShowName:
        case GeoCmd::kHideName:
            // Every figure when nothing is selected (or for the shaded area's
            // total); a mixed selection reaches only itself.
            window_.ClearPrompt();
            doc.SetNameShown(command == GeoCmd::kShowName,
                             !AnySelected() || (m != nullptr && m->Kind() == kGroupAreaKind));
            window_.Files().NoteSheetChanged();
            window_.Redraw();
            window_.TakeInputHandler();
            return true;
        case GeoCmd::kThicker:
        case GeoCmd::kThinner:
            window_.ClearPrompt();
            doc.ChangeThickness(command == GeoCmd::kThicker ? 1 : -1, !AnySelected());
            window_.Files().NoteSheetChanged();
            window_.Redraw();
            window_.TakeInputHandler();
            return true;
        case GeoCmd::kPin:
        case GeoCmd::kUnpin:
            window_.ClearPrompt();
            PinFigures(command == GeoCmd::kPin);
            return true;
        case GeoCmd::kNumberFormat:
            window_.ClearPrompt();
            RunNumberFormat();
            return true;
        case GeoCmd::kShade:
            window_.ClearPrompt();
            if (Shade()) {
                window_.Files().NoteSheetChanged();
                window_.Redraw();
                window_.TakeInputHandler();
            }
            return true;
        case GeoCmd::kShowAll:
            window_.ClearPrompt();
            doc.ShowAll();
            window_.AfterEdit();
            return true;
        case GeoCmd::kClearConstraints:
            window_.Runner().StopAnimation();
            doc.ClearConstraints();
            window_.Measure().LayOutToolBarRight();
            window_.Files().NoteSheetChanged();
            doc.Store().Rebuild();
            window_.Measure().RefreshSelection();
            window_.Redraw();
            window_.NotifyDocument();
            window_.TakeInputHandler();
            window_.ClearPrompt();
            return true;
        default:
            return false;
    }
}

bool GeoPropertyCommands::Shade() {
    GeoDocument& doc = window_.Doc();
    GeoMeasurement* m = window_.Measure().CurrentMeasurement();
    if (m == nullptr) return false;
    if (m->Kind() == kPolygonKind) return ToggleRegion(static_cast<GeoMeasurePolygon&>(*m));
    if (m->Kind() == kCircleKind) {
        auto* arc = dynamic_cast<GeoArc*>(m->Operand(0));
        if (arc == nullptr || arc->TypeCode() != GeoType::kArc) return doc.ToggleShade() != 0;
        // An arc's sector: the region of its centre and ends, measured as a
        // polygon of its own; the arc is the selection again afterwards.
        GeoFigure* related[] = {arc->Figure(0), arc->StartPoint(), arc->EndPoint()};
        window_.DeselectAll();
        for (GeoFigure* f : related)
            if (f != nullptr) SetSelectedBit(f, true);
        window_.Measure().RefreshSelection();
        bool changed = false;
        if (GeoMeasurement* sector = window_.Measure().CurrentMeasurement(); sector != nullptr && sector->Kind() == kPolygonKind)
            changed = ToggleRegion(static_cast<GeoMeasurePolygon&>(*sector));
        window_.DeselectAll();
        SetSelectedBit(arc, true);
        window_.Measure().RefreshSelection();
        return changed;
    }
    if (m->Kind() == kConicKind) return doc.ToggleShade() != 0;
    return false;
}

bool GeoPropertyCommands::ToggleRegion(GeoMeasurePolygon& polygon) {
    GeoDocument& doc = window_.Doc();
    doc.BeginOperation();
    if (GeoFigure* stored = polygon.FindStoredPolygon(doc.Store().List2())) {
        doc.Store().DeleteFigure(stored);
        polygon.SetStoredFlag(0);
    } else {
        GeoFigure* region = polygon.Figure();
        if (region == nullptr) return false;
        doc.Store().Add(region);
        polygon.SetStoredFlag(1);
    }
    doc.Store().Rebuild();
    return true;
}

void GeoPropertyCommands::PinFigures(bool on) {
    PlotCanvas* canvas = window_.View() != nullptr ? window_.View()->Canvas() : nullptr;
    if (canvas == nullptr) return;
    // With no measurement (nothing or a mixed selection) every figure goes.
    const bool all = window_.Measure().CurrentMeasurement() == nullptr;
    for (GeoFigure* f : window_.Doc().Store().List2().Visible())
        if (all || f->IsSelected() != 0) f->SetPinned(*canvas, on);
    window_.Files().NoteSheetChanged();
    window_.Redraw();
    window_.TakeInputHandler();
}

void GeoPropertyCommands::RunNumberFormat() {
    GeoDocument& doc = window_.Doc();
    doc.BeginOperation();
    int kind = kNoFormat, digits = kNoFormat;
    bool same = true;
    const int carrying = doc.SelectionNumberFormat(kind, digits, same, false);
    if (carrying == 0 && window_.Measure().CurrentMeasurement() != nullptr) return;
    if (carrying == 0 || !same) kind = digits = kNoFormat;
    const GeoNumberFormatDialogFn dialog = GeoFiguresGlobals().measureHooks.numberFormatDialog;
    if (dialog == nullptr) return;
    window_.SetDialogOpen(true);
    const int ok = dialog(kind, digits);
    window_.SetDialogOpen(false);
    if (ok != 0) {
        if (doc.SetSelectionNumberFormat(kind, digits, !AnySelected())) window_.Files().NoteSheetChanged();
        window_.Redraw();
    }
    window_.TakeInputHandler();
}

}  // namespace tl
