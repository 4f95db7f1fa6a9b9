#include "apps/geometry/geo_document.h"

#include <memory>
#include <new>

#include "apps/geometry/figures/geo_figure.h"
#include "apps/geometry/figures/geo_expr_text_link.h"
#include "apps/geometry/figures/geo_figure_factory.h"
#include "apps/geometry/geo_figure_link.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/object_registry.h"
#include "base/setup_flags.h"
#include "base/stream_errors.h"
#include "os/dialogs/kit/gui_settings_dialog.h"

namespace tl {

namespace {

// Selectors of the Geometry Format fields in set-up flags 38 and 39, in the
// order the snapshot keeps them.
constexpr int kFieldNumberFormat = 0;
constexpr int kFieldMeasureAngle = 1;
constexpr int kFieldFunctionAngle = 2;
constexpr int kFieldAxes = 3;
constexpr int kFieldIntegerGrid = 4;
constexpr int kFields = 5;

constexpr int kPacked = 3;
// Sheets from this version on carry the packing byte and the list versions;
// from kSettingsVersion on the three format settings.
constexpr std::uint16_t kPackingVersion = 3;
constexpr std::uint16_t kSettingsVersion = 5;

// What figures are read with from a stream whose factory is no registry:
// the creator (owned), for figure type codes only. Nothing but figures stands
// where figures are read; an object of another kind made there would be
// refused with nobody to free it.
class FigureOnlyFactory : public ObjectFactory {
public:
    explicit FigureOnlyFactory(std::unique_ptr<GeoFigureCreator> creator) : creator_(std::move(creator)) {}
    StoredObject* Make(std::uint32_t classId) override { return Handles(classId) ? creator_->Make(classId) : nullptr; }
    bool Handles(std::uint32_t classId) override {
        return classId >= static_cast<std::uint32_t>(kGeoFirstTypeCode) &&
               classId <= static_cast<std::uint32_t>(kGeoLastTypeCode);
    }

private:
    std::unique_ptr<GeoFigureCreator> creator_;
};

BcdValue Int(std::int32_t n) { return BcdValue::BcdValFromInt(n); }

void WriteReal(DataOutStream& out, const BcdValue& v) { out.WriteBcd(v.Real()); }
BcdValue ReadReal(DataInStream& in) {
    BcdValue v;
    in.ReadBcd(v.Real());
    return v;
}

}  // namespace

// --- the creator ------------------------------------------------------------------

StoredObject* GeoFigureCreator::Make(std::uint32_t classId) {
    switch (classId) {
        case kGeoFigureLinkKind: return GeoMakeFigureLink();
        case kGeoExprTextLinkKind: return GeoMakeExprTextLink();
        case kGeoExprTextValueKind: return GeoMakeExprTextValue();
        default: break;
    }
    if (!Handles(classId)) return nullptr;
    return GeoFigureFactory::Create(static_cast<int>(classId));
}

bool GeoFigureCreator::Handles(std::uint32_t classId) {
    if (classId == kGeoFigureLinkKind || classId == kGeoExprTextLinkKind || classId == kGeoExprTextValueKind)
        return true;
    return classId >= static_cast<std::uint32_t>(kGeoFirstTypeCode) &&
           classId <= static_cast<std::uint32_t>(kGeoLastTypeCode);
}

// --- reading figures -------------------------------------------------------------

namespace {

bool MakesFigures(ObjectFactory* factory) {
    if (factory == nullptr) return false;
    if (dynamic_cast<GeoFigureCreator*>(factory) != nullptr || dynamic_cast<FigureOnlyFactory*>(factory) != nullptr)
        return true;
    auto* registry = dynamic_cast<ObjectRegistry*>(factory);
    return registry != nullptr && (MakesFigures(registry->First()) || MakesFigures(registry->Second()));
}

}  // namespace

bool GeoStreamMakesFigures(const DataInStream& in) { return MakesFigures(in.Factory()); }

GeoFigureReading::GeoFigureReading(DataInStream& in, GeoFigureCreator* creator) : in_(in), previous_(in.Factory()) {
    std::unique_ptr<GeoFigureCreator> made(creator);
    if (made == nullptr) {
        in.SetError95();
        return;
    }
    registry_ = dynamic_cast<ObjectRegistry*>(previous_);
    if (registry_ != nullptr) {
        if (!registry_->Add(made.get())) {
            registry_ = nullptr;
            in.SetError95();
            return;
        }
        made.release();
        ready_ = true;
        return;
    }
    own_.reset(new (std::nothrow) FigureOnlyFactory(std::move(made)));
    if (own_ == nullptr) {
        in.SetError95();
        return;
    }
    in.SetFactory(own_.get());
    ready_ = true;
}

GeoFigureReading::~GeoFigureReading() {
    if (registry_ != nullptr) registry_->Remove(GeoFigureCreator::kKey);
    if (own_ != nullptr) in_.SetFactory(previous_);
}

// --- the document -------------------------------------------------------------------

GeoDocument::GeoDocument() {
    labellerLink_ = &labeller_;
    store_.SetLabeller(labellerLink_);
    Reset();
    TakeSetupSnapshot(false);
}

GeoDocument::~GeoDocument() {
    // The store detaches its figures while whatever the animation holds is
    // still there; then the animation lets go.
    store_.Clear();
    animation_.ClearAll();
}

void GeoDocument::Reset() {
    gridSpacing_ = Int(1);
    view_ = ViewBox(Int(-5), Int(-5), Int(5), Int(5));
    writeMembers_ = true;
    selectableKinds_ = kAllKinds;
    ReadSettings();
}

void GeoDocument::ReadSettings() {
    integerGrid_ = OsGetFlags3839Field(kFieldIntegerGrid) == 1;
    const int axes = OsGetFlags3839Field(kFieldAxes);
    axesMode_ = axes == 1 || axes == 2 ? axes : 0;
    measureAngle_ = OsGetFlags3839Field(kFieldMeasureAngle);
    functionAngle_ = OsGetFlags3839Field(kFieldFunctionAngle);
    numberFormat_ = OsGetFlags3839Field(kFieldNumberFormat);
    TakeSetupSnapshot(true);
}

void GeoDocument::WriteSettings() const {
    OsSetFlags3839Field(kFieldIntegerGrid, integerGrid_ ? 1 : 0);
    WriteAxesMode();
    OsSetFlags3839Field(kFieldMeasureAngle, measureAngle_);
    OsSetFlags3839Field(kFieldFunctionAngle, functionAngle_);
    OsSetFlags3839Field(kFieldNumberFormat, numberFormat_);
}

void GeoDocument::WriteAxesMode() const { OsSetFlag39Mode23(axesMode_); }

void GeoDocument::TakeSetupSnapshot(bool force) {
    if (!force && snapshotTaken_) return;
    for (int field = 0; field < kFields; ++field)
        snapshot_[static_cast<std::size_t>(field)] = static_cast<std::uint8_t>(OsGetFlags3839Field(field));
    snapshotTaken_ = true;
}

void GeoDocument::RestoreSetupSnapshot() const {
    if (!snapshotTaken_) return;
    for (int field = 0; field < kFields; ++field) OsSetFlags3839Field(field, snapshot_[static_cast<std::size_t>(field)]);
}

int GeoDocument::NumberFormat(int& kind, int& digits) const {
    if (numberFormat_ == 0) {
        kind = OsGetSetupFlag(kFlagNumberMode);
        digits = OsGetSetupFlag(kFlagNumberDetail);
        return 0;
    }
    return GuiKitDecodeNumberFormat(numberFormat_, &kind, &digits);
}

void GeoDocument::BeginOperation() {
    animation_.SettleAfterOperation();
    store_.BeginOperation();
}

// --- the stored form ------------------------------------------------------------------

void GeoDocument::Save(DataOutStream& out) {
    if (writeMembers_) {
        StoredCollection::WriteTo(out);
    } else {
        out.WriteU32(kTypeCode);
        out.WriteU16(kVersion);
        out.WriteU32(0);
    }
    const int previous = out.SetPackedMode(kPacked);
    out.WriteU32(static_cast<std::uint32_t>(axesMode_));
    out.WriteU32(integerGrid_ ? 1 : 0);
    out.WriteU16(static_cast<std::uint16_t>(measureAngle_));
    out.WriteU16(static_cast<std::uint16_t>(functionAngle_));
    out.WriteU32(static_cast<std::uint32_t>(numberFormat_));
    WriteReal(out, view_.xmin);
    WriteReal(out, view_.ymin);
    WriteReal(out, view_.xmax);
    WriteReal(out, view_.ymax);
    labeller_.Write(out);
    store_.Write(out);
    animation_.Write(out);
    out.SetPacking(previous);
}

void GeoDocument::Load(DataInStream& in) {
    store_.Clear();
    animation_.ClearAll();
    // Figures are never members: the creator joins only after the members,
    // so that a figure where a member belongs is refused before it is made.
    // A link among them may carry its figure in full (the sheet was reached
    // through the link); the link reads it with a creator of its own.
    StoredCollection::ReadFrom(in);
    if (in.HasError()) return;
    const GeoFigureReading reading(in, NewFigureCreator());
    if (reading.Ready()) LoadBody(in);
}

void GeoDocument::LoadBody(DataInStream& in) {
    const std::uint16_t version = StoredVersion();
    int packing = -1;
    if (version >= kPackingVersion) packing = in.ReadPackingMode();
    if (in.IsGood()) {
        const std::uint16_t oldMode = in.SwapMode(version);
        axesMode_ = static_cast<std::int32_t>(in.ReadU32());
        integerGrid_ = in.ReadU32() != 0;
        if (version >= kSettingsVersion) {
            measureAngle_ = in.ReadU16();
            functionAngle_ = in.ReadU16();
            numberFormat_ = static_cast<std::int32_t>(in.ReadU32());
        } else {
            measureAngle_ = kOldMeasureAngle;
            functionAngle_ = kOldFunctionAngle;
            numberFormat_ = kOldNumberFormat;
        }
        const BcdValue xmin = ReadReal(in);
        const BcdValue ymin = ReadReal(in);
        const BcdValue xmax = ReadReal(in);
        const BcdValue ymax = ReadReal(in);
        view_ = ViewBox(xmin, ymin, xmax, ymax);
        labeller_.Read(in);
        labellerLink_ = &labeller_;
        store_.Read(in);
        store_.SetLabeller(labellerLink_);
        animation_.Read(in);
        in.SwapMode(oldMode);
    }
    if (packing >= 0) in.SetPacking(packing);
}

}  // namespace tl
