// Shows the "Recent Backups" chooser over a temporary backups folder of eight
// backups, through the program's own dialog code. Prints "shown" once it is
// on screen (scripts/screenshot-exchange-chooser then takes its picture) and
// ends when the dialog is closed.
#include <stdlib.h>

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "exchange/views/xch_qt_services.h"
#include "exchange/xch_backups.h"

int main(int argc, char** argv) {
    using namespace tl;
    QApplication app(argc, argv);
    char pattern[] = "/tmp/tl_exchange_chooser.XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    const std::string dir = pattern;
    for (int day = 1; day <= 8; ++day)
        std::ofstream(dir + "/Tallimor1 03-0" + std::to_string(day) + "-2010 1405.vtl") << "x";
    std::ofstream(dir + "/Class set 12-30-2009 0815.vtl") << "x";
    {
        CBackupListDialog rules(dir);
        rules.Initialize();
        CQBackupListDialog dialog(rules, nullptr);
        dialog.move(40, 40);
        QTimer::singleShot(300, [] {
            std::printf("shown\n");
            std::fflush(stdout);
        });
        dialog.exec();
    }
    std::filesystem::remove_all(dir);
    return 0;
}
