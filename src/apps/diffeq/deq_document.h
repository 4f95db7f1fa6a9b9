// The DiffEq graph's data: three equation lists (first order with a slope
// field, the phase-plane system, N equations without a field) of which one
// is current, the initial conditions with their solution curves, the graph
// figures drawn beside them, the view ranges and the field settings. The
// document is also the axes object the plot view draws with.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "apps/diffeq/deq_equation_list.h"
#include "apps/diffeq/deq_initial_condition.h"
#include "apps/geometry/figures/figure_list.h"
#include "base/gui_rect.h"
#include "numbers/bcd_value.h"
#include "plot/bcd_point.h"
#include "plot/views/plot_axes.h"

namespace tl {

class DataInStream;
class DataOutStream;
class GeoFigure;
class PlotCanvas;

// The document's stored version, and the highest one it reads.
inline constexpr int kDeqDocumentVersion = 13;
inline constexpr int kDeqMaxEquations = 10;
inline constexpr int kDeqMaxFieldSamples = 40;
inline constexpr int kDeqDefaultFieldSamples = 12;
// Zero bytes the stored form keeps after the field flags.
inline constexpr int kDeqReservedBytes = 20;

// The equation record of versions 0 to 3: four stored expressions (the second
// one a second equation, the last two unused) and the equation type.
class DeqLegacyEquation : public DeqStoredItem {
public:
    void Read(DataInStream& in, int version) override;
    void Write(DataOutStream& out) const override;

    ExprRef expressions[4];
    std::int16_t type = 1;
};

class DeqLegacyEquationList : public DeqItemList {
public:
    std::unique_ptr<DeqStoredItem> NewItem() const override { return std::make_unique<DeqLegacyEquation>(); }
    DeqLegacyEquation* At(int i) const { return static_cast<DeqLegacyEquation*>(GetItem(i)); }
};

// The figure list of the document: the axes object that draws its figures.
class DeqFigureAxes : public PlotAxes {
public:
    explicit DeqFigureAxes(FigureList* figures) : figures_(figures) {}
    PlotAxes* Clone() const override { return new DeqFigureAxes(figures_); }
    FigureList* Figures() const { return figures_; }

private:
    FigureList* figures_;
};

class DeqDocument : public PlotAxes {
public:
    DeqDocument();
    // The settings, the equation lists, the ranges and clones of the graph
    // figures; neither the initial conditions nor the field cache.
    DeqDocument(const DeqDocument& other);
    ~DeqDocument() override;

    PlotAxes* Clone() const override { return new DeqDocument(*this); }
    int IsGraphOfX() const override { return 0; }

    // ---- parts ----
    PlotCanvas* Canvas() const { return canvas_; }
    void AttachCanvas(PlotCanvas* canvas) { canvas_ = canvas; }
    FigureList& Figures() { return figures_; }
    const FigureList& Figures() const { return figures_; }
    DeqFigureAxes& FigureAxes() { return *figureAxes_; }
    DeqEquationList& CurrentList() const { return *currentList_; }
    // The list of kind 1, 2 or 0 (any other kind).
    DeqEquationList& ListOfKind(int kind) const;
    // The conditions, in line with the current equation kind.
    DeqInitialConditionList& InitialConditions();

    // ---- equations (i from 0, at most 10) ----
    // 1 when the current list changed.
    int SetEquationType(int type);
    bool SetEquation(int i, const ExprRef& expression);
    bool SelectEquation(int i, bool on);
    bool RemoveEquation(int i);
    void AppendEquation(const ExprRef& expression);
    bool HasSecondEquation() const;
    bool CanDrawField() const;
    // Empties the document but keeps the first-order list's start, minimum and
    // maximum for all three new lists, and the current type.
    void ClearAll();

    DeqEquation* UsableEquation(int k) const { return currentList_->UsableAt(k); }
    ExprRefDual UsableExpression(int k) const { return currentList_->UsableExpression(k); }
    ExprRefDual ExpressionAt(int i) { return currentList_->ExpressionAt(i); }
    int EquationKind() const { return currentList_->Kind(); }
    int EquationCount() const;
    // The range the independent variable runs over: the view's range of the
    // axis it is plotted on, else the list's own.
    BcdValue SolutionStart() const;
    BcdValue SolutionEnd() const;

    // ---- settings (true when the value changed) ----
    bool SetFieldColumns(int n);
    bool SetFieldRows(int n);
    bool SetDirection(int d);
    bool SetIndependentRange(const BcdValue& start, const BcdValue& low, const BcdValue& high);
    bool SetHorizontalChoice(int c);
    bool SetVerticalChoice(int c);
    bool SetIndependentChoice(int c);
    int FieldColumns() const { return fieldColumns_; }
    int FieldRows() const { return fieldRows_; }
    int Direction() const { return direction_; }
    int AxesMode() const { return axesMode_; }
    void SetAxesMode(int mode) { axesMode_ = mode; }
    bool ShowField() const { return showField_ != 0; }
    void SetShowField(bool on);
    int FieldStyle() const { return fieldStyle_; }
    std::int32_t LegacyTag() const { return legacyTag_; }
    void SetLegacyTag(std::int32_t tag) { legacyTag_ = tag; }

