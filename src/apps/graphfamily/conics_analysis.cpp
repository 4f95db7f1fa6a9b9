#include "apps/graphfamily/conics_analysis.h"

#include <cstdlib>

#include "apps/graph/shared/controller/graph_controller.h"
#include "apps/graph/shared/dialogs/grf_dialog_rows.h"
#include "apps/graph/shared/dialogs/grf_text_values.h"
#include "base/mb_string.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_types.h"

namespace tl {

const int kConicsSolveCommands[13] = {3086, 3085, 3084, 3083, 3082, 3081, 3080,
                                      3079, 3078, 3077, 3063, 3067, 3066};

int ConicsSolveMask(int kind) {
    if (kind >= 2 && kind <= 6) return 0x1F1F;
    if (kind == 7 || kind == 8) return 0x1E60;
    if (kind == 9 || kind == 10) return 0x1F23;
    if (kind >= 11 && kind <= 13) return 0x1FA3;
    if (kind >= 14 && kind <= 17) return 0x1E00;
    return 0;
}

namespace {

using Text = std::string;

Text P(const Text& t) { return "(" + t + ")"; }
Text Add(const Text& a, const Text& b) { return P(a) + "+" + P(b); }
Text Sub(const Text& a, const Text& b) { return P(a) + "-" + P(b); }
Text Mul(const Text& a, const Text& b) { return P(a) + "*" + P(b); }
Text Div(const Text& a, const Text& b) { return P(a) + "/" + P(b); }
Text Neg(const Text& a) { return "-" + P(a); }
Text Sq(const Text& a) { return P(a) + "^2"; }
Text Sqrt(const Text& a) { return P(a) + "^(1/2)"; }
Text Abs(const Text& a) { return "abs" + P(a); }

// The evaluated display text as a command line reads it (an exponent's
// display signs become a minus or nothing); empty when the algebra fails.
Text Ev(const Text& t) {
    std::string out;
    if (GrfEvaluateText(t, out) != 0) return {};
    std::string typed;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (i + 1 < out.size() && out[i] == '\xEC' && (out[i + 1] == '\xEB' || out[i + 1] == '\xEA')) {
            if (out[i + 1] == '\xEB') typed.push_back('-');
            ++i;
            continue;
        }
        typed.push_back(out[i]);
    }
    return typed;
}

// The decimal value as a command-line number; empty on failure.
Text Decimal(const Text& t) {
    BcdReal v{};
    if (GrfTextToRealResult(v, ("approx(" + t + ")").c_str()) != 0) return {};
    if (BcdClassify(v) != kBcdClassFinite) return {};
    return GrfCommandNumberText(v);
}

// 1 positive, 0 zero, -1 negative, 2 not a number.
int Sign(const Text& t) {
    BcdReal v{};
    if (t.empty() || GrfTextToRealResult(v, t.c_str()) != 0) return 2;
    if (BcdClassify(v) != kBcdClassFinite) return 2;
    const int flags = BcdSignFlags(v);
    return flags == 1 ? 0 : flags == 2 ? -1 : 1;
}

// v is zero, or negligible beside scale (decimal rotated coefficients).
bool NearZero(const Text& v, const Text& scale) {
    if (Sign(v) == 0) return true;
    return Sign(Sub(Abs(v), Mul("10^(-10)", Add(Abs(v), Abs(scale))))) == -1;
}

// The quantities of an axis-parallel conic (B = 0) from A, C, D, E, F.
struct Axes {
    Text a, c, d, e, f;
    Text H() const { return Neg(Div(d, Mul("2", a))); }
    Text K() const { return Neg(Div(e, Mul("2", c))); }
    Text Q() const {
        return Sub(Add(Mul(a, Sq(e)), Mul(c, Sq(d))), Mul(Mul(Mul("4", a), c), f));
    }
    Text HalfX() const { return Sqrt(Div(Q(), Mul(Mul("4", Sq(a)), c))); }
    Text HalfY() const { return Sqrt(Div(Q(), Mul(Mul("4", a), Sq(c)))); }
};

struct Point {
    Text x, y;
};

Point Back(const ConicsConic& q, const Text& u, const Text& v) {
    return {Sub(Mul(u, q.cosT), Mul(v, q.sinT)), Add(Mul(u, q.sinT), Mul(v, q.cosT))};
}

ConicsAnswer PointAnswer(const Point& p, int count) {
    ConicsAnswer a;
    a.found = true;
    a.count = count;
    a.x = Ev(p.x);
    a.y = Ev(p.y);
    return a;
}

ConicsAnswer NumberAnswer(const Text& x) {
    ConicsAnswer a;
    a.found = true;
    a.count = 0;
    a.x = Ev(x);
    return a;
}

// The parabola's focus or vertex in its own coordinates (x horizontal):
// `focus` adds the quarter latus rectum.
Point HorizontalParabola(const Axes& s, bool focus) {
    // x = E^2/(4 C D) - F/D (vertex); the focus lies D/(4C) before it.
    Text x = Sub(Div(Sq(s.e), Mul(Mul("4", s.c), s.d)), Div(s.f, s.d));
    if (focus) x = Add(Neg(Div(s.d, Mul("4", s.c))), x);
    return {x, s.K()};
}
Point VerticalParabola(const Axes& s, bool focus) {
    Text y = Sub(Div(Sq(s.d), Mul(Mul("4", s.a), s.e)), Div(s.f, s.e));
    if (focus) y = Add(Neg(Div(s.e, Mul("4", s.a))), y);
    return {s.H(), y};
}

// The two foci of an ellipse or hyperbola: along x (horizontal) or y.
Point FocusPair(const Axes& s, bool horizontal, int index) {
    const Text sign = index == 0 ? "1" : "-1";
    const Text diff = horizontal ? Sub(s.c, s.a) : Sub(s.a, s.c);
    const Text c = Mul(sign, Div(Sqrt(Mul(diff, s.Q())), Mul(Mul("2", s.a), s.c)));
    if (horizontal) return {Add(s.H(), c), s.K()};
    return {s.H(), Add(s.K(), c)};
}

// Vertex j: 0 (h + a, k), 1 (h, k + b), 2 (h - a, k), 3 (h, k - b).
Point VertexAt(const Axes& s, int j) {
    switch (j) {
        case 0: return {Add(s.H(), s.HalfX()), s.K()};
        case 1: return {s.H(), Add(s.K(), s.HalfY())};
        case 2: return {Sub(s.H(), s.HalfX()), s.K()};
        default: return {s.H(), Sub(s.K(), s.HalfY())};
    }
}

ConicsLine Line(char variable, const Text& text) {
    return {variable, Ev(text)};
}

// s of the rotated hyperbola: 1 when sign(first) is 1, else -1; turned
// round when sign(Q1) is 1.
int RotatedSide(const Text& first, const Axes& r) {
    int s = Sign(first) == 1 ? 1 : -1;
    if (Sign(r.Q()) == 1) s = -s;
    return s;
}

}  // namespace

