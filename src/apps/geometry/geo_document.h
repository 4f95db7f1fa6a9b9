// GeoDocument: the model behind a Geometry window: every figure of the sheet
// (in its store), the names new figures get, the animations, the view box and
// the sheet's own Geometry Format settings. Stored as one object of type 206.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <new>

#include "apps/geometry/figures/geo_measurement.h"
#include "apps/geometry/figures/geo_selection_measurer.h"
#include "apps/geometry/geo_animation.h"
#include "apps/geometry/geo_figure_store.h"
#include "apps/geometry/geo_labeller.h"
#include "base/mb_string.h"
#include "base/object_registry.h"
#include "base/ref_counted.h"
#include "base/stored_collection.h"
#include "base/ref_counted.h"
#include "base/stored_object.h"
#include "numbers/bcd_value.h"
#include "plot/bcd_point.h"
#include "plot/geo_line_eq.h"
#include "plot/view_box.h"

namespace tl {

class GeoClipData;
class GeoFigure;
class OsClipData;

// A pen position as the figure makers take it: the world point, the world
// size of the pick square's half side, the rounding a new point gets, the
// mark style of a new point and whether it is named.
struct GeoPenRecord {
    BcdValue x;
    BcdValue y;
    BcdValue tolerance;
    BcdValue precision;
    int markStyle = 1;
    bool label = true;
};

// What lies under the pen: nothing, an existing point, one other figure, or
// two figures crossing inside the pick square.
namespace GeoPick {
constexpr int kNothing = 0;
constexpr int kPoint = 1;
constexpr int kFigure = 3;
constexpr int kIntersection = 4;
}  // namespace GeoPick

// The figure kinds a pick may take, as bits of the selectable-kinds mask.
int GeoPickKindBit(int typeCode);

// Makes the figures of a sheet being read, by type code 1 to 63, and the
// links (503, 504) and link texts (506) the sheet keeps among its members.
class GeoFigureCreator : public ObjectFactory {
public:
    static constexpr std::uint32_t kKey = 2;

    StoredObject* Make(std::uint32_t classId) override;
    bool Handles(std::uint32_t classId) override;
    std::uint32_t TypeId() override { return kKey; }
};

// While it lives, the stream makes figures with the creator it was given
// (taken over): a registry holds it for the time being, replacing one there
// before; a stream without a registry reads with it alone, and makes nothing
// but figures meanwhile. Ready is false, with error 95 in the stream, when
// there is no creator or no memory.
class GeoFigureReading {
public:
    GeoFigureReading(DataInStream& in, GeoFigureCreator* creator);
    ~GeoFigureReading();
    GeoFigureReading(const GeoFigureReading&) = delete;
    GeoFigureReading& operator=(const GeoFigureReading&) = delete;

    bool Ready() const { return ready_; }

private:
    DataInStream& in_;
    ObjectFactory* previous_;
    // The stream's factory meanwhile, when it has no registry.
    std::unique_ptr<ObjectFactory> own_;
    // Where the creator was added; it is taken out by its key, since a sheet
    // read meanwhile may have replaced it.
    ObjectRegistry* registry_ = nullptr;
    bool ready_ = false;
};

// Whether the stream's factory has a figure creator among its own.
bool GeoStreamMakesFigures(const DataInStream& in);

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
    void SetSelectableKinds(std::int32_t mask) { selectableKinds_ = mask; }

    // --- figure makers: each answers a new figure, not yet stored ---
    GeoFigure* NewPointAt(const BcdValue& x, const BcdValue& y);
    GeoFigure* NewLine(const GeoLineEq& line);
    GeoFigure* NewSegment(GeoFigure* a, GeoFigure* b);
    GeoFigure* NewArc(GeoFigure* start, GeoFigure* end, GeoFigure* centre);
    GeoFigure* NewCircle(GeoFigure* centre, GeoFigure* point);
    GeoFigure* NewVector(GeoFigure* a, GeoFigure* b);
    GeoFigure* NewRay(GeoFigure* a, GeoFigure* b);
    GeoFigure* NewRelation27(GeoFigure* point, GeoFigure* figure);
    // The parser text classified as a curve, whose figures join the store;
    // false when it is no curve (nothing is added then).
    bool AddCurveFromExpression(const MbString& text);
    GeoFigure* NewRelation28(GeoFigure* a, GeoFigure* b);
    GeoFigure* NewTangentRelation(GeoFigure* curve, GeoFigure* point, GeoFigure* line);
    GeoFigure* NewRelation49(GeoFigure* point, GeoFigure* curve);
    GeoFigure* NewMidpointRelation(GeoFigure* a, GeoFigure* b, GeoFigure* midpoint);
    GeoFigure* NewPerpendicularBisector(GeoFigure* a, GeoFigure* b);
    GeoFigure* NewAngleBisector(GeoFigure* a, GeoFigure* b, std::int32_t choice);
    // Stored with the relation that ties it to the line-like figure.
    GeoFigure* MakeReflection(GeoFigure* line);
    GeoFigure* NewAxisEllipse(GeoFigure* centre, GeoFigure* a, GeoFigure* b);
    // The parameter runs from 0 to 1, or for a line or a ray over the part
    // of it inside the view box when one is given.
    GeoFigure* NewCurveParameter(GeoFigure* point, GeoFigure* curve, const ViewBox* view = nullptr);
    GeoFigure* NewFocalConic(GeoFigure* a, GeoFigure* b, GeoFigure* c, std::int32_t flag);
    GeoFigure* NewFocalConicFromLine(GeoFigure* line, GeoFigure* focus);

