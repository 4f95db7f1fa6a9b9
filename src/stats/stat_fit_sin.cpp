#include "stats/stat_fit_sin.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "base/busy_hooks.h"
#include "base/host_services.h"
#include "base/setup_flags.h"
#include "numbers/bcd_backend.h"
#include "numbers/bcd_constants.h"
#include "numbers/bcd_exact_sum.h"
#include "numbers/bcd_fallback.h"
#include "numbers/bcd_fallback_doubles.h"
#include "numbers/bcd_fallback_real.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_value.h"
#include "numbers/sh_work.h"
#include "stats/stat_bcd.h"
#include "stats/stat_calc_util.h"
#include "stats/stat_dist_num.h"
#include "stats/stat_fit_common.h"
#include "stats/stat_heap_sort.h"

namespace tl {

namespace {

using namespace stat_code;

constexpr BcdReal kPi = StatLit("3.14159265358979");
constexpr BcdReal kQuarter = StatLit("0.25");
constexpr BcdReal kSpacingTolerance = StatLit("5E-13");
constexpr BcdReal kNegligible = StatLit("1E-14");
constexpr BcdReal kSearchTolerance = StatLit("5E-7");

int Cmp(const StatNum& a, const StatNum& b) {
    return StatBcdCompare(a.Real(), b.Real());
}

StatNum Abs(const StatNum& a) {
    return BcdValAbs(a);
}

// Changes of side of a series about 0 that count only once the series has
// passed from below -h to above h or back, h being 0.8 times its root mean
// square: wiggles about 0 do not count.
int BandChanges(const std::vector<double>& v) {
    double squares = 0;
    for (double t : v) squares += t * t;
    const double h = 0.8 * std::sqrt(squares / static_cast<double>(v.size()));
    int changes = 0, side = 0;
    for (double t : v) {
        const int now = t > h ? 1 : t < -h ? -1 : 0;
        if (now == 0) continue;
        if (side != 0 && now != side) ++changes;
        side = now;
    }
    return changes;
}

// The sign changes of the deviations that noise cannot make. Noise about a
// crossing makes a burst of sign changes; counted across a band it makes
// few, and a moving average narrow against the half period the count
// implies (an eighth of it, so that it never flattens the wave) leaves
// fewer still. The count can only shrink from one round to the next.
int SteadyChanges(const std::vector<double>& deviations) {
    std::vector<double> v = deviations;
    const std::size_t n = v.size();
    int changes = BandChanges(v);
    std::vector<double> prefix(n + 1);
    for (std::size_t i = 0; i < n; ++i) prefix[i + 1] = prefix[i] + deviations[i];
    for (int round = 0; round < 6; ++round) {
        const std::size_t width = n / (8 * static_cast<std::size_t>(std::max(changes, 1)));
        if (width < 2) break;
        double mean = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t from = i >= width / 2 ? i - width / 2 : 0;
            const std::size_t to = std::min(n, from + width);
            v[i] = (prefix[to] - prefix[from]) / static_cast<double>(to - from);
            mean += v[i];
        }
        mean /= static_cast<double>(n);
        for (double& t : v) t -= mean;
        const int smoothed = BandChanges(v);
        if (smoothed >= changes) break;
        changes = smoothed;
    }
    return changes;
}

// The x values as whole numbers of one unit, a power of ten, when each is
// zero or a plain number and all lie within 18 digits of that unit; empty
// otherwise.
std::vector<std::int64_t> WholeUnits(const std::vector<BcdReal>& x) {
    static constexpr BcdReal kZero{};
    struct Digits {
        std::uint64_t digits;  // without trailing zeros, times 10^low
        int low, high;
        bool neg;
    };
    std::vector<Digits> parts(x.size());
    int unit = kShExpMax, high = kShExpMin;
    for (std::size_t i = 0; i < x.size(); ++i) {
        Digits& p = parts[i];
        if (std::memcmp(&x[i], &kZero, sizeof kZero) == 0) {
            p = {0, 0, 0, false};
            continue;
        }
        // A plain number whose bytes hold all its digits, under the exponent
        // word the encoding writes.
        const bcd_quick::Operand v = bcd_quick::Read(x[i]);
        if (!bcd_quick::Plain(v, v) || (x[i].b[8] | x[i].b[9]) != 0 ||
            ShEncodeExpWord(v.exp, v.neg) != x[i].exp)
            return {};
        p.digits = ShBcd16ToBinary(v.top);
        p.high = v.exp;
        p.neg = v.neg;
        int zeros = 0;
        while (p.digits % 10 == 0) {
            p.digits /= 10;
            ++zeros;
        }
        p.low = p.high - 14 + zeros;
        unit = std::min(unit, p.low);
        high = std::max(high, p.high);
    }
    if (high - unit > 17) return {};
    std::vector<std::int64_t> out(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
        const Digits& p = parts[i];
        if (p.digits == 0) continue;
        const auto v = static_cast<std::int64_t>(
            p.digits * bcd_quick::kPow10[static_cast<std::size_t>(p.low - unit)]);
        out[i] = p.neg ? -v : v;
    }
    return out;
}

}  // namespace