int ConicsReadConic(const std::string& equation, ConicsConic& q) {
    std::string list;
    if (const int code = GrfEvaluateText("conicsForm(" + equation + ",0)", list)) return code;
    auto element = [&](int index) {
        MbString out;
        GrfListElementText(out, list.c_str(), index);
        return out.Text() ? std::string(out.Text()) : std::string();
    };
    Text* slots[] = {&q.a, &q.b, &q.c, &q.d, &q.e, &q.f};
    for (int k = 0; k < 6; ++k) {
        *slots[k] = element(k);
        if (slots[k]->empty()) return 2;
    }
    q.kind = std::atoi(element(6).c_str());
    // Rotation: by a quarter of pi, exactly, when A = C; else by
    // (1/2) arctan(B/(A - C)), with decimal coefficients.
    if (Sign(Sub(q.a, q.c)) == 0) {
        q.cosT = q.sinT = "2^(1/2)/2";
        q.a1 = Ev(Add(q.a, Div(q.b, "2")));
        q.c1 = Ev(Sub(q.a, Div(q.b, "2")));
    } else {
        const Text r = Div(q.b, Sub(q.a, q.c));
        const Text cos2 = Decimal(Div("1", Sqrt(Add("1", Sq(r)))));
        q.cosT = Decimal(Sqrt(Div(Add("1", cos2), "2")));
        q.sinT = Decimal(Mul("signum" + P(r), Sqrt(Div(Sub("1", cos2), "2"))));
        if (q.sinT.empty() && Sign(q.b) == 0) q.sinT = "0";
        q.a1 = Decimal(Add(Add(Mul(q.a, Sq(q.cosT)), Mul(Mul(q.b, q.cosT), q.sinT)),
                           Mul(q.c, Sq(q.sinT))));
        q.c1 = Decimal(Add(Sub(Mul(q.a, Sq(q.sinT)), Mul(Mul(q.b, q.cosT), q.sinT)),
                           Mul(q.c, Sq(q.cosT))));
    }
    q.d1 = Decimal(Add(Mul(q.d, q.cosT), Mul(q.e, q.sinT)));
    q.e1 = Decimal(Sub(Mul(q.e, q.cosT), Mul(q.d, q.sinT)));
    if (Sign(Sub(q.a, q.c)) == 0) {
        q.d1 = Ev(Add(Mul(q.d, q.cosT), Mul(q.e, q.sinT)));
        q.e1 = Ev(Sub(Mul(q.e, q.cosT), Mul(q.d, q.sinT)));
    }
    q.f1 = q.f;
    for (const Text* t : {&q.cosT, &q.sinT, &q.a1, &q.c1, &q.d1, &q.e1})
        if (t->empty()) return 2;
    return 0;
}