    // --- text figures: each begins an operation, stores the figure and
    // answers it (null when there is nothing to show) ---
    // A math text holding a copy of the box.
    GeoFigure* MakeMathTextFigure(const BcdPoint& position, const RefHandle& box);
    GeoFigure* MakeMathTextFromText(const BcdPoint& position, const MbString& text);
    // A new expression figure at the position, numbered, with the caption
    // "EXPR=" and no text yet; stored.
    GeoFigure* MakeExpressionFigure(const BcdPoint& position);

    // --- pen and snapping ---
    // The figures under the pen that the selectable kinds let through: the
    // code of GeoPick and up to two figures.
    int PickPair(const GeoPenRecord& pen, GeoFigure*& first, GeoFigure*& second);
    // A measurer over list 2 with the selectable kinds, held by the handle.
    GeoCountedRef SelectionMeasurer();
    // The drawn, selected figures of list 2: the count, and the first two.
    int CountSelected(GeoFigure*& first, GeoFigure*& second);
    // The figure the selectable kinds let through that the pen picks (a
    // point before anything else), or null.
    GeoFigure* PickAt(const GeoPenRecord& pen);
    // The nearest integer-grid point when the grid is on and finer than the
    // grid, else the roundest values within the tolerance.
    BcdPoint SnapToGrid(const BcdValue& x, const BcdValue& y, const BcdValue& tolerance) const;
    // The point under the pen, or a new one there held on what it lies on.
    GeoFigure* PointAtPen(const GeoPenRecord& pen, bool& created);
    GeoFigure* NewLabelledPoint(const BcdValue& x, const BcdValue& y, int markStyle, bool label);
    void HoldOn(GeoFigure* point, GeoFigure* figure);

    // --- draw commands: each answers what it made, or the first point
    // when the points coincide ---
    GeoFigure* DrawPoint(const GeoPenRecord& pen);
    GeoFigure* DrawSegment(const GeoPenRecord& a, const GeoPenRecord& b);
    GeoFigure* DrawRay(const GeoPenRecord& a, const GeoPenRecord& b);
    GeoFigure* DrawVector(const GeoPenRecord& a, const GeoPenRecord& b);
    GeoFigure* DrawCircle(const GeoPenRecord& centre, const GeoPenRecord& on);
    GeoFigure* DrawLine(const GeoPenRecord& a, const GeoPenRecord& b);
    GeoFigure* DrawArc(const GeoPenRecord& centre, const GeoPenRecord& start, const GeoPenRecord& end);
    GeoFigure* DrawAxisEllipse(const GeoPenRecord& centre, const GeoPenRecord& a, const GeoPenRecord& b);
    GeoFigure* DrawFocalConic(const GeoPenRecord& a, const GeoPenRecord& b, const GeoPenRecord& c,
                              std::int32_t flag);
    GeoFigure* DrawFocalConicFromLine(const GeoPenRecord& a, const GeoPenRecord& b, const GeoPenRecord& focus);
    // The tangent at the point of a circle or an arc: the line, held on the
    // point and touching the figure.
    GeoFigure* MakeTangentAt(GeoFigure* figure, GeoFigure* point);
    GeoFigure* DrawTangentAt(GeoFigure* figure, const GeoPenRecord& pen);
    // Any other curve: a point held on it and the tangent relation's line.
    GeoFigure* TangentToCurveAt(GeoFigure* curve, const GeoPenRecord& pen);
    GeoFigure* TangentLineAt(GeoFigure* curve, GeoFigure* point);