bool StatSinSpacing(const std::vector<BcdReal>& x, BcdReal& h) {
    BcdMakeZero(h);
    if (x.size() < 2) return false;
    // Decimal x values are judged in decimal arithmetic: through binary
    // doubles, 9.998 - 9.997 misses 0.001 by more than the tolerance, and
    // data a user typed in equal steps would never count as equally spaced.
    BcdBackendScope decimal;
    const BcdReal step = StatSubOf(x[1], x[0]);
    if (BcdValIsZero(StatNum(step))) return false;
    BcdReal limit = step;
    BcdAbs(limit);
    BcdMul(limit, kSpacingTolerance);
    // A step equal to the first in exact whole units has at most 15 digits
    // when the first has, which the decimal subtraction keeps exactly: it
    // differs from the first step by 0, within any limit.
    const std::vector<std::int64_t> whole = WholeUnits(x);
    constexpr std::int64_t kDigits15 = 1'000'000'000'000'000;
    const std::int64_t first = whole.empty() ? 0 : whole[1] - whole[0];
    const bool exact = first > -kDigits15 && first < kDigits15 && !whole.empty();
    for (std::size_t i = 1; i + 1 < x.size(); ++i) {
        if (exact && whole[i + 1] - whole[i] == first) continue;
        BcdReal off = StatSubOf(StatSubOf(x[i + 1], x[i]), step);
        BcdAbs(off);
        if (StatBcdCompare(off, limit) == kBcdGreater) return false;
    }
    h = step;
    return true;
}

namespace {

class SinFit {
public:
    // doubles: back-end 0 current as the fit starts; its per-point work
    // then runs on the doubles.
    SinFit(std::vector<BcdReal> x, std::vector<BcdReal> y, bool doubles)
        : x_(std::move(x)), y_(std::move(y)), doubles_(doubles) {
        const std::size_t n = x_.size();
        if (!doubles_) {
            k_.resize(n);
            s_.resize(n);
            return;
        }
        xd_.resize(n);
        yd_.resize(n);
        kd_.resize(n);
        sd_.resize(n);
        xyRead_.resize(n);
        ksRead_.resize(n);
        for (std::size_t i = 0; i < n; ++i)
            xyRead_[i] =
                BcdFallbackReadDouble(x_[i], &xd_[i]) && BcdFallbackReadDouble(y_[i], &yd_[i]) ? 1
                                                                                               : 0;
    }

    // Equal spacing: every step within h x 5E-13 of the first.
    void FindSpacing() { equal_ = StatSinSpacing(x_, h_); }

