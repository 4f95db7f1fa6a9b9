// Opening the Exchange window on a home folder of 1000 exported-data files
// and showing that folder in the list, to the first painted frame, beside a
// plain tree widget of the same 1000 names painted once (time_vs_plain). The
// window's own target is under 500 ms to its first frame (the ms counter).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QDir>
#include <QTreeWidget>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "exchange/views/xch_frame.h"
#include "exchange/views/xch_list_view.h"
#include "exchange/views/xch_qt_ui.h"
#include "exchange/views/xch_tree_view.h"
#include "exchange/xch_state.h"
#include "documents/host_state.h"
#include "documents/settings_store.h"
#include "link/backends/lnk_register.h"

namespace tl {
namespace {

constexpr int kEntries = 1000;

std::string EntryName(int i) {
    char name[32];
    std::snprintf(name, sizeof name, "data%04d.xtl", i);
    return name;
}

std::string MakeHome(const std::string& dir) {
    const std::string home = dir + "/Home";
    std::filesystem::create_directories(home);
    for (int i = 0; i < kEntries; ++i) std::ofstream(home + "/" + EntryName(i)) << "x";
    return home;
}

// The window opened, the home folder's list shown and painted once; the rows listed.
int OpenAndPaint(const std::string& home) {
    CExchangeFrame frame;
    frame.resize(800, 600);
    CQXTreeView* tree = frame.View()->ComputerPane()->Tree();
    for (const CExchangeItemRef& child : frame.Document().GetComputerRoot()->Children())
        if (child->GetPath() == home) tree->setCurrentIndex(tree->Model()->IndexOf(child.Get()));
    frame.show();
    const QPixmap painted = frame.grab();
    benchmark::DoNotOptimize(painted.cacheKey());
    const CQExchangeClientListView* list = frame.View()->ComputerPane()->List();
    return list ? list->Model()->rowCount() : 0;
}

// A plain widget of the same names, painted once.
void PlainPaint() {
    QTreeWidget plain;
    plain.resize(800, 600);
    for (int i = 0; i < kEntries; ++i)
        new QTreeWidgetItem(&plain, QStringList{QString::fromStdString(EntryName(i)), QStringLiteral("Data")});
    plain.show();
    const QPixmap painted = plain.grab();
    benchmark::DoNotOptimize(painted.cacheKey());
}

void BM_OpenWindowOn1000Entries(benchmark::State& state) {
    char pattern[] = "/tmp/tl-bench-xch-XXXXXX";
    if (!mkdtemp(pattern)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string dir = pattern;
    HostResetState();
    XchResetState();
    HostInitSettingsFoldersAt("Tallimor Manager", dir + "/data", dir + "/config", dir);
    HostGlobals().homeFolder = MakeHome(dir);
    XchRegisterViews();
    LnkRegisterBackends();
    using Clock = std::chrono::steady_clock;
    double windowTime = 0, plainTime = 0;
    int rows = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        rows = OpenAndPaint(HostGlobals().homeFolder);
        windowTime += std::chrono::duration<double>(Clock::now() - start).count();
        state.PauseTiming();
        start = Clock::now();
        PlainPaint();
        plainTime += std::chrono::duration<double>(Clock::now() - start).count();
        state.ResumeTiming();
    }
    if (rows != kEntries) state.SkipWithError("the list did not show every entry");
    state.counters["ms"] = 1000.0 * windowTime / static_cast<double>(state.iterations());
    state.counters["time_vs_plain"] = windowTime / plainTime;
    XchResetState();
    XchResetQtUi();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_OpenWindowOn1000Entries)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace tl

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    char home[] = "/tmp/tl-bench-xch-home-XXXXXX";
    if (!mkdtemp(home)) return 1;
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) setenv(name, home, 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QDir(home).removeRecursively();
    return 0;
}