    // --- edit commands over the selected figures of list 2 ---
    void SelectAll(bool on);
    void SetSelectedShown(bool on);
    void ShowAll();
    void SetNameShown(bool on, bool all);
    // The line style steps by two per step, held to 1 to 4.
    void ChangeThickness(int step, bool all);
    // Answers how many figures changed.
    int ToggleShade();
    // Over the selected figures (every one with all) that carry a number
    // format: the first one's format, same cleared when any other differs.
    // Answers how many carry one.
    int SelectionNumberFormat(int& kind, int& digits, bool& same, bool all) const;
    // Answers whether any of those figures changed.
    bool SetSelectionNumberFormat(int kind, int digits, bool all);
    void Undo();
    void DeleteSelection();
    // The other half of every selected attached angle is selected too, so
    // that neither half outlives its partner.
    void SelectAnglePartners();
    // Selects or deselects the figure, and the other half of an attached
    // angle with it: the halves are only ever selected together.
    void SetSelected(GeoFigure* figure, bool on);
    void ClearAll();
    void ClearConstraints();

    // --- value and text figures ---
    // A measurement figure of the measurement (switched to the code unless
    // it is 0) at the position, its label text first; named when it shows a
    // number or a pair. Null without a measurement. With begin, as an
    // operation of its own.
    GeoFigure* MakeMeasureFigure(const PlotObjectRef& measurement, const BcdPoint& position, std::int32_t attachMode,
                                 std::uint16_t code, const MbString& label, bool begin);

    // Whether a pasted expression box may become a math text (grids may not).
    static bool IsNotGeometryData(const RefHandle& box);

    // --- moving ---
    // Moves the point by the delta (snapped); a point its constraints hold
    // in place drags the whole sheet along. Nothing for a pinned point.
    void DragPoint(GeoFigure* point, const BcdPoint& delta, const BcdValue& tolerance);
    // Moves the selection (a lone selected point is dragged); a move that
    // leaves the sheet unsolvable is taken back at once. Answers whether
    // anything moved and stayed moved.
    bool MoveSelection(const BcdPoint& from, const BcdPoint& to, const BcdValue& tolerance);

    // --- clipboard ---
    // Copies of the selected figures with everything they need.
    std::unique_ptr<GeoClipData> CopySelection();
    // Adds copies of the list's selected figures, renamed, moved by the
    // offset when asked. Nothing is added when any figure cannot be copied.
    bool PasteFigures(FigureList& source, bool move, const BcdPoint& offset);
    // Pastes a clipboard object: Geometry figures (refused from an object
    // that claims them but is no Geometry clipboard object), else an
    // expression, else a text; a curve text becomes its curve, other texts a
    // math text at the offset from the view box's top left.
    bool Paste(const OsClipData* clip, const BcdPoint& offset, const ViewBox& view);
    bool PasteDefault(const OsClipData* clip, const BcdPoint& offset) { return Paste(clip, offset, ViewBox()); }
    void Duplicate(const BcdValue& x, const BcdValue& y, const BcdValue& tolerance);

    // Images of the selection under the transformation figure (of every
    // figure but the fixed one when nothing is selected). The caller
    // rebuilds the store.
    void TransformSelection(GeoFigure* transform, GeoFigure* fixed);

    // --- constructions from the selection ---
    // What the selected figures of list 2 are, by the selection kinds the
    // construction commands ask for (1 a segment, 13 a point and a line,
    // 14 a line and a round figure, 15 two round figures, 16 two lines of
    // which one is infinite or a ray, 17 two segments or vectors, 18 two
    // points; 0 anything else), with the two figures in order.
    int ClassifySelection(GeoFigure*& first, GeoFigure*& second) const;
    // Each begins an operation and answers whether it made figures.
    bool ConstructPerpBisector();
    bool ConstructMidpoint();
    // Through the point, turned from the line by the angle (0 parallel).
    bool ConstructLineAtAngle(const BcdValue& angle);
    bool ConstructAngleBisector();
    bool ConstructIntersection();

private:
    void LoadBody(DataInStream& in);
    // A pasted linear text: its curve, or a math text (of the box when
    // there is one, else of the text) placed at the point.
    bool PasteText(const MbString& text, const RefHandle* box, const BcdPoint& at);
    // The two pen positions' points through the maker of kind 10, 11, 13 or
    // 5 (a circle); the first point when they coincide.
    GeoFigure* DrawTwoPoint(const GeoPenRecord& a, const GeoPenRecord& b, int kind);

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
