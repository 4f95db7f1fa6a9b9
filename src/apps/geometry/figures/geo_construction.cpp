#include "apps/geometry/figures/geo_construction.h"

#include "apps/geometry/figures/geo_dependent_figure.h"
#include "apps/geometry/figures/geo_measure_support.h"
#include "apps/geometry/figures/geo_shape_figure.h"
#include "apps/geometry/figures/geo_type_codes.h"
#include "plot/geo_distance.h"

namespace tl {

namespace {

BcdValue Zero() {
    return BcdValue::BcdValFromInt(0);
}

// a*x + b*y + c at the point.
BcdValue OffsetOf(const GeoLineEq& line, const BcdPoint& p) {
    BcdValue v = BcdValMul(line.a, p.x);
    v = BcdValAdd(v, BcdValMul(line.b, p.y));
    return BcdValAdd(v, line.c);
}

GeoCircleRecord CircleOf(const GeoFigure& figure) {
    GeoCircleRecord c;
    figure.GetCircle(c.x, c.y, c.r);
    return c;
}

BcdValue RadiusOf(const GeoFigure& figure) {
    BcdValue r;
    figure.GetRadius(r);
    return r;
}

bool IsArcOrCentrePointCircle(const GeoFigure& figure) {
    return figure.TypeCode() == GeoType::kCircleByPoints || figure.TypeCode() == GeoType::kArc;
}

}  // namespace

bool GeoIsValid(const GeoFigure* figure) {
    return figure != nullptr && (figure->FlagsA() & kGeoAValueSet) != 0;
}

void GeoInvalidateFigure(GeoFigure* figure) {
    if (figure == nullptr) return;
    figure->SetFlagsA(static_cast<std::uint16_t>(figure->FlagsA() & ~kGeoAValueSet));
    figure->SetFlagsB(static_cast<std::uint16_t>(figure->FlagsB() & ~kGeoBDefined));
}

void GeoApplyFreedomMark(GeoFigure* figure, GeoFreedomMark mark) {
    if (figure == nullptr) return;
    switch (mark) {
        case GeoFreedomMark::kKeep:
            return;
        case GeoFreedomMark::kClear:
            figure->SetWeight(0);
            return;
        case GeoFreedomMark::kPattern4:
            figure->SetWeight(1);
            return;
        case GeoFreedomMark::kPattern8:
            figure->SetWeight(2);
            return;
    }
}

bool GeoIsCentred(const GeoFigure* figure) {
    if (figure == nullptr) return false;
    const int kind = figure->ValueKind();
    return kind == kGeoValueCircle || kind == kGeoValuePoint;
}

bool GeoIsStraight(const GeoFigure* figure) {
    if (figure == nullptr) return false;
    const int kind = figure->ValueKind();
    return kind == kGeoValueLine || kind == 10;
}

// --- FreeConstruction ------------------------------------------------------------

FreeConstruction::FreeConstruction(GeoFigure* target) {
    target_.Assign(target);
}

GeoFigure* FreeConstruction::Target() const {
    return static_cast<GeoFigure*>(target_.Get());
}

void FreeConstruction::MarkFreedom() {
    GeoApplyFreedomMark(Target(), GeoFreedomMark::kPattern8);
}

void FreeConstruction::Bind() {
    GeoFigure* t = Target();
    if (t == nullptr) return;
    t->SetFlagsA(static_cast<std::uint16_t>(t->FlagsA() | kGeoAValueSet));
    t->SetFlagsB(static_cast<std::uint16_t>(t->FlagsB() | kGeoBDefined));
}

// --- GeoLinkedConstruction ---------------------------------------------------------

GeoLinkedConstruction::GeoLinkedConstruction(GeoFigure* target, GeoFigure* r1, GeoFigure* r2,
                                             GeoFigure* r3, unsigned inputs, GeoFreedomMark mark)
    : inputs_(inputs), mark_(mark) {
    relation_[0].Assign(r1);
    relation_[1].Assign(r2);
    relation_[2].Assign(r3);
    target_.Assign(target);
}

GeoLinkedConstruction::~GeoLinkedConstruction() {
    // Reverse order of taking: the target, the partners, the relations.
    target_.Release();
    for (int i = 2; i >= 0; --i) partner_[i].Release();
    for (int i = 2; i >= 0; --i) relation_[i].Release();
}

GeoFigure* GeoLinkedConstruction::Target() const {
    return static_cast<GeoFigure*>(target_.Get());
}

GeoShapeFigure* GeoLinkedConstruction::TargetShape() const {
    return dynamic_cast<GeoShapeFigure*>(Target());
}

GeoDependentFigure* GeoLinkedConstruction::Relation(int i) const {
    return dynamic_cast<GeoDependentFigure*>(static_cast<GeoFigure*>(relation_[i].Get()));
}

GeoFigure* GeoLinkedConstruction::Partner(int i) const {
    return static_cast<GeoFigure*>(partner_[i].Get());
}

int GeoLinkedConstruction::InputsValid() const {
    for (int i = 0; i < 3; ++i) {
        if ((inputs_ & (kP1 << i)) != 0 && !GeoIsValid(Partner(i))) return 0;
        if ((inputs_ & (kR1 << i)) != 0 && !GeoIsValid(Relation(i))) return 0;
    }
    return 1;
}

void GeoLinkedConstruction::Invalidate() {
    GeoInvalidateFigure(Target());
}

void GeoLinkedConstruction::MarkFreedom() {
    GeoApplyFreedomMark(Target(), mark_);
}

void GeoLinkedConstruction::Bind() {
    for (int i = 0; i < 3; ++i) {
        GeoDependentFigure* r = Relation(i);
        partner_[i].Assign(r != nullptr ? GeoDependentFigure::OtherParent(*r, Target()) : nullptr);
    }
}

// --- ConstructionList -----------------------------------------------------------------

GeoConstruction* ConstructionList::First() {
    cursor_ = HeadNode();
    return cursor_ != nullptr ? static_cast<GeoConstruction*>(cursor_->item) : nullptr;
}

GeoConstruction* ConstructionList::Next() {
    if (cursor_ == nullptr) return nullptr;
    if (cursor_ == TailNode()) {
        cursor_ = nullptr;
        return nullptr;
    }
    cursor_ = cursor_->next;
    return static_cast<GeoConstruction*>(cursor_->item);
}

void ConstructionList::RecomputeAll() {
    for (GeoConstruction* c = First(); c != nullptr; c = Next()) {
        if (c->InputsValid() != 0) {
            c->Recompute();
        } else {
            c->Invalidate();
        }
    }
}

void ConstructionList::BindAll() {
    for (GeoConstruction* c = First(); c != nullptr; c = Next()) c->Bind();
}

void ConstructionList::MarkAll() {
    for (GeoConstruction* c = First(); c != nullptr; c = Next()) c->MarkFreedom();
}

// --- measures ------------------------------------------------------------------------

int CirclesApart(const GeoCircleRecord& a, const GeoCircleRecord& b) {
    const BcdValue d = GeoPointDistance(BcdPoint(a.x, a.y), BcdPoint(b.x, b.y));
    return !BcdValLess(d, a.r) && !BcdValLess(d, b.r) ? 1 : 0;
}

int RelationSide(const GeoDependentFigure& relation) {
    const GeoFigure* a = relation.ParentA();
    const GeoFigure* b = relation.ParentB();
    if (a == nullptr || b == nullptr) return -1;
    BcdValue v;
    if (GeoIsCentred(a) && GeoIsCentred(b))
        return CirclesApart(CircleOf(*a), CircleOf(*b)) != 0 ? -1 : 1;
    if (GeoIsCentred(a) && GeoIsStraight(b)) {
        GeoLineEq line;
        b->GetLine(line);
        v = OffsetOf(line, GeoCentreOf(*a));
    } else if (GeoIsStraight(a) && GeoIsCentred(b)) {
        GeoLineEq line;
        a->GetLine(line);
        v = OffsetOf(line, GeoCentreOf(*b));
    } else if (GeoIsStraight(a) && GeoIsStraight(b)) {
        GeoLineEq la;
        GeoLineEq lb;
        a->GetLine(la);
        b->GetLine(lb);
        v = GeoParallelLinesDistance(la, lb);
    } else {
        return -1;
    }
    return BcdValLessB(v, Zero()) ? 1 : -1;
}

BcdValue RelationDistance(const GeoDependentFigure& relation, int side) {
    const GeoFigure* a = relation.ParentA();
    const GeoFigure* b = relation.ParentB();
    if (a == nullptr || b == nullptr) return Zero();
    const int type = relation.TypeCode();
    const BcdValue h = type == GeoType::kPointOn ? Zero() : relation.ExtraValue();
    if (GeoIsCentred(a) && GeoIsCentred(b)) {
        const BcdValue ra = RadiusOf(*a);
        const BcdValue rb = RadiusOf(*b);
        switch (type) {
            case GeoType::kPointOn:
                return a->ValueKind() == kGeoValueCircle ? ra : rb;
            case GeoType::kCircleTangency:
                return side <= 0 ? BcdValAbs(BcdValAdd(ra, rb)) : BcdValAbs(BcdValSub(ra, rb));
            case GeoType::kHeldLength:
                return side <= 0 ? BcdValAdd(BcdValAbs(BcdValAdd(ra, rb)), h)
                                 : BcdValSub(BcdValAbs(BcdValSub(ra, rb)), h);
            default:
                return Zero();
        }
    }
    if ((GeoIsCentred(a) && GeoIsStraight(b)) || (GeoIsStraight(a) && GeoIsCentred(b))) {
        const BcdValue r = RadiusOf(GeoIsCentred(a) ? *a : *b);
        BcdValue d = h;
        if (type == GeoType::kCircleTangency) d = r;
        if (type == GeoType::kHeldLength) d = BcdValAdd(h, r);
        if ((type == GeoType::kCircleTangency || type == GeoType::kHeldLength) && side > 0)
            d = BcdValNegate(d);
        return d;
    }
    if (GeoIsStraight(a) && GeoIsStraight(b)) return side != 0 ? BcdValNegate(h) : h;
    return Zero();
}

BcdValue RelationRadiusOffset(const GeoDependentFigure& relation, const GeoFigure& target,
                              const GeoFigure& partner, int side) {
    (void)target;
    const BcdValue h = relation.TypeCode() == GeoType::kPointOn ? Zero() : relation.ExtraValue();
    if (GeoIsCentred(&partner)) {
        if (!IsArcOrCentrePointCircle(partner)) return h;
        BcdValue v = side >= 0 ? BcdValNegate(h) : h;
        return BcdValAdd(v, CircleOf(partner).r);
    }
    if (GeoIsStraight(&partner)) return h;
    return Zero();
}

int RelationRadiusSign(const GeoDependentFigure& relation, const GeoFigure& target, int side) {
    const GeoFigure* p = GeoDependentFigure::OtherParent(relation, &target);
    if (p == nullptr) return 0;
    if (p->ValueKind() == kGeoValueCircle && IsArcOrCentrePointCircle(*p))
        return side <= 0 ? 1 : -1;
    if (p->ValueKind() != kGeoValueCircle && IsArcOrCentrePointCircle(target)) return 1;
    return 0;
}

}  // namespace tl
