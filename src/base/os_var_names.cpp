// Checks of variable names, reserved folder names and application-data headers.
#include <cstring>

#include "base/mb_text.h"
#include "base/mcs_state.h"
#include "base/os_var_services.h"

namespace tl {

int OsCheckVarName(char* name) {
    const OsVarHooks& h = OsGetVarHooks();
    bool symbol = false;
    if (int r = h.checkVarName(name, &symbol)) return r;
    if (symbol) {
        // One letter-like symbol stands for its plain letter; the replacement is
        // never longer than the symbol.
        char plain[9];
        h.symbolToAscii(name, plain);
        const std::size_t room = std::strlen(name);
        const std::size_t n = std::strlen(plain);
        if (n <= room) std::memcpy(name, plain, n + 1);
        return kMcsOk;
    }
    const int bytes = static_cast<int>(std::strlen(name));
    return h.checkTwoByteChars(name, bytes < 8 ? bytes : 8);
}

int OsIsReservedFolderName(const char* name) {
    for (const char* reserved : {"main", "system", "library", "Nofo"})
        if (MbStrCompareBytes(name, reserved, 8) == 0) return 1;
    return 0;
}

namespace {
bool BlankOrEnd(std::uint8_t c) {
    return c == 0 || c == ' ';
}
bool FieldLengthOk(std::uint8_t n) {
    return n >= 4 && n <= 20 && n % 4 == 0;
}
}  // namespace

int OsCheckAppHeader(const std::uint8_t* data, std::uint32_t size) {
    if (!data || size < 4) return 0;
    const std::uint8_t appLen = data[0], typeLen = data[1];
    if (!FieldLengthOk(appLen) || !FieldLengthOk(typeLen)) return 0;
    if (data[2] != 1 || data[3] != 0) return 0;
    if (4u + appLen + typeLen > size) return 0;
    const std::uint8_t* app = data + 4;
    const std::uint8_t* type = app + appLen;
    if (app[appLen - 1] != 0 || type[typeLen - 1] != 0) return 0;
    const OsVarHooks& h = OsGetVarHooks();
    if (!h.isNameLetter(reinterpret_cast<const char*>(app)) &&
        !h.isNameLetter(reinterpret_cast<const char*>(type)))
        return 0;
    if (BlankOrEnd(app[0]) && BlankOrEnd(type[0])) return 0;
    return 1;
}

int OsReadAppHeaderFields(std::uint8_t* buffer, std::uint32_t length, const char* folder,
                          const char* name, std::uint8_t* second, int mode) {
    std::uint8_t type;
    McsAddr addr;
    std::uint32_t size;
    if (McsFindVar(folder, name, &type, nullptr, &addr, &size)) return 1;
    if (type != kOsTypeAppData) return kOsErrNotAppData;
    const std::uint8_t* data = McsPtr(addr, size);
    if (!data) return kMcsErrBookkeeping;
    switch (mode) {
        case 0:
            if (size < length) return kMcsErrNoMemoryMove;
            return std::memcmp(data, buffer, length) ? kOsErrAppHeader : kMcsOk;
        case 1:
            if (size < length) return kMcsErrNoMemoryMove;
            std::memcpy(buffer, data, length);
            return kMcsOk;
        case 2: {
            if (!OsCheckAppHeader(data, size < length ? size : length)) return kOsErrAppHeader;
            std::memcpy(buffer, data + 4, data[0]);
            std::memcpy(second, data + 4 + data[0], data[1]);
            return kMcsOk;
        }
        default:
            return kMcsOk;
    }
}

int OsReadAppDataHeader(const char* folder, const char* name, char appName[20], char typeName[20]) {
    return OsReadAppHeaderFields(reinterpret_cast<std::uint8_t*>(appName), 44, folder, name,
                                 reinterpret_cast<std::uint8_t*>(typeName), 2);
}

}  // namespace tl