    // The field display settings.
    int HasArrowField() const { return fieldStyle_ == 1 || fieldStyle_ == 2 ? 1 : 0; }
    void SetArrowFlag(int flag) { fieldStyle_ = flag != 0 ? 1 : 0; }
    // s when below 5, else 0 is stored; answers s.
    int SetFieldStyle(int s);
    int IsUnitVectors() const { return unitVectors_ == 1 ? 1 : 0; }
    void SetUnitVectorsFlag(int flag) { unitVectors_ = flag != 0 ? 1 : 0; }
    // u when below 2, else 0 is stored; answers u.
    int SetUnitVectors(int u);

    // The view record and the state of the last computation.
    const BcdValue& ViewScaleX() const { return viewScaleX_; }
    const BcdValue& ViewScaleY() const { return viewScaleY_; }
    const BcdPoint& ViewOrigin() const { return viewOrigin_; }
    void SetViewRecord(const BcdValue& scaleX, const BcdValue& scaleY, const BcdPoint& origin);
    std::int32_t StopCode() const { return stopCode_; }
    void SetStopCode(std::int32_t code) { stopCode_ = code; }
    bool ReportErrors() const { return reportErrors_ != 0; }
    void SetReportErrors(bool on) { reportErrors_ = on ? 1 : 0; }
    bool SolutionsDirty() const { return solutionsDirty_ != 0; }
    bool FieldDirty() const { return fieldDirty_ != 0; }
    void MarkDrawn() { solutionsDirty_ = fieldDirty_ = 0; }

    // ---- the field cache ----
    int FieldCacheSize() const { return static_cast<int>(fieldU_.size()); }
    const BcdValue& FieldMaxLength() const { return fieldMaxLength_; }
    // Room for columns x rows vectors; false (no cache) when there is none.
    bool AllocateFieldCache(int count);
    std::vector<BcdValue>& FieldU() { return fieldU_; }
    std::vector<BcdValue>& FieldV() { return fieldV_; }
    void SetFieldMaxLength(const BcdValue& v) { fieldMaxLength_ = v; }
    void FreeFieldCache();

    // ---- the field ----
    // How the field is computed.
    enum class FieldMode { kSlope, kPhaseUnit, kPhaseScaled };
    FieldMode CurrentFieldMode() const;
    // The cell sides over the document's ranges.
    BcdValue FieldCellWidth() const;
    BcdValue FieldCellHeight() const;
    // Sample (c, r) at the centre of its cell.
    BcdPoint FieldSampleAt(int c, int r) const;
    // A new cache of n vectors unless it already has that size; false when
    // it cannot be had.
    bool SizeFieldCache(int n);
    // The cache fits the grid and the canvas's scale and origin; the canvas's
    // scale and origin become the view record either way.
    bool FieldCacheValid(const PlotCanvas& canvas);
    // The first usable equation at (x, y) into u, for a phase plane the
    // second into v. Errors a plot goes on through make a component
    // Undefined; another error, or the break key, is left in stopCode.
    void EvaluateFieldVector(const BcdValue& x, const BcdValue& y, BcdValue& outU, BcdValue& outV);
    // While the cache is valid for the canvas: the point moves to the nearest
    // sample and the vector there is evaluated.
    bool SnapToFieldSample(const PlotCanvas& canvas, BcdPoint& point, BcdValue& outU, BcdValue& outV);
    // Fills the cache for the canvas when it is not valid; false when there
    // is no field or the cache cannot be had.
    bool ComputeField(PlotCanvas& canvas);
    // The segment of sample (c, r) as drawn; false when it is skipped.
    bool FieldSegment(int c, int r, BcdPoint& from, BcdPoint& to) const;
    void DrawField(PlotCanvas& canvas);
    // The line, and for the arrow styles a direction mark at its end.
    void DrawFieldSegment(PlotCanvas& canvas, const BcdPoint& from, const BcdPoint& to);

    // ---- drawing ----
    // The graph figures, the field, the initial conditions' solutions; then
    // a stop code is reported.
    void Draw(PlotCanvas& canvas);
    // The view to the canvas, the axes, then Draw.
    void Paint(PlotCanvas& canvas);
    // The condition's stored curve, or a newly solved one.
    void DrawSolution(PlotCanvas& canvas, int i);
    void DrawAllSolutions(PlotCanvas& canvas);
    // Segments between consecutive points; fewer than 3 points draw nothing.
    void DrawStoredCurve(PlotCanvas& canvas, const DeqCurvePoints& curve);
    // A dot of the radius, a thin ring, or one pixel for size 0.
    void DrawInitialMark(PlotCanvas& canvas, const BcdPoint& point, int size, bool thin);
    void DrawInitialMarks(PlotCanvas& canvas);
    // Sets up a solver for the values and traces the curve; false when no
    // equation could be used.
    bool SolveInitialCondition(PlotCanvas& canvas, const RealArray& values, DeqCurvePoints& curve);
    // The break text in the bottom bar, another error as an error box while
    // errors are reported; the stop code returns to 0.
    void ReportStopCode();

