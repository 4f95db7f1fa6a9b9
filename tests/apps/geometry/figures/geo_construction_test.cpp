#include "apps/geometry/figures/geo_construction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "apps/geometry/figures/figure_list.h"
#include "apps/geometry/figures/geo_circle.h"
#include "apps/geometry/figures/geo_curve_kinds.h"
#include "apps/geometry/figures/geo_ellipse.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/figures/geo_line_solvers.h"
#include "apps/geometry/figures/geo_point.h"
#include "apps/geometry/figures/geo_point_solvers.h"
#include "apps/geometry/figures/geo_relations.h"
#include "numbers/bcd_fallback.h"
#include "numbers/os_real_bytes.h"

namespace tl {
namespace {

BcdValue N(int n) {
    return BcdValue::BcdValFromInt(n);
}
BcdValue Ratio(int n, int d) {
    return N(n) / N(d);
}
BcdValue Text(const std::string& text) {
    return BcdValue(OsRealFromText(text.c_str()));
}
double D(const BcdValue& v) {
    return BcdFallbackRealToDouble(v.Real());
}

// Figures held by one list, as a sheet holds them; relations are attached to
// their parents and detached again at the end.
struct Sheet {
    FigureList all;
    ~Sheet() { all.DetachAll(); }
    template <class F>
    F* Add(F* figure) {
        all.Append(figure);
        return figure;
    }
    template <class R>
    R* Relate(R* relation) {
        all.Append(relation);
        relation->OnAttach(0);
        if (relation->ParentA() != nullptr) relation->ParentA()->StoreWeight();
        if (relation->ParentB() != nullptr) relation->ParentB()->StoreWeight();
        return relation;
    }
    GeoPoint* Point(int x, int y) { return Add(new GeoPoint(N(x), N(y))); }
    GeoPoint* Point(const BcdValue& x, const BcdValue& y) { return Add(new GeoPoint(x, y)); }
    GeoCircle* Circle(int x, int y, const BcdValue& r) { return Add(new GeoCircle(N(x), N(y), r)); }
    GeoLine* Line(const BcdValue& a, const BcdValue& b, const BcdValue& c) {
        GeoLine* line = Add(new GeoLine);
        line->SetLine(a, b, c);
        return line;
    }
    GeoLine* Line(const GeoLineEq& l) { return Line(l.a, l.b, l.c); }
};

// A held angle whose choice byte is 0, whatever the lines: the angle as given.
class PlainAngle : public GeoDependent33 {
public:
    PlainAngle(GeoFigure* a, GeoFigure* b, const BcdValue& angle)
        : GeoDependent33(nullptr, nullptr, angle) {
        parentA_ = a;
        parentB_ = b;
        SetWeight(1);
    }
};

GeoLineEq LineOf(const GeoFigure& f) {
    GeoLineEq l;
    f.GetLine(l);
    return l;
}

::testing::AssertionResult SameLine(const GeoLineEq& got, double a, double b, double c) {
    const double tol = 1e-9;
    if (std::fabs(D(got.a) - a) < tol && std::fabs(D(got.b) - b) < tol &&
        std::fabs(D(got.c) - c) < tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "line (" << D(got.a) << ", " << D(got.b) << ", " << D(got.c) << "), expected (" << a
           << ", " << b << ", " << c << ")";
}

TEST(GeoConstructionMeasures, DistancesHeldBetweenTwoCircles) {
    Sheet s;
    GeoCircle* small = s.Circle(0, 0, N(1));
    GeoCircle* large = s.Circle(10, 0, N(3));
    auto* tangent = s.Relate(new GeoDependent28(small, large));
    auto* gap = s.Relate(new GeoDependent29(small, large, Ratio(1, 2)));
    EXPECT_DOUBLE_EQ(D(RelationDistance(*tangent, -1)), 4);
    EXPECT_DOUBLE_EQ(D(RelationDistance(*tangent, 1)), 2);
    EXPECT_DOUBLE_EQ(D(RelationDistance(*gap, -1)), 4.5);
    EXPECT_DOUBLE_EQ(D(RelationDistance(*gap, 1)), 1.5);
}

TEST(GeoConstructionMeasures, SidesAndApartCircles) {
    Sheet s;
    GeoPoint* origin = s.Point(0, 0);
    GeoLine* y1 = s.Line(N(0), N(1), N(-1));
    auto* held = s.Relate(new GeoDependent29(origin, y1, N(1)));
    // The point's offset from y = 1 is -1: the positive side word.
    EXPECT_EQ(RelationSide(*held), 1);
    // A point-line distance is the held value, negated on the positive side.
    EXPECT_DOUBLE_EQ(D(RelationDistance(*held, 1)), -1);

    const GeoCircleRecord a{N(0), N(0), N(2)};
    EXPECT_EQ(CirclesApart(a, GeoCircleRecord{N(1), N(0), N(2)}), 0);
    EXPECT_EQ(CirclesApart(a, GeoCircleRecord{N(3), N(0), N(2)}), 1);
}

TEST(GeoConstructionMeasures, RadiusOffsetDependsOnThePartnersKind) {
    Sheet s;
    GeoCircle* target = s.Circle(0, 0, N(1));
    auto* byPoints = s.Add(new GeoCircleByPoints);
    byPoints->SetCircleValue(N(5), N(0), N(2));
    GeoCircle* plain = s.Circle(5, 5, N(2));
    auto* toByPoints = s.Relate(new GeoDependent29(target, byPoints, Ratio(1, 2)));
    auto* toPlain = s.Relate(new GeoDependent29(target, plain, Ratio(1, 2)));
    EXPECT_DOUBLE_EQ(D(RelationRadiusOffset(*toByPoints, *target, *byPoints, 1)), 1.5);
    EXPECT_DOUBLE_EQ(D(RelationRadiusOffset(*toByPoints, *target, *byPoints, -1)), 2.5);
    EXPECT_DOUBLE_EQ(D(RelationRadiusOffset(*toPlain, *target, *plain, 1)), 0.5);
    EXPECT_DOUBLE_EQ(D(RelationRadiusOffset(*toPlain, *target, *plain, -1)), 0.5);
    EXPECT_EQ(RelationRadiusSign(*toByPoints, *target, 1), -1);
    EXPECT_EQ(RelationRadiusSign(*toByPoints, *target, -1), 1);
    EXPECT_EQ(RelationRadiusSign(*toPlain, *target, 1), 0);
}

// The answer with create clear equals the creating call's, and nothing is
// made; the creating call's object has the expected class.
template <class Expected>
void ExpectChoice(GeoFigure& figure) {
    GeoConstruction* probe = reinterpret_cast<GeoConstruction*>(&figure);
    EXPECT_TRUE(figure.MakeConstruction(&probe, false));
    EXPECT_EQ(probe, nullptr);
    GeoConstruction* made = nullptr;
    EXPECT_TRUE(figure.MakeConstruction(&made, true));
    EXPECT_NE(dynamic_cast<Expected*>(made), nullptr);
    delete made;
}

void ExpectNoChoice(GeoFigure& figure) {
    GeoConstruction* made = nullptr;
    EXPECT_FALSE(figure.MakeConstruction(&made, false));
    EXPECT_FALSE(figure.MakeConstruction(&made, true));
    EXPECT_EQ(made, nullptr);
}

TEST(GeoConstructionChoice, PointsAndCircles) {
    Sheet s;
    GeoCircle* circle = s.Circle(0, 0, N(1));
    ExpectChoice<FreeConstruction>(*circle);
    GeoPoint* centre = s.Point(0, 0);
    s.Relate(new GeoDependent37(centre, circle));
    ASSERT_EQ(circle->WeightSum(), 2);
    ExpectChoice<CentreCoincidence>(*circle);
    s.Relate(new GeoDependent27(s.Point(4, 0), circle));
    // A circle on its centre and a point has its radius computed, unless the
    // user entered a value for it.
    ExpectChoice<CircleOnCentreAtDistance>(*circle);
    circle->SetFlagsB(circle->FlagsB() | kGeoBNoAttachment);
    ExpectNoChoice(*circle);

    // A point's constructor marks it fixed, which counts 2 on its own: such a
    // point always gets the free construction.
    GeoPoint* fixed = s.Point(3, 3);
    fixed->StoreWeight();
    ASSERT_EQ(fixed->WeightSum(), 2);
    ExpectChoice<FreeConstruction>(*fixed);
    // Unmarked and on two lines, it keeps its own position as entered.
    GeoPoint* p = s.Point(1, 1);
    p->SetFlagsC(0);
    s.Relate(new GeoDependent27(p, s.Line(N(1), N(0), N(-1))));
    s.Relate(new GeoDependent27(p, s.Line(N(0), N(1), N(-1))));
    ASSERT_EQ(p->WeightSum(), 2);
    ExpectChoice<PointFromTwoDistances>(*p);
}

TEST(GeoConstructionChoice, ThreeRelations) {
    Sheet s;
    GeoCircle* c = s.Circle(0, 0, N(1));
    c->SetFlagsB(static_cast<std::uint16_t>(c->FlagsB() & ~kGeoBNoAttachment));
    s.Relate(new GeoDependent29(c, s.Point(5, 0), N(1)));
    s.Relate(new GeoDependent29(c, s.Point(0, 5), N(1)));
    GeoPoint* far = s.Point(-5, 0);
    auto* third = s.Relate(new GeoDependent29(c, far, N(1)));
    ASSERT_EQ(c->WeightSum(), 3);
    ExpectChoice<CircleFromThreeDistances>(*c);
    for (std::uint16_t bit : {kGeoCFixed, kGeoCFixed2}) {
        c->SetFlagsC(bit);
        ExpectNoChoice(*c);
        c->SetFlagsC(0);
    }
    // Two distances and a held radius: nothing fixes such a circle.
    third->DetachLinks();
    s.Relate(new GeoDependent36(c, N(2)));
    ASSERT_EQ(c->WeightSum(), 3);
    ExpectNoChoice(*c);
}

TEST(GeoConstructionChoice, LineFamily) {
    Sheet s;
    GeoLine* line = s.Line(N(0), N(1), N(0));
    GeoLine* partner = s.Line(N(0), N(1), N(-3));
    // Equal class codes list the newer relation first: the held distance
    // between the lines (weight 2) becomes the first relation.
    auto* second = s.Relate(new GeoDependent27(s.Point(0, 5), line));
    second->SetWeight(0);
    s.Relate(new GeoDependent29(line, partner, N(3)));
    ASSERT_EQ(line->WeightSum(), 2);
    // The second distance is passed over while the first weighs 2.
    ExpectChoice<LineParallelAtDistance>(*line);

    GeoLine* held = s.Line(N(1), N(0), N(0));
    s.Relate(new GeoDependent29(s.Point(4, 0), held, N(1)));
    ExpectChoice<LineAtDistance>(*held);
    s.Relate(new PlainAngle(partner, held, Ratio(1, 2)));
    held->StoreWeight();
    ExpectChoice<LineFromAngleAndDistance>(*held);
    GeoConstruction* made = nullptr;
    ASSERT_TRUE(held->MakeConstruction(&made, true));
    EXPECT_EQ(made->QueuesFirst(), 1);
    delete made;
}

// A chain of parallels: when the first partner is not valid, every line
// computed from it is invalidated in list order.
TEST(GeoConstructionList, RecomputeAllInvalidatesWhatDependsOnAnInvalidPartner) {
    Sheet s;
    GeoLine* base = s.Line(N(0), N(1), N(0));
    GeoLine* first = s.Line(N(0), N(1), N(-1));
    GeoLine* second = s.Line(N(0), N(1), N(-3));
    auto* r1 = s.Relate(new GeoDependent29(first, base, N(1)));
    auto* r2 = s.Relate(new GeoDependent29(second, first, N(2)));
    ConstructionList list;
    // Added last, run first.
    list.Add(new LineParallelAtDistance(second, r2));
    list.Add(new LineParallelAtDistance(first, r1));
    list.MarkAll();
    list.BindAll();

    base->SetLine(N(0), N(1), N(-10));
    list.RecomputeAll();
    EXPECT_TRUE(SameLine(LineOf(*first), 0, 1, -11));
    EXPECT_TRUE(SameLine(LineOf(*second), 0, 1, -13));
    EXPECT_TRUE(GeoIsValid(second));

    GeoInvalidateFigure(base);
    list.RecomputeAll();
    EXPECT_FALSE(GeoIsValid(first));
    EXPECT_FALSE(GeoIsValid(second));
    EXPECT_EQ(second->FlagsB() & kGeoBDefined, 0);
    // Values are kept while invalid.
    EXPECT_TRUE(SameLine(LineOf(*second), 0, 1, -13));
}

TEST(GeoConstructionList, WalksItsItemsWithItsCursor) {
    Sheet s;
    GeoPoint* p = s.Point(1, 2);
    ConstructionList list;
    auto* a = new FreeConstruction(p);
    auto* b = new FreeConstruction(p);
    list.Add(a);
    list.Add(b);
    EXPECT_EQ(list.First(), b);
    EXPECT_EQ(list.Next(), a);
    EXPECT_EQ(list.Next(), nullptr);
    EXPECT_EQ(list.Next(), nullptr);
    GeoInvalidateFigure(p);
    list.MarkAll();
    list.BindAll();
    EXPECT_TRUE(GeoIsValid(p));
    EXPECT_EQ(p->Weight(), 2);
}

// --- the line solvers against the table made with sympy ---------------------------

struct SolverCase {
    std::string kind;
    std::vector<std::string> in;
    std::vector<std::vector<double>> expected;
};

std::vector<SolverCase> SolverCases() {
    std::vector<SolverCase> cases;
    std::ifstream file(std::string(TL_TEST_DATA_DIR) + "/apps/geometry/line_solver_cases.txt");
    std::string row;
    while (std::getline(file, row)) {
        if (row.empty() || row[0] == '#') continue;
        std::istringstream words(row);
        SolverCase c;
        words >> c.kind;
        std::string w;
        while (words >> w && w != "->") c.in.push_back(w);
        std::vector<double> line;
        while (words >> w) {
            if (w == "none") continue;
            if (w == "|") {
                c.expected.push_back(line);
                line.clear();
            } else {
                line.push_back(std::strtod(w.c_str(), nullptr));
            }
        }
        c.expected.push_back(line);
        cases.push_back(c);
    }
    return cases;
}

GeoLineEq ExpectedLine(const std::vector<double>& e) {
    char text[3][40];
    for (int i = 0; i < 3; ++i) std::snprintf(text[i], sizeof text[i], "%.15g", e[i]);
    return GeoLineEq(Text(text[0]), Text(text[1]), Text(text[2]));
}

// A distance held between the point and the target: the held value is |d|,
// and binding the target where it should end up records the side that gives d.
GeoDependent29* HoldDistance(Sheet& s, GeoFigure* point, GeoFigure* target, const std::string& d) {
    return s.Relate(new GeoDependent29(point, target, BcdValAbs(Text(d))));
}

// Binds the construction with the target at its expected place, then moves the
// target away so that only the construction can bring it back.
void BindAwayAndRun(GeoConstruction& c, GeoLine& target, const GeoLineEq& expected,
                    bool keepNormal = false) {
    target.SetLine(expected.a, expected.b, expected.c);
    c.Bind();
    if (keepNormal) {
        target.SetLine(expected.a, expected.b, N(100));
    } else {
        target.SetLine(N(1), N(0), N(100));
    }
    ASSERT_EQ(c.InputsValid(), 1);
    ASSERT_EQ(c.CanSolve(), 1);
    c.Recompute();
}

TEST(GeoLineSolvers, MatchTheSympyTable) {
    const std::vector<SolverCase> cases = SolverCases();
    ASSERT_GE(cases.size(), 20u);
    for (const SolverCase& c : cases) {
        SCOPED_TRACE(c.kind + " " + c.in[0] + " " + c.in[1] + " " + c.in[2]);
        Sheet s;
        const GeoLineEq expected =
            c.expected[0].size() == 3 ? ExpectedLine(c.expected[0]) : GeoLineEq();
        const auto& e = c.expected[0];
        const auto& in = c.in;
        if (c.kind == "angle") {
            GeoLine* partner = s.Line(Text(in[0]), Text(in[1]), Text(in[2]));
            GeoLine* target = s.Line(Text(in[3]), Text(in[4]), Text(in[5]));
            auto* angle = s.Relate(new PlainAngle(partner, target, Text(in[6])));
            LineAtAngle solver(target, angle);
            solver.Bind();
            ASSERT_EQ(solver.InputsValid(), 1);
            solver.Recompute();
            EXPECT_TRUE(SameLine(LineOf(*target), e[0], e[1], e[2]));
        } else if (c.kind == "angle_dist") {
            GeoLine* partner = s.Line(Text(in[0]), Text(in[1]), N(0));
            GeoPoint* p = s.Point(Text(in[2]), Text(in[3]));
            GeoLine* target = s.Line(expected);
            auto* angle = s.Relate(new PlainAngle(partner, target, Text(in[5])));
            auto* distance = HoldDistance(s, p, target, in[4]);
            LineFromAngleAndDistance solver(target, angle, distance);
            BindAwayAndRun(solver, *target, expected);
            EXPECT_TRUE(SameLine(LineOf(*target), e[0], e[1], e[2]));
        } else if (c.kind == "dir_dist") {
            GeoPoint* p = s.Point(Text(in[2]), Text(in[3]));
            GeoLine* target = s.Line(expected);
            auto* direction =
                s.Relate(new GeoDependent34(target, BcdPoint(Text(in[0]), Text(in[1]))));
            auto* distance = HoldDistance(s, p, target, in[4]);
            LineFromDirectionAndDistance solver(target, direction, distance);
            BindAwayAndRun(solver, *target, expected);
            EXPECT_TRUE(SameLine(LineOf(*target), e[0], e[1], e[2]));
        } else if (c.kind == "parallel") {
            GeoLine* partner = s.Line(Text(in[0]), Text(in[1]), Text(in[2]));
            GeoLine* target = s.Line(expected);
            auto* held = s.Relate(new GeoDependent29(target, partner, Text(in[3])));
            LineParallelAtDistance solver(target, held);
            // A held 0 puts the target on the partner: the side word cannot be
            // read from the place, only the normal's orientation.
            BindAwayAndRun(solver, *target, expected);
            EXPECT_TRUE(SameLine(LineOf(*target), e[0], e[1], e[2]));
        } else if (c.kind == "at_dist") {
            GeoPoint* p = s.Point(Text(in[2]), Text(in[3]));
            GeoLine* target = s.Line(expected);
            auto* distance = HoldDistance(s, p, target, in[4]);
            LineAtDistance solver(target, distance);
            BindAwayAndRun(solver, *target, expected, true);
            EXPECT_TRUE(SameLine(LineOf(*target), e[0], e[1], e[2]));
        } else if (c.kind == "two_dist") {
            GeoPoint* a = s.Point(Text(in[0]), Text(in[1]));
            GeoPoint* b = s.Point(Text(in[3]), Text(in[4]));
            for (const auto& each : c.expected) {
                SCOPED_TRACE("branch");
                const GeoLineEq branch = ExpectedLine(each);
                GeoLine* target = s.Line(branch);
                auto* p = HoldDistance(s, a, target, in[2]);
                auto* q = HoldDistance(s, b, target, in[5]);
                LineFromTwoDistances solver(target, p, q);
                BindAwayAndRun(solver, *target, branch);
                EXPECT_TRUE(SameLine(LineOf(*target), each[0], each[1], each[2]));
            }
        } else if (c.kind == "tan_pt" || c.kind == "tan_dir") {
            const GeoAffine frame = GeoAffine::FromPoints(
                BcdPoint(Text(in[1]), Text(in[2])), BcdPoint(Text(in[3]), Text(in[4])),
                BcdPoint(Text(in[5]), Text(in[6])), std::stoi(in[0]));
            GeoEllipse* conic = s.Add(new GeoEllipse(frame));
            if (c.kind == "tan_dir") {
                GeoLine* target = s.Line(Text(in[7]), Text(in[8]), Text(in[9]));
                auto* tangency = s.Relate(new GeoDependent63(target, conic));
                LineTangentWithDirection solver(target, tangency);
                solver.Bind();
                solver.Recompute();
                EXPECT_TRUE(SameLine(LineOf(*target), e[0], e[1], e[2]));
                continue;
            }
            GeoPoint* p = s.Point(Text(in[7]), Text(in[8]));
            if (c.expected[0].empty()) {
                // The point inside the conic: no tangent.
                GeoLine* target = s.Line(N(0), N(1), N(-5));
                LineTangentThroughPoint solver(target, s.Relate(new GeoDependent27(p, target)),
                                               s.Relate(new GeoDependent63(target, conic)));
                solver.Bind();
                solver.Recompute();
                EXPECT_FALSE(GeoIsValid(target));
                continue;
            }
            for (const auto& each : c.expected) {
                GeoLine* target = s.Line(ExpectedLine(each));
                LineTangentThroughPoint solver(target, s.Relate(new GeoDependent27(p, target)),
                                               s.Relate(new GeoDependent63(target, conic)));
                BindAwayAndRun(solver, *target, ExpectedLine(each));
                // The tangent's orientation is its own: compare up to sign.
                GeoLineEq got = LineOf(*target);
                if (D(got.a) * each[0] + D(got.b) * each[1] < 0) got.Negated();
                EXPECT_TRUE(SameLine(got, each[0], each[1], each[2]));
            }
        } else {
            ADD_FAILURE() << "unknown kind " << c.kind;
        }
    }
}

TEST(GeoLineSolvers, FailuresLeaveTheTargetInvalid) {
    Sheet s;
    // Two distances from a line partner: no common tangent of circles.
    GeoLine* target = s.Line(N(0), N(1), N(-1));
    GeoLine* wall = s.Line(N(1), N(0), N(0));
    auto* p = s.Relate(new GeoDependent29(target, wall, N(1)));
    auto* q = s.Relate(new GeoDependent29(s.Point(3, 0), target, N(1)));
    LineFromTwoDistances solver(target, p, q);
    solver.Bind();
    EXPECT_EQ(solver.CanSolve(), 0);
    solver.Recompute();
    EXPECT_FALSE(GeoIsValid(target));
    EXPECT_TRUE(SameLine(LineOf(*target), 0, 1, -1));

    // An angle to a point partner is no angle.
    GeoLine* turned = s.Line(N(0), N(1), N(0));
    auto* odd = s.Relate(new PlainAngle(s.Point(1, 1), turned, N(1)));
    LineAtAngle angle(turned, odd);
    angle.Bind();
    angle.Recompute();
    EXPECT_FALSE(GeoIsValid(turned));
}

TEST(GeoLineSolvers, ParallelAtDistanceZeroCoincidesWithThePartnerAsOriented) {
    Sheet s;
    GeoLine* partner = s.Line(N(0), N(1), N(-2));
    for (int flip : {1, -1}) {
        GeoLine* target = s.Line(N(0), N(flip), N(-7 * flip));
        auto* held = s.Relate(new GeoDependent29(target, partner, N(5)));
        LineParallelAtDistance solver(target, held);
        solver.Bind();
        held->SetParameter(N(0));
        solver.Recompute();
        EXPECT_TRUE(SameLine(LineOf(*target), 0, flip, -2 * flip));
    }
}

// Dragging the point that a line keeps its distance and angle from: the line
// follows to the table's value and stays on its side.
TEST(GeoLineSolvers, DragOfTheHeldPointMovesTheLine) {
    for (const SolverCase& c : SolverCases()) {
        if (c.kind != "angle_dist") continue;
        const auto& e = c.expected[0];
        Sheet s;
        GeoLine* partner = s.Line(Text(c.in[0]), Text(c.in[1]), N(0));
        // Start three units along the final line from where the point ends.
        const double px = std::strtod(c.in[2].c_str(), nullptr) - 3 * e[1];
        const double py = std::strtod(c.in[3].c_str(), nullptr) + 3 * e[0];
        char tx[40];
        char ty[40];
        std::snprintf(tx, sizeof tx, "%.15g", px);
        std::snprintf(ty, sizeof ty, "%.15g", py);
        GeoPoint* p = s.Point(Text(tx), Text(ty));
        GeoLine* target = s.Line(ExpectedLine(e));
        ConstructionList list;
        auto* angle = s.Relate(new PlainAngle(partner, target, Text(c.in[5])));
        auto* distance = HoldDistance(s, p, target, c.in[4]);
        list.Add(new LineFromAngleAndDistance(target, angle, distance));
        list.BindAll();
        p->SetPoint(Text(c.in[2]), Text(c.in[3]));
        list.RecomputeAll();
        EXPECT_TRUE(SameLine(LineOf(*target), e[0], e[1], e[2]));
    }
}

TEST(GeoLineSolvers, TheDirectrixOfAParabola) {
    Sheet s;
    GeoEllipse* parabola = s.Add(new GeoEllipse(GeoAffine::FromPoints(
        BcdPoint(N(1), N(1)), BcdPoint(N(1), N(2)), BcdPoint(N(0), N(0)), kGeoConicParabola)));
    GeoLine* target = s.Line(N(1), N(0), N(0));
    LineOnDirectrix solver(target, s.Relate(new GeoDependent62(target, parabola)));
    solver.Bind();
    solver.Recompute();
    // y = 0, with the focus on its negative side.
    EXPECT_TRUE(SameLine(LineOf(*target), 0, -1, 0));
    GeoLine* stray = s.Line(N(1), N(0), N(0));
    LineOnDirectrix none(stray, s.Relate(new GeoDependent62(stray, s.Point(0, 0))));
    none.Bind();
    none.Recompute();
    EXPECT_FALSE(GeoIsValid(stray));
}

}  // namespace
}  // namespace tl
