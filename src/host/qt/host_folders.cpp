#include "host/qt/host_folders.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include "documents/settings_store.h"
#include "host/qt/tallimor_document.h"

namespace tl {

namespace {

std::string Location(QStandardPaths::StandardLocation location) {
    return QStandardPaths::writableLocation(location).toStdString();
}

}  // namespace

void HostInitSettingsFolders(const std::string& programName) {
    HostInitSettingsFoldersAt(programName, Location(QStandardPaths::GenericDataLocation),
                              Location(QStandardPaths::GenericConfigLocation),
                              QCoreApplication::applicationDirPath().toStdString());
    HostSetDocumentsFolder(Location(QStandardPaths::DocumentsLocation));
}

}  // namespace tl
