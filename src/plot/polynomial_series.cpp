#include "plot/polynomial_series.h"

#include "plot/plot_constants.h"

namespace tl {

DataSeries::DataSeries(const BcdValue* x, const BcdValue* y, std::int32_t n)
    : x_(x, x + (n > 0 ? n : 0)), y_(y, y + (n > 0 ? n : 0)), n_(n > 0 ? n : 0) {}

std::int32_t DataSeries::NearestIndex(const BcdValue& t) const {
    if (n_ < 2) return 0;
    std::int32_t best = 0;
    BcdValue bestDistance = BcdValAbs(t - x_[0]);
    for (std::int32_t i = 1; i < n_; ++i) {
        const BcdValue distance = BcdValAbs(t - x_[i]);
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

void PolynomialSeries::InitTableau(std::vector<BcdValue>& c, std::vector<BcdValue>& d) const {
    c = y_;
    d = y_;
}

void PolynomialSeries::UpdateTableau(std::vector<BcdValue>& c, std::vector<BcdValue>& d,
                                     std::int32_t m, std::int32_t j, const BcdValue& t) const {
    const BcdValue ho = x_[j] - t;
    const BcdValue hp = x_[j + m] - t;
    const BcdValue w = c[j + 1] - d[j];
    // Equal abscissae divide by a difference below 1e-10: an infinity.
    const BcdValue q = PlotDivGuarded(w, ho - hp);
    d[j] = hp * q;
    c[j] = ho * q;
}

BcdValue PolynomialSeries::Eval(const BcdValue& t) const {
    if (n_ == 0) return PlotUndefined();
    std::vector<BcdValue> c, d;
    std::int32_t ns = NearestIndex(t);
    InitTableau(c, d);
    BcdValue y = y_[ns];
    for (std::int32_t m = 1; m < n_; ++m) {
        for (std::int32_t j = 0; j < n_ - m; ++j) UpdateTableau(c, d, m, j, t);
        // The path through the tableau that stays nearest to t.
        const BcdValue correction = 2 * ns < n_ - m ? c[ns] : d[--ns];
        lastCorrection_ = correction;
        y = y + correction;
    }
    return y;
}

}  // namespace tl
