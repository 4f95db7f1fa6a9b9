// A box maker for tests that makes no boxes: each box is the record of the
// call that made it, so the builder's choices are read without any layout.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "algebra/text/cas_math_box.h"
#include "base/ref_counted.h"
#include "text_fixture.h"

namespace tl::test {

// A box that is only the record of the call that made it.
class RecordedBox : public RefObject {
public:
    explicit RecordedBox(std::string text) : text(std::move(text)) { ++alive; }
    RecordedBox(const RecordedBox& other) : RefObject(other), text(other.text) { ++alive; }
    ~RecordedBox() override { --alive; }
    RecordedBox* Clone() const override { return new RecordedBox(*this); }

    std::string text;
    static inline int alive = 0;
};

inline std::string Of(const RefHandle& h) {
    return h.IsSet() ? static_cast<RecordedBox*>(h.Raw())->text : "_";
}

inline RefHandle Make(const std::string& name, std::initializer_list<const RefHandle*> children) {
    std::string text = name + "(";
    bool first = true;
    for (const RefHandle* c : children) {
        if (!first) text += ",";
        text += Of(*c);
        first = false;
    }
    return RefHandle(new RecordedBox(text + ")"));
}

// Writes every call as text: text runs in quotes with handheld bytes as
// <XX>, rows as J(first,second), other boxes by name with their children.
class RecordingMaker : public CasMathBoxMaker {
public:
    RefHandle Text(const MbString& text) override {
        return RefHandle(new RecordedBox("'" + Notation(text.Text()) + "'"));
    }
    RefHandle Value(const BcdReal& value) override {
        values.push_back(value);
        return RefHandle(new RecordedBox("Val"));
    }
    RefHandle Paren(const RefHandle& a) override { return Make("Paren", {&a}); }
    RefHandle Brace(const RefHandle& a) override { return Make("Brace", {&a}); }
    RefHandle Bracket(const RefHandle& a) override { return Make("Bracket", {&a}); }
    RefHandle Abs(const RefHandle& a) override { return Make("Abs", {&a}); }
    RefHandle Sqrt(const RefHandle& a) override { return Make("Sqrt", {&a}); }
    RefHandle Power(const RefHandle& a) override { return Make("Pow", {&a}); }
    RefHandle Fraction(const RefHandle& a, const RefHandle& b) override {
        return Make("Frac", {&a, &b});
    }
    RefHandle Root(const RefHandle& a, const RefHandle& b) override {
        return Make("Root", {&a, &b});
    }
    RefHandle LogBase(const RefHandle& a, const RefHandle& b) override {
        return Make("Log", {&a, &b});
    }
    RefHandle Grid(int rows, int columns, std::vector<RefHandle> cells) override {
        std::string text = "Grid" + std::to_string(rows) + "x" + std::to_string(columns) + "(";
        for (std::size_t i = 0; i < cells.size(); ++i) text += (i ? "," : "") + Of(cells[i]);
        return RefHandle(new RecordedBox(text + ")"));
    }
    RefHandle SimulEq(const RefHandle& a, const RefHandle& b) override {
        return Make("SimulEq", {&a, &b});
    }
    RefHandle Piecewise(const RefHandle& a) override { return Make("Piecewise", {&a}); }
    RefHandle Integral(const RefHandle& a, const RefHandle& b, const RefHandle& c,
                       const RefHandle& d) override {
        return Make("Int", {&a, &b, &c, &d});
    }
    RefHandle Sum(const RefHandle& a, const RefHandle& b, const RefHandle& c,
                  const RefHandle& d) override {
        return Make("Sum", {&a, &b, &c, &d});
    }
    RefHandle Product(const RefHandle& a, const RefHandle& b, const RefHandle& c,
                      const RefHandle& d) override {
        return Make("Prod", {&a, &b, &c, &d});
    }
    RefHandle Limit(const RefHandle& a, const RefHandle& b, const RefHandle& c) override {
        return Make("Lim", {&a, &b, &c});
    }
    RefHandle Deriv(const RefHandle& a, const RefHandle& b) override {
        return Make("Deriv", {&a, &b});
    }
    RefHandle DerivOrder(const RefHandle& a, const RefHandle& b, const RefHandle& c) override {
        return Make("DerivN", {&a, &b, &c});
    }
    RefHandle Laplace(const RefHandle& a, const RefHandle& b, const RefHandle& c) override {
        return Make("Laplace", {&a, &b, &c});
    }
    RefHandle InvLaplace(const RefHandle& a, const RefHandle& b, const RefHandle& c) override {
        return Make("InvLaplace", {&a, &b, &c});
    }
    RefHandle Fourier(const RefHandle& a, const RefHandle& b, const RefHandle& c) override {
        return Make("Fourier", {&a, &b, &c});
    }
    RefHandle InvFourier(const RefHandle& a, const RefHandle& b, const RefHandle& c) override {
        return Make("InvFourier", {&a, &b, &c});
    }
    RefHandle Heaviside(const RefHandle& a) override { return Make("Heaviside", {&a}); }
    RefHandle Gamma(const RefHandle& a) override { return Make("Gamma", {&a}); }
    RefHandle Delta(const RefHandle& a) override { return Make("Delta", {&a}); }
    RefHandle DeltaOrder(const RefHandle& a, const RefHandle& b) override {
        return Make("DeltaN", {&a, &b});
    }
    RefHandle JoinRow(const RefHandle& a, const RefHandle& b) override {
        return Make("J", {&a, &b});
    }
    RefHandle InsertTextAt(const RefHandle& box, const MbString& text) override {
        return RefHandle(
            new RecordedBox("Insert('" + Notation(text.Text()) + "'," + Of(box) + ")"));
    }

    std::vector<BcdReal> values;
};

}  // namespace tl::test
