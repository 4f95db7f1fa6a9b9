#include "apps/diffeq/deq_initial_condition.h"

#include "apps/diffeq/deq_solver.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "numbers/bcd_real.h"

namespace tl {

namespace {

bool Finite(const BcdValue& v) {
    return !DeqIsNonFinite(v);
}

}  // namespace

DeqInitialCondition::DeqInitialCondition(int horizontalIndex, int verticalIndex)
    : state_(DeqPick::kNormal),
      horizontalIndex_(static_cast<std::uint8_t>(horizontalIndex)),
      verticalIndex_(static_cast<std::uint8_t>(verticalIndex)) {
    if (!IsDrawable()) state_ = DeqPick::kHidden;
}

void DeqInitialCondition::Read(DataInStream& in, int version) {
    curve_.Free();
    state_ = DeqPick::kNormal;
    lineStyle_ = 1;
    if (version <= 6) {
        BcdReal x{}, y{};
        in.ReadBcd(x);
        in.ReadBcd(y);
        if (!in.IsGood()) return;
        values_.Clear();
        SetValueAt(horizontalIndex_, BcdValue(x));
        SetValueAt(verticalIndex_, BcdValue(y));
    } else {
        values_.Read(in);
    }
    if (version >= kDeqVersionState && in.IsGood()) state_ = in.ReadByte();
    if (version >= kDeqVersionLineStyle && in.IsGood()) lineStyle_ = in.ReadByte();
    if (version >= kDeqVersionRange && in.IsGood()) {
        BcdReal low{}, high{};
        in.ReadBcd(low);
        in.ReadBcd(high);
        if (!in.IsGood()) return;
        rangeLow_ = BcdValue(low);
        rangeHigh_ = BcdValue(high);
    }
}

void DeqInitialCondition::Write(DataOutStream& out) const {
    values_.Write(out);
    out.WriteByte(state_);
    out.WriteByte(lineStyle_);
    out.WriteBcd(rangeLow_.Real());
    out.WriteBcd(rangeHigh_.Real());
}

BcdValue DeqInitialCondition::ValueAt(int i) const {
    BcdValue v;
    values_.Get(i, v);  // Undefined beyond the array
    return v;
}

void DeqInitialCondition::SetValueAt(int i, const BcdValue& v) {
    if (i < 0) return;
    if (values_.Capacity() < i + 1 && !values_.Resize(i + 1)) return;
    // Slots skipped on the way are zero rather than unwritten memory.
    for (int k = values_.Count(); k < i; ++k) values_.Set(k, BcdValue());
    values_.Set(i, v);
}

void DeqInitialCondition::SetPoint(const BcdValue& x, const BcdValue& y) {
    SetValueAt(horizontalIndex_, x);
    SetValueAt(verticalIndex_, y);
}

void DeqInitialCondition::SetCurve(const DeqCurvePoints& points) {
    curve_.X.Assign(points.X);
    curve_.Y.Assign(points.Y);
    BcdValue xmin = PointX(), xmax = xmin, ymin = PointY(), ymax = ymin;
    const std::int32_t count = curve_.Count();
    for (std::int32_t k = 0; k < count; ++k) {
        const BcdValue& x = *curve_.X.At(k);
        const BcdValue& y = *curve_.Y.At(k);
        if (x < xmin) xmin = x;
        if (x > xmax) xmax = x;
        if (y < ymin) ymin = y;
        if (y > ymax) ymax = y;
    }
    curveBox_ = ViewBox(xmin, ymin, xmax, ymax);
}

int DeqInitialCondition::SetRange(const BcdValue& a, const BcdValue& b) {
    if (rangeLow_ == a && rangeHigh_ == b) return 0;
    rangeLow_ = a < b ? a : b;
    rangeHigh_ = a < b ? b : a;
    return 1;
}

bool DeqInitialCondition::PointIsFinite() const {
    return Finite(PointX()) && Finite(PointY());
}

bool DeqInitialCondition::IsDrawable() const {
    return state_ != DeqPick::kHidden && state_ != DeqPick::kKept && PointIsFinite();
}

std::uint8_t DeqInitialCondition::DrawState() const {
    return state_ == DeqPick::kKept || IsDrawable() ? state_ : DeqPick::kHidden;
}

bool DeqInitialCondition::HitPoint(const ViewBox& box, BcdValue& outX, BcdValue& outY) const {
    if (!PointIsFinite() || !box.ContainsXY(PointX(), PointY())) return false;
    outX = PointX();
    outY = PointY();
    return true;
}

bool DeqInitialCondition::HitCurve(const ViewBox& box, BcdValue& outX, BcdValue& outY) const {
    const std::int32_t count = curve_.Count();
    if (count < 2) return false;
    for (std::int32_t k = 0; k < count; ++k) {
        const BcdValue& x = *curve_.X.At(k);
        const BcdValue& y = *curve_.Y.At(k);
        if (Finite(x) && Finite(y) && box.ContainsXY(x, y)) {
            outX = x;
            outY = y;
            return true;
        }
    }
    return false;
}

int DeqInitialCondition::NearestCurvePoint(BcdPoint& p) const {
    const std::int32_t count = curve_.Count();
    if (count < 2) return -1;
    int best = -1;
    BcdValue bestDistance;
    for (std::int32_t k = 1; k < count; ++k) {
        const BcdValue& x = *curve_.X.At(k);
        const BcdValue& y = *curve_.Y.At(k);
        if (!Finite(x) || !Finite(y)) continue;
        const BcdValue dx = x - p.x, dy = y - p.y;
        const BcdValue d = dx * dx + dy * dy;
        if (best < 0 || d < bestDistance) {
            best = k;
            bestDistance = d;
        }
    }
    if (best >= 0) p = BcdPoint(*curve_.X.At(best), *curve_.Y.At(best));
    return best;
}

int DeqInitialCondition::Pick(const ViewBox& box, BcdValue& outX, BcdValue& outY, bool pointOnly) {
    const bool shown = IsDrawable() || state_ == DeqPick::kKept;
    if (state_ == DeqPick::kHidden || !shown) return 0;
    if (HitPoint(box, outX, outY)) {
        state_ = DeqPick::kPointPicked;
        return 1;
    }
    if (!pointOnly && HitCurve(box, outX, outY)) {
        state_ = DeqPick::kCurvePicked;
        return 1;
    }
    if (state_ == DeqPick::kPointPicked || state_ == DeqPick::kCurvePicked) state_ = DeqPick::kNormal;
    return 0;
}

std::unique_ptr<DeqStoredItem> DeqInitialConditionList::NewItem() const {
    auto item = std::make_unique<DeqInitialCondition>();
    item->SetAxes(horizontalIndex_, verticalIndex_);
    return item;
}

void DeqInitialConditionList::SetKind(int kind) {
    if (kind != kind_ && kind_ != -1) Clear();
    kind_ = kind;
}

DeqInitialCondition* DeqInitialConditionList::Add(int index, const BcdValue& x, const BcdValue& y,
                                                  const BcdValue& fill, int n) {
    if (index < 0) return nullptr;
    auto item = std::make_unique<DeqInitialCondition>(horizontalIndex_, verticalIndex_);
    for (int i = 0; i < n; ++i) item->SetValueAt(i, fill);
    item->SetPoint(x, y);
    // Drawability follows the values just given.
    item->SetState(DeqPick::kNormal);
    if (!item->IsDrawable()) item->SetState(DeqPick::kHidden);
    DeqInitialCondition* raw = item.get();
    SetItem(index, std::move(item));
    return raw;
}

void DeqInitialConditionList::SetAxes(int h, int v) {
    horizontalIndex_ = static_cast<std::uint8_t>(h);
    verticalIndex_ = static_cast<std::uint8_t>(v);
    for (int i = 0; i < Count(); ++i)
        if (DeqInitialCondition* c = At(i)) c->SetAxes(h, v);
}

bool DeqInitialConditionList::PointAt(int i, BcdValue& outX, BcdValue& outY) const {
    const DeqInitialCondition* c = At(i);
    if (!c) return false;
    outX = c->PointX();
    outY = c->PointY();
    return true;
}

void DeqInitialConditionList::SetCurveAt(int i, const DeqCurvePoints& points) {
    if (DeqInitialCondition* c = At(i)) c->SetCurve(points);
}

void DeqInitialConditionList::ClearCurves() {
    for (int i = 0; i < Count(); ++i)
        if (DeqInitialCondition* c = At(i)) c->ClearCurve();
}

bool DeqInitialConditionList::DeletePicked() {
    bool any = false;
    for (int i = Count() - 1; i >= 0; --i) {
        const DeqInitialCondition* c = At(i);
        if (c && (c->State() != DeqPick::kNormal || !c->IsDrawable())) {
            RemoveAt(i);
            any = true;
        }
    }
    return any;
}

int DeqInitialConditionList::CountUsed() const {
    int used = 0;
    for (int i = 0; i < Count(); ++i) used += At(i) ? 1 : 0;
    return used;
}

int DeqInitialConditionList::FindPointHit(const ViewBox& box, BcdValue& outX, BcdValue& outY) const {
    for (int i = 0; i < Count(); ++i)
        if (const DeqInitialCondition* c = At(i); c && c->HitPoint(box, outX, outY)) return i;
    return -1;
}

int DeqInitialConditionList::FindCurveHit(const ViewBox& box, BcdValue& outX, BcdValue& outY) const {
    for (int i = 0; i < Count(); ++i)
        if (const DeqInitialCondition* c = At(i);
            c && c->IsDrawable() && c->HitCurve(box, outX, outY))
            return i;
    return -1;
}

void DeqInitialConditionList::UnpickAll() {
    for (int i = 0; i < Count(); ++i) {
        DeqInitialCondition* c = At(i);
        if (c && (c->DrawState() == DeqPick::kPointPicked || c->DrawState() == DeqPick::kCurvePicked))
            c->SetState(DeqPick::kNormal);
    }
}

}  // namespace tl