    // The start frequency from the sign changes about the mean, and the step.
    // Noise about each crossing adds sign changes that would start the
    // search among frequencies far above the data's own; when the changes
    // exceed the steady count by more than one, the steady count is taken.
    // Clean data have as many of either (one apart at most where the data
    // end inside the band) and keep their own count.
    int Start(StatNum& b0, StatNum& step, StatNum& range) {
        BcdExactSum sum;
        for (const BcdReal& v : y_) sum.Add(v);
        // Every evaluation's sum of y is this one.
        sy_ = StatNum(sum.Value());
        const StatNum mean = sy_ / StatInt(static_cast<std::int32_t>(y_.size()));
        int changes = 0, last = 0;
        std::vector<double> deviations;
        deviations.reserve(y_.size());
        double m = 0;
        const bool meanRead = doubles_ && BcdFallbackReadDouble(mean.Real(), &m);
        for (std::size_t i = 0; i < y_.size(); ++i) {
            double v;
            int sign;
            if (meanRead && xyRead_[i] && BcdFallbackRound(yd_[i] - m, &v)) [[likely]] {
                sign = v > 0 ? 1 : v < 0 ? -1 : 0;
            } else {
                const StatNum deviation(StatSubOf(y_[i], mean.Real()));
                v = BcdFallbackRealToDouble(deviation.Real());
                sign = BcdValSign(deviation);
            }
            deviations.push_back(v);
            if (sign == 0) continue;
            if (last != 0 && sign != last) ++changes;
            last = sign;
        }
        if (changes > 1) {
            const int steady = SteadyChanges(deviations);
            if (changes > steady + 1) changes = steady;
        }
        range = StatV(x_.back()) - StatV(x_.front());
        b0 = StatInt(changes) * StatV(kPi) / range;
        step = StatV(kQuarter) * StatV(kPi) / range;
        return changes;
    }

    // D(b), half the derivative of the residual sum of squares in b, after
    // solving for (C, P, Q) at b.
    int Evaluate(const StatNum& b, StatNum& d) {
        // The answer of the search is a frequency it has evaluated already.
        for (const Evaluated& e : evaluated_)
            if (std::memcmp(&e.b, &b.Real(), sizeof e.b) == 0) {
                c_ = e.c;
                p_ = e.p;
                q_ = e.q;
                d = e.d;
                return 0;
            }
        ++evaluations;
        if (int code = HostPollBreak()) return code;
        // The sums of the normal equations, each in list order.
        Sums sums;
        if (doubles_) {
            TurnsAndSumsOnDoubles(b.Real(), sums);
        } else {
            CosSin(b.Real());
            SumsOnDigits(sums);
        }
        StatNum vk(sums.k), vs(sums.s), vks(sums.ks);
        const StatNum vkk(sums.kk), vss(sums.ss), vys(sums.ys);
        StatNum vy = sy_, vyk(sums.yk);
        // Sums that vanish against their diagonal are rounding noise.
        if (StatBelowScaled(vk.Real(), kNegligible, vkk.Real())) vk = StatNum();
        if (StatBelowScaled(vs.Real(), kNegligible, vss.Real())) vs = StatNum();
        if (StatBelowScaled(vks.Real(), kNegligible, vkk.Real())) vks = StatNum();
        if (StatBelowScaled(vy.Real(), kNegligible, vys.Real())) vy = StatNum();
        if (StatBelowScaled(vyk.Real(), kNegligible, vys.Real())) vyk = StatNum();
        const StatNum count = StatInt(static_cast<std::int32_t>(x_.size()));
        const std::vector<BcdReal> a = {count.Real(), vk.Real(), vs.Real(),  vk.Real(), vkk.Real(),
                                        vks.Real(),   vs.Real(), vks.Real(), vss.Real()};
        const std::vector<BcdReal> rhs = {vy.Real(), vyk.Real(), vys.Real()};
        std::vector<BcdReal> sol;
        if (int code = StatFitSolve(3, a, rhs, sol)) return code;
        c_ = StatV(sol[0]);
        p_ = StatV(sol[1]);
        q_ = StatV(sol[2]);
        // D = sum of e_i x_i (P s_i - Q k_i), e_i = y_i - C - P k_i - Q s_i.
        d = StatNum(doubles_ ? SlopeOnDoubles() : SlopeOnDigits());
        if (BcdClassify(d.Real()) != kBcdClassFinite) return kStatCalc;
        evaluated_.push_back({b.Real(), d, c_, p_, q_});
        return 0;
    }