    // ---- initial conditions ----
    int InitialConditionCount();
    DeqInitialCondition* GetInitialCondition(int i);
    int GetInitialValue(int i, int j, BcdValue& out);
    int GetInitialPoint(int i, BcdValue& outX, BcdValue& outY);
    int SetInitialValue(int i, int j, const BcdValue& value);
    int SetInitialPoint(int i, const BcdValue& x, const BcdValue& y);
    // The new condition after the last one, its other values 0, drawn
    // state, its interval from the view.
    DeqInitialCondition* AddInitialCondition(const BcdValue& x, const BcdValue& y);
    DeqInitialCondition* InsertInitialCondition(std::unique_ptr<DeqInitialCondition> record);
    bool RemoveInitialCondition(int i);
    bool SetInitialConditionSelected(int i, bool on);
    int GetInitialConditionStyle(int i);
    void SetInitialConditionStyle(int i, int style);
    bool CurvePoint(int i, int j, BcdValue& outX, BcdValue& outY);
    int CurvePointCount(int i);
    bool NearestCurvePoint(BcdPoint& target, int& index, int& pointIndex, bool onlyThis, bool pixelSpace);
    bool AnySolutionData();
    // The field buffers and every stored curve.
    void ClearSolutions();
    bool DeletePickedConditions();
    int FindPointHit(const ViewBox& box, BcdValue& outX, BcdValue& outY);
    int FindCurveHit(const ViewBox& box, BcdValue& outX, BcdValue& outY);
    void UnpickAll();

    // ---- graph figures ----
    // Figure i when it is a graph figure; none otherwise.
    GeoFigure* GraphFigureAt(int i) const;
    // Takes the figure (a counted reference) when it is a valid graph.
    bool AddGraph(GeoFigure* figure);
    bool AnyValidGraph() const;
    // The visible graph whose nearest curve point is nearest to point.
    bool NearestGraphPoint(BcdPoint& point, int& outIndex, int& outFlag) const;

    // ---- changes and stored form ----
    void Changed(bool full);
    // Version 13.
    void DeqWriteData(DataOutStream& out);
    // The version is the stream's mode word. The document changes only when
    // everything read; otherwise the stream holds the error.
    void DeqReadData(DataInStream& in);

private:
    void AxisFixUp();
    // Brings the condition list in line with the current kind.
    void SyncConditions();
    void MarkAllDirty();
    // The condition's interval from the axis the independent variable is on.
    void SetConditionRange(DeqInitialCondition& c) const;
    // The reading steps, into a fresh document.
    void ReadBody(DataInStream& in, int version);
    void ReadFigures(DataInStream& in, int modeForFigures);
    void TakeContentOf(DeqDocument& other);
    void ResetLists(const BcdValue& t0, const BcdValue& low, const BcdValue& high);

    PlotCanvas* canvas_ = nullptr;
    FigureList figures_;
    std::unique_ptr<DeqFigureAxes> figureAxes_;
    std::unique_ptr<DeqEquationList> firstOrderList_;
    std::unique_ptr<DeqEquationList> secondOrderList_;
    std::unique_ptr<DeqEquationList> nthOrderList_;
    DeqEquationList* currentList_ = nullptr;
    std::unique_ptr<DeqInitialConditionList> initialConditions_;
    std::int32_t legacyTag_ = -1;
    std::int32_t direction_ = 0;
    std::int32_t fieldColumns_ = kDeqDefaultFieldSamples;
    std::int32_t fieldRows_ = kDeqDefaultFieldSamples;
    std::int32_t axesMode_ = 2;
    std::uint8_t showField_ = 1;
    std::uint8_t unitVectors_ = 0;
    std::uint8_t fieldStyle_ = 1;
    BcdValue fieldMaxLength_;
    std::vector<BcdValue> fieldU_;
    std::vector<BcdValue> fieldV_;
    BcdValue viewScaleX_;
    BcdValue viewScaleY_;
    BcdPoint viewOrigin_;
    std::int32_t stopCode_ = 0;
    std::int32_t reportErrors_ = 1;
    std::uint8_t solutionsDirty_ = 1;
    std::uint8_t fieldDirty_ = 1;
};

// The text in field 1 of the bottom bar while the DiffEq graph window is the
// application's active window.
void DeqShowStatusText(const char* text);

// The arrow head of a direction in whole degrees, its tip on the pixel point:
// 3 by 3 pixels when small, else 5 by 5. Nothing outside the nine sectors.
void DeqDrawDirectionMark(PlotCanvas& canvas, int angleDegrees, const GuiPoint& point, bool small);

}  // namespace tl
