// The document's edit commands: selection and appearance, deletion, moving,
// and the clipboard.
#include <algorithm>
#include <cstdlib>
#include <new>
#include <vector>

#include "algebra/kernel/expr_node.h"
#include "algebra/text/cas_graph_fn.h"
#include "algebra/text/txt_codes.h"
#include "algebra/text/txt_tokenize.h"
#include "algebra/text/txt_tree_copy.h"

#include "apps/geometry/figures/geo_angle_attachment.h"
#include "apps/geometry/figures/geo_relations.h"
#include "apps/geometry/figures/geo_shape_figure.h"
#include "apps/geometry/figures/geo_text_figures.h"
#include "apps/geometry/figures/geo_type_codes.h"
#include "apps/geometry/geo_clip_data.h"
#include "apps/geometry/geo_document.h"
#include "mathdisplay/mth_box.h"
#include "mathdisplay/mth_text_box.h"
#include "plot/geo_matrix3.h"

namespace tl {

namespace {

constexpr int kEdPointLabels = 2;
constexpr int kEdVectorLabels = 1;
constexpr int kEdNumberLabels = 8;
constexpr int kEdMinStyle = 1;
constexpr int kEdMaxStyle = 4;

void EdSetB(GeoFigure* f, std::uint16_t bits, bool on) {
    f->SetFlagsB(static_cast<std::uint16_t>(on ? f->FlagsB() | bits : f->FlagsB() & ~bits));
}

bool EdPinned(const GeoFigure* f) { return (f->FlagsC() & kGeoCFixed) != 0; }

BcdPoint EdPosition(const GeoFigure* f) {
    BcdPoint p;
    f->GetPoint(p);
    return p;
}

}  // namespace

// --- selection and appearance -------------------------------------------------------------

void GeoDocument::SelectAll(bool on) { store_.List2().MarkAll(on); }

void GeoDocument::SetSelectedShown(bool on) {
    BeginOperation();
    for (GeoFigure* f : store_.List2().Visible())
        if (f->IsSelected() != 0) EdSetB(f, kGeoBVisible, on);
}

void GeoDocument::ShowAll() {
    BeginOperation();
    for (GeoFigure* f : store_.List2().Visible()) EdSetB(f, kGeoBVisible, true);
}

void GeoDocument::SetNameShown(bool on, bool all) {
    BeginOperation();
    for (GeoFigure* f : store_.List2().Visible())
        if (all || f->IsSelected() != 0) EdSetB(f, kGeoBLabelShown, on);
}

void GeoDocument::ChangeThickness(int step, bool all) {
    BeginOperation();
    for (GeoFigure* f : store_.List2().Visible()) {
        if (!all && f->IsSelected() == 0) continue;
        int style = ((f->FlagsB() & kGeoBPenMask) >> kGeoBPenShift) + 2 * step;
        style = style < kEdMinStyle ? kEdMinStyle : style > kEdMaxStyle ? kEdMaxStyle : style;
        f->SetFlagsB(static_cast<std::uint16_t>((f->FlagsB() & ~kGeoBPenMask) | (style << kGeoBPenShift)));
    }
}

int GeoDocument::ToggleShade() {
    BeginOperation();
    int changed = 0;
    for (GeoFigure* f : store_.List2().Visible()) {
        if (f->IsSelected() == 0) continue;
        f->SetFlagsC(static_cast<std::uint16_t>(f->FlagsC() ^ kGeoCAreaShown));
        ++changed;
    }
    return changed;
}

int GeoDocument::SelectionNumberFormat(int& kind, int& digits, bool& same, bool all) const {
    int count = 0;
    same = true;
    for (GeoFigure* f : store_.List2().Visible()) {
        if ((!all && f->IsSelected() == 0) || !f->HasNumberFormat()) continue;
        int k = 0, d = 0;
        f->GetNumberFormat(k, d, false);
        if (count == 0) {
            kind = k;
            digits = d;
        } else if (k != kind || d != digits) {
            same = false;
        }
        ++count;
    }
    return count;
}

bool GeoDocument::SetSelectionNumberFormat(int kind, int digits, bool all) {
    bool changed = false;
    for (GeoFigure* f : store_.List2().Visible())
        if ((all || f->IsSelected() != 0) && f->HasNumberFormat() && f->SetNumberFormat(kind, digits)) changed = true;
    return changed;
}

void GeoDocument::Undo() {
    if (store_.UndoState() == GeoFigureStore::kNothingToUndo) return;
    store_.Undo();
    // The traces the operation added or removed change places with the figures.
    animation_.SwapTraceStates();
}

// --- pickers ----------------------------------------------------------------------------

GeoCountedRef GeoDocument::SelectionMeasurer() {
    return GeoCountedRef(new (std::nothrow) GeoSelectionMeasurer(&store_.List2(), static_cast<std::uint32_t>(selectableKinds_)));
}

int GeoDocument::CountSelected(GeoFigure*& first, GeoFigure*& second) {
    first = second = nullptr;
    const GeoCountedRef held = SelectionMeasurer();
    const auto* measurer = static_cast<const GeoSelectionMeasurer*>(held.Get());
    return measurer != nullptr ? measurer->CountSelected(first, second) : 0;
}

GeoFigure* GeoDocument::PickAt(const GeoPenRecord& pen) {
    const GeoCountedRef held = SelectionMeasurer();
    auto* measurer = static_cast<GeoSelectionMeasurer*>(held.Get());
    if (measurer == nullptr) return nullptr;
    const ViewBox box(pen.x - pen.tolerance, pen.y - pen.tolerance, pen.x + pen.tolerance, pen.y + pen.tolerance);
    return measurer->PickAt(box, 0);
}

// --- deleting and clearing ------------------------------------------------------------------

void GeoDocument::DeleteSelection() {
    BeginOperation();
    SelectAnglePartners();
    store_.DeleteSelection();
}

void GeoDocument::ClearAll() {
    DeleteAllMembers();
    animation_.ClearAll();
    store_.Clear();
    labeller_.Reset();
}

void GeoDocument::ClearConstraints() {
    BeginOperation();
    std::vector<GeoFigure*> before;
    for (GeoFigure* f : store_.List1().Raw()) before.push_back(f);
    // Through the store, so that undo brings the animations and traces back.
    animation_.RemoveAllAnimated(store_);
    animation_.RemoveAllTraces(store_);
    animation_.MarkChanged();
    animation_.RequestStop();
    store_.ClearConstraints();
    // The plain holds that replaced the animations went again at once: they
    // were never on the sheet, so undo must not bring them back.
    std::vector<GeoFigure*> passing;
    for (GeoFigure* f : store_.List1().Raw())
        if (f->IsDeleted() && std::find(before.begin(), before.end(), f) == before.end()) passing.push_back(f);
    for (GeoFigure* f : passing) store_.Discard(f);
}

// --- value and text figures --------------------------------------------------------------

GeoFigure* GeoDocument::MakeMeasureFigure(const PlotObjectRef& measurement, const BcdPoint& position,
                                          std::int32_t attachMode, std::uint16_t code, const MbString& label,
                                          bool begin) {
    GeoMeasurement* m = measurement.Get();
    if (m == nullptr) return nullptr;
    if (begin) BeginOperation();
    if (code != 0) m->SetProperty(static_cast<GeoProp>(code));
    auto* figure = new (std::nothrow) GeoMeasureFigure(measurement, position, attachMode);
    if (figure == nullptr) return nullptr;
    if ((m->IsNumeric() || m->IsPair()) && figure->TakesLabelName())
        GeoTrimName(*figure, labeller_.GetLabel(kEdNumberLabels));
    figure->SetLabelText(label);
    store_.Add(figure);
    store_.Rebuild();
    figure->RebuildText();
    return figure;
}

// --- moving -------------------------------------------------------------------------------

void GeoDocument::DragPoint(GeoFigure* point, const BcdPoint& delta, const BcdValue& tolerance) {
    auto* shape = dynamic_cast<GeoShapeFigure*>(point);
    if (shape == nullptr || EdPinned(point)) return;
    const BcdPoint from = EdPosition(point);
    const BcdValue tx = from.x + delta.x;
    const BcdValue ty = from.y + delta.y;
    const BcdPoint target = SnapToGrid(tx, ty, tolerance);
    shape->SetPosition(target.x, target.y);
    auto* held = dynamic_cast<GeoDependent53*>(point->FindDependentType53());
    if (held != nullptr) {
        held->Resync();
        // Every animation goes to where the dragged one now stands.
        animation_.SetFraction(held->InitialFraction());
    } else {
        store_.MakeFree(point);
    }
    store_.Rebuild();
    if (held != nullptr) return;
    const BcdPoint now = EdPosition(point);
    const BcdPoint rest(target.x - now.x, target.y - now.y);
    // Constraints kept the point where it was: the whole drawing follows.
    if (!BcdValIsTiny(rest.MaxAbs())) store_.TranslateAll(rest.x, rest.y);
}

bool GeoDocument::MoveSelection(const BcdPoint& from, const BcdPoint& to, const BcdValue& tolerance) {
    BcdPoint delta(to.x - from.x, to.y - from.y);
    BeginOperation();
    // A lone selected point is dragged, constraints and all.
    GeoFigure* lone = nullptr;
    GeoFigure* second = nullptr;
    if (CountSelected(lone, second) == 1 && lone->TypeCode() == GeoType::kPoint) {
        DragPoint(lone, delta, tolerance);
        return true;
    }
    delta = SnapToGrid(delta.x, delta.y, tolerance);
    const GeoMatrix3 move = GeoMatrix3::Translation(delta);
    FigureList& list = store_.List2();
    list.SetCopyMarkAll(false);
    list.MarkParentsAll();
    bool moved = false;
    std::vector<GeoFigure*> figures;
    for (GeoFigure* f : list.Visible()) figures.push_back(f);
    for (GeoFigure* f : figures) {
        if (f->IsSelected() == 0 && (f->FlagsB() & kGeoBInherited) == 0) continue;
        if (EdPinned(f)) continue;
        if (f->TypeCode() == GeoType::kPoint) {
            if (auto* shape = dynamic_cast<GeoShapeFigure*>(f)) shape->MoveBy(delta.x, delta.y);
            store_.MakeFree(f);
        } else if (auto* shown = dynamic_cast<GeoMeasureFigure*>(f); shown != nullptr) {
            // An attached angle's arc turns toward the pen instead of moving.
            shown->DragTo(from, BcdPointAdd(from, delta));
        } else {
            f->Transform(move);
            if (f->TypeCode() >= GeoType::kCircle && f->TypeCode() <= GeoType::kLine)
                store_.MakeFree(f);
        }
        moved = true;
    }
    if (moved && store_.Rebuild() == 1) {
        // The sheet cannot be solved this way: the move is taken back.
        Undo();
        BeginOperation();
        return false;
    }
    return moved;
}

// --- clipboard ----------------------------------------------------------------------------

std::unique_ptr<GeoClipData> GeoDocument::CopySelection() {
    auto figures = std::make_unique<FigureList>();
    FigureList& list = store_.List2();
    list.SetCopyMarkAll(false);
    list.MarkParentsAll();
    // Either half of an attached angle brings the other: the pair is copied
    // as the one text of its value.
    for (GeoFigure* f : list.Visible())
        if (auto* m = dynamic_cast<GeoMeasureFigure*>(f); m != nullptr && m->IsSelected() != 0)
            if (GeoAngleAttachment* a = m->Attachment(); a != nullptr) a->MarkPartners();
    list.PropagateMarkedAll();
    list.PropagateMarkedAll();
    list.DuplicateSelected(*figures);
    list.SetCopyMarkAll(false);
    return std::make_unique<GeoClipData>(this, std::move(figures));
}

bool GeoDocument::PasteFigures(FigureList& source, bool move, const BcdPoint& offset) {
    BeginOperation();
    // Every figure that asks to be copied must come across, or nothing does:
    // clipboard figures may come from anywhere.
    int wanted = 0;
    for (GeoFigure* f : source.Visible())
        if (f->IsSelected() != 0 || (f->FlagsB() & kGeoBInherited) != 0) ++wanted;
    FigureList copies;
    source.DuplicateSelected(copies);
    int copied = 0;
    for (GeoFigure* f : source.Visible()) {
        if (f->IsSelected() == 0 && (f->FlagsB() & kGeoBInherited) == 0) continue;
        if (f->CopyMemo() != nullptr) ++copied;
        f->ClearCopy();
    }
    if (wanted == 0 || copied != wanted) return false;
    if (move) copies.TransformByAll(GeoMatrix3::Translation(offset));
    for (int i = copies.Size() - 1; i >= 0; --i) {
        GeoFigure* f = copies.At(i);
        int kind = 0;
        if (f->TypeCode() == GeoType::kPoint && f->LabelText()[0] != '\0') kind = kEdPointLabels;
        if (f->TypeCode() == GeoType::kVector) kind = kEdVectorLabels;
        if (f->TypeCode() == GeoType::kExpression) kind = kEdNumberLabels;
        if (kind != 0) GeoTrimName(*f, labeller_.GetLabel(kind));
    }
    for (int i = 0; i < copies.Size(); ++i) {
        GeoFigure* f = copies.At(i);
        f->SetFlagsB(static_cast<std::uint16_t>(f->FlagsB() & ~kGeoBInherited));
        f->SetFlagsA(static_cast<std::uint16_t>(f->FlagsA() & ~kGeoAUndoMask));
        store_.Add(f);
    }
    store_.Rebuild();
    return true;
}

bool GeoDocument::Paste(const OsClipData* clip, const BcdPoint& offset, const ViewBox& view) {
    if (clip == nullptr || clip->IsKind(GeoClipKind::kNotPasted)) return false;
    // Texts land at the offset from the shown sheet's top left corner.
    const BcdPoint at(offset.x + view.xmin, offset.y + view.ymax);
    if (clip->IsKind(GeoClipKind::kFigures)) {
        // Only our own clipboard object's figures are trusted to be figures.
        const auto* geo = dynamic_cast<const GeoClipData*>(clip);
        if (geo == nullptr) return false;
        GeoClipFigures got;
        if (geo->Dispatch(&got, GeoClipKind::kFigures) == 0 || got.figures == nullptr) return false;
        return PasteFigures(*got.figures, got.document == this, offset);
    }
    if (clip->IsKind(OsClipKind::kExpr)) {
        RefHandle box;
        clip->Dispatch(&box, OsClipKind::kExpr);
        const auto* mth = dynamic_cast<const MthBox*>(box.Raw());
        if (mth == nullptr) return false;
        BeginOperation();
        return PasteText(mth->GetLinearText(nullptr), &box, at);
    }
    if (clip->IsKind(OsClipKind::kText)) {
        MbString text;
        clip->Dispatch(&text, OsClipKind::kText);
        BeginOperation();
        return PasteText(text, nullptr, at);
    }
    return false;
}

bool GeoDocument::PasteText(const MbString& text, const RefHandle* box, const BcdPoint& at) {
    const char* linear = text.Text() != nullptr ? text.Text() : "";
    std::vector<char> tokens(static_cast<std::size_t>(kTxtLineBytes) + 1, '\0');
    int length = 0, position = 0;
    bool curve = false;
    if (TxtToTokens(linear, tokens.data(), &length, &position) == 0 && length >= 0 &&
        static_cast<std::size_t>(length) < tokens.size()) {
        tokens[static_cast<std::size_t>(length)] = '\0';
        // A pasted list stays a text: it is no curve.
        bool list = false;
        if (box != nullptr) {
            int code = 0;
            ExprNode* value = CasEvalTextForApp(tokens.data(), std::malloc, std::free, &code);
            list = value != nullptr && code == 0 && value->kind == kExprList;
            if (value != nullptr) CasFreeTreeWith(value, std::free);
        }
        if (!list) curve = AddCurveFromExpression(MbString(tokens.data()));
    }
    if (curve) return true;
    if (linear[0] == '\0') return false;
    if (box != nullptr) {
        if (!IsNotGeometryData(*box)) return false;
        return MakeMathTextFigure(at, *box) != nullptr;
    }
    return MakeMathTextFromText(at, text) != nullptr;
}

bool GeoDocument::IsNotGeometryData(const RefHandle& box) {
    const auto* mth = dynamic_cast<const MthBox*>(box.Raw());
    return mth == nullptr || (mth->Kind() != MthKind::kGrid && mth->Kind() != MthKind::kGridSlice);
}

void GeoDocument::Duplicate(const BcdValue& x, const BcdValue& y, const BcdValue& tolerance) {
    BeginOperation();
    const BcdPoint offset = SnapToGrid(x, y, tolerance);
    const std::unique_ptr<GeoClipData> clip = CopySelection();
    PasteDefault(clip.get(), offset);
}

}  // namespace tl
