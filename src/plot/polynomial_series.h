// Functions given by a finite list of points (x_i, y_i). A polynomial series
// interpolates through all of them with Neville's algorithm and keeps the
// last correction it added as the error estimate of the value; the limit
// evaluator extrapolates with it to step size zero.
#pragma once

#include <cstdint>
#include <vector>

#include "numbers/bcd_value.h"
#include "plot/real_function.h"

namespace tl {

class DataSeries : public RealFunction {
public:
    // Copies n points from the two arrays.
    DataSeries(const BcdValue* x, const BcdValue* y, std::int32_t n);

    // The index with the smallest |t - x_i|, the first of equals; 0 for fewer
    // than two points.
    std::int32_t NearestIndex(const BcdValue& t) const;
    std::int32_t Count() const { return n_; }

protected:
    std::vector<BcdValue> x_;
    std::vector<BcdValue> y_;
    std::int32_t n_;
};

class PolynomialSeries : public DataSeries {
public:
    PolynomialSeries(const BcdValue* x, const BcdValue* y, std::int32_t n) : DataSeries(x, y, n) {}

    // The polynomial of degree n - 1 through the points, at t; sets the last
    // correction. Two equal abscissae make the value infinite; no points
    // make it Undefined.
    BcdValue Eval(const BcdValue& t) const override;
    RealFunction* Clone() const override { return new PolynomialSeries(*this); }

    // The last term Eval added: 0 until an evaluation adds one (one point
    // adds none).
    const BcdValue& LastCorrection() const { return lastCorrection_; }

private:
    // C_i = D_i = y_i.
    void InitTableau(std::vector<BcdValue>& c, std::vector<BcdValue>& d) const;
    // Column m of the tableau, entry j, for the value at t.
    void UpdateTableau(std::vector<BcdValue>& c, std::vector<BcdValue>& d, std::int32_t m,
                       std::int32_t j, const BcdValue& t) const;

    mutable BcdValue lastCorrection_;
};

}  // namespace tl