    const StatNum& C() const { return c_; }
    const StatNum& P() const { return p_; }
    const StatNum& Q() const { return q_; }

    int evaluations = 0;

private:
    // The sums of the normal equations but n and the sum of y.
    struct Sums {
        BcdReal k, s, kk, ks, ss, yk, ys;
    };

    void SumsOnDigits(Sums& out) const {
        BcdExactSum sk, ss, skk, sks, sss, syk, sys;
        for (std::size_t i = 0; i < x_.size(); ++i) {
            const BcdReal &k = k_[i], &s = s_[i], &y = y_[i];
            sk.Add(k);
            ss.Add(s);
            skk.AddProduct(k, k);
            sks.AddProduct(k, s);
            sss.AddProduct(s, s);
            syk.AddProduct(y, k);
            sys.AddProduct(y, s);
        }
        out = {sk.Value(),  ss.Value(),  skk.Value(), sks.Value(),
               sss.Value(), syk.Value(), sys.Value()};
    }

    // The same sums with back-end 0 current, each product on the doubles;
    // a product that does not settle there and a point whose values did
    // not read run on the digits.
    struct SumsOfDoubles {
        BcdExactSum k, s, kk, ks, ss, yk, ys;

        void Value(Sums& out) const {
            out = {k.Value(),  s.Value(),  kk.Value(), ks.Value(),
                   ss.Value(), yk.Value(), ys.Value()};
        }
    };

    [[gnu::always_inline]] static void AddProduct(BcdExactSum& sum, double a, double b) {
        if (sum.AddRounding(a * b)) [[likely]]
            return;
        BcdReal x, y;
        BcdFallbackStoreRounded(a, &x);
        BcdFallbackStoreRounded(b, &y);
        sum.AddProduct(x, y);
    }

    // Point i's terms into the sums (k_i and s_i, values that rounded,
    // round to themselves).
    [[gnu::always_inline]] void AddTerms(SumsOfDoubles& to, std::size_t i) {
        if (ksRead_[i] && xyRead_[i]) [[likely]] {
            const double k = kd_[i], s = sd_[i], y = yd_[i];
            to.k.AddRounding(k);
            to.s.AddRounding(s);
            AddProduct(to.kk, k, k);
            AddProduct(to.ks, k, s);
            AddProduct(to.ss, s, s);
            AddProduct(to.yk, y, k);
            AddProduct(to.ys, y, s);
            return;
        }
        const BcdReal k = K(i), s = S(i), &y = y_[i];
        to.k.Add(k);
        to.s.Add(s);
        to.kk.AddProduct(k, k);
        to.ks.AddProduct(k, s);
        to.ss.AddProduct(s, s);
        to.yk.AddProduct(y, k);
        to.ys.AddProduct(y, s);
    }

