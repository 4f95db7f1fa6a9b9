#include "documents/settings_store.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "documents/host_state.h"
#include "documents/ini_file.h"
#include "documents/legacy_registry.h"

namespace tl {

namespace {

constexpr char kRegistryImportFlag[] = "ShouldImport";

// The file as start-up holds it, or as it stands on disk; while start-up
// holds the files, each is read from disk once.
void LoadIni(HostIniFile& ini, const std::string& path) {
    HostState& s = HostGlobals();
    if (const auto it = s.heldSettingFiles.find(path); it != s.heldSettingFiles.end()) {
        ini = it->second.ini;
        return;
    }
    ini.Load(path);
    if (s.holdSettingWrites) s.heldSettingFiles[path].ini = ini;
}

// An empty path (no settings folder yet) reads defaults and writes nothing.
std::int32_t ReadInt(const std::string& path, const std::string& section, const std::string& key,
                     std::int32_t fallback) {
    if (path.empty()) return fallback;
    HostIniFile ini;
    LoadIni(ini, path);
    return ini.GetInt(section, key, fallback);
}

std::string ReadString(const std::string& path, const std::string& section,
                       const std::string& key) {
    if (path.empty()) return {};
    HostIniFile ini;
    LoadIni(ini, path);
    return ini.GetString(section, key);
}

// A folder that cannot be written leaves the file as it was: the write fails
// without a word, as the settings' writes do. Each write waits for the disk,
// so keys that already hold their values leave the file alone.
void WriteStrings(const std::string& path, const std::string& section,
                  const std::vector<std::pair<std::string, std::string>>& entries) {
    if (path.empty()) return;
    HostIniFile ini;
    LoadIni(ini, path);
    bool changed = false;
    for (const auto& [key, value] : entries) {
        bool found = false;
        if (ini.GetString(section, key, &found) == value && found) continue;
        ini.Set(section, key, value);
        changed = true;
    }
    if (!changed) return;
    if (HostGlobals().holdSettingWrites)
        HostGlobals().heldSettingFiles[path] = {std::move(ini), true};
    else
        ini.Save(path);
}

void WriteString(const std::string& path, const std::string& section, const std::string& key,
                 const std::string& value) {
    WriteStrings(path, section, {{key, value}});
}

}  // namespace

bool HostEnsureSubfolder(std::string& path, const std::string& name) {
    path += "/" + name;
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) return true;
    std::filesystem::create_directory(path, error);
    return std::filesystem::is_directory(path, error);
}

void HostInitSettingsFoldersAt(const std::string& name, const std::string& dataBase,
                               const std::string& configBase, const std::string& programFolder) {
    if (name.empty()) return;
    HostState& s = HostGlobals();
    if (dataBase.empty()) {
        s.settingsFolder = programFolder;
        std::string ini = programFolder;
        HostEnsureSubfolder(ini, "Settings");
        s.iniFolder = ini;
        return;
    }
    // The per-user base folders need not exist on a fresh account.
    std::error_code error;
    std::filesystem::create_directories(dataBase, error);
    if (!configBase.empty()) std::filesystem::create_directories(configBase, error);
    std::string working = dataBase;
    if (!HostEnsureSubfolder(working, "KELVO") || !HostEnsureSubfolder(working, name)) {
        s.settingsFolder.clear();
        s.iniFolder = working;
        return;
    }
    s.settingsFolder = working;
    working = configBase.empty() ? dataBase : configBase;
    if (HostEnsureSubfolder(working, "KELVO")) HostEnsureSubfolder(working, name);
    s.iniFolder = working;
}

std::string HostSettingsFolder() {
    return HostGlobals().settingsFolder;
}

std::string HostIniFolder() {
    return HostGlobals().iniFolder;
}

std::string HostIniPath(const std::string& file) {
    const std::string& folder = HostGlobals().iniFolder;
    return folder.empty() ? std::string() : folder + "/" + file + ".ini";
}

LegacyRegistry& HostLegacyRegistry() {
    static EmptyLegacyRegistry empty;
    LegacyRegistry* registry = HostGlobals().registry;
    return registry ? *registry : empty;
}

void HostSetLegacyRegistry(LegacyRegistry* registry) {
    HostGlobals().registry = registry;
    HostGlobals().importFlag = -1;
}

bool HostShouldImportRegistry() {
    HostState& s = HostGlobals();
    if (s.importFlag < 0)
        s.importFlag = HostLegacyRegistry().GetInt(kRegistryImportFlag).value_or(1) != 0 ? 1 : 0;
    return s.importFlag != 0;
}

