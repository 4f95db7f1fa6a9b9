// Opens the Exchange window over a temporary home folder of a few folders and
// exported-data files, the handhelds pane shown and the home folder's list
// open, through the program's own window code. Prints "shown" once the window
// is on screen (scripts/screenshot-exchange-window then takes its picture) and
// ends when the window is closed.
#include <stdlib.h>

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "exchange/views/xch_frame.h"
#include "exchange/views/xch_qt_ui.h"
#include "exchange/views/xch_tree_view.h"
#include "documents/host_state.h"
#include "documents/settings_store.h"
#include "link/backends/lnk_register.h"

int main(int argc, char** argv) {
    using namespace tl;
    QApplication app(argc, argv);
    char pattern[] = "/tmp/tl_exchange_window.XXXXXX";
    const std::string dir = mkdtemp(pattern) ? pattern : "/tmp";
    HostInitSettingsFoldersAt("Tallimor Manager", dir + "/data", dir + "/config", dir);
    const std::string home = dir + "/Tallimor Data";
    for (const char* folder : {"Algebra", "Geometry", "Class notes", "Backups"})
        std::filesystem::create_directories(home + "/" + folder);
    for (const char* file : {"quadratic.xtl", "triangle.xtl", "Notebook.vtl"})
        std::ofstream(home + "/" + file) << "x";
    HostGlobals().homeFolder = home;
    XchRegisterViews();
    LnkRegisterBackends();
    {
        CExchangeFrame frame;
        frame.resize(800, 600);
        frame.RouteCommand(kXchCmdToggleHandhelds);
        CQXTreeView* tree = frame.View()->ComputerPane()->Tree();
        const CExchangeItemRef computer = frame.Document().GetComputerRoot();
        for (const CExchangeItemRef& child : computer->Children())
            if (child->GetPath() == home) tree->setCurrentIndex(tree->Model()->IndexOf(child.Get()));
        QTimer::singleShot(300, [] {
            std::printf("shown\n");
            std::fflush(stdout);
        });
        frame.onClosed = [] { QApplication::quit(); };
        frame.show();
        app.exec();
    }
    std::filesystem::remove_all(dir);
    return 0;
}
