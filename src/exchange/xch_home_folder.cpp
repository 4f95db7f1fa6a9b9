#include "exchange/xch_home_folder.h"

#include <filesystem>
#include <system_error>

#include "exchange/xch_paths.h"
#include "documents/home_folder.h"
#include "documents/host_state.h"
#include "documents/settings_store.h"

namespace tl {

namespace {

bool IsFolder(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_directory(path, error);
}

}  // namespace

std::string XchReadHomeFolderSetting() {
    return CSettingsValue(kSettingsFile, kHostHomeFolderSection, kHostHomeFolderKey, true).Get();
}

void XchWriteHomeFolderSetting(const std::string& path) {
    CSettingsValue setting(kSettingsFile, kHostHomeFolderSection, kHostHomeFolderKey);
    setting.Set(path);
}

std::string XchDefaultHomeFolder() {
    const std::string made = HostMakeDefaultHomeFolder();
    if (made.empty()) return {};
    CSettingsValue setting(kSettingsFile, kHostHomeFolderSection, kHostHomeFolderKey);
    if (!setting.Get().empty()) return setting.Get();
    setting.Set(made);
    return made;
}

std::string XchGetHomeFolder() {
    // The host's home folder is the one cache both windows share.
    std::string& cache = HostGlobals().homeFolder;
    if (cache.empty()) cache = XchDefaultHomeFolder();
    const std::string stored = XchReadHomeFolderSetting();
    // An empty setting leaves a folder the host already knows.
    if (!stored.empty() && stored != cache) cache = stored;
    return cache;
}

std::string XchGetBackupsFolder() {
    return XchJoinPath(XchGetHomeFolder(), kXchBackupsFolderName);
}

void XchCreateBackupsFolder() {
    const std::string home = XchGetHomeFolder();
    if (home.empty()) return;
    std::error_code error;
    std::filesystem::create_directory(XchGetBackupsFolder(), error);
}

std::string XchGetLastImagePath() {
    const std::string home = XchGetHomeFolder();
    const std::string last =
        HostReadSettingString(kSettingsFile, kHostHomeFolderSection, "LastImagePath");
    return IsFolder(last) ? last : home;
}

}  // namespace tl
