#include "os/os_reset_memory.h"

#include <cstdint>

#include "base/host_services.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/os_var_services.h"
#include "os/os_settings.h"

namespace tl {

namespace {

constexpr const char* kFolder = "@REV3";
constexpr const char* kBootIcon = "ICONBOOT";
constexpr std::uint32_t kResetMark = 0x10000011;

}  // namespace

int OsResetMainMemory() {
    std::uint8_t bootIcon[kOsBootIconBytes] = {};
    OsGetBootIconSetting(bootIcon);
    const std::int32_t layout = OsGetKeyboardLayout();
    const std::int32_t fontSet = OsGetFontSet();
    HostResetFlashStore();
    // The second word, little-endian as the main memory keeps it.
    for (int i = 0; i < 4; ++i) bootIcon[4 + i] = std::uint8_t(kResetMark >> (8 * i));
    if (McsGetStoreBlock()) {
        std::uint8_t type = 0;
        if (McsFindVar(kFolder, kBootIcon, &type, nullptr, nullptr, nullptr) == 0)
            McsDeleteVar(kFolder, kBootIcon);
        McsStoreVar(kFolder, kBootIcon, kOsTypeAppData, kOsBootIconBytes, bootIcon);
    }
    OsSetKeyboardLayout(layout);
    OsSetFontSet(fontSet);
    return HostRequestRestart();
}

}  // namespace tl