    // cos(b x_i) and sin(b x_i) on back-end 0 and the sums with them. With
    // equal steps each pair stays on the doubles and its terms join the sums
    // as it comes, so that the sums' work fills the time the turn from one
    // pair to the next waits for; a pair whose turn does not settle there (or
    // whose inputs did not read) runs on the digits and is read back.
    void TurnsAndSumsOnDoubles(const BcdReal& b, Sums& out) {
        const std::size_t n = x_.size();
        SumsOfDoubles sums;
        if (!equal_) {
            DirectOnDoubles(b);
            for (std::size_t i = 0; i < n; ++i) AddTerms(sums, i);
            sums.Value(out);
            return;
        }
        BcdReal k0, s0, cr, sr;
        FirstAndTurn(b, k0, s0, cr, sr);
        if (BcdFallbackReadDouble(k0, &kd_[0]) && BcdFallbackReadDouble(s0, &sd_[0])) {
            ksRead_[0] = 1;
        } else {
            HoldBytes();
            k_[0] = k0;
            s_[0] = s0;
            ksRead_[0] = 0;
        }
        AddTerms(sums, 0);
        double c, s;
        const bool read = BcdFallbackReadDouble(cr, &c) && BcdFallbackReadDouble(sr, &s);
        for (std::size_t i = 1; i < n; ++i) {
            if (read && ksRead_[i - 1]) [[likely]] {
                const double k0 = kd_[i - 1], s0 = sd_[i - 1];
                double t, u, k1, s1;
                if (BcdFallbackRound(k0 * c, &t) && BcdFallbackRound(s0 * s, &u) &&
                    BcdFallbackRound(t - u, &k1) && BcdFallbackRound(s0 * c, &t) &&
                    BcdFallbackRound(k0 * s, &u) && BcdFallbackRound(t + u, &s1)) [[likely]] {
                    kd_[i] = k1;
                    sd_[i] = s1;
                    ksRead_[i] = 1;
                    AddTerms(sums, i);
                    continue;
                }
            }
            HoldBytes();
            Turn(K(i - 1), S(i - 1), cr, sr, i);
            ReadPair(i);
            AddTerms(sums, i);
        }
        sums.Value(out);
    }

    // The two factors of D's term at point i, e_i x_i and P s_i - Q k_i,
    // on the digits.
    void SlopeFactors(std::size_t i, BcdReal& ex, BcdReal& turn) const {
        const BcdReal k = K(i), s = S(i);
        const BcdReal &c = c_.Real(), &p = p_.Real(), &q = q_.Real();
        const BcdReal e =
            StatSubOf(StatSubOf(StatSubOf(y_[i], c), StatMulOf(p, k)), StatMulOf(q, s));
        ex = StatMulOf(e, x_[i]);
        turn = StatSubOf(StatMulOf(p, s), StatMulOf(q, k));
    }

    BcdReal SlopeOnDigits() const {
        BcdExactSum sum;
        for (std::size_t i = 0; i < x_.size(); ++i) {
            BcdReal ex, turn;
            SlopeFactors(i, ex, turn);
            sum.AddProduct(ex, turn);
        }
        return sum.Value();
    }

    // D on back-end 0. The chains of four points at a time interleave: a
    // block whose points all read and whose steps all settle on the doubles
    // adds its terms in list order; any other point takes its term from the
    // digits.
    BcdReal SlopeOnDoubles() {
        const std::size_t n = x_.size();
        double c = 0, p = 0, q = 0;
        const bool read = BcdFallbackReadDouble(c_.Real(), &c) &&
                          BcdFallbackReadDouble(p_.Real(), &p) &&
                          BcdFallbackReadDouble(q_.Real(), &q);
        BcdExactSum sum;
        constexpr std::size_t kLanes = 4;
        std::size_t i = 0;
        for (; i + kLanes <= n; i += kLanes) {
            bool ok = read;
            for (std::size_t l = i; l < i + kLanes; ++l) ok &= ksRead_[l] && xyRead_[l];
            double e[kLanes], t[kLanes], u[kLanes], v[kLanes];
            for (std::size_t l = 0; l < kLanes && ok; ++l) {
                ok &= BcdFallbackRound(yd_[i + l] - c, &e[l]);
                ok &= BcdFallbackRound(p * kd_[i + l], &t[l]);
                ok &= BcdFallbackRound(q * sd_[i + l], &u[l]);
                ok &= BcdFallbackRound(p * sd_[i + l], &v[l]);
            }
            for (std::size_t l = 0; l < kLanes && ok; ++l) {
                ok &= BcdFallbackRound(e[l] - t[l], &e[l]);
                ok &= BcdFallbackRound(q * kd_[i + l], &t[l]);
            }
            for (std::size_t l = 0; l < kLanes && ok; ++l) {
                ok &= BcdFallbackRound(e[l] - u[l], &e[l]);
                ok &= BcdFallbackRound(v[l] - t[l], &v[l]);
            }
            for (std::size_t l = 0; l < kLanes && ok; ++l)
                ok &= BcdFallbackRound(e[l] * xd_[i + l], &u[l]);
            for (std::size_t l = 0; l < kLanes; ++l)
                if (!(ok && sum.AddRounding(u[l] * v[l]))) [[unlikely]]
                    SlopeTerm(sum, i + l, read, c, p, q);
        }
        for (; i < n; ++i) SlopeTerm(sum, i, read, c, p, q);
        return sum.Value();
    }

