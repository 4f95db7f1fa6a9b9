#include "os/os_version_migration.h"

#include "base/mcs_vars.h"
#include "base/os_version.h"
#include "base/setup_flags.h"
#include "numbers/bcd_value.h"
#include "numbers/os_real_bytes.h"
#include "os/os_app_data.h"

namespace tl {

namespace {

constexpr const char* kVersionName = "_osver";

// The 3D view window's parameter bounds and the angle unit they follow.
constexpr std::uint16_t kSMin3D = 0xE4D7;
constexpr std::uint16_t kSMax3D = 0xE4D8;
constexpr std::uint16_t kTMin3D = 0xE4D9;
constexpr std::uint16_t kTMax3D = 0xE4DA;
constexpr std::uint16_t kAngleUnit3D = 0xE4DB;

bool Below(const BcdValue& version, const char* threshold) {
    return BcdIsLess(version, BcdValue(OsRealFromText(threshold)));
}

void MigrateFlags(const BcdValue& v) {
    // The steps' thresholds, as ten-thousandths.
    const int version = Below(v, "3")        ? 20000
                        : Below(v, "3.0004") ? 30000
                        : Below(v, "3.0005") ? 30004
                                             : 30005;
    OsUpgradeSetupFlags(version);
}

void Migrate3DViewWindow(const BcdValue& v) {
    const int unit = OsGetSetupFlag(kFlagAngleUnit);
    if (Below(v, "3")) {
        static constexpr const char* kBounds[3][2] = {
            {"-180", "180"}, {"-3.14159265358979", "3.14159265358979"}, {"-200", "200"}};
        const auto& bounds = kBounds[unit >= 0 && unit <= 2 ? unit : 0];
        OsStoreCodeNumber(kSMin3D, bounds[0]);
        OsStoreCodeNumber(kTMin3D, bounds[0]);
        OsStoreCodeNumber(kSMax3D, bounds[1]);
        OsStoreCodeNumber(kTMax3D, bounds[1]);
    }
    if (Below(v, "3.0001")) {
        const char text[2] = {char('0' + (unit >= 0 && unit <= 2 ? unit : 0)), 0};
        OsStoreCodeNumber(kAngleUnit3D, text);
    }
}

}  // namespace

void OsUpgradeSetupFlags(int version) {
    if (version < 30000) {
        OsSetSetupFlag(32, 0);
        OsSetSetupFlag(33, 0);
        OsSetSetupFlag(35, 129);
        for (int flag = 36; flag <= 39; ++flag) OsSetSetupFlag(flag, 0);
        constexpr int kGeometryFields[5] = {5, 2, 1, 3, 0};
        for (int field = 0; field < 5; ++field) OsSetFlags3839Field(field, kGeometryFields[field]);
    }
    if (version < 30004) OsSetSetupFlag(kFlagRegression, 0);
    if (version < 30005) OsSetSetupFlag(kFlagQuartiles, 0);
}

void OsReadStoredVersion(std::uint8_t out[kOsRealBytes]) {
    OsCheckStoredVersion(out);
}

int OsStoreVersion(const std::uint8_t version[kOsRealBytes]) {
    return OsStoreSystemNumber(kVersionName, version);
}

int OsWriteCurrentVersion() {
    std::uint8_t bytes[kOsRealBytes];
    OsRealTextToBytes(kOsCurrentVersionText, bytes);
    return OsStoreVersion(bytes);
}

void OsMigrateSettings() {
    OsLoadSetupFlags();
    std::uint8_t stored[kOsRealBytes];
    OsReadStoredVersion(stored);
    const BcdValue v(OsRealFromBytes(stored));
    MigrateFlags(v);
    if (Below(v, "3.0002")) OsRegisterAppDataList("Runcas");
    Migrate3DViewWindow(v);
    OsWriteCurrentVersion();
}

int OsCheckOsVersion() {
    if (!McsGetStoreBlock()) return 0;
    OsMigrateSettings();
    return 0;
}

}  // namespace tl
