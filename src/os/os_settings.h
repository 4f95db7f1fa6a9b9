// The OS's small settings in folder "@REV3": one 32-bit integer each, in a
// 4-byte variable of type 78; the boot-icon record; and who the OS is.
// Setters answer the main memory's status code.
#pragma once

#include <cstdint>

namespace tl {

// Creates the 4-byte variable when it is missing, or overwrites its first
// four bytes.
int OsStoreSettingByte(const char* name, std::int32_t value);

// Soft-keyboard layout: 1 QWERTY, 2 AZERTY, 3 QWERTZ; 1 when missing.
int OsSetKeyboardLayout(std::int32_t layout);
std::int32_t OsGetKeyboardLayout();
// The power dialog's setting (0 to 6); 3 when missing.
int OsSetPowerSaveSetting(std::int32_t value);
std::int32_t OsGetPowerSaveSetting();
// The screen fonts' set (2 the alternative fonts); 0 when missing. Cached: the
// cache takes a new value even when storing it fails.
int OsSetFontSet(std::int32_t value);
std::int32_t OsGetFontSet();
// How the imaginary unit is drawn; 0 when missing. Cached like the font set.
int OsSetImageCharSetting(std::int32_t value);
std::int32_t OsGetImageCharSetting();
// Read by the math editor; 1 when missing. Cached.
std::int32_t OsGetEchoAnsSetting();

inline constexpr int kOsBootIconBytes = 8;
// Copies "ICONBOOT" into the buffer; the main memory's status code.
int OsGetBootIconSetting(std::uint8_t out[kOsBootIconBytes]);

// The identity record of the running OS.
struct OsIdentityRecord {
    std::uint32_t compatibility = 0;  // bit 12: the low four bits list the hardware types
    char name[34] = {};
    std::uint16_t major = 0;
    std::uint16_t minor = 0;
    std::uint16_t year = 0;
    std::uint8_t month = 0;
    std::uint8_t day = 0;
    std::uint16_t spare = 0;
};
void OsIdentity(OsIdentityRecord& out);
// The virtual handheld's hardware type: 3.
int OsHardwareType();
// Whether an OS of the compatibility word runs on the hardware type.
bool OsFitsHardware(std::uint32_t compatibility, int hardwareType);
// Whether the running OS fits the hardware (always, in this system).
bool OsIconMenuCheck();

}  // namespace tl
