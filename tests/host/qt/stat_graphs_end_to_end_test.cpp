// StatGraphs through the real program: Statistics opened from the icon menu,
// StatGraph1 made a histogram in "Set StatGraphs" with the pen and keys, the
// graphs prepared and the statistics graph window opened as the list
// editor's graph command does (request 3093), the "Set Interval" dialog
// confirmed, the bars drawn; then a modified box plot with outliers and a
// scatter with its linear regression. The session checks after every event
// that the LCD views show the frame buffer.
#include <gtest/gtest.h>

#include <QTimer>

#include <cstdlib>
#include <string>
#include <vector>

#include "algebra/text/txt_token_table.h"
#include "apps/graph/shared/controller/graph_controller.h"
#include "apps/graph/shared/controller/grf_stat_data.h"
#include "apps/graph/shared/controller/grf_view.h"
#include "apps/graph/shared/window/graph_window.h"
#include "apps/statistics/stat_app_window.h"
#include "apps/statistics/stat_auto_view.h"
#include "apps/statistics/stat_graph_settings_dialog.h"
#include "base/mcs_list.h"
#include "base/mcs_vars.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_button.h"
#include "gui/gui_message.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "handheld_session.h"
#include "host/qt/host_commands.h"
#include "numbers/os_real_bytes.h"
#include "os/os_app_table.h"
#include "os/os_application.h"
#include "os/os_launcher.h"
#include "os/os_window_factory.h"
#include "stats/stat_sys_vars.h"

