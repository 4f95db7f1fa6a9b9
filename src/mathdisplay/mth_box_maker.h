// The natural display's side of turning algebra results into boxes: the
// algebra decides which boxes to make, this maker makes them.
#pragma once

#include "algebra/text/cas_math_box.h"

namespace tl {

class MthBoxMaker : public CasMathBoxMaker {
public:
    RefHandle Text(const MbString& text) override;
    RefHandle Value(const BcdReal& value) override;
    RefHandle Paren(const RefHandle& content) override;
    RefHandle Brace(const RefHandle& content) override;
    RefHandle Bracket(const RefHandle& content) override;
    RefHandle Abs(const RefHandle& content) override;
    RefHandle Sqrt(const RefHandle& content) override;
    RefHandle Power(const RefHandle& exponent) override;
    RefHandle Fraction(const RefHandle& numerator, const RefHandle& denominator) override;
    RefHandle Root(const RefHandle& radicand, const RefHandle& index) override;
    RefHandle LogBase(const RefHandle& first, const RefHandle& second) override;
    RefHandle Grid(int rows, int columns, std::vector<RefHandle> cells) override;
    RefHandle SimulEq(const RefHandle& equations, const RefHandle& variables) override;
    RefHandle Piecewise(const RefHandle& grid) override;
    RefHandle Integral(const RefHandle& integrand, const RefHandle& lower, const RefHandle& upper,
                       const RefHandle& variable) override;
    RefHandle Sum(const RefHandle& operand, const RefHandle& variable, const RefHandle& lower,
                  const RefHandle& upper) override;
    RefHandle Product(const RefHandle& operand, const RefHandle& variable, const RefHandle& lower,
                      const RefHandle& upper) override;
    RefHandle Limit(const RefHandle& expression, const RefHandle& variable,
                    const RefHandle& point) override;
    RefHandle Deriv(const RefHandle& function, const RefHandle& variable) override;
    RefHandle DerivOrder(const RefHandle& function, const RefHandle& variable,
                         const RefHandle& order) override;
    RefHandle Laplace(const RefHandle& a, const RefHandle& b, const RefHandle& c) override;
    RefHandle InvLaplace(const RefHandle& a, const RefHandle& b, const RefHandle& c) override;
    RefHandle Fourier(const RefHandle& a, const RefHandle& b, const RefHandle& c) override;
    RefHandle InvFourier(const RefHandle& a, const RefHandle& b, const RefHandle& c) override;
    RefHandle Heaviside(const RefHandle& a) override;
    RefHandle Gamma(const RefHandle& a) override;
    RefHandle Delta(const RefHandle& a) override;
    RefHandle DeltaOrder(const RefHandle& a, const RefHandle& order) override;
    RefHandle JoinRow(const RefHandle& first, const RefHandle& second) override;
    RefHandle InsertTextAt(const RefHandle& box, const MbString& text) override;
};

// The maker the start-up registers with the algebra.
MthBoxMaker& MthTheBoxMaker();

}  // namespace tl