void HostHoldSettingWrites() {
    HostGlobals().holdSettingWrites = true;
}

void HostWriteHeldSettings() {
    HostState& s = HostGlobals();
    s.holdSettingWrites = false;
    for (const auto& [path, held] : s.heldSettingFiles)
        if (held.changed) held.ini.Save(path);
    s.heldSettingFiles.clear();
}

void HostSettingsExit() {
    HostWriteHeldSettings();
    if (HostShouldImportRegistry()) HostLegacyRegistry().SetInt(kRegistryImportFlag, 0);
}

std::string HostReadSettingString(const std::string& file, const std::string& section,
                                  const std::string& key) {
    return ReadString(HostIniPath(file), section, key);
}

void HostWriteSettingString(const std::string& file, const std::string& section,
                            const std::string& key, const std::string& value) {
    WriteString(HostIniPath(file), section, key, value);
}

void HostWriteSettingStrings(const std::string& file, const std::string& section,
                             const std::vector<std::pair<std::string, std::string>>& entries) {
    WriteStrings(HostIniPath(file), section, entries);
}

// ---- setting objects ----

CSettingsInt::CSettingsInt(const std::string& file, const std::string& section,
                           const std::string& key, std::int32_t fallback, bool readOnly)
    : path_(HostIniPath(file)), section_(section), key_(key), readOnly_(readOnly) {
    if (HostShouldImportRegistry())
        fallback = HostLegacyRegistry().GetInt(key).value_or(fallback);
    value_ = ReadInt(path_, section_, key_, fallback);
}

CSettingsInt::~CSettingsInt() {
    if (!readOnly_) WriteString(path_, section_, key_, std::to_string(value_));
}

CSettingsValue::CSettingsValue(const std::string& file, const std::string& section,
                               const std::string& key, bool readOnly)
    : path_(HostIniPath(file)), section_(section), key_(key), readOnly_(readOnly) {
    value_ = ReadString(path_, section_, key_);
    if (value_.empty() && HostShouldImportRegistry())
        value_ = HostLegacyRegistry().GetString(key).substr(0, kIniValueMax);
}

CSettingsValue::~CSettingsValue() {
    if (!readOnly_) WriteString(path_, section_, key_, value_);
}

CSettingsPoint::CSettingsPoint(const std::string& file, const std::string& section,
                               const std::string& key, HostPoint fallback, bool readOnly)
    : x_(file, section, key + ".x", fallback.x, readOnly),
      y_(file, section, key + ".y", fallback.y, readOnly),
      point_{x_.Get(), y_.Get()} {}

CSettingsPoint::~CSettingsPoint() {
    x_.Set(point_.x);
    y_.Set(point_.y);
}

CSettingsRect::CSettingsRect(const std::string& file, const std::string& section,
                             const std::string& key, HostRect fallback, bool readOnly)
    : left_(file, section, key + ".left", fallback.left, readOnly),
      top_(file, section, key + ".top", fallback.top, readOnly),
      right_(file, section, key + ".right", fallback.right, readOnly),
      bottom_(file, section, key + ".bottom", fallback.bottom, readOnly),
      rect_{left_.Get(), top_.Get(), right_.Get(), bottom_.Get()} {}

CSettingsRect::~CSettingsRect() {
    left_.Set(rect_.left);
    top_.Set(rect_.top);
    right_.Set(rect_.right);
    bottom_.Set(rect_.bottom);
}

CSettingsPlacement::CSettingsPlacement(bool readOnly, const std::string& file,
                                       const std::string& section, const std::string& key,
                                       HostRect fallback)
    : flags_(file, section, key + ".flags", 0, readOnly),
      showCmd_(file, section, key + ".showCmd", 1, readOnly),
      ptMin_(file, section, key + ".ptMin", HostPoint{}, readOnly),
      ptMax_(file, section, key + ".ptMax", HostPoint{}, readOnly),
      position_(file, section, key + ".position", fallback, readOnly) {
    placement_.flags = std::uint32_t(flags_.Get());
    placement_.showCmd = std::uint32_t(showCmd_.Get());
    placement_.ptMin = ptMin_.Get();
    placement_.ptMax = ptMax_.Get();
    placement_.normal = position_.Get();
}

CSettingsPlacement::~CSettingsPlacement() {
    flags_.Set(std::int32_t(placement_.flags));
    showCmd_.Set(std::int32_t(placement_.showCmd));
    ptMin_.Set(placement_.ptMin);
    ptMax_.Set(placement_.ptMax);
    position_.Set(placement_.normal);
}

}  // namespace tl
