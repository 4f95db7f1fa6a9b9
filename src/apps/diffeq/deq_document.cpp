#include "apps/diffeq/deq_document.h"

#include <algorithm>
#include <new>
#include <utility>

#include "apps/diffeq/deq_cash_karp.h"
#include "apps/diffeq/deq_graph_figures.h"
#include "apps/diffeq/deq_solver.h"
#include "apps/geometry/figures/geo_figure.h"
#include "apps/geometry/figures/geo_figure_factory.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/stream_errors.h"
#include "plot/views/plot_canvas.h"

namespace tl {

namespace {

BcdValue Digits(const char* text) {
    BcdValue v;
    DeqRealFromDigits(text, v);
    return v;
}

bool IsNonZeroFinite(const BcdValue& v) {
    return !DeqIsNonFinite(v) && !(v == 0);
}

// The stream's mode word, which carries the version being read.
std::uint16_t ModeOf(DataInStream& in) {
    const std::uint16_t mode = in.SwapMode(0);
    in.SwapMode(mode);
    return mode;
}

}  // namespace

// ---- legacy records ----

void DeqLegacyEquation::Read(DataInStream& in, int version) {
    for (ExprRef& e : expressions) e.ReadFrom(in);
    if (version >= 2) {
        type = static_cast<std::int16_t>(in.ReadU16());
    } else {
        type = expressions[1].IsValid() ? 1 : 2;
    }
}

void DeqLegacyEquation::Write(DataOutStream& out) const {
    for (const ExprRef& e : expressions) e.WriteTo(out);
    out.WriteU16(static_cast<std::uint16_t>(type));
}

// ---- life ----

DeqDocument::DeqDocument()
    : figureAxes_(std::make_unique<DeqFigureAxes>(&figures_)),
      initialConditions_(std::make_unique<DeqInitialConditionList>()) {
    SetXRange(RealRange(Digits("-7.7"), Digits("7.7")));
    SetYRange(RealRange(Digits("-3.8"), Digits("3.8")));
    const RealRange x = CopyXRange();
    const BcdValue start = x.lo + (x.hi - x.lo) / 2;
    ResetLists(start, x.lo, x.hi);
    // Starting from another list makes the first-order choice a real switch,
    // so its equation is on from the start.
    currentList_ = nthOrderList_.get();
    SetEquationType(1);
}

DeqDocument::DeqDocument(const DeqDocument& other)
    : PlotAxes(),
      figureAxes_(std::make_unique<DeqFigureAxes>(&figures_)),
      firstOrderList_(other.firstOrderList_->Clone()),
      secondOrderList_(other.secondOrderList_->Clone()),
      nthOrderList_(other.nthOrderList_->Clone()),
      initialConditions_(std::make_unique<DeqInitialConditionList>()),
      direction_(other.direction_),
      fieldColumns_(other.fieldColumns_),
      fieldRows_(other.fieldRows_),
      axesMode_(other.axesMode_),
      showField_(other.showField_),
      unitVectors_(other.unitVectors_),
      fieldStyle_(other.fieldStyle_),
      viewScaleX_(other.viewScaleX_),
      viewScaleY_(other.viewScaleY_),
      viewOrigin_(other.viewOrigin_) {
    SetXRange(other.CopyXRange());
    SetYRange(other.CopyYRange());
    for (GeoFigure* f : other.figures_.Visible())
        if (DeqIsGraphType(f->TypeCode())) f->CopyInto(figures_);
    currentList_ = firstOrderList_.get();
    const int kind = other.currentList_->Kind();
    // The copy starts on the first-order list; another kind is a real switch.
    if (kind != 1) SetEquationType(kind);
}

DeqDocument::~DeqDocument() {
    FreeFieldCache();
    initialConditions_->ClearCurves();
    figures_.Clear();
}

void DeqDocument::ResetLists(const BcdValue& t0, const BcdValue& low, const BcdValue& high) {
    firstOrderList_ = std::make_unique<DeqEquationList>(1);
    secondOrderList_ = std::make_unique<DeqEquationList>(2);
    nthOrderList_ = std::make_unique<DeqEquationList>(0);
    for (DeqEquationList* list : {firstOrderList_.get(), secondOrderList_.get(), nthOrderList_.get()})
        list->SetTimes(t0, low, high);
}

DeqEquationList& DeqDocument::ListOfKind(int kind) const {
    if (kind == 1) return *firstOrderList_;
    if (kind == 2) return *secondOrderList_;
    return *nthOrderList_;
}

DeqInitialConditionList& DeqDocument::InitialConditions() {
    SyncConditions();
    return *initialConditions_;
}

void DeqDocument::SyncConditions() {
    initialConditions_->SetKind(currentList_->Kind());
}

void DeqDocument::MarkAllDirty() {
    solutionsDirty_ = 1;
    fieldDirty_ = 1;
    reportErrors_ = 1;
}

// ---- equations ----

int DeqDocument::SetEquationType(int type) {
    DeqEquationList& target = ListOfKind(type);
    if (currentList_ == &target) return 0;
    currentList_ = &target;
    if (target.Kind() == 1) {
        target.EntryAt(0)->SetOn(true);
    } else if (target.Kind() == 2) {
        target.EntryAt(0)->SetOn(true);
        target.EntryAt(1)->SetOn(true);
    }
    FreeFieldCache();
    initialConditions_->ClearCurves();
    MarkAllDirty();
    AxisFixUp();
    return 1;
}

bool DeqDocument::SetEquation(int i, const ExprRef& expression) {
    if (i < 0 || i >= kDeqMaxEquations) return false;
    if (currentList_->SetExpressionAt(i, expression) == 0) return false;
    Changed(true);
    return true;
}

bool DeqDocument::SelectEquation(int i, bool on) {
    if (i < 0 || i >= kDeqMaxEquations) return false;
    DeqEquation* entry = currentList_->EntryAt(i);
    if (entry == nullptr || entry->SetOn(on) == 0) return false;
    Changed(true);
    return true;
}

bool DeqDocument::RemoveEquation(int i) {
    if (currentList_->Kind() != 0) {
        SetEquation(i, ExprRef());
        return false;
    }
    const int count = currentList_->Count();
    if (i < 0 || i >= count) return false;
    if (count == 1) {
        SetEquation(i, ExprRef());
        return false;
    }
    if (const DeqEquation* e = currentList_->EntryAtSlot(i); e != nullptr && e->IsUsable()) {
        FreeFieldCache();
        initialConditions_->ClearCurves();
    }
    return currentList_->RemoveAt(i);
}

void DeqDocument::AppendEquation(const ExprRef& expression) {
    currentList_->SetExpressionAt(currentList_->Count(), expression);
}

bool DeqDocument::HasSecondEquation() const {
    if (currentList_->Kind() != 2) return false;
    const DeqEquation* e = currentList_->UsableAt(1);
    return e != nullptr && e->Expression().IsValid();
}

bool DeqDocument::CanDrawField() const {
    if (showField_ == 0 || !currentList_->AllowsField()) return false;
    const DeqEquation* e = currentList_->UsableAt(0);
    return e != nullptr && e->Expression().IsValid();
}

void DeqDocument::ClearAll() {
    FreeFieldCache();
    initialConditions_->ClearCurves();
    figures_.Clear();
    initialConditions_->Clear();
    const int kind = currentList_->Kind();
    const BcdValue t0 = firstOrderList_->T0();
    const BcdValue low = firstOrderList_->TLow();
    const BcdValue high = firstOrderList_->THigh();
    ResetLists(t0, low, high);
    currentList_ = kind == 0 ? firstOrderList_.get() : nthOrderList_.get();
    SetEquationType(kind);
    MarkAllDirty();
}

int DeqDocument::EquationCount() const {
    const int kind = currentList_->Kind();
    if (kind == 1) return 1;
    if (kind == 2) return 2;
    return currentList_->Count();
}

BcdValue DeqDocument::SolutionStart() const {
    const int independent = currentList_->IndependentChoice();
    if (independent == currentList_->HorizontalName()) return CopyXRange().lo;
    if (independent == currentList_->VerticalName(1)) return CopyYRange().lo;
    return currentList_->TLow();
}

BcdValue DeqDocument::SolutionEnd() const {
    const int independent = currentList_->IndependentChoice();
    if (independent == currentList_->HorizontalName()) return CopyXRange().hi;
    if (independent == currentList_->VerticalName(1)) return CopyYRange().hi;
    return currentList_->THigh();
}

// ---- settings ----

bool DeqDocument::SetFieldColumns(int n) {
    if (n < 1 || n > kDeqMaxFieldSamples || n == fieldColumns_) return false;
    fieldColumns_ = n;
    Changed(true);
    return true;
}

bool DeqDocument::SetFieldRows(int n) {
    if (n < 1 || n > kDeqMaxFieldSamples || n == fieldRows_) return false;
    fieldRows_ = n;
    Changed(true);
    return true;
}

bool DeqDocument::SetDirection(int d) {
    if (d < 0 || d > 2 || d == direction_) return false;
    direction_ = d;
    Changed(true);
    return true;
}

bool DeqDocument::SetIndependentRange(const BcdValue& start, const BcdValue& low, const BcdValue& high) {
    if (currentList_->SetTimes(start, low, high) == 0) return false;
    initialConditions_->ClearCurves();
    solutionsDirty_ = 1;
    reportErrors_ = 1;
    return true;
}

bool DeqDocument::SetHorizontalChoice(int c) {
    const int before = currentList_->HorizontalChoice();
    currentList_->SetHorizontalChoice(c);
    SyncConditions();
    initialConditions_->SetHorizontalAxis(currentList_->HorizontalIndex());
    Changed(true);
    return currentList_->HorizontalChoice() != before;
}

bool DeqDocument::SetVerticalChoice(int c) {
    const int before = currentList_->VerticalChoice();
    currentList_->SetVerticalChoice(c);
    SyncConditions();
    initialConditions_->SetVerticalAxis(currentList_->VerticalIndex());
    Changed(true);
    return currentList_->VerticalChoice() != before;
}

bool DeqDocument::SetIndependentChoice(int c) {
    const int before = currentList_->IndependentChoice();
    if (currentList_->SetIndependentChoice(c) == before) return false;
    Changed(true);
    return true;
}

void DeqDocument::SetShowField(bool on) {
    const std::uint8_t flag = on ? 1 : 0;
    if (flag == showField_) return;
    showField_ = flag;
    Changed(true);
}

int DeqDocument::SetFieldStyle(int s) {
    fieldStyle_ = static_cast<std::uint8_t>(s >= 0 && s < 5 ? s : 0);
    return s;
}

int DeqDocument::SetUnitVectors(int u) {
    unitVectors_ = static_cast<std::uint8_t>(u >= 0 && u < 2 ? u : 0);
    return u;
}

void DeqDocument::SetViewRecord(const BcdValue& scaleX, const BcdValue& scaleY, const BcdPoint& origin) {
    viewScaleX_ = scaleX;
    viewScaleY_ = scaleY;
    viewOrigin_ = origin;
}

// ---- field cache ----

bool DeqDocument::AllocateFieldCache(int count) {
    FreeFieldCache();
    if (count <= 0 || count > kDeqMaxFieldSamples * kDeqMaxFieldSamples) return false;
    try {
        fieldU_.assign(static_cast<std::size_t>(count), BcdValue());
        fieldV_.assign(static_cast<std::size_t>(count), BcdValue());
    } catch (const std::bad_alloc&) {
        FreeFieldCache();
        return false;
    }
    return true;
}

void DeqDocument::FreeFieldCache() {
    std::vector<BcdValue>().swap(fieldU_);
    std::vector<BcdValue>().swap(fieldV_);
    solutionsDirty_ = 1;
    reportErrors_ = 1;
}

// ---- initial conditions ----

void DeqDocument::AxisFixUp() {
    DeqEquationList& list = *currentList_;
    int h = list.HorizontalIndex();
    int v = list.VerticalIndex();
    if (h == v) {
        if (v < list.Count() - 1) {
            ++v;
        } else if (h > 0) {
            --h;
        }
    }
    initialConditions_->SetAxes(h, v);
}

void DeqDocument::SetConditionRange(DeqInitialCondition& c) const {
    const RealRange range = initialConditions_->VerticalIndex() == 0 ? CopyYRange() : CopyXRange();
    c.SetRange(range.lo, range.hi);
}

int DeqDocument::InitialConditionCount() {
    SyncConditions();
    return initialConditions_->Count();
}

DeqInitialCondition* DeqDocument::GetInitialCondition(int i) {
    SyncConditions();
    return initialConditions_->At(i);
}

int DeqDocument::GetInitialValue(int i, int j, BcdValue& out) {
    const DeqInitialCondition* c = GetInitialCondition(i);
    if (c == nullptr) return -1;
    out = c->ValueAt(j);
    return c->State();
}

int DeqDocument::GetInitialPoint(int i, BcdValue& outX, BcdValue& outY) {
    const DeqInitialCondition* c = GetInitialCondition(i);
    if (c == nullptr) return -1;
    outX = c->PointX();
    outY = c->PointY();
    return c->State();
}

int DeqDocument::SetInitialValue(int i, int j, const BcdValue& value) {
    SyncConditions();
    const int count = initialConditions_->Count();
    if (i < 0 || i > count || j < 0) return -1;
    const BcdValue undefined = DeqUndefined();
    if (i == count &&
        initialConditions_->Add(i, undefined, undefined, undefined, currentList_->Count() + 1) == nullptr)
        return -1;
    DeqInitialCondition* c = initialConditions_->At(i);
    if (c == nullptr) return -1;
    if (c->ValueAt(j) == value && c->IsDrawable()) return -1;
    c->ClearCurve();
    c->SetValueAt(j, value);
    MarkAllDirty();
    return c->DrawState();
}

int DeqDocument::SetInitialPoint(int i, const BcdValue& x, const BcdValue& y) {
    AxisFixUp();
    SyncConditions();
    const int count = initialConditions_->Count();
    if (i < 0 || i > count) return -1;
    if (i == count) {
        MarkAllDirty();
        const BcdValue undefined = DeqUndefined();
        return initialConditions_->Add(i, x, y, undefined, currentList_->Count() + 1) != nullptr ? 1 : -1;
    }
    DeqInitialCondition* c = initialConditions_->At(i);
    if (c == nullptr) return -1;
    if (c->PointX() == x && c->PointY() == y && c->IsDrawable()) return -1;
    c->ClearCurve();
    c->SetPoint(x, y);
    MarkAllDirty();
    return c->DrawState();
}

DeqInitialCondition* DeqDocument::AddInitialCondition(const BcdValue& x, const BcdValue& y) {
    SyncConditions();
    DeqInitialCondition* c = initialConditions_->Add(initialConditions_->Count(), x, y, BcdValue(),
                                                     currentList_->Count() + 1);
    if (c == nullptr) return nullptr;
    c->SetState(DeqPick::kNormal);
    SetConditionRange(*c);
    return c;
}

DeqInitialCondition* DeqDocument::InsertInitialCondition(std::unique_ptr<DeqInitialCondition> record) {
    if (!record) return nullptr;
    SyncConditions();
    DeqInitialCondition* c = record.get();
    c->SetState(DeqPick::kNormal);
    SetConditionRange(*c);
    initialConditions_->SetItem(initialConditions_->Count(), std::move(record));
    return c;
}

bool DeqDocument::RemoveInitialCondition(int i) {
    SyncConditions();
    if (!initialConditions_->RemoveAt(i)) return false;
    MarkAllDirty();
    return true;
}

bool DeqDocument::SetInitialConditionSelected(int i, bool on) {
    DeqInitialCondition* c = GetInitialCondition(i);
    if (c == nullptr || c->IsDrawable() == on) return false;
    c->SetState(on ? DeqPick::kNormal : DeqPick::kHidden);
    MarkAllDirty();
    return true;
}

int DeqDocument::GetInitialConditionStyle(int i) {
    const DeqInitialCondition* c = GetInitialCondition(i);
    return c != nullptr ? c->LineStyle() : 1;
}

void DeqDocument::SetInitialConditionStyle(int i, int style) {
    if (DeqInitialCondition* c = GetInitialCondition(i)) c->SetLineStyle(static_cast<std::uint8_t>(style));
}

bool DeqDocument::CurvePoint(int i, int j, BcdValue& outX, BcdValue& outY) {
    const DeqInitialCondition* c = GetInitialCondition(i);
    if (c == nullptr) return false;
    BcdPoint p;
    if (!c->Curve().PointAt(j, p)) return false;
    outX = p.x;
    outY = p.y;
    return true;
}

int DeqDocument::CurvePointCount(int i) {
    const DeqInitialCondition* c = GetInitialCondition(i);
    return c != nullptr ? c->Curve().Count() : 0;
}

bool DeqDocument::NearestCurvePoint(BcdPoint& target, int& index, int& pointIndex, bool onlyThis,
                                    bool pixelSpace) {
    if (canvas_ == nullptr) return false;
    SyncConditions();
    const int count = initialConditions_->Count();
    const int from = onlyThis ? index : 0;
    const int to = onlyThis ? index + 1 : count;
    int bestCondition = -1, bestPoint = -1;
    BcdPoint best;
    BcdValue bestDistance;
    long long bestPixels = 0;
    const GuiPoint targetPixel = pixelSpace ? canvas_->WorldToPixel(target) : GuiPoint{};
    for (int i = std::max(from, 0); i < std::min(to, count); ++i) {
        const DeqInitialCondition* c = initialConditions_->At(i);
        if (c == nullptr || !c->IsDrawable() || c->Curve().Count() < 2) continue;
        for (int k = 1; k < c->Curve().Count(); ++k) {
            BcdPoint p;
            if (!c->Curve().PointAt(k, p) || DeqIsNonFinite(p.x) || DeqIsNonFinite(p.y)) continue;
            bool nearer = false;
            if (pixelSpace) {
                const GuiPoint q = canvas_->WorldToPixel(p);
                const long long dx = q.x - targetPixel.x, dy = q.y - targetPixel.y;
                const long long d = dx * dx + dy * dy;
                nearer = bestCondition < 0 || d < bestPixels;
                if (nearer) bestPixels = d;
            } else {
                const BcdValue dx = p.x - target.x;
                const BcdValue dy = p.y - target.y;
                const BcdValue d = dx * dx + dy * dy;
                nearer = bestCondition < 0 || d < bestDistance;
                if (nearer) bestDistance = d;
            }
            if (nearer) {
                bestCondition = i;
                bestPoint = k;
                best = p;
            }
        }
    }
    index = bestCondition;
    pointIndex = bestPoint;
    if (bestCondition < 0) return false;
    target = best;
    return true;
}

bool DeqDocument::AnySolutionData() {
    SyncConditions();
    for (int i = 0; i < initialConditions_->Count(); ++i)
        if (const DeqInitialCondition* c = initialConditions_->At(i); c != nullptr && c->IsDrawable())
            return true;
    return currentList_->CountUsable() > 0;
}

void DeqDocument::ClearSolutions() {
    FreeFieldCache();
    initialConditions_->ClearCurves();
}

bool DeqDocument::DeletePickedConditions() {
    SyncConditions();
    return initialConditions_->DeletePicked();
}

int DeqDocument::FindPointHit(const ViewBox& box, BcdValue& outX, BcdValue& outY) {
    SyncConditions();
    return initialConditions_->FindPointHit(box, outX, outY);
}

int DeqDocument::FindCurveHit(const ViewBox& box, BcdValue& outX, BcdValue& outY) {
    SyncConditions();
    return initialConditions_->FindCurveHit(box, outX, outY);
}

void DeqDocument::UnpickAll() {
    SyncConditions();
    initialConditions_->UnpickAll();
}

// ---- graph figures ----

GeoFigure* DeqDocument::GraphFigureAt(int i) const {
    if (i < 0 || i >= figures_.Count()) return nullptr;
    GeoFigure* f = figures_.At(i);
    return f != nullptr && DeqIsGraphType(f->TypeCode()) ? f : nullptr;
}

bool DeqDocument::AddGraph(GeoFigure* figure) {
    if (!DeqIsGraphFigureValid(figure)) return false;
    solutionsDirty_ = 1;
    reportErrors_ = 1;
    const int count = figures_.Count();
    for (int k = std::min(count, kDeqMaxEquations) - 1; k >= 0; --k) {
        GeoFigure* at = figures_.At(k);
        if (at != nullptr && DeqIsGraphType(at->TypeCode())) {
            if (!DeqIsGraphFigureEmpty(at)) continue;
            figure->SetFlagsB(static_cast<std::uint16_t>(figure->FlagsB() | kGeoBVisible));
            figures_.ReplaceItem(at, figure);
            return true;
        }
        // A figure of another kind ends the scan; the graph still joins the
        // list rather than being dropped.
        figure->SetFlagsB(static_cast<std::uint16_t>(figure->FlagsB() | kGeoBVisible));
        break;
    }
    figures_.Append(figure);
    return true;
}

bool DeqDocument::AnyValidGraph() const {
    for (GeoFigure* f : figures_.Visible())
        if (DeqIsGraphType(f->TypeCode()) && DeqIsGraphFigureValid(f)) return true;
    return false;
}

bool DeqDocument::NearestGraphPoint(BcdPoint& point, int& outIndex, int& outFlag) const {
    outIndex = -1;
    outFlag = 0;
    BcdPoint best;
    BcdValue bestDistance;
    for (int i = 0; i < figures_.Count(); ++i) {
        const GeoFigure* f = GraphFigureAt(i);
        if (f == nullptr || !f->IsVisible()) continue;
        BcdPoint p;
        f->NearestPoint(p, point, nullptr);
        if (DeqIsNonFinite(p.x) || DeqIsNonFinite(p.y)) continue;
        const BcdValue dx = p.x - point.x;
        const BcdValue dy = p.y - point.y;
        const BcdValue d = dx * dx + dy * dy;
        if (outIndex < 0 || d < bestDistance) {
            outIndex = i;
            bestDistance = d;
            best = p;
        }
    }
    if (outIndex < 0) return false;
    point = best;
    return true;
}

// ---- changes ----

void DeqDocument::Changed(bool full) {
    FreeFieldCache();
    initialConditions_->ClearCurves();
    solutionsDirty_ = 1;
    reportErrors_ = 1;
    if (full) fieldDirty_ = 1;
}

// ---- stored form ----

void DeqDocument::DeqWriteData(DataOutStream& out) {
    if (canvas_ != nullptr && IsNonZeroFinite(canvas_->XScale()) && IsNonZeroFinite(canvas_->YScale()) &&
        !DeqIsNonFinite(canvas_->Origin().x) && !DeqIsNonFinite(canvas_->Origin().y)) {
        viewScaleX_ = canvas_->XScale();
        viewScaleY_ = canvas_->YScale();
        viewOrigin_ = canvas_->Origin();
    }
    out.WriteU16(static_cast<std::uint16_t>(currentList_->Kind()));
    out.WriteByte(fieldStyle_);
    out.WriteByte(unitVectors_);
    out.WriteByte(showField_);
    for (int k = 0; k < kDeqReservedBytes; ++k) out.WriteByte(0);
    viewScaleX_.WriteTo(out);
    viewScaleY_.WriteTo(out);
    viewOrigin_.WriteTo(out);
    firstOrderList_->Write(out);
    secondOrderList_->Write(out);
    nthOrderList_->Write(out);
    figures_.Write(out);
    CopyXRange().WriteTo(out);
    CopyYRange().WriteTo(out);
    out.WriteU16(static_cast<std::uint16_t>(fieldColumns_));
    out.WriteU16(static_cast<std::uint16_t>(fieldRows_));
    out.WriteU16(static_cast<std::uint16_t>(direction_));
    out.WriteU16(static_cast<std::uint16_t>(static_cast<std::uint32_t>(legacyTag_) << 4));
    initialConditions_->Write(out);
    out.WriteByte(static_cast<std::uint8_t>(axesMode_));
}

void DeqDocument::DeqReadData(DataInStream& in) {
    if (!in.IsGood()) return;
    const int version = ModeOf(in);
    if (version > kDeqDocumentVersion) {
        in.LatchError(kStreamErrNewerVersion);
        return;
    }
    // Read into a fresh document so that a damaged stream leaves this one as
    // it was.
    DeqDocument fresh;
    fresh.ReadBody(in, version);
    if (!in.IsGood()) return;
    TakeContentOf(fresh);
}

void DeqDocument::ReadFigures(DataInStream& in, int modeForFigures) {
    if (!in.IsGood()) return;
    const std::uint16_t before = in.SwapMode(static_cast<std::uint16_t>(modeForFigures));
    // The figures come through the figure factory when the stream has none.
    ObjectFactory* previous = in.Factory();
    if (previous == nullptr) in.SetFactory(&GeoFigureStreamFactory());
    figures_.Read(in, false);
    if (previous == nullptr) in.SetFactory(nullptr);
    in.SwapMode(before);
}

void DeqDocument::ReadBody(DataInStream& in, int version) {
    figures_.Clear();
    if (version >= 4) {
        SetEquationType(static_cast<std::int16_t>(in.ReadU16()));
        if (version == 8) {
            const int h = std::clamp<int>(static_cast<std::int8_t>(in.ReadByte()), 0, kDeqMaxNameIndex);
            int v = std::clamp<int>(static_cast<std::int8_t>(in.ReadByte()), 0, kDeqMaxNameIndex);
            if (!in.IsGood()) return;
            // As the lists read their own choices: the vertical one never
            // repeats the horizontal one.
            if (v == h) v = v > 1 ? v + 1 : 2;
            if (v > kDeqMaxNameIndex) v = kDeqMaxNameIndex - 1;
            SetHorizontalChoice(h);
            SetVerticalChoice(v);
            SetIndependentChoice(currentList_->HorizontalName());
        }
        if (version <= 5) {
            ExprRef discarded;
            discarded.ReadFrom(in);
            discarded.ReadFrom(in);
        } else {
            const auto style = static_cast<std::int8_t>(in.ReadByte());
            const auto unit = static_cast<std::int8_t>(in.ReadByte());
            fieldStyle_ = static_cast<std::uint8_t>(style >= 0 && style < 5 ? style : 0);
            unitVectors_ = static_cast<std::uint8_t>(unit >= 0 && unit < 2 ? unit : 0);
        }
        if (version >= 12) {
            showField_ = in.ReadByte() != 0 ? 1 : 0;
            for (int k = 0; k < kDeqReservedBytes; ++k) in.ReadByte();
        } else {
            showField_ = 1;
        }
        if (version >= 13) {
            viewScaleX_.ReadFrom(in);
            viewScaleY_.ReadFrom(in);
            viewOrigin_.ReadFrom(in);
        } else {
            viewScaleX_ = BcdValue();
            viewScaleY_ = BcdValue();
        }
        if (!in.IsGood()) return;
        if (version <= 8) {
            currentList_->Read(in, version);
        } else {
            firstOrderList_->Read(in, version);
            secondOrderList_->Read(in, version);
            nthOrderList_->Read(in, version);
        }
        ReadFigures(in, version <= 9 ? 2 : version);
    } else if (version == 3) {
        const int selected = in.ReadU16();
        DeqLegacyEquationList legacy;
        legacy.Read(in, version);
        if (!in.IsGood()) return;
        const DeqLegacyEquation* chosen = legacy.At(selected);
        if (chosen == nullptr) chosen = legacy.At(0);
        SetEquationType(chosen != nullptr ? chosen->type : 1);
        currentList_->Clear();
        for (int k = 0; k < legacy.Count(); ++k) {
            const DeqLegacyEquation* record = legacy.At(k);
            if (record == nullptr) continue;
            for (int e = 0; e < 2; ++e) {
                if (e == 1 && !record->expressions[1].IsValid()) break;
                const int at = currentList_->Count();
                AppendEquation(record->expressions[e]);
                currentList_->EntryAt(at)->SetOn(k == selected);
            }
        }
        ReadFigures(in, 2);
    } else {
        currentList_->Clear();
        auto entry = std::make_unique<DeqEquation>();
        entry->Read(in, version);
        currentList_->SetItem(0, std::move(entry));
    }
    if (!in.IsGood()) return;

    RealRange x, y;
    x.ReadFrom(in);
    y.ReadFrom(in);
    if (!in.IsGood()) return;
    SetXRange(x);
    SetYRange(y);
    // A grid outside 1 .. 40 only comes from damaged data; it is held to the
    // sizes a field can be drawn with.
    fieldColumns_ = std::clamp<int>(in.ReadU16(), 1, kDeqMaxFieldSamples);
    fieldRows_ = std::clamp<int>(in.ReadU16(), 1, kDeqMaxFieldSamples);
    direction_ = std::min<int>(in.ReadU16(), 2);
    const std::uint16_t word = in.ReadU16();
    if ((word & 0x000F) != 0) {
        legacyTag_ = currentList_->Kind();
    } else {
        // Sign-extended, so that -1 comes back as written.
        legacyTag_ = static_cast<std::int16_t>(word) >> 4;
    }
    if (!in.IsGood()) return;
    SyncConditions();
    initialConditions_->Read(in, version);
    if (!in.IsGood()) return;
    AxisFixUp();
    if (version <= 8) {
        for (int i = 0; i < initialConditions_->Count(); ++i)
            if (DeqInitialCondition* c = initialConditions_->At(i)) c->SetRange(x.lo, x.hi);
    }
    if (version >= 11) axesMode_ = in.ReadByte();
}

void DeqDocument::TakeContentOf(DeqDocument& other) {
    FreeFieldCache();
    initialConditions_->ClearCurves();
    figures_.Clear();
    OsRefHandle held;
    while (other.figures_.TakeFirst(held)) {
        figures_.Append(static_cast<GeoFigure*>(held.Get()));
        held.Release();
    }
    std::swap(firstOrderList_, other.firstOrderList_);
    std::swap(secondOrderList_, other.secondOrderList_);
    std::swap(nthOrderList_, other.nthOrderList_);
    std::swap(currentList_, other.currentList_);
    std::swap(initialConditions_, other.initialConditions_);
    SetXRange(other.CopyXRange());
    SetYRange(other.CopyYRange());
    legacyTag_ = other.legacyTag_;
    direction_ = other.direction_;
    fieldColumns_ = other.fieldColumns_;
    fieldRows_ = other.fieldRows_;
    axesMode_ = other.axesMode_;
    showField_ = other.showField_;
    unitVectors_ = other.unitVectors_;
    fieldStyle_ = other.fieldStyle_;
    viewScaleX_ = other.viewScaleX_;
    viewScaleY_ = other.viewScaleY_;
    viewOrigin_ = other.viewOrigin_;
    stopCode_ = 0;
    MarkAllDirty();
}

}  // namespace tl
