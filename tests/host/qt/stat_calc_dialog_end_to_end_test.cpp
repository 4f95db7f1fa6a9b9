// The Set Calculation dialog through the real program: Statistics running,
// two lists of five points, the dialog opened for QuadReg as the list
// editor's Calc menu opens it, Copy Residual set to "On", OK tapped with
// the pen, the result page read and closed. The session checks after every
// event that the LCD views show the frame buffer.
#include <gtest/gtest.h>

#include <QTimer>

#include <string>

#include "algebra/text/txt_token_table.h"
#include "apps/statistics/stat_calc_dialog.h"
#include "apps/statistics/stat_result_page.h"
#include "base/mcs_list.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_button.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "handheld_session.h"
#include "numbers/os_real_bytes.h"
#include "os/os_app_table.h"
#include "stats/stat_list_elements.h"

namespace tl {
namespace {

std::string ListName(int k) {
    const std::uint16_t token = TxtLookupToken(("list" + std::to_string(k)).c_str());
    std::string name;
    if (token > 0xFF) name.push_back(char(token >> 8));
    name.push_back(char(token & 0xFF));
    return name;
}

void MakeList(const std::string& name, const std::vector<const char*>& values) {
    char n[9] = {};
    std::snprintf(n, sizeof n, "%s", name.c_str());
    char f[9] = "system";
    McsDeleteVar(f, n);
    ASSERT_EQ(OsCreateList(f, n, 12, int(values.size()), 1), 0);
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::uint8_t bytes[kOsRealBytes];
        OsRealTextToBytes(values[i], bytes);
        ASSERT_EQ(OsSetListElement(f, n, kOsRealBytes, int(i), 1, bytes), 0);
    }
}

template <typename T>
T* Shown() {
    GuiPresentationManager* pm = GuiGetPresentationManager();
    for (GuiObject* c = pm ? pm->FirstChild() : nullptr; c; c = c->NextSibling())
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
}

class StatCalcDialogEndToEnd : public test::HandheldSession {
protected:
    // A tap in the middle of the object, scripted as the next step.
    void TapOn(const GuiObject* object) {
        ASSERT_NE(object, nullptr);
        const GuiRect& f = object->Frame();
        Tap((f.left + f.right) / 2, (f.top + f.bottom) / 2);
    }
    StatCalcRequest request;
    int code = -1;
};

TEST_F(StatCalcDialogEndToEnd, QuadRegWithCopyResidualOnCreatesResidual) {
    StartIn(OsApp::kStatistics);
    Then([this] {
        MakeList(ListName(1), {"1", "2", "3", "4", "5"});
        MakeList(ListName(2), {"1", "4", "9", "16", "26"});
        request.kind = 5;
        QTimer::singleShot(0, [this] { code = StatRunCalcDialog(request); });
    });
    Tick();
    ExpectScreen("stat_calc_dialog_quad");
    // Copy Residual "On" (its second item), then OK with the pen.
    Then([] {
        auto* d = Shown<StatCalcDialog>();
        ASSERT_NE(d, nullptr);
        d->ResidualChoice()->SelectByIndex(1);
    });
    Then([this] {
        auto* d = Shown<StatCalcDialog>();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->ResidualChoice()->SelectedIndex(), 1);
        TapOn(d->Find(GuiButtonId::kOk, true));
    });
    ExpectScreen("stat_calc_quad_result");
    Then([this] {
        auto* page = Shown<StatResultPage>();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->TitleText(), "Quadratic Reg");
        TapOn(page->Find(GuiButtonId::kOk, true));
    });
    Then([this] {
        EXPECT_EQ(code, 0);
        EXPECT_EQ(Shown<StatCalcDialog>(), nullptr);
        EXPECT_EQ(StatListLength("system", "\xE4\x63"), 5);
    });
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl
