// G-Solve's fMin and fMax through the real program: y1 = x^2 - 2x drawn on
// the x range -5 to 5 with the trace started, fMin chosen from the menus by
// pen (Analysis, G-Solve, fMin) and answered by the algebra's extremum
// analysis, then fMax on the same graph. The session checks after every step
// that the LCD views show the frame buffer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "algebra/text/txt_tokenize.h"
#include "apps/graph/controller/graph_controller.h"
#include "apps/graph/controller/grf_item.h"
#include "apps/graph/controller/grf_real_ops.h"
#include "apps/graph/controller/grf_session.h"
#include "apps/graph/controller/grf_view.h"
#include "apps/graph/editor/grf_editor_dialogs.h"
#include "apps/graph/window/graph_window.h"
#include "gui/gui_menu_bar.h"
#include "gui/gui_menu_item.h"
#include "handheld_session.h"
#include "numbers/bcd_text.h"
#include "os/os_application.h"
#include "os/os_messages.h"
#include "os/os_real_bytes.h"
#include "os/os_window_factory.h"

namespace tl {
namespace {

class GraphFMinEndToEnd : public test::HandheldSession {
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
    static std::string Stored(std::uint16_t code) {
        BcdReal r{};
        GrfReadCodeNumber(code, &r);
        char out[kBcdTextCapacity] = {};
        BcdToTextNormalZ(r, out);
        return out;
    }
    static void SetView(int index, const char* text) {
        ASSERT_EQ(GrfWriteCodeNumber(kGrfViewCodes[index], OsRealFromText(text)), 0);
    }
};

TEST_F(GraphFMinEndToEnd, FMinAndFMaxOfAParabolaComeFromTheAlgebra) {
    StartIn(1);
    Then([] {
        GrfGlobals().editor.readSheetRow = [](int row, GrfSheetRow& out) {
            if (row != 1) return 0;
            std::vector<char> tokens(64);
            int length = 0, position = 0;
            if (TxtToTokens("x^2-2x", tokens.data(), &length, &position) != 0) return 0;
            out.typeCommand = GrfGraphType::kY;
            out.text.assign(tokens.data(), std::size_t(length));
            out.selected = true;
            return 1;
        };
        SetView(kGrfXMin, "-5");
        SetView(kGrfXMax, "5");
        ASSERT_NE(OsOpenWindowOfType(3011, 0, 1), nullptr);
    });
    Then([] {
        ASSERT_NE(Window(), nullptr);
        EXPECT_EQ(Window()->Mode(), GrfMode::kTrace);
    });
    // fMin: the minimum -1 at x = 1, no Unavailable box.
    for (const int text : {759, 706, 1318}) TapOnMenuItem(text);
    Then([] {
        ASSERT_NE(Window(), nullptr);
        EXPECT_EQ(Window()->Mode(), GrfMode::kResult);
        EXPECT_EQ(Stored(GrfSysVar::kXc), "1");
        EXPECT_EQ(Stored(GrfSysVar::kYc), "-1");
    });
    ExpectScreen("graph_fmin_parabola");
    // Under Xvfb a picture of the whole window can be asked for.
    Then([this] {
        if (const char* out = std::getenv("TL_FMIN_PICTURE"))
            EXPECT_TRUE(Frame()->Widget()->grab().save(QString::fromUtf8(out), "PNG"));
    });
    // fMax over the same range: 35 at the left end.
    for (const int text : {759, 706, 1320}) TapOnMenuItem(text);
    Then([] {
        EXPECT_EQ(Stored(GrfSysVar::kXc), "-5");
        EXPECT_EQ(Stored(GrfSysVar::kYc), "35");
    });
    ExpectScreen("graph_fmax_parabola");
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl
