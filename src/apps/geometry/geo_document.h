// GeoDocument: the model behind a Geometry window: every figure of the sheet
// (in its store), the names new figures get, the animations, the view box and
// the sheet's own Geometry Format settings. Stored as one object of type 206.
#pragma once

#include <array>
#include <cstdint>
#include <new>

#include "apps/geometry/geo_animation.h"
#include "apps/geometry/geo_figure_store.h"
#include "apps/geometry/geo_labeller.h"
#include "base/stored_collection.h"
#include "base/stored_object.h"
#include "numbers/bcd_value.h"
#include "plot/view_box.h"

namespace tl {

// Makes the figures of a sheet being read, by type code 1 to 63.
class GeoFigureCreator : public ObjectFactory {
public:
    static constexpr std::uint32_t kKey = 2;

    StoredObject* Make(std::uint32_t classId) override;
    bool Handles(std::uint32_t classId) override;
    std::uint32_t TypeId() override { return kKey; }
};

class GeoDocument : public StoredCollection {
public:
    static constexpr std::uint32_t kTypeCode = 206;
    static constexpr std::uint16_t kVersion = 5;
    static constexpr std::int32_t kAllKinds = 511;
    // The settings a sheet of a version before 5 has.
    static constexpr std::int32_t kOldMeasureAngle = 2;
    static constexpr std::int32_t kOldFunctionAngle = 1;
    static constexpr std::int32_t kOldNumberFormat = 5;

    GeoDocument();
    ~GeoDocument() override;

    // --- the stored object ---
    void WriteTo(DataOutStream& out) override { Save(out); }
    void ReadFrom(DataInStream& in) override { Load(in); }
    std::uint32_t ClassId() const override { return kTypeCode; }
    std::uint16_t HighestVersion() const override { return kVersion; }
    int TypeCode() const { return static_cast<int>(kTypeCode); }
    int Version() const { return kVersion; }

    void Save(DataOutStream& out);
    // Errors stay latched in the stream; a newer sheet leaves the store empty.
    void Load(DataInStream& in);

    // The present figures become the state undo returns to.
    void BeginOperation();
    GeoFigureCreator* NewFigureCreator() const { return new (std::nothrow) GeoFigureCreator; }

    // --- settings ---
    void Reset();
    // The five Geometry Format settings from set-up flags 38 and 39.
    void ReadSettings();
    void WriteSettings() const;
    void WriteAxesMode() const;
    void TakeSetupSnapshot(bool force);
    void RestoreSetupSnapshot() const;
    // The number format the sheet shows values in: a kind (0 Normal, 1 Fix,
    // 2 Sci) and digits; 1 for a code past Sci 9, else 0.
    int NumberFormat(int& kind, int& digits) const;

    // --- parts ---
    GeoFigureStore& Store() { return store_; }
    GeoLabeller& Labeller() { return labeller_; }
    GeoAnimation& Animation() { return animation_; }
    const ViewBox& View() const { return view_; }
    void SetView(const ViewBox& view) { view_ = view; }
    void SetWriteMembers(bool on) { writeMembers_ = on; }
    std::int32_t AxesMode() const { return axesMode_; }
    bool IntegerGrid() const { return integerGrid_; }
    std::int32_t MeasureAngle() const { return measureAngle_; }
    std::int32_t FunctionAngle() const { return functionAngle_; }
    std::int32_t NumberFormatCode() const { return numberFormat_; }
    void SetAxesMode(std::int32_t mode) { axesMode_ = mode; }
    void SetIntegerGrid(bool on) { integerGrid_ = on; }
    void SetMeasureAngle(std::int32_t code) { measureAngle_ = code; }
    void SetFunctionAngle(std::int32_t code) { functionAngle_ = code; }
    void SetNumberFormatCode(std::int32_t code) { numberFormat_ = code; }
    const BcdValue& GridSpacing() const { return gridSpacing_; }
    std::int32_t SelectableKinds() const { return selectableKinds_; }

private:
    void LoadBody(DataInStream& in);

    GeoFigureStore store_;
    GeoLabeller* labellerLink_ = nullptr;
    GeoLabeller labeller_;
    GeoAnimation animation_{2};
    BcdValue gridSpacing_;
    bool integerGrid_ = false;
    std::int32_t axesMode_ = 0;
    std::int32_t measureAngle_ = kOldMeasureAngle;
    std::int32_t functionAngle_ = kOldFunctionAngle;
    std::int32_t numberFormat_ = kOldNumberFormat;
    bool snapshotTaken_ = false;
    std::array<std::uint8_t, 5> snapshot_{};
    ViewBox view_;
    bool writeMembers_ = true;
    std::int32_t selectableKinds_ = kAllKinds;
};

}  // namespace tl
