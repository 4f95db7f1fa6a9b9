#include "apps/geometry/geo_figure_link.h"

#include <new>
#include <optional>

#include "apps/geometry/figures/figure_list.h"
#include "apps/geometry/figures/geo_curve_result.h"
#include "apps/geometry/figures/geo_expr_text_link.h"
#include "apps/geometry/figures/geo_figure.h"
#include "apps/geometry/figures/geo_selection_measurer.h"
#include "apps/geometry/figures/geo_shape_figure.h"
#include "apps/geometry/figures/geo_type_codes.h"
#include "apps/geometry/geo_clip_data.h"
#include "apps/geometry/geo_document.h"
#include "base/data_in_stream.h"
#include "base/os_clip_data.h"

namespace tl {

namespace {

constexpr std::uint32_t kAllKinds = 511;

// Line-like, circle-like and points keep no stale previous value when the
// sheet cannot be rebuilt around them.
bool KeepsPreviousValue(int shapeClass) {
    return shapeClass == 9 || shapeClass == 10 || shapeClass == 12;
}

void ClearCopies(GeoDocument* document, GeoFigure* figure) {
    if (document != nullptr)
        for (GeoFigure* f : document->Store().List1().Visible()) f->ClearCopy();
    figure->ClearCopy();
}

}  // namespace

GeoFigure* GeoFigureFromData(const OsClipData* source, int curveFlag) {
    if (source == nullptr) return nullptr;
    if (source->IsKind(GeoClipKind::kFigures)) {
        GeoClipFigures data;
        if (source->Dispatch(&data, GeoClipKind::kFigures) == 0 || data.figures == nullptr)
            return nullptr;
        const GeoSelectionMeasurer filter(data.figures, kAllKinds);
        // Dragged or exported figures come with the parts they need; the
        // figure itself is the one selected among them. A list that selects
        // nothing must hold the one figure alone.
        GeoFigure* found = nullptr;
        GeoFigure* second = nullptr;
        int count = filter.CountSelected(found, second);
        if (count == 0) {
            for (GeoFigure* f : data.figures->Visible()) {
                if (!filter.Accepts(f)) continue;
                found = f;
                ++count;
            }
        }
        return count == 1 && filter.Accepts(found) ? found : nullptr;
    }
    if (source->IsKind(OsClipKind::kText)) {
        MbString text;
        source->GetText(text);
        GeoCurveResult result = GeoCurveResult::FromExpression(text, curveFlag, 0);
        GeoFigure* figure = result.MakeFigure();
        result.Free();
        return figure;
    }
    return nullptr;
}

OsRefHandle GeoFigureFromDrop(std::shared_ptr<const OsClipData> dropped) {
    // Held before the data goes: a figure of dropped figures lives in its list.
    OsRefHandle figure(GeoFigureFromData(dropped.get(), 0));
    dropped.reset();
    return figure;
}

GeoFigureLink::GeoFigureLink(GeoDocument* owner, GeoFigure* figure) {
    Init(owner, figure);
}

GeoFigure* GeoFigureLink::Figure() const {
    return dynamic_cast<GeoFigure*>(Target());
}

GeoDocument* GeoFigureLink::Document() const {
    return dynamic_cast<GeoDocument*>(LinkOwner());
}

int GeoFigureLink::SourceFigure(OsRefHandle& out) const {
    const GeoFigure* figure = Figure();
    if (Source() == nullptr || figure == nullptr) return 0;
    GeoFigure* made = GeoFigureFromData(Source(), figure->TypeCode() == GeoType::kFunction ? 1 : 0);
    if (made == nullptr) return 0;
    out.Assign(made);
    return 1;
}

int GeoFigureLink::RefreshFromSource() {
    OsRefHandle fresh;
    if (SourceFigure(fresh) == 0) return 1;
    GeoFigure* figure = Figure();
    const auto* incoming = static_cast<const GeoFigure*>(fresh.Get());
    if (figure->ShapeClass() != incoming->ShapeClass() || (figure->FlagsC() & kGeoCFixed) != 0)
        return 1;
    if (figure->SameValueAs(incoming)) return 2;
    figure->CopyValueFrom(incoming);
    if (GeoDocument* document = Document(); document != nullptr) {
        GeoFigureStore& store = document->Store();
        store.MarkChanged();
        if (store.Rebuild() != 0 && KeepsPreviousValue(figure->ShapeClass())) {
            if (auto* shape = dynamic_cast<GeoShapeFigure*>(figure); shape != nullptr) {
                const GeoValue now = shape->Value();
                shape->SetValue(now);
            }
        }
        document->NoteChange();
    }
    return 0;
}

bool GeoFigureLink::IsCurrent() const {
    OsRefHandle fresh;
    if (SourceFigure(fresh) == 0) return false;
    const GeoFigure* figure = Figure();
    const auto* incoming = static_cast<const GeoFigure*>(fresh.Get());
    return figure->ShapeClass() == incoming->ShapeClass() && (figure->FlagsC() & kGeoCFixed) == 0 &&
           figure->SameValueAs(incoming);
}

std::unique_ptr<GeoClipData> GeoFigureLink::Export() const {
    GeoFigure* figure = Figure();
    if (figure == nullptr) return nullptr;
    GeoDocument* document = Document();
    auto list = std::make_unique<FigureList>();
    ClearCopies(document, figure);
    GeoFigure* copy = figure->CopyInto(*list);
    ClearCopies(document, figure);
    if (copy == nullptr) {
        list->DetachAll();
        list->Clear();
        return nullptr;
    }
    for (GeoFigure* f : list->Visible())
        f->SetFlagsB(static_cast<std::uint16_t>(f->FlagsB() & ~kGeoBSelected));
    copy->SetFlagsB(static_cast<std::uint16_t>(copy->FlagsB() | kGeoBSelected));
    return std::make_unique<GeoClipData>(document, std::move(list));
}

GeoFigureLink* GeoFigureLink::Clone() const {
    return new (std::nothrow) GeoFigureLink(Document(), Figure());
}

bool GeoFigureLink::JoinedToText() const {
    const OsRefLink* peer = Peer();
    return peer != nullptr && peer->ObjectType() == static_cast<int>(kGeoExprTextLinkKind);
}

OsRefItem* GeoFigureLink::Produce() { return JoinedToText() ? ProduceValueText() : nullptr; }

int GeoFigureLink::Accept() {
    if (JoinedToText()) return 0;
    const int answer = RefreshFromSource();
    return answer == 1 ? 2 : 0;
}

OsRefItem* GeoFigureLink::ProduceValueText() {
    const std::unique_ptr<GeoClipData> copy = Export();
    if (copy == nullptr) return nullptr;
    MbString text;
    copy->GetText(text);
    return new (std::nothrow) GeoExprTextItem(text);
}

StoredObject* GeoFigureLink::ReadTarget(DataInStream& in) {
    std::optional<GeoFigureReading> reading;
    if (!GeoStreamMakesFigures(in)) {
        reading.emplace(in, new (std::nothrow) GeoFigureCreator);
        if (!reading->Ready()) return nullptr;
    }
    // In the layout of its sheet's figures: the version of an old sheet, the
    // list version otherwise.
    std::uint16_t layout = FigureList::kListVersion;
    if (const GeoDocument* sheet = Document(); sheet != nullptr && sheet->StoredVersion() < layout)
        layout = sheet->StoredVersion();
    const std::uint16_t previous = in.SwapMode(layout);
    StoredObject* target = in.ReadObject();
    in.SwapMode(previous);
    return target;
}

StoredObject* GeoMakeFigureLink() {
    return new (std::nothrow) GeoFigureLink;
}

}  // namespace tl
