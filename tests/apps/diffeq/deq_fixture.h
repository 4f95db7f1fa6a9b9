// The DiffEq tests' handheld: a main memory, the algebra with its text buffer,
// every landed library registered as at start-up, angles in radians, and a
// window of 159 x 159 pixels with a canvas over the standard view
// [-10, 10] x [-10, 10] to trace on. Helpers build solvers from typed
// right-hand sides and read reals as long doubles.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "algebra/kernel/cas_memory.h"
#include "algebra/text/expr_ref.h"
#include "algebra/text/txt_services.h"
#include "algebra/text/txt_tokenize.h"
#include "apps/diffeq/deq_cash_karp.h"
#include "apps/diffeq/deq_solver.h"
#include "base/mcs_store.h"
#include "base/setup_flags.h"
#include "gui/gui_container.h"
#include "handheld/handheld.h"
#include "numbers/bcd_real.h"
#include "os/os_app_data.h"
#include "os/os_services.h"
#include "os/os_state.h"
#include "plot/views/plot_canvas.h"
#include "support/gui_loop_fixture.h"
#include "support/handheld_algebra.h"

namespace tl::test {

// The words of a line, and its fields between separators.
inline std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}
inline std::vector<std::string> Fields(const std::string& text, const std::string& by) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find(by, from);
        out.push_back(text.substr(from, at - from));
        if (at == std::string::npos) return out;
        from = at + by.size();
    }
}

class DeqTest : public GuiLoopFixture {
public:
    static constexpr GuiRect kFrame{0, 40, 159, 199};

    DeqTest() {
        OpenAlgebra();
        OsSetSetupFlag(kFlagAngleUnit, 1);
    }
    ~DeqTest() override {
        canvas_.reset();
        while (GuiObject* child = pm->FirstChild()) delete child;
        CloseAlgebra();
    }

    // A canvas over the view on a shown window of the frame.
    PlotCanvas& Canvas(const ViewBox& view = StandardView(), const GuiRect& frame = kFrame) {
        canvas_.reset();
        GuiContainer* window = Make<GuiContainer>(pm, frame, 0);
        canvas_ = std::make_unique<PlotCanvas>(window, view, 0);
        return *canvas_;
    }
    static ViewBox StandardView() { return ViewBox(V("-10"), V("-10"), V("10"), V("10")); }

    // A plain decimal text as a real.
    static BcdValue V(const std::string& text) {
        BcdValue v;
        EXPECT_TRUE(DeqRealFromDigits(text.c_str(), v)) << text;
        return v;
    }
    static BcdValue V(long double d) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.15Lf", d);
        return V(std::string(buffer));
    }
    // A real read as a long double (NaN when it is not a finite real).
    static long double D(const BcdValue& v) {
        const BcdReal& r = v.Real();
        if (DeqIsNonFinite(v)) return NAN;
        if (r.exp == 0) return 0;
        long double m = r.b[0] & 0x0F;
        for (int i = 1; i < 8; ++i) m = m * 100 + (r.b[i] >> 4) * 10 + (r.b[i] & 0x0F);
        const int e = BcdDecodeExpWord(r.exp);
        const long double value = m * std::pow(10.0L, e - 14);
        return BcdExpWordIsNegative(r.exp) ? -value : value;
    }
    // A typed right-hand side ("cos(" and the like become their tokens).
    static ExprRef Parse(const std::string& typed) {
        std::vector<char> out(typed.size() * 2 + 16);
        int length = 0, position = 0;
        EXPECT_EQ(TxtToTokens(typed.c_str(), out.data(), &length, &position), 0) << typed;
        const std::string tokens(out.data(), static_cast<std::size_t>(length));
        ExprRef e = ExprRef::ExprRefFromString(tokens.c_str(), 0);
        EXPECT_TRUE(e.IsValid()) << typed;
        return e;
    }
    // A solver of the variables (the independent one first) and right-hand
    // sides, at x with the state values y[1 ..].
    static void Fill(DeqSolver& s, const std::vector<std::string>& names,
                     const std::vector<std::string>& rhs) {
        for (const auto& name : names) s.AddVariable(MbString(name.c_str()));
        for (const auto& r : rhs) s.AddEquation(Parse(r));
    }
    static void Place(DeqSolver& s, const BcdValue& x, const std::vector<BcdValue>& y) {
        const int n = s.Dimension();
        s.x = x;
        s.y.Clear();
        s.y.Resize(n);
        s.dydx.Clear();
        s.dydx.Resize(n);
        s.y.Set(0, x);
        for (int i = 1; i < n; ++i) s.y.Set(i, y[static_cast<std::size_t>(i - 1)]);
    }
    static RealArray Sized(int n) {
        RealArray a;
        a.Resize(n);
        return a;
    }
    static BcdValue At(const RealArray& a, int i) {
        BcdValue v;
        a.Get(i, v);
        return v;
    }

private:
    std::unique_ptr<PlotCanvas> canvas_;
};

}  // namespace tl::test
