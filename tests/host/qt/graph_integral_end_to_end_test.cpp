// G-Solve's integral through the real program: y1 = x^2 drawn with the trace
// on, Analysis > G-Solve > the integral chosen by pen, the lower bound taken
// at the trace cursor (x = 0) with Enter, the cursor moved to x = 1 and the
// upper bound taken: the area is shaded and the formula line shows the value
// 1/3. The session checks after every step that the LCD views show the frame
// buffer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "algebra/text/txt_tokenize.h"
#include "apps/graph/shared/controller/grf_item.h"
#include "apps/graph/shared/controller/grf_session.h"
#include "apps/graph/shared/controller/grf_view.h"
#include "apps/graph/shared/window/graph_window.h"
#include "gui/gui_formula_line.h"
#include "gui/gui_menu_bar.h"
#include "gui/gui_menu_item.h"
#include "handheld_session.h"
#include "numbers/bcd_text.h"
#include "os/os_application.h"
#include "os/os_messages.h"
#include "os/os_window_factory.h"

namespace tl {
namespace {

class GraphIntegralEndToEnd : public test::HandheldSession {
protected:
    static GraphWindow* Window() {
        OsApplication* app = OsCurrentApplication();
        return app ? dynamic_cast<GraphWindow*>(app->WindowOfType(GraphWindow::kWindowType))
                   : nullptr;
    }
    void TapOnMenuItem(int text) {
        Then([this, text] {
            GraphWindow* w = Window();
            ASSERT_NE(w, nullptr);
            ASSERT_NE(w->MenuBar(), nullptr);
            GuiMenuItem* item = w->MenuBar()->FindItemByText(OsGetMessage(text));
            ASSERT_NE(item, nullptr) << text;
            const GuiRect& r = item->Frame();
            Tap((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        });
    }
    static std::string Formula() {
        GraphWindow* w = Window();
        const char* text = w && w->FormulaLine() ? w->FormulaLine()->Text() : nullptr;
        return text ? text : "";
    }
    // y1 = x^2 in the graph window with the trace on.
    void OpenParabola() {
        Then([] {
            // The graph editor's sheet is answered with the one row it would hold.
            GrfGlobals().editor.readSheetRow = [](int row, GrfSheetRow& out) {
                if (row != 1) return 0;
                std::vector<char> tokens(64);
                int length = 0, position = 0;
                if (TxtToTokens("x^2", tokens.data(), &length, &position) != 0) return 0;
                out.typeCommand = GrfGraphType::kY;
                out.text.assign(tokens.data(), std::size_t(length));
                out.selected = true;
                return 1;
            };
            ASSERT_NE(OsOpenWindowOfType(3011, 0, 1), nullptr);
        });
    }
};

TEST_F(GraphIntegralEndToEnd, IntegralOfAParabolaFromZeroToOne) {
    StartIn(1);
    OpenParabola();
    // Analysis, G-Solve, the integral.
    for (const int text : {759, 706, 667}) TapOnMenuItem(text);
    ExpectScreen("graph_integral_lower");
    Key(Qt::Key_Return);
    for (int i = 0; i < 10; ++i) Key(Qt::Key_Right);
    ExpectScreen("graph_integral_upper");
    Key(Qt::Key_Return);
    Then([] {
        const std::string f = Formula();
        const std::size_t eq = f.find('=');
        ASSERT_NE(eq, std::string::npos) << f;
        const double v = std::stod(f.substr(eq + 1));
        EXPECT_NEAR(v, 1.0 / 3.0, 1e-5) << f;
    });
    ExpectScreen("graph_integral_shaded");
    ASSERT_TRUE(Run());
}

TEST_F(GraphIntegralEndToEnd, ShadedIntegralPicture) {
    const char* out = std::getenv("TL_GRAPH_INTEGRAL_PICTURE");
    if (!out) GTEST_SKIP() << "taken by scripts/screenshot-graph-integral";
    StartIn(1);
    OpenParabola();
    for (const int text : {759, 706, 667}) TapOnMenuItem(text);
    Key(Qt::Key_Return);
    for (int i = 0; i < 10; ++i) Key(Qt::Key_Right);
    Key(Qt::Key_Return);
    Then([this, out] { EXPECT_TRUE(Frame()->Widget()->grab().save(QString::fromUtf8(out), "PNG")); });
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl
