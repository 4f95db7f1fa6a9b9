// The window factory over registered fake windows: which window a request
// answers, which it closes, what it builds and what it posts.
#include "os/os_window_factory.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "base/os_var_services.h"
#include "gui/gui_button.h"
#include "os/os_dialog.h"
#include "os/os_state.h"
#include "os_app_fixture.h"

namespace tl {
namespace {

class FakeWindow : public OsAppView {
public:
    FakeWindow(const GuiRect& rect, OsApplication* app, uint8_t type, bool* destroyed = nullptr)
        : OsAppView(rect, nullptr, nullptr, app), destroyed_(destroyed) {
        type_ = type;
    }
    ~FakeWindow() override {
        if (destroyed_) *destroyed_ = true;
    }

private:
    bool* destroyed_;
};

// A dialog with OK and Cancel, which the EXE and ESC keys press.
GuiWindow* OkCancelDialog(const char* title) {
    auto* d = new OsDialog(0, 1, title, 0, GuiBorder::kThin, 0);
    const GuiRect c = d->Client();
    d->Add(new GuiTextButton(GuiRect(c.left, c.top, int16_t(c.left + 39), int16_t(c.top + 12)),
                             "OK", GuiButtonId::kOk, 0x8080),
           false);
    d->Add(new GuiTextButton(
               GuiRect(int16_t(c.left + 50), c.top, int16_t(c.left + 89), int16_t(c.top + 12)),
               "Cancel", GuiButtonId::kCancel, 0x8080),
           false);
    return d;
}

using Posted = std::vector<std::pair<uint16_t, uint32_t>>;

class FactoryTest : public OsAppFixture {
protected:
    FactoryTest() {
        // The Main work area is the main window, alone in the full area.
        main = new FakeWindow(OsFullAppRect(), app, 203);
        app->AddWindow(main, false);
        app->SetMainWindow(main);
        for (const auto& entry : std::vector<std::pair<uint16_t, uint8_t>>{
                 {204, 204}, {3000, 204}, {205, 205}, {3003, 205}, {218, 218}, {208, 208}, {3200, 242}}) {
            const uint16_t key = entry.first;
            const uint8_t type = entry.second;
            OsRegisterWindowMaker(key,
                                  [this, type](const GuiRect& r, OsApplication* a,
                                               const OsWindowArgs& args) -> OsAppView* {
                                      made.push_back(args.request);
                                      auto* w =
                                          new FakeWindow(r, a, type, &destroyed[made.size() - 1]);
                                      return w;
                                  });
        }
    }

    // The messages 3841 queued: data word and target.
    std::vector<std::pair<uint16_t, const GuiObject*>> AfterLoop() const {
        std::vector<std::pair<uint16_t, const GuiObject*>> out;
        for (const GuiMessage* m = queue->Head(); m; m = m->link)
            if (m->type == OsMsg::kAfterLoop) out.emplace_back(m->data, m->target);
        return out;
    }

    OsAppView* Open(int16_t request, uint32_t value = 0) {
        return OsOpenWindowOfType(request, value, 1);
    }
    // The commands queued for the window (type, first payload word), in order.
    Posted PostedTo(const GuiObject* window) const {
        Posted out;
        for (const GuiMessage* m = queue->Head(); m; m = m->link)
            if (m->target == window && m->type >= GuiMsg::kFirstSignal)
                out.emplace_back(m->type, m->Word0());
        return out;
    }

    FakeWindow* main = nullptr;
    std::vector<int16_t> made;
    bool destroyed[16] = {};
};

TEST_F(FactoryTest, AGraphOfTheSameVariantAnswersAndAnotherVariantReplacesIt) {
    OsAppView* graph = Open(204);
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->TypeCode(), 204);
    EXPECT_EQ(app->ActiveWindow(), graph);
    EXPECT_EQ(app->ActivePartner(), main);

    EXPECT_EQ(Open(204), graph);
    EXPECT_EQ(made.size(), 1u);
    EXPECT_TRUE(PostedTo(graph).empty());
    // 3009 over the active variant-204 graph: answered, nothing posted.
    EXPECT_EQ(Open(3009), graph);
    EXPECT_TRUE(PostedTo(graph).empty());