    // Point i's term of D into the sum: on the doubles where its values read
    // (read: C, P and Q too) and its steps settle, else on the digits.
    void SlopeTerm(BcdExactSum& sum, std::size_t i, bool read, double c, double p, double q) const {
        double e, t, u, v, w;
        if (read && ksRead_[i] && xyRead_[i] && BcdFallbackRound(yd_[i] - c, &e) &&
            BcdFallbackRound(p * kd_[i], &t) && BcdFallbackRound(e - t, &e) &&
            BcdFallbackRound(q * sd_[i], &t) && BcdFallbackRound(e - t, &e) &&
            BcdFallbackRound(e * xd_[i], &u) && BcdFallbackRound(p * sd_[i], &v) &&
            BcdFallbackRound(q * kd_[i], &w) && BcdFallbackRound(v - w, &v) &&
            sum.AddRounding(u * v))
            return;
        BcdReal ex, turn;
        SlopeFactors(i, ex, turn);
        sum.AddProduct(ex, turn);
    }
    // cos(b x_i) and sin(b x_i) as bytes: on the doubles once read.
    BcdReal K(std::size_t i) const {
        if (!doubles_ || !ksRead_[i]) return k_[i];
        BcdReal out;
        BcdFallbackStoreRounded(kd_[i], &out);
        return out;
    }
    BcdReal S(std::size_t i) const {
        if (!doubles_ || !ksRead_[i]) return s_[i];
        BcdReal out;
        BcdFallbackStoreRounded(sd_[i], &out);
        return out;
    }

    // Point i's pair as bytes in k_ and s_ read on the doubles.
    void ReadPair(std::size_t i) {
        ksRead_[i] =
            BcdFallbackReadDouble(k_[i], &kd_[i]) && BcdFallbackReadDouble(s_[i], &sd_[i]) ? 1 : 0;
    }

    // A frequency evaluated, with its D and its (C, P, Q).
    struct Evaluated {
        BcdReal b;
        StatNum d, c, p, q;
    };

    // cos(b x_i) and sin(b x_i) in radians into k_ and s_: with equal steps
    // the first pair directly and each next one turned by the angle b h.
    void CosSin(const BcdReal& b) {
        const std::size_t n = x_.size();
        if (!equal_) {
            for (std::size_t i = 0; i < n; ++i) Direct(b, i);
            return;
        }
        BcdReal cr, sr;
        FirstAndTurn(b, k_[0], s_[0], cr, sr);
        for (std::size_t i = 1; i < n; ++i) Turn(k_[i - 1], s_[i - 1], cr, sr, i);
    }

    // Point i's pair from its angle b x_i, on the digits.
    void Direct(const BcdReal& b, std::size_t i) {
        const StatNum angle(StatMulOf(b, x_[i]));
        k_[i] = BcdValCos(angle).Real();
        s_[i] = BcdValSin(angle).Real();
    }

    // The same for every point on back-end 0's doubles: its sine and cosine
    // of an angle below the bound of the reduction are the C library's,
    // rounded as the operations round. An angle at or past the bound (an
    // error) and a point that does not settle take the digits.
    void DirectOnDoubles(const BcdReal& b) {
        BcdReal bound{};
        BcdMakeTrigLimitRadians(bound);
        double limit = 0, frequency = 0;
        const bool read =
            BcdFallbackReadDouble(bound, &limit) && BcdFallbackReadDouble(b, &frequency);
        for (std::size_t i = 0; i < x_.size(); ++i) {
            double angle, k, s;
            if (read && xyRead_[i] && BcdFallbackRound(frequency * xd_[i], &angle) &&
                std::fabs(angle) < limit && BcdFallbackRound(std::cos(angle), &k) &&
                BcdFallbackRound(std::sin(angle), &s)) [[likely]] {
                kd_[i] = k;
                sd_[i] = s;
                ksRead_[i] = 1;
                continue;
            }
            HoldBytes();
            Direct(b, i);
            ReadPair(i);
        }
    }