ConicsAnswer ConicsGeometry(const ConicsConic& q, int command, int index) {
    namespace C = ConicsCommand;
    const int kind = q.kind;
    const Axes s{q.a, q.c, q.d, q.e, q.f};
    const Axes r{q.a1, q.c1, q.d1, q.e1, q.f1};
    const bool horizontalParabola = kind == 2 || kind == 3;
    const bool verticalParabola = kind == 4 || kind == 5;
    const bool a1Zero = NearZero(q.a1, q.c1);
    auto back = [&](const Point& p) { return Back(q, p.x, p.y); };
    // Kind 6 in its own coordinates: horizontal when A1 is 0.
    auto rotatedParabola = [&](bool focus) {
        return back(a1Zero ? HorizontalParabola(r, focus) : VerticalParabola(r, focus));
    };
    ConicsAnswer none;
    switch (command) {
        case C::kFocus:
            if (horizontalParabola) return PointAnswer(HorizontalParabola(s, true), 1);
            if (verticalParabola) return PointAnswer(VerticalParabola(s, true), 1);
            if (kind == 6) return PointAnswer(rotatedParabola(true), 1);
            if (kind == 11) return PointAnswer(FocusPair(s, true, index), 2);
            if (kind == 12) return PointAnswer(FocusPair(s, false, index), 2);
            if (kind == 9 || kind == 10) {
                const Axes& u = kind == 9 ? s : r;
                const int side = Sign(Sub(u.HalfX(), u.HalfY()));
                Point p = side == 0 ? Point{u.H(), u.K()} : FocusPair(u, side == 1, index);
                if (kind == 10) p = back(p);
                return PointAnswer(p, side == 0 ? 1 : 2);
            }
            if (kind == 13) {
                const bool first = Sign(Sub(q.a1, q.c1)) == 1;
                const bool second = Sign(r.Q()) == 1;
                return PointAnswer(back(FocusPair(r, first != second, index)), 2);
            }
            return none;
        case C::kVertex:
            if (horizontalParabola) return PointAnswer(HorizontalParabola(s, false), 1);
            if (verticalParabola) return PointAnswer(VerticalParabola(s, false), 1);
            if (kind == 6) return PointAnswer(rotatedParabola(false), 1);
            if (kind == 9) return PointAnswer(VertexAt(s, index), 4);
            if (kind == 11) return PointAnswer(VertexAt(s, index == 0 ? 0 : 2), 2);
            if (kind == 12) return PointAnswer(VertexAt(s, index == 0 ? 1 : 3), 2);
            if (kind == 10) return PointAnswer(back(VertexAt(r, index)), 4);
            if (kind == 13) {
                const int side = RotatedSide(Sub(q.a1, q.c1), r);
                return PointAnswer(back(VertexAt(r, side == 1 ? 2 * index : 2 * index + 1)), 2);
            }
            return none;
        case C::kCenter:
            if (kind == 7 || kind == 8 || kind == 9 || kind == 11 || kind == 12)
                return PointAnswer({s.H(), s.K()}, 1);
            if (kind == 10 || kind == 13) return PointAnswer(back({r.H(), r.K()}), 1);
            return none;
        case C::kRadius:
            return NumberAnswer(
                Sqrt(Sub(Div(Add(Sq(q.d), Sq(q.e)), Mul("4", Sq(q.a))), Div(q.f, q.a))));
        case C::kLatusRectum:
            if (horizontalParabola) return NumberAnswer(Abs(Div(q.d, q.c)));
            if (verticalParabola) return NumberAnswer(Abs(Div(q.e, q.a)));
            if (kind == 6)
                return NumberAnswer(a1Zero ? Abs(Div(q.d1, q.c1)) : Abs(Div(q.e1, q.a1)));
            return none;
        case C::kEccentricity:
            if (kind >= 2 && kind <= 6) return NumberAnswer("1");
            if (kind == 9 || kind == 10) {
                const Axes& u = kind == 9 ? s : r;
                const int side = Sign(Sub(u.HalfX(), u.HalfY()));
                if (side == 0) return NumberAnswer("0");
                return NumberAnswer(side == 1 ? Sqrt(Sub("1", Div(u.a, u.c)))
                                              : Sqrt(Sub("1", Div(u.c, u.a))));
            }
            if (kind == 11) return NumberAnswer(Sqrt(Sub("1", Div(q.a, q.c))));
            if (kind == 12) return NumberAnswer(Sqrt(Sub("1", Div(q.c, q.a))));
            if (kind == 13) {
                const int side = RotatedSide(Sub(q.a1, q.c1), r);
                return NumberAnswer(side == 1 ? Sqrt(Sub("1", Div(q.a1, q.c1)))
                                              : Sqrt(Sub("1", Div(q.c1, q.a1))));
            }
            return none;
        case C::kDirectrix:
        case C::kSymmetry: {
            ConicsAnswer a;
            a.found = true;
            a.count = 0;
            const bool directrix = command == C::kDirectrix;
            if (horizontalParabola) {
                if (directrix) {
                    a.lines.push_back(Line('x', Sub(Add(Div(q.d, Mul("4", q.c)),
                                                        Div(Sq(q.e), Mul(Mul("4", q.c), q.d))),
                                                    Div(q.f, q.d))));
                } else {
                    a.lines.push_back(Line('y', s.K()));
                }
            } else if (verticalParabola) {
                if (directrix) {
                    a.lines.push_back(Line('y', Sub(Add(Div(q.e, Mul("4", q.a)),
                                                        Div(Sq(q.d), Mul(Mul("4", q.a), q.e))),
                                                    Div(q.f, q.e))));
                } else {
                    a.lines.push_back(Line('x', s.H()));
                }
            } else if (kind == 6) {
                const Text cs = q.cosT, sn = q.sinT;
                Text line;
                if (directrix && a1Zero) {
                    const Text p = Sub(Add(Div(q.d1, Mul("4", q.c1)),
                                           Div(Sq(q.e1), Mul(Mul("4", q.c1), q.d1))),
                                       Div(q.f1, q.d1));
                    line = Add(Mul(Neg(Div(cs, sn)), "x"), Div(p, sn));
                } else if (directrix) {
                    const Text p = Sub(Add(Div(q.e1, Mul("4", q.a1)),
                                           Div(Sq(q.d1), Mul(Mul("4", q.a1), q.e1))),
                                       Div(q.f1, q.e1));
                    line = Add(Mul(Div(sn, cs), "x"), Div(p, cs));
                } else if (a1Zero) {
                    line = Sub(Mul(Div(sn, cs), "x"), Div(q.e1, Mul(Mul("2", q.c1), cs)));
                } else {
                    line = Sub(Mul(Neg(Div(cs, sn)), "x"), Div(q.d1, Mul(Mul("2", q.a1), sn)));
                }
                a.lines.push_back(Line('y', line));
            } else {
                return none;
            }
            return a;
        }
        case C::kAsymptotes: {
            if (kind < 11 || kind > 13) return none;
            ConicsAnswer a;
            a.found = true;
            a.count = 0;
            if (kind == 11 || kind == 12) {
                const Text slope = Mul(Div(q.a, q.c), Sqrt(Neg(Div(q.c, q.a))));
                const Text shift = Add("x", Div(q.d, Mul("2", q.a)));
                const Text k = Div(q.e, Mul("2", q.c));
                a.lines.push_back(Line('y', Sub(Mul(slope, shift), k)));
                a.lines.push_back(Line('y', Sub(Mul(Neg(slope), shift), k)));
                const Text q4 = s.Q();
                const Text alpha = kind == 11 ? s.HalfX() : Sqrt(Neg(Div(q4, Mul(Mul("4", Sq(q.a)), q.c))));
                const Text beta = kind == 11 ? Sqrt(Neg(Div(q4, Mul(Mul("4", q.a), Sq(q.c))))) : s.HalfY();
                a.corners.push_back({Ev(Add(s.H(), alpha)), Ev(Add(s.K(), beta))});
                a.corners.push_back({Ev(Sub(s.H(), alpha)), Ev(Sub(s.K(), beta))});
                return a;
            }
            const Text cs = q.cosT, sn = q.sinT;
            const Text rr = Sqrt(Neg(Div(q.c1, q.a1)));
            const Text ar = Mul(q.a1, rr);
            for (int which = 0; which < 2; ++which) {
                const Text sign = which == 0 ? "-1" : "1";
                // w = 2 (A1 r sin - (+) C1 cos)
                const Text w = Mul("2", Add(Mul(ar, sn), Mul(sign, Mul(q.c1, cs))));
                const Text slope = Add(Mul(Mul("-2", ar), cs), Mul(Mul(sign, "2"), Mul(q.c1, sn)));
                const Text rest = Add(Neg(Mul(q.d1, rr)), Mul(Neg(sign), q.e1));
                if (NearZero(Ev(w), Add(Abs(ar), Abs(q.c1)))) {
                    a.lines.push_back(Line('x', Div(Add(Mul(q.d1, rr), Mul(sign, q.e1)), slope)));
                } else {
                    a.lines.push_back(Line('y', Div(Add(Mul(slope, "x"), rest), w)));
                }
            }
            const int side = RotatedSide(q.a1, r);
            const Text q1 = r.Q();
            const Text alpha = side == 1 ? r.HalfX() : Sqrt(Neg(Div(q1, Mul(Mul("4", Sq(q.a1)), q.c1))));
            const Text beta = side == 1 ? Sqrt(Neg(Div(q1, Mul(Mul("4", q.a1), Sq(q.c1))))) : r.HalfY();
            const Point corners[] = {{Add(r.H(), alpha), Add(r.K(), beta)},
                                     {Add(r.H(), alpha), Sub(r.K(), beta)},
                                     {Sub(r.H(), alpha), Sub(r.K(), beta)},
                                     {Sub(r.H(), alpha), Add(r.K(), beta)}};
            for (const Point& p : corners) {
                const Point b = back(p);
                a.corners.push_back({Ev(b.x), Ev(b.y)});
            }
            return a;
        }
        default:
            return none;
    }
}

std::string ConicsSolveText(int command, const std::string& label, const std::string& value) {
    namespace C = ConicsCommand;
    switch (command) {
        case C::kYIntercept: return "approx(solve(" + label + "|x=0,y))";
        case C::kXIntercept: return "approx(solve(" + label + "|y=0,x))";
        case C::kXCal: return "approx(solve(" + label + "|y=" + value + ",x))";
        case C::kYCal: return "approx(solve(" + label + "|x=" + value + ",y))";
        default: return {};
    }
}

std::string ConicsLinesText(const std::vector<ConicsLine>& lines) {
    std::string out;
    for (const ConicsLine& l : lines) {
        if (!out.empty()) out += ",";
        out += std::string(1, l.variable) + "=" + l.text;
    }
    return out;
}

}  // namespace tl
