// The Geometry window's sheet: "GSave" written at close and taken back at the
// next start, a sheet that fails to read kept, and the checks on a name
// chosen for Save.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/geometry/figures/geo_figure.h"
#include "apps/geometry/geo_window.h"
#include "base/base_state.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/var_stream.h"
#include "os/os_status.h"
#include "os/os_app_fixture.h"

namespace tl {
namespace {

BcdValue N(int n) { return BcdValue::BcdValFromInt(n); }

GeoPenRecord Pen(int x, int y) {
    GeoPenRecord pen;
    pen.x = N(x);
    pen.y = N(y);
    pen.tolerance = N(1) / 5;
    pen.precision = N(1) / 100;
    return pen;
}

bool Exists(const char* name) { return McsFindVar("system", name, nullptr, nullptr, nullptr, nullptr) == 0; }

class GeoWindowSheetTest : public OsAppFixture {
protected:
    GeoWindowSheetTest() {
        BaseOsHooks& os = BaseGlobals().os;
        saved_ = os;
        os.messageBox = [](const char*, const char*, int) -> std::uint16_t {
            ++Boxes();
            return 1002;
        };
        os.errorBox = [](int, bool) -> std::uint16_t {
            ++Boxes();
            return 1002;
        };
        Boxes() = 0;
    }
    ~GeoWindowSheetTest() override { BaseGlobals().os = saved_; }
    static int& Boxes() {
        static int shown = 0;
        return shown;
    }
    GeoWindow* Start() {
        auto* w = new GeoWindow(OsFullAppRect(), app, nullptr, true);
        GuiMessage m;
        m.type = GeoCmd::kLoadSheet;
        m.target = w;
        w->Message(m);
        return w;
    }
    static void WriteJunk() {
        VarOutStream out("GSave", "system", 84);
        for (int pass = 0; pass < 2; ++pass) {
            for (std::uint32_t v : {1u, 206u, 0xFFFFFFFFu, 7u}) out.WriteU32(v);
            if (pass == 0) out.Finish();
        }
        out.Close();
    }
    BaseOsHooks saved_;
};

TEST_F(GeoWindowSheetTest, TheSheetWaitsInGSaveBetweenRunsOnly) {
    GeoWindow* first = Start();
    first->Doc().BeginOperation();
    first->Doc().DrawSegment(Pen(0, 0), Pen(2, 1));
    first->Files().NoteSheetChanged();
    const int figures = first->Doc().Store().Count();
    ASSERT_EQ(figures, 5) << "two ends, the segment and the links of its ends";
    delete first;
    ASSERT_TRUE(Exists("GSave"));

    GeoWindow* second = Start();
    EXPECT_FALSE(Exists("GSave")) << "the window holds the sheet now";
    EXPECT_FALSE(Exists("GLoad"));
    EXPECT_EQ(second->Doc().Store().Count(), figures);
    EXPECT_EQ(Boxes(), 0);
    delete second;
    EXPECT_TRUE(Exists("GSave"));
    GeoWindow* third = Start();
    EXPECT_EQ(third->Doc().Store().Count(), figures);
    delete third;
}

// A sheet that does not read is neither deleted nor written over by the
// empty one shown, until the user draws on that.
TEST_F(GeoWindowSheetTest, ASheetThatFailsToReadIsKept) {
    WriteJunk();
    ASSERT_TRUE(Exists("GSave"));
    GeoWindow* first = Start();
    EXPECT_EQ(Boxes(), 1) << "the read error is shown";
    EXPECT_TRUE(Exists("GSave"));
    EXPECT_TRUE(first->Files().KeepsFailedSheet());
    EXPECT_EQ(first->Doc().Store().Count(), 0);
    delete first;
    // Still the junk: the next start fails the same way.
    GeoWindow* second = Start();
    EXPECT_EQ(Boxes(), 2);
    second->Doc().BeginOperation();
    second->Doc().DrawPoint(Pen(1, 1));
    second->Files().NoteSheetChanged();
    delete second;
    GeoWindow* third = Start();
    EXPECT_EQ(Boxes(), 2);
    EXPECT_EQ(third->Doc().Store().Count(), 1) << "a changed sheet is saved over the bad one";
    delete third;
}

// A close request whose save fails (main memory full) leaves the error for
// the application to report and the sheet unsaved; the next request, with
// room again, stores it.
TEST_F(GeoWindowSheetTest, AFailedSaveOnClosingIsLeftForTheApplicationToReport) {
    GeoWindow* window = Start();
    window->Doc().BeginOperation();
    window->Doc().DrawSegment(Pen(0, 0), Pen(2, 1));
    window->Files().NoteSheetChanged();
    const std::uint32_t free = McsGetDataArea(nullptr);
    ASSERT_EQ(McsStoreVar("main", "big", 4, free - 40, nullptr), 0);
    OsClearPendingSaveError();
    GuiMessage close;
    close.type = GuiMsg::kCloseApplication;
    close.target = window;
    window->Message(close);
    EXPECT_NE(OsGetPendingSaveError(), 0u);
    EXPECT_FALSE(Exists("GSave"));
    ASSERT_EQ(McsDeleteVar("main", "big"), 0);
    OsClearPendingSaveError();
    window->Message(close);
    EXPECT_EQ(OsGetPendingSaveError(), 0u);
    EXPECT_TRUE(Exists("GSave"));
    delete window;
}

// Main memory changed while another window had the focus: the selection is
// dropped and the bar measures nothing. Without a change the selection stays.
TEST_F(GeoWindowSheetTest, AFocusGainAfterAMemoryChangeDeselects) {
    GeoWindow* window = Start();
    window->Doc().BeginOperation();
    GeoFigure* segment = window->Doc().DrawSegment(Pen(0, 0), Pen(2, 1));
    GuiMessage focus;
    focus.type = GuiMsg::kGainFocus;
    focus.target = window;
    window->Message(focus);
    for (bool changed : {false, true}) {
        segment->SetFlagsB(static_cast<std::uint16_t>(segment->FlagsB() | kGeoBSelected));
        window->Measure().RefreshSelection();
        ASSERT_NE(window->Measure().CurrentMeasurement(), nullptr);
        window->Redraw();
        if (changed) McsMarkAllChanged();
        window->Message(focus);
        EXPECT_EQ(window->Measure().CurrentMeasurement() == nullptr, changed) << changed;
    }
}

TEST_F(GeoWindowSheetTest, ANameForSaveIsRefusedPastEighteenCharactersBeforeItIsParsed) {
    EXPECT_EQ(GeoSheetFiles::CheckFileName("abcdefgh", "abcdefgh"), 0);    // 17
    // The parser would call both of these a bad name (38): only the
    // shorter one reaches it.
    EXPECT_EQ(GeoSheetFiles::CheckFileName("1bcdefgh", "abcdefghi"), 38);   // 18
    EXPECT_EQ(GeoSheetFiles::CheckFileName("1bcdefgh", "abcdefghij"), 39);  // 19
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

// The window in the other half of the screen, noting what reaches it.
class PartnerView : public OsAppView {
public:
    explicit PartnerView(OsApplication* app) : OsAppView(OsFullAppRect(), nullptr, nullptr, app) {}
    std::uint16_t Message(GuiMessage& m) override {
        if (m.type == OsMsg::kToPartner) senders.push_back(m.source);
        return OsAppView::Message(m);
    }
    std::vector<GuiObject*> senders;
};

// A window beside a Geometry window (a notebook holding its sheet) hears of
// every read, good or bad, with the Geometry window as the sender.
TEST_F(GeoWindowSheetTest, EveryReadIsToldToThePartnerWindow) {
    auto* window = new GeoWindow(OsFullAppRect(), app, nullptr, false);
    app->AddWindow(window, false);
    auto* partner = new PartnerView(app);
    app->AddLowerWindow(partner, false);
    {
        VarOutStream out("good", "main", 84);
        window->Files().WriteDocument(out);
        out.Close();
    }
    VarInStream good("good", "main", 84);
    EXPECT_TRUE(window->Files().ReadDocument(good));
    good.Close();
    ASSERT_EQ(partner->senders.size(), 1u);
    EXPECT_EQ(partner->senders[0], window);
    WriteJunk();
    VarInStream bad("GSave", "system", 84);
    EXPECT_FALSE(window->Files().ReadDocument(bad));
    bad.Close();
    EXPECT_EQ(partner->senders.size(), 2u) << "a failed read is told too";
}

}  // namespace
}  // namespace tl