    // With equal steps: the first pair, and the cosine and sine of the turn
    // b h.
    void FirstAndTurn(const BcdReal& b, BcdReal& k0, BcdReal& s0, BcdReal& cr, BcdReal& sr) const {
        const StatNum angle(StatMulOf(b, x_[0])), turn(StatMulOf(b, h_));
        k0 = BcdValCos(angle).Real();
        s0 = BcdValSin(angle).Real();
        cr = BcdValCos(turn).Real();
        sr = BcdValSin(turn).Real();
    }

    // Room for the pairs as bytes: on back-end 0 only once a pair needs it.
    void HoldBytes() {
        if (k_.size() == x_.size()) return;
        k_.resize(x_.size());
        s_.resize(x_.size());
    }

    // Point i's pair: the pair (k, s) turned by the angle whose cosine and
    // sine are cr and sr.
    void Turn(const BcdReal& k, const BcdReal& s, const BcdReal& cr, const BcdReal& sr,
              std::size_t i) {
        k_[i] = StatSubOf(StatMulOf(k, cr), StatMulOf(s, sr));
        BcdReal t = StatMulOf(s, cr);
        BcdAdd(t, StatMulOf(k, sr));
        s_[i] = t;
    }

    std::vector<BcdReal> x_, y_, k_, s_;
    // With back-end 0 current (doubles_), the values as it reads them; a
    // flag per point tells whether its x and y, and its k and s, read.
    bool doubles_;
    std::vector<double> xd_, yd_, kd_, sd_;
    std::vector<unsigned char> xyRead_, ksRead_;
    BcdReal h_{};
    StatNum c_, p_, q_, sy_;
    std::vector<Evaluated> evaluated_;
    bool equal_ = false;
};

// Five evaluations in a row giving exactly the last different value end
// the walk: it is not moving.
class RepeatGuard {
public:
    bool Stuck(const StatNum& d) {
        if (seen_ && Cmp(d, last_) == kBcdEqual) return ++repeats_ >= 5;
        seen_ = true;
        last_ = d;
        repeats_ = 0;
        return false;
    }

private:
    bool seen_ = false;
    StatNum last_;
    int repeats_ = 0;
};

// Brent's zero-in on D between b (value db) and the contrapoint c (dc).
int Brent(SinFit& fit, StatNum a, StatNum da, StatNum b, StatNum db, const StatNum& step,
          StatNum& root) {
    StatNum c = a, dc = da, d = step, e = step;
    const StatNum tol = StatV(kSearchTolerance) * BcdValMax(Abs(b), Abs(step));
    for (;;) {
        if (BcdValSign(db) * BcdValSign(dc) > 0) {
            c = a;
            dc = da;
            d = b - a;
            e = d;
        }
        if (Cmp(Abs(dc), Abs(db)) == kBcdLess) {
            a = b;
            b = c;
            c = a;
            da = db;
            db = dc;
            dc = da;
        }
        const StatNum m = (c - b) / 2;
        if (Cmp(Abs(m), tol) == kBcdLess || BcdValIsZero(db)) break;
        if (Cmp(Abs(e), tol) != kBcdLess && Cmp(Abs(da), Abs(db)) != kBcdLess) {
            StatNum p, q;
            const StatNum s = db / da;
            if (Cmp(a, c) == kBcdEqual) {
                p = m * 2 * s;
                q = StatInt(1) - s;
            } else {
                const StatNum qa = da / dc, r = db / dc;
                p = s * (m * 2 * qa * (qa - r) - (b - a) * (r - 1));
                q = (qa - 1) * (r - 1) * (s - 1);
            }
            if (BcdValSign(p) > 0)
                q = BcdValNegate(q);
            else
                p = BcdValNegate(p);
            if (Cmp(p * 2, m * 3 * q - Abs(tol * q)) == kBcdLess &&
                Cmp(p * 2, Abs(e * q)) == kBcdLess) {
                e = d;
                d = p / q;
            } else {
                d = m;
                e = m;
            }
        } else {
            d = m;
            e = m;
        }
        a = b;
        da = db;
        if (Cmp(Abs(d), tol) == kBcdGreater)
            b = b + d;
        else
            b = BcdValSign(m) > 0 ? b + tol : b - tol;
        if (int code = fit.Evaluate(b, db)) return code;
    }
    root = b;
    return 0;
}

// The frequency at which D changes sign: the walk from b0, then Brent.
int Search(SinFit& fit, const StatNum& b0, const StatNum& step, StatNum& b) {
    StatNum d0;
    if (int code = fit.Evaluate(b0, d0)) return code;
    RepeatGuard guard;
    guard.Stuck(d0);
    b = b0;
    StatNum prev = b0, dPrev = d0, d = d0;
    const bool down = BcdValSign(d0) > 0;
    for (;;) {
        prev = b;
        dPrev = d;
        b = down ? b - step : b + step;
        if (down && Cmp(b, step) == kBcdLess) {
            b = step;
            return 0;
        }
        if (int code = fit.Evaluate(b, d)) return code;
        if (guard.Stuck(d)) return kStatCalc;
        if (down ? BcdValSign(d) <= 0 : BcdValSign(d) >= 0) break;
    }
    return Brent(fit, prev, dPrev, b, d, step, b);
}

int Fit(const StatListRef& xl, const StatListRef& yl, BcdReal values[7], int& evaluations) {
    // The route is chosen once, before the spacing test switches back-ends:
    // a table of operations installed at the start keeps the digits' route.
    const bool doubles = BcdInstalledOps() == nullptr;
    BaseBusyBegin();
    std::vector<BcdReal> x, y;
    if (int code = StatFitReadXY(xl, yl, 4, x, y)) return code;
    if (int code = StatHeapSortValues(x, &y, false)) return code;
    int distinct = 1;
    for (std::size_t i = 1; i < x.size(); ++i)
        if (StatBcdCompare(x[i], x[i - 1]) != kBcdEqual) ++distinct;
    if (distinct < 4) return kStatCalc;
    if (int code = HostPollBreak()) return code;

    SinFit fit(std::move(x), std::move(y), doubles);
    fit.FindSpacing();
    StatNum b0, step, range, b;
    const int changes = fit.Start(b0, step, range);
    int code = 0;
    if (changes == 0)
        b = StatV(kPi) / range;
    else
        code = Search(fit, b0, step, b);
    StatNum d;
    if (!code) code = fit.Evaluate(b, d);
    evaluations = fit.evaluations;
    if (code) return code;

    StatNum a, c;
    if (!BcdValIsZero(fit.P()) || !BcdValIsZero(fit.Q())) {
        c = BcdValAngleOf(fit.Q(), fit.P());
        a = BcdValSqrt(fit.P() * fit.P() + fit.Q() * fit.Q());
    }
    switch (OsGetSetupFlag(kFlagAngleUnit)) {
        case kBcdDegrees:
            b = BcdValRadiansToDegrees(b);
            c = BcdValRadiansToDegrees(c);
            break;
        case kBcdGrads:
            b = BcdValRadiansToGrads(b);
            c = BcdValRadiansToGrads(c);
            break;
        default:
            break;
    }
    values[0] = a.Real();
    values[1] = b.Real();
    values[2] = c.Real();
    values[3] = fit.C().Real();
    return StatFitFinal(values, 4);
}

}  // namespace

int StatFitSin(const StatListRef& x, const StatListRef& y, BcdReal values[7], int* evaluations) {
    for (int i = 0; i < 7; ++i) BcdMakeZero(values[i]);
    int count = 0;
    const int code = Fit(x, y, values, count);
    if (evaluations) *evaluations = count;
    return code;
}

}  // namespace tl
