#include "apps/geometry/figures/geo_measurement.h"

#include "apps/geometry/figures/geo_figure.h"
#include "apps/geometry/figures/geo_figures_state.h"
#include "apps/geometry/figures/geo_sheet_services.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/stream_errors.h"
#include "mathdisplay/mth_text_box.h"
#include "os/os_messages.h"

namespace tl {

namespace {

std::size_t Slot(int kind) {
    // Functions and polar curves remember one property between them.
    if (kind == 9) kind = 8;
    if (kind < 0 || kind >= kGeoMeasureKindCount) return 0;
    return static_cast<std::size_t>(kind);
}

}  // namespace

GeoRememberedProperties GeoMeasureDefaultProperties() {
    GeoRememberedProperties t{};
    auto set = [&t](std::initializer_list<int> kinds, GeoProp p) {
        for (int k : kinds) t[static_cast<std::size_t>(k)] = static_cast<std::uint16_t>(p);
    };
    set({1, 13, 18}, GeoProp::Length);
    set({2, 3, 5, 8, 10, 12}, GeoProp::Equation);
    set({4}, GeoProp::Radius);
    set({6, 21}, GeoProp::Area);
    set({7}, GeoProp::Coordinates);
    set({14, 15, 25}, GeoProp::Tangent);
    set({16, 17}, GeoProp::Angle);
    set({19}, GeoProp::PointOn);
    set({22}, GeoProp::Name);
    set({23}, GeoProp::Expression);
    set({24}, GeoProp::Contents);
    return t;
}

void GeoMeasurementResetDefaults() { GeoFiguresGlobals().remembered = GeoMeasureDefaultProperties(); }

GeoProp GeoRememberedProperty(int kind) {
    return static_cast<GeoProp>(GeoFiguresGlobals().remembered[Slot(kind)]);
}

void GeoSetRememberedProperty(int kind, GeoProp property) {
    if (Slot(kind) == 0) return;
    GeoFiguresGlobals().remembered[Slot(kind)] = static_cast<std::uint16_t>(property);
}

MbString GeoMeasureMessage(int id) { return id == 0 ? MbString() : MbString(OsMessageText(id)); }

// --- the base -----------------------------------------------------------------

void GeoMeasurement::Value(BcdValue& out, GeoProp property) {
    (void)property;
    out = BcdValue();
}

void GeoMeasurement::SetProperty(GeoProp property) {
    property_ = property;
    RememberProperty();
}

void GeoMeasurement::ValueText(MbString& out, GeoProp property) {
    (void)property;
    out = MbString();
}

void GeoMeasurement::PairValue(BcdPoint& out, GeoProp property) {
    (void)property;
    out = BcdPoint();
}

void GeoMeasurement::Caption(MbString& out, GeoProp property) {
    (void)property;
    out = MbString();
}

void GeoMeasurement::ExpressionBox(RefHandle& box) {
    MbString text;
    ExpressionText(text);
    box = RefHandle(MthTextBox::FromString(text));
}

bool GeoMeasurement::Apply(GeoSheetServices& store, const MbString& text) { return GenericApply(store, text); }
void GeoMeasurement::Unfix(GeoSheetServices& store) { GenericUnfix(store); }
bool GeoMeasurement::IsFixed(GeoSheetServices& store) { return GenericIsFixed(store); }

bool GeoMeasurement::GenericApply(GeoSheetServices& store, const MbString& text) {
    GeoFigure* made = MakeFixingFigure(&text);
    if (made == nullptr) {
        fixed_ = 0;
        return false;
    }
    // Held while it is tried: whatever the store does with it, the last
    // count let go here frees it.
    OsRefHandle fixing(made);
    if (store.FindEqual(made) != nullptr || store.Add(made) != nullptr) {
        // The property is fixed already, at its old value: the typed one is
        // refused so that the bar shows the value that stays.
        fixed_ = 1;
        return false;
    }
    if (store.Rebuild() != 0) {
        store.PurgeFigure(made);
        store.MarkChanged();
        fixed_ = 0;
        return false;
    }
    fixed_ = 1;
    return true;
}

void GeoMeasurement::GenericUnfix(GeoSheetServices& store) {
    if (GeoFigure* made = MakeFixingFigure(nullptr); made != nullptr) {
        OsRefHandle probe(made);
        if (GeoFigure* stored = store.FindEqual(made); stored != nullptr) {
            store.PurgeFigure(stored);
            store.MarkChanged();
        }
    }
    fixed_ = 0;
}

bool GeoMeasurement::GenericIsFixed(GeoSheetServices& store) {
    bool found = false;
    if (GeoFigure* made = MakeFixingFigure(nullptr); made != nullptr) {
        OsRefHandle probe(made);
        found = store.FindEqual(made) != nullptr;
    }
    fixed_ = found ? 1 : 0;
    return found;
}

void GeoMeasurement::Write(DataOutStream& out) { out.WriteU32(static_cast<std::uint16_t>(property_)); }

void GeoMeasurement::Read(DataInStream& in) {
    const std::uint32_t code = in.ReadU32();
    if (in.HasError()) return;
    property_ = static_cast<GeoProp>(code & 0xFFFF);
}

// --- one figure ---------------------------------------------------------------

GeoFigureMeasurement::GeoFigureMeasurement(GeoFigure* figure) { figure_.Assign(figure); }

GeoFigureMeasurement::~GeoFigureMeasurement() { figure_.Release(); }

GeoFigure* GeoFigureMeasurement::Figure() const { return static_cast<GeoFigure*>(figure_.Get()); }

GeoFigure* GeoFigureMeasurement::Operand(int index) const { return index == 0 ? Figure() : nullptr; }

bool GeoFigureMeasurement::IsOperandDeleted() const {
    const GeoFigure* f = Figure();
    return f != nullptr && (f->FlagsA() & kGeoADeleteMark) != 0;
}

bool GeoFigureMeasurement::IsFixed(GeoSheetServices& store) {
    if (Property() == GeoProp::Name) {
        SetFixedFlag(false);
        return false;
    }
    return GenericIsFixed(store);
}

bool GeoFigureMeasurement::ApplyName(const MbString& text, bool show) {
    GeoFigure* f = Figure();
    if (f == nullptr) return false;
    GeoTrimName(*f, text);
    if (show) f->SetFlagsB(static_cast<std::uint16_t>(f->FlagsB() | kGeoBLabelShown));
    SetFixedFlag(true);
    return true;
}

bool GeoFigureMeasurement::Apply(GeoSheetServices& store, const MbString& text) {
    if (Property() == GeoProp::Name) return ApplyName(text, true);
    return GenericApply(store, text);
}

void GeoFigureMeasurement::Write(DataOutStream& out) {
    GeoMeasurement::Write(out);
    GeoWriteFigureRef(out, figure_);
}

void GeoFigureMeasurement::Read(DataInStream& in) {
    GeoMeasurement::Read(in);
    if (in.HasError()) return;
    GeoReadFigureRef(in, figure_);
}

// --- two figures --------------------------------------------------------------

GeoPairMeasurement::GeoPairMeasurement(GeoFigure* first, GeoFigure* second) {
    first_.Assign(first);
    second_.Assign(second);
}

GeoPairMeasurement::~GeoPairMeasurement() {
    second_.Release();
    first_.Release();
}

GeoFigure* GeoPairMeasurement::First() const { return static_cast<GeoFigure*>(first_.Get()); }
GeoFigure* GeoPairMeasurement::Second() const { return static_cast<GeoFigure*>(second_.Get()); }

GeoFigure* GeoPairMeasurement::Operand(int index) const {
    if (index == 0) return First();
    if (index == 1) return Second();
    return nullptr;
}

bool GeoPairMeasurement::IsOperandDeleted() const {
    for (const GeoFigure* f : {First(), Second()}) {
        if (f != nullptr && (f->FlagsA() & kGeoADeleteMark) != 0) return true;
    }
    return false;
}

void GeoPairMeasurement::Write(DataOutStream& out) {
    GeoMeasurement::Write(out);
    GeoWriteFigureRef(out, first_);
    GeoWriteFigureRef(out, second_);
}

void GeoPairMeasurement::Read(DataInStream& in) {
    GeoMeasurement::Read(in);
    if (in.HasError()) return;
    GeoReadFigureRef(in, first_);
    if (in.HasError()) return;
    GeoReadFigureRef(in, second_);
}

// --- the counted reference ------------------------------------------------------

PlotObjectRef::PlotObjectRef(const PlotObjectRef& other) {
    if (other.object_ != nullptr) ++other.object_->useCount_;
    object_ = other.object_;
}

void PlotObjectRef::Attach(GeoMeasurement* object) {
    object_ = object;
    if (object_ != nullptr) ++object_->useCount_;
}

void PlotObjectRef::Assign(const PlotObjectRef& other) {
    if (other.object_ == object_) return;
    GeoMeasurement* taken = other.object_;
    if (taken != nullptr) ++taken->useCount_;
    Release();
    object_ = taken;
}

void PlotObjectRef::Release() {
    GeoMeasurement* object = object_;
    object_ = nullptr;
    if (object == nullptr) return;
    if (object->useCount_ < 2)
        delete object;
    else
        --object->useCount_;
}

// --- records ------------------------------------------------------------------

void GeoMeasurementWrite(const PlotObjectRef& ref, DataOutStream& out) {
    GeoMeasurement* object = ref.Get();
    if (object == nullptr) {
        out.WriteU32(0);
        out.WriteU32(0);
        return;
    }
    out.WriteU32(static_cast<std::uint32_t>(object->Kind()));
    object->Write(out);
}

void GeoMeasurementRead(PlotObjectRef& ref, DataInStream& in) {
    ref.Release();
    const std::uint32_t kind = in.ReadU32();
    if (in.HasError()) return;
    if (kind == 0) {
        in.ReadU32();
        return;
    }
    GeoMeasurement* object =
        kind < static_cast<std::uint32_t>(kGeoMeasureKindCount) ? GeoMakeMeasurementOfKind(static_cast<int>(kind))
                                                                : nullptr;
    if (object == nullptr) {
        in.LatchError(kStreamErrUnknownData);
        return;
    }
    ref.object_ = object;
    object->Read(in);
    object->useCount_ = 1;
}

}  // namespace tl