    OsAppView* variant = Open(3000);
    EXPECT_TRUE(destroyed[0]);
    ASSERT_NE(variant, nullptr);
    EXPECT_EQ(variant->WindowVariant(), 3000);
    EXPECT_EQ(app->ActiveWindow(), variant);
    EXPECT_EQ(made, (std::vector<int16_t>{204, 3000}));
}

TEST_F(FactoryTest, TablesAndSummaryTablesReplaceEachOther) {
    OsAppView* summary = Open(218);
    ASSERT_NE(summary, nullptr);
    OsAppView* table = Open(205);
    EXPECT_TRUE(destroyed[0]);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->TypeCode(), 205);
    // Any table: the open one answers.
    EXPECT_EQ(Open(3198), table);
    Open(218);
    EXPECT_TRUE(destroyed[1]);
    EXPECT_EQ(made, (std::vector<int16_t>{218, 205, 218}));
}

TEST_F(FactoryTest, AGraphPartnerIsReusedWithItsFollowUpAndTheRequestPosted) {
    OsAppView* graph = Open(204);
    app->ActivateWindow(main);
    ASSERT_EQ(app->ActivePartner(), graph);
    OsDrainQueue();
    EXPECT_EQ(Open(3009, 77), graph);
    EXPECT_EQ(made.size(), 1u);
    EXPECT_EQ(PostedTo(graph), (Posted{{49880, 0}, {GuiSignalType(3009, 8), 77}}));
}

// A calculation wizard beside the active window answers its own category
// again; another category gets a wizard of its own, not the old one's pages.
TEST_F(FactoryTest, AWizardPartnerAnswersItsOwnRequestAndGivesWayToAnother) {
    OsAppView* test = Open(3200);
    ASSERT_NE(test, nullptr);
    EXPECT_EQ(test->TypeCode(), 242);
    app->ActivateWindow(main);
    ASSERT_EQ(app->ActivePartner(), test);
    OsDrainQueue();
    EXPECT_EQ(Open(3200), test);
    EXPECT_EQ(made.size(), 1u);
    app->ActivateWindow(main);
    OsDrainQueue();
    OsAppView* distribution = Open(3202);
    EXPECT_TRUE(destroyed[0]);
    ASSERT_NE(distribution, nullptr);
    EXPECT_EQ(distribution->WindowVariant(), 3202);
    EXPECT_EQ(app->ActiveWindow(), distribution);
    // Over the active wizard too.
    OsAppView* inverse = Open(3211);
    EXPECT_TRUE(destroyed[1]);
    ASSERT_NE(inverse, nullptr);
    EXPECT_EQ(inverse->WindowVariant(), 3211);
    EXPECT_EQ(Open(3211), inverse);
    EXPECT_EQ(made, (std::vector<int16_t>{3200, 3202, 3211}));
}

TEST_F(FactoryTest, OnlyVariantAndActionRequestsPostThemselves) {
    struct Case {
        int16_t request;
        bool posts;
    };
    for (const Case c : {Case{3003, false}, Case{3104, true}, Case{3198, false}}) {
        OsAppView* w = Open(c.request, 5);
        ASSERT_NE(w, nullptr) << c.request;
        const Posted own{{GuiSignalType(uint16_t(c.request), 8), 5}};
        EXPECT_EQ(PostedTo(w), c.posts ? own : Posted{}) << c.request;
        app->CloseToOwner(w);
        OsDrainQueue();
    }
}

TEST_F(FactoryTest, OnlyRequest3090KeepsTheChangeBitOfItsType) {
    for (int16_t request : {3090, 3089}) {
        McsMarkAllChanged();
        OsAppView* graph = Open(request);
        ASSERT_NE(graph, nullptr);
        EXPECT_EQ(OsTestChanged(204), request == 3090 ? 1 : 0) << request;
        app->CloseToOwner(graph);
        OsDrainQueue();
    }
}

