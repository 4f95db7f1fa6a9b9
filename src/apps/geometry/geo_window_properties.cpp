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

bool GeoWindow::AnySelected() const {
    for (GeoFigure* f : Doc().Store().List2().Visible())
        if (f->IsSelected() != 0) return true;
    return false;
}

void GeoWindow::UpdatePropertiesMenu() {
    if (MenuBar() == nullptr) return;
    int texts = 0, numbers = 0, geometric = 0, selected = 0;
    for (GeoFigure* f : Doc().Store().List2().Visible()) {
        if (f->IsSelected() == 0) continue;
        ++selected;
        if (IsTextLike(f)) ++texts;
        if (IsNumberFigure(f)) ++numbers;
        if (IsGeometric(f)) ++geometric;
    }
    bool hide = true;
    if (measurement_.Get() == nullptr) {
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
    SetMenuItemState(GeoCmd::kHide, hide);
    SetMenuItemState(GeoCmd::kPin, texts != 0);
    SetMenuItemState(GeoCmd::kUnpin, texts != 0);
    SetMenuItemState(GeoCmd::kNumberFormat, numbers != 0);
    for (std::uint16_t id : {GeoCmd::kShowName, GeoCmd::kHideName, GeoCmd::kThicker, GeoCmd::kThinner})
        SetMenuItemState(id, geometric != 0);
}

bool GeoWindow::PropertiesCommand(std::uint16_t command) {
    GeoDocument& doc = Doc();
    GeoMeasurement* m = measurement_.Get();
    switch (command) {
        case GeoCmd::kHide:
            ClearPrompt();
            doc.SetSelectedShown(false);
            doc.SelectAll(false);
            NoteSheetChanged();
            doc.Store().Rebuild();
            RefreshSelection();
            Redraw();
            NotifyDocument();
            TakeInputHandler();
            return true;
        case GeoCmd::kShowName:
        case GeoCmd::kHideName:
            // Every figure when nothing is selected (or for the shaded area's
            // total); a mixed selection reaches only itself.
            ClearPrompt();
            doc.SetNameShown(command == GeoCmd::kShowName,
                             !AnySelected() || (m != nullptr && m->Kind() == kGroupAreaKind));
            NoteSheetChanged();
            Redraw();
            TakeInputHandler();
            return true;
        case GeoCmd::kThicker:
        case GeoCmd::kThinner:
            ClearPrompt();
            doc.ChangeThickness(command == GeoCmd::kThicker ? 1 : -1, !AnySelected());
            NoteSheetChanged();
            Redraw();
            TakeInputHandler();
            return true;
        case GeoCmd::kPin:
        case GeoCmd::kUnpin:
            ClearPrompt();
            PinFigures(command == GeoCmd::kPin);
            return true;
        case GeoCmd::kNumberFormat:
            ClearPrompt();
            RunNumberFormat();
            return true;
        case GeoCmd::kShade:
            ClearPrompt();
            if (Shade()) {
                NoteSheetChanged();
                Redraw();
                TakeInputHandler();
            }
            return true;
        case GeoCmd::kShowAll:
            ClearPrompt();
            doc.ShowAll();
            AfterEdit();
            return true;
        case GeoCmd::kClearConstraints:
            StopAnimation();
            doc.ClearConstraints();
            LayOutToolBarRight();
            NoteSheetChanged();
            doc.Store().Rebuild();
            RefreshSelection();
            Redraw();
            NotifyDocument();
            TakeInputHandler();
            ClearPrompt();
            return true;
        default:
            return false;
    }
}

bool GeoWindow::Shade() {
    GeoDocument& doc = Doc();
    GeoMeasurement* m = measurement_.Get();
    if (m == nullptr) return false;
    if (m->Kind() == kPolygonKind) return ToggleRegion(static_cast<GeoMeasurePolygon&>(*m));
    if (m->Kind() == kCircleKind) {
        auto* arc = dynamic_cast<GeoArc*>(m->Operand(0));
        if (arc == nullptr || arc->TypeCode() != GeoType::kArc) return doc.ToggleShade() != 0;
        // An arc's sector: the region of its centre and ends, measured as a
        // polygon of its own; the arc is the selection again afterwards.
        GeoFigure* related[] = {arc->Figure(0), arc->StartPoint(), arc->EndPoint()};
        DeselectAll();
        for (GeoFigure* f : related)
            if (f != nullptr) SetSelectedBit(f, true);
        RefreshSelection();
        bool changed = false;
        if (GeoMeasurement* sector = measurement_.Get(); sector != nullptr && sector->Kind() == kPolygonKind)
            changed = ToggleRegion(static_cast<GeoMeasurePolygon&>(*sector));
        DeselectAll();
        SetSelectedBit(arc, true);
        RefreshSelection();
        return changed;
    }
    if (m->Kind() == kConicKind) return doc.ToggleShade() != 0;
    return false;
}

bool GeoWindow::ToggleRegion(GeoMeasurePolygon& polygon) {
    GeoDocument& doc = Doc();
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

void GeoWindow::PinFigures(bool on) {
    PlotCanvas* canvas = view_ != nullptr ? view_->Canvas() : nullptr;
    if (canvas == nullptr) return;
    // With no measurement (nothing or a mixed selection) every figure goes.
    const bool all = measurement_.Get() == nullptr;
    for (GeoFigure* f : Doc().Store().List2().Visible())
        if (all || f->IsSelected() != 0) f->SetPinned(*canvas, on);
    NoteSheetChanged();
    Redraw();
    TakeInputHandler();
}

void GeoWindow::RunNumberFormat() {
    GeoDocument& doc = Doc();
    doc.BeginOperation();
    int kind = kNoFormat, digits = kNoFormat;
    bool same = true;
    const int carrying = doc.SelectionNumberFormat(kind, digits, same, false);
    if (carrying == 0 && measurement_.Get() != nullptr) return;
    if (carrying == 0 || !same) kind = digits = kNoFormat;
    const GeoNumberFormatDialogFn dialog = GeoFiguresGlobals().measureHooks.numberFormatDialog;
    if (dialog == nullptr) return;
    dialogOpen_ = true;
    const int ok = dialog(kind, digits);
    dialogOpen_ = false;
    if (ok != 0) {
        if (doc.SetSelectionNumberFormat(kind, digits, !AnySelected())) NoteSheetChanged();
        Redraw();
    }
    TakeInputHandler();
}

}  // namespace tl
