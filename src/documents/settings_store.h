// The host's own settings in two INI files ("WindowSettings" and "Settings")
// of a per-user folder. A setting object is bound to one file, section and
// key: constructing it reads the value, destroying it writes the value back
// unless it was opened read-only. Callers keep one only for one operation.
// Values of an earlier version's registry serve as defaults until the
// program has ended once.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tl {

class LegacyRegistry;

inline constexpr char kSettingsFile[] = "Settings";
inline constexpr char kWindowSettingsFile[] = "WindowSettings";
inline constexpr std::int32_t kCwUseDefault = -2147483647 - 1;

// Builds the data folder (data base + "/KELVO/" + name) and the INI folder
// (config base + "/KELVO/" + name), creating what is missing. An empty data
// base means the per-user folders are unknown: both then sit in the
// program's own folder, the INI folder as its subfolder "Settings". Nothing
// happens for an empty name.
void HostInitSettingsFoldersAt(const std::string& name, const std::string& dataBase,
                               const std::string& configBase, const std::string& programFolder);
std::string HostSettingsFolder();
std::string HostIniFolder();
// The INI file of a base name; empty before the folders are set, when
// settings read as defaults and are not written.
std::string HostIniPath(const std::string& file);
// Appends "/" and the name and makes sure that folder exists.
bool HostEnsureSubfolder(std::string& path, const std::string& name);

// The registry of an earlier version (empty unless one is installed).
LegacyRegistry& HostLegacyRegistry();
void HostSetLegacyRegistry(LegacyRegistry* registry);
// Registry value "ShouldImport" (default 1), read once per process.
bool HostShouldImportRegistry();
// At the normal end of the program: the registry is not imported again.
void HostSettingsExit();

// Each settings write waits for the disk. Until the first frame is up,
// start-up holds the files it reads and changes in memory (each is read
// once, reads see the changes) and then writes the changed ones once;
// HostSettingsExit writes them too.
void HostHoldSettingWrites();
void HostWriteHeldSettings();

// Direct access to one string key, for values no object holds.
std::string HostReadSettingString(const std::string& file, const std::string& section,
                                  const std::string& key);
void HostWriteSettingString(const std::string& file, const std::string& section,
                            const std::string& key, const std::string& value);
// Several keys of one section in one write of the file (each write waits for
// the disk); none at all when every key already holds its value.
void HostWriteSettingStrings(const std::string& file, const std::string& section,
                             const std::vector<std::pair<std::string, std::string>>& entries);

struct HostPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const HostPoint&) const = default;
};

struct HostRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    bool operator==(const HostRect&) const = default;
};

struct HostWindowPlacement {
    std::uint32_t length = 44;
    std::uint32_t flags = 0;
    std::uint32_t showCmd = 1;
    HostPoint ptMin;
    HostPoint ptMax;
    HostRect normal;
};

class CSettingsInt {
public:
    CSettingsInt(const std::string& file, const std::string& section, const std::string& key,
                 std::int32_t fallback, bool readOnly = false);
    ~CSettingsInt();
    CSettingsInt(const CSettingsInt&) = delete;
    CSettingsInt& operator=(const CSettingsInt&) = delete;

    std::int32_t Get() const { return value_; }
    void Set(std::int32_t value) { value_ = value; }
    // Exclusive-or with the bits; the new value.
    std::int32_t Toggle(std::int32_t bits) { return value_ ^= bits; }

private:
    std::string path_, section_, key_;
    bool readOnly_;
    std::int32_t value_;
};

class CSettingsValue {
public:
    CSettingsValue(const std::string& file, const std::string& section, const std::string& key,
                   bool readOnly = false);
    ~CSettingsValue();
    CSettingsValue(const CSettingsValue&) = delete;
    CSettingsValue& operator=(const CSettingsValue&) = delete;

    std::string Get() const { return value_; }
    std::string Set(const std::string& value) { return value_ = value; }
    const std::string& Value() const { return value_; }

private:
    std::string path_, section_, key_;
    bool readOnly_;
    std::string value_;
};

// Keys key.x and key.y.
class CSettingsPoint {
public:
    CSettingsPoint(const std::string& file, const std::string& section, const std::string& key,
                   HostPoint fallback, bool readOnly = false);
    ~CSettingsPoint();

    HostPoint Get() const { return point_; }
    void Set(HostPoint point) { point_ = point; }

private:
    CSettingsInt x_, y_;
    HostPoint point_;
};

// Keys key.left, key.top, key.right and key.bottom.
class CSettingsRect {
public:
    CSettingsRect(const std::string& file, const std::string& section, const std::string& key,
                  HostRect fallback, bool readOnly = false);
    ~CSettingsRect();

    HostRect Get() const { return rect_; }
    void Set(HostRect rect) { rect_ = rect; }

private:
    CSettingsInt left_, top_, right_, bottom_;
    HostRect rect_;
};

// Ten keys: key.flags, key.showCmd, key.ptMin.x/.y, key.ptMax.x/.y and
// key.position.left/.top/.right/.bottom.
class CSettingsPlacement {
public:
    CSettingsPlacement(bool readOnly, const std::string& file, const std::string& section,
                       const std::string& key, HostRect fallback);
    ~CSettingsPlacement();

    HostWindowPlacement& Placement() { return placement_; }

private:
    CSettingsInt flags_, showCmd_;
    CSettingsPoint ptMin_, ptMax_;
    CSettingsRect position_;
    HostWindowPlacement placement_;
};

}  // namespace tl