TEST_F(FactoryTest, UnknownAndUnbuildableRequestsOpenNothing) {
    // Only the fakes above can be built: the start-up's own makers go.
    auto& makers = OsWindows().windows;
    for (auto it = makers.begin(); it != makers.end();) {
        const bool fake = it->first == 204 || it->first == 3000 || it->first == 205 ||
                          it->first == 3003 || it->first == 218 || it->first == 208 || it->first == 3200;
        it = fake ? std::next(it) : makers.erase(it);
    }
    for (int16_t request : {232, 1, 3007, 3300, 209, 3001}) {
        EXPECT_EQ(Open(request), nullptr) << request;
        EXPECT_EQ(app->ActiveWindow(), main);
        EXPECT_EQ(app->LayoutMode(), OsLayout::kFull);
    }
    EXPECT_TRUE(made.empty());
    // The modal requests without their dialogs (the graph library's) show
    // nothing either.
    OsWindowRegistry& windows = OsWindows();
    windows.viewWindowDialog = nullptr;
    windows.tableInputDialog = nullptr;
    windows.twoValueDialog = nullptr;
    for (int16_t request : {3004, 3005, 3006}) EXPECT_EQ(Open(request), nullptr);
}

TEST_F(FactoryTest, TheMainWindowsTypeClosesThePartnerAndAnswersTheMainWindow) {
    auto* editor = new FakeWindow(OsFullAppRect(), app, 208);
    bool graphGone = false;
    auto* graph = new FakeWindow(OsFullAppRect(), app, 204, &graphGone);
    app->AddWindow(editor, false);
    app->AddLowerWindow(graph, false);
    app->ActivateWindow(editor);
    ASSERT_EQ(app->ActivePartner(), graph);
    OsDrainQueue();
    EXPECT_EQ(Open(203), main);
    EXPECT_TRUE(graphGone);
    EXPECT_TRUE(made.empty());
    EXPECT_TRUE(PostedTo(main).empty());
}

TEST_F(FactoryTest, TheSequenceRangeDialogStoresBothNumbersOnlyOnOk) {
    const uint8_t start[12] = {0x10, 0x01};
    ASSERT_EQ(OsStoreSystemNumber("\xE4\x45", start), 0);
    std::vector<std::string> labels;
    OsGlobals().windows.twoValueDialog = [&](OsTwoValues& v) -> GuiWindow* {
        labels = {v.title, v.firstLabel, v.secondLabel};
        EXPECT_EQ(v.first[0], 0x10);
        v.first[0] = 0x20;
        v.second[0] = 0x30;
        return OkCancelDialog(v.title);
    };
    uint8_t value[12] = {};
    script.Key(GuiDialogKeys::kEscCode).Ticks(2);
    EXPECT_EQ(Open(3006), nullptr);
    EXPECT_EQ(OsReadSystemNumber("\xE4\x46", value), kMcsErrNoVar);
    EXPECT_TRUE(AfterLoop().empty());

    script.Key(GuiDialogKeys::kExeCode).Ticks(2);
    EXPECT_EQ(Open(3006), nullptr);
    EXPECT_EQ(labels, (std::vector<std::string>{"SequenceTableInput", "Start", "End"}));
    ASSERT_EQ(OsReadSystemNumber("\xE4\x45", value), 0);
    EXPECT_EQ(value[0], 0x20);
    ASSERT_EQ(OsReadSystemNumber("\xE4\x46", value), 0);
    EXPECT_EQ(value[0], 0x30);
    EXPECT_EQ(AfterLoop(), (std::vector<std::pair<uint16_t, const GuiObject*>>{{1914, main}}));
}

TEST_F(FactoryTest, TheViewWindowRequestRunsTheDialogOnTheGraphPartner) {
    OsAppView* graphSeen = nullptr;
    int modeSeen = -1;
    OsGlobals().windows.viewWindowDialog = [&](OsAppView* graph, int mode) {
        graphSeen = graph;
        modeSeen = mode;
        return OkCancelDialog("View Window");
    };
    // Without a graph window there is no dialog to run.
    EXPECT_EQ(Open(3004), nullptr);
    EXPECT_EQ(graphSeen, nullptr);

    OsAppView* graph = Open(204);
    app->ActivateWindow(main);
    OsDrainQueue();
    script.Key(GuiDialogKeys::kEscCode).Ticks(2);
    EXPECT_EQ(Open(3004), nullptr);
    EXPECT_TRUE(AfterLoop().empty());
    script.Key(GuiDialogKeys::kExeCode).Ticks(2);
    OsAppView* active = app->ActiveWindow();
    EXPECT_EQ(Open(3004), nullptr);
    EXPECT_EQ(graphSeen, graph);
    EXPECT_EQ(modeSeen, 1);
    EXPECT_EQ(AfterLoop(), (std::vector<std::pair<uint16_t, const GuiObject*>>{{1905, active}}));
}

}  // namespace
}  // namespace tl
