#include "os/os_settings.h"

#include <cstring>

#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/os_var_services.h"
#include "base/stream_byte_order.h"
#include "os/os_state.h"

namespace tl {

namespace {

constexpr const char* kFolder = "@REV3";
constexpr std::uint32_t kSettingBytes = 4;

namespace Name {
constexpr const char* kKeyboard = "softkey";
constexpr const char* kPowerSave = "pow_save";
constexpr const char* kFontSet = "fontset";
constexpr const char* kImageChar = "imgchar";
constexpr const char* kEchoAns = "echoans";
constexpr const char* kBootIcon = "ICONBOOT";
}  // namespace Name

// The first word of the variable, or the default when it is missing or too
// short.
std::int32_t ReadSetting(const char* name, std::int32_t missing) {
    if (!McsGetStoreBlock()) return missing;
    std::uint8_t bytes[kSettingBytes] = {};
    if (McsReadBytes(kFolder, name, 0, kSettingBytes, bytes) != 0) return missing;
    return static_cast<std::int32_t>(StreamLe32(bytes));
}

std::int32_t CachedSetting(std::int32_t& cache, const char* name, std::int32_t missing) {
    if (cache != -1) return cache;
    const std::int32_t value = ReadSetting(name, -1);
    cache = value == -1 ? missing : value;
    return cache;
}

}  // namespace

int OsStoreSettingByte(const char* name, std::int32_t value) {
    std::uint8_t bytes[kSettingBytes];
    StreamPutLe32(bytes, static_cast<std::uint32_t>(value));
    std::uint8_t type = 0;
    if (McsFindVar(kFolder, name, &type, nullptr, nullptr, nullptr) == 0)
        return McsWriteBytes(kFolder, name, 0, kSettingBytes, bytes);
    return McsStoreVar(kFolder, name, kOsTypeAppData, kSettingBytes, bytes);
}

int OsSetKeyboardLayout(std::int32_t layout) {
    return OsStoreSettingByte(Name::kKeyboard, layout);
}

std::int32_t OsGetKeyboardLayout() {
    return ReadSetting(Name::kKeyboard, 1);
}

int OsSetPowerSaveSetting(std::int32_t value) {
    // The host's power hook has nothing to do in the virtual handheld.
    return OsStoreSettingByte(Name::kPowerSave, value);
}

std::int32_t OsGetPowerSaveSetting() {
    return ReadSetting(Name::kPowerSave, 3);
}

int OsSetFontSet(std::int32_t value) {
    const int status = OsStoreSettingByte(Name::kFontSet, value);
    OsGlobals().fontSetCache = value;
    return status;
}

std::int32_t OsGetFontSet() {
    return CachedSetting(OsGlobals().fontSetCache, Name::kFontSet, 0);
}

int OsSetImageCharSetting(std::int32_t value) {
    const int status = OsStoreSettingByte(Name::kImageChar, value);
    OsGlobals().imageCharCache = value;
    return status;
}

std::int32_t OsGetImageCharSetting() {
    return CachedSetting(OsGlobals().imageCharCache, Name::kImageChar, 0);
}

std::int32_t OsGetEchoAnsSetting() {
    return CachedSetting(OsGlobals().echoAnsCache, Name::kEchoAns, 1);
}

int OsGetBootIconSetting(std::uint8_t out[kOsBootIconBytes]) {
    return McsReadBytes(kFolder, Name::kBootIcon, 0, kOsBootIconBytes, out);
}

void OsIdentity(OsIdentityRecord& out) {
    out = OsIdentityRecord{};
    out.compatibility = 0x1001;
    std::strncpy(out.name, "Tallimor OS", sizeof out.name - 1);
    out.major = 3;
    out.minor = 5;
    out.year = 2010;
    out.month = 11;
    out.day = 11;
}

int OsHardwareType() {
    return 3;
}

bool OsFitsHardware(std::uint32_t compatibility, int hardwareType) {
    if ((compatibility & 0x1000) == 0) return true;
    // Type t runs an OS that lists any of the types t to 3.
    if (hardwareType < 0 || hardwareType > 3) return false;
    const std::uint32_t tested = (0xFu >> (3 - hardwareType)) << (3 - hardwareType) & 0xF;
    return (compatibility & tested) != 0;
}

bool OsIconMenuCheck() {
    OsIdentityRecord identity;
    OsIdentity(identity);
    return OsFitsHardware(identity.compatibility, OsHardwareType());
}

}  // namespace tl