namespace tl {
namespace {

std::string ListName(int k) {
    const std::uint16_t token = TxtLookupToken(("list" + std::to_string(k)).c_str());
    std::string name;
    if (token > 0xFF) name.push_back(char(token >> 8));
    name.push_back(char(token & 0xFF));
    return name;
}

void MakeList(int k, const std::vector<const char*>& values) {
    char n[9] = {};
    std::snprintf(n, sizeof n, "%s", ListName(k).c_str());
    char f[9] = "system";
    McsDeleteVar(f, n);
    ASSERT_EQ(OsCreateList(f, n, 12, int(values.size()), 1), 0);
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::uint8_t bytes[kOsRealBytes];
        OsRealTextToBytes(values[i], bytes);
        ASSERT_EQ(OsSetListElement(f, n, kOsRealBytes, int(i), 1, bytes), 0);
    }
}

// StatGraph index on with the type over list1 (and list2), all others off.
void OnlyGraph(int index, int type) {
    for (int i = 0; i < 10; ++i) {
        StatGraphSetting s;
        ASSERT_EQ(s.Read(i), 0);
        s.on = i == index;
        if (i == index) {
            s.type = type;
            std::snprintf(s.xFolder, 9, "system");
            std::snprintf(s.xName, 9, "%s", ListName(1).c_str());
            std::snprintf(s.yFolder, 9, "system");
            std::snprintf(s.yName, 9, "%s", ListName(2).c_str());
            s.freqName[0] = '\0';
        }
        ASSERT_EQ(s.Write(i), 0);
    }
}

template <typename T>
T* Shown() {
    GuiPresentationManager* pm = GuiGetPresentationManager();
    for (GuiObject* c = pm ? pm->FirstChild() : nullptr; c; c = c->NextSibling())
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
}

GraphWindow* Graph() {
    OsApplication* app = OsCurrentApplication();
    return app ? dynamic_cast<GraphWindow*>(app->WindowOfType(GraphWindow::kWindowType)) : nullptr;
}

class StatGraphsEndToEnd : public test::HandheldSession {
protected:
    template <typename Find>
    void TapOn(Find find) {
        Then([this, find] {
            GuiObject* o = find();
            ASSERT_NE(o, nullptr);
            const GuiRect& r = o->Frame();
            Tap((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        });
    }
    void OpenStatistics() {
        // Statistics is the third icon: the first key chooses Main, then one
        // row down (two icons a row).
        Key(Qt::Key_Right);
        Key(Qt::Key_Down);
        Click(HostCmd::kExe);
        Then([] { ASSERT_EQ(OsCurrentAppNumber(), OsApp::kStatistics); });
    }
    // What the list editor's graph command does, run by the handheld as it
    // handles a message: the StatGraphs prepared, then the statistics graph
    // window opened with them.
    class GraphCommand : public GuiObject {
    public:
        static constexpr std::uint16_t kRun = GuiSignalType(3091, 8);
        std::uint16_t Message(GuiMessage& m) override {
            if (m.type != kRun) return GuiObject::Message(m);
            std::array<StatPlotData, 10> records{};
            loaded = GrfGlobals().stats.loadGraphColumns(records, false, error, false);
            if (loaded) {
                GrfGlobals().handedStatRecords = std::move(records);
                OsOpenWindowOfType(3093, 0, 1);
            }
            return 0;
        }
        bool loaded = false;
        int error = -1;
    };
    void DrawStatGraphs() {
        Then([this] {
            GuiMessage m;
            m.type = GraphCommand::kRun;
            m.target = &command;
            GuiGetMessageQueue()->Push(m);
        });
    }
    GraphCommand command;
};

TEST_F(StatGraphsEndToEnd, HistogramSetInSetStatGraphsIsDrawn) {
    // The data is there before the editor opens on it.
    Then([] {
        MakeList(1, {"1", "2", "2", "3", "3", "3", "4", "4", "5", "10"});
        StatSysReset(10);
    });
    OpenStatistics();
    Then([] { QTimer::singleShot(0, [] { StatRunGraphSettings(); }); });
    Tick();
    Then([] { ASSERT_NE(Shown<StatGraphSettingsDialog>(), nullptr); });
    // StatGraph1's type list opened with the pen, Histogram tapped, then Set.
    TapOn([]() -> GuiObject* {
        auto* d = Shown<StatGraphSettingsDialog>();
        return d ? d->Page()->TypeList()->DropButton() : nullptr;
    });
    ExpectScreen("stat_graphs_types_open");
    TapOn([]() -> GuiObject* {
        auto* d = Shown<StatGraphSettingsDialog>();
        // The items are numbered from 1 in the list's order.
        const auto item = std::uint16_t(StatGraphTypePosition(kStatGraphHistogram) + 1);
        return d ? d->Page()->TypeList()->Find(item, false) : nullptr;
    });
    ExpectScreen("stat_graphs_set_histogram");
    TapOn([]() -> GuiObject* {
        auto* d = Shown<StatGraphSettingsDialog>();
        return d ? d->Find(GuiButtonId::kOk, true) : nullptr;
    });
    Then([] {
        EXPECT_EQ(Shown<StatGraphSettingsDialog>(), nullptr);
        StatGraphSetting s;
        ASSERT_EQ(s.Read(1), 0);
        EXPECT_EQ(s.on, 1);
        EXPECT_EQ(s.type, kStatGraphHistogram);
    });
    DrawStatGraphs();
    Then([] { ASSERT_NE(Shown<StatIntervalDialog>(), nullptr); });
    ExpectScreen("stat_graphs_interval");
    TapOn([]() -> GuiObject* {
        auto* d = Shown<StatIntervalDialog>();
        return d ? d->Find(GuiButtonId::kOk, true) : nullptr;
    });
    Tick(2);
    Then([this] {
        EXPECT_TRUE(command.loaded);
        EXPECT_EQ(command.error, 0);
        GraphWindow* w = Graph();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->Controller().ItemCount, 1);
    });
    ExpectScreen("stat_graphs_histogram");
    ASSERT_TRUE(Run());
}

TEST_F(StatGraphsEndToEnd, ModifiedBoxPlotWithOutliersOnBothSides) {
    StartIn(OsApp::kStatistics);
    Then([] {
        MakeList(1, {"-40", "-30", "-30", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11",
                     "50", "60"});
        StatSysReset(10);
        OnlyGraph(1, kStatGraphModBox);
    });
    DrawStatGraphs();
    Tick(2);
    Then([this] {
        EXPECT_TRUE(command.loaded);
        GraphWindow* w = Graph();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->Controller().ItemCount, 1);
    });
    ExpectScreen("stat_graphs_modbox");
    ASSERT_TRUE(Run());
}

TEST_F(StatGraphsEndToEnd, ScatterWithItsLinearRegression) {
    StartIn(OsApp::kStatistics);
    Then([] {
        MakeList(1, {"1", "2", "3", "4", "5", "6"});
        MakeList(2, {"3.2", "4.8", "7.1", "9", "10.8", "13.2"});
        StatSysReset(10);
        OnlyGraph(1, kStatGraphScatter);
        StatGraphSetting s;
        ASSERT_EQ(s.Read(1), 0);
        s.on = 1;
        s.type = kStatGraphLinearR;
        ASSERT_EQ(s.Write(2), 0);
    });
    DrawStatGraphs();
    Tick(2);
    Then([this] {
        EXPECT_TRUE(command.loaded);
        GraphWindow* w = Graph();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->Controller().ItemCount, 2);
    });
    ExpectScreen("stat_graphs_scatter_linear");
    // A picture for a person to look at, taken under Xvfb by the screenshot
    // script, which names the file; nothing otherwise.
    if (const char* out = std::getenv("TL_STAT_GRAPHS_PICTURE"))
        Then([this, out] {
            EXPECT_TRUE(Frame()->Widget()->grab().save(QString::fromUtf8(out), "PNG"));
        });
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl
