#include "documents/home_folder.h"

#include <filesystem>
#include <system_error>

#include "documents/host_state.h"
#include "documents/settings_store.h"

namespace tl {

std::string HostMakeDefaultHomeFolder() {
    std::string path = HostGlobals().documentsFolder;
    if (path.empty()) return {};
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (!std::filesystem::is_directory(path, error)) return {};
    if (!HostEnsureSubfolder(path, kHostMakerFolder) ||
        !HostEnsureSubfolder(path, kHostProductFolder))
        return {};
    return path;
}

}  // namespace tl
