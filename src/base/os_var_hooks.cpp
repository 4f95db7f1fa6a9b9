#include "base/os_var_hooks.h"

#include <cstring>

#include "base/mb_text.h"
#include "base/mcs_state.h"
#include "base/mcs_status.h"
#include "base/setup_flags.h"

namespace tl {

namespace {

bool IsAsciiLetter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsTwoByteLead(unsigned char c) {
    return c >= 0xEC && c <= 0xEE;
}
// A two-byte letter symbol with a plain-letter twin.
bool IsLetterSymbol(const unsigned char* p) {
    return (p[0] == 0xEC || p[0] == 0xED) && p[1] >= 0xA1 && p[1] <= 0xBA;
}

int DefaultIsSystemVarName(const char* name, char stored[9]) {
    std::memset(stored, 0, 9);
    MbStrCopyBytes(stored, name, 8);
    return 0;
}

int DefaultCheckVarName(const char* name, bool* symbol) {
    if (symbol) *symbol = false;
    const auto* p = reinterpret_cast<const unsigned char*>(name ? name : "");
    const std::size_t len = std::strlen(reinterpret_cast<const char*>(p));
    if (len == 0) return kOsErrBadChar;
    if (len > 8) return kOsErrNameTooLong;
    if (len == 2 && IsLetterSymbol(p)) {
        if (symbol) *symbol = true;
        return 0;
    }
    for (std::size_t i = 0; i < len;) {
        if (IsTwoByteLead(p[i])) {
            if (i + 1 >= len) return kOsErrBadChar;
            i += 2;
            continue;
        }
        const bool ok =
            IsAsciiLetter(p[i]) || (i > 0 && ((p[i] >= '0' && p[i] <= '9') || p[i] == '_'));
        if (!ok) return kOsErrBadChar;
        ++i;
    }
    return 0;
}

void DefaultSymbolToAscii(const char* name, char out[9]) {
    std::memset(out, 0, 9);
    const auto* p = reinterpret_cast<const unsigned char*>(name ? name : "");
    if (p[0] == 0xEC && p[1] >= 0xA1 && p[1] <= 0xBA)
        out[0] = static_cast<char>(p[1] - 96);
    else if (p[0] == 0xED && p[1] >= 0xA1 && p[1] <= 0xBA)
        out[0] = static_cast<char>(p[1] - 64);
}

int DefaultCheckTwoByteChars(const char*, int) {
    return 0;
}

int DefaultIsNameLetter(const char* text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text ? text : "");
    return (IsAsciiLetter(p[0]) || ((p[0] == 0xEC || p[0] == 0xED) && p[1])) ? 1 : 0;
}

// The cache of the setup flags lives beside the variable services; it is
// reloaded whether or not anything registered.
void DefaultReloadSetupFlags() {
    OsLoadSetupFlags();
}

}  // namespace

OsVarHooks OsDefaultVarHooks() {
    return OsVarHooks{DefaultIsSystemVarName,   DefaultCheckVarName, DefaultSymbolToAscii,
                      DefaultCheckTwoByteChars, DefaultIsNameLetter, DefaultReloadSetupFlags};
}

const OsVarHooks& OsGetVarHooks() {
    return McsGlobalState().hooks;
}

void OsSetVarHooks(const OsVarHooks& hooks) {
    OsVarHooks& h = McsGlobalState().hooks;
    const OsVarHooks d = OsDefaultVarHooks();
    h.isSystemVarName = hooks.isSystemVarName ? hooks.isSystemVarName : d.isSystemVarName;
    h.checkVarName = hooks.checkVarName ? hooks.checkVarName : d.checkVarName;
    h.symbolToAscii = hooks.symbolToAscii ? hooks.symbolToAscii : d.symbolToAscii;
    h.checkTwoByteChars = hooks.checkTwoByteChars ? hooks.checkTwoByteChars : d.checkTwoByteChars;
    h.isNameLetter = hooks.isNameLetter ? hooks.isNameLetter : d.isNameLetter;
    h.reloadSetupFlags = hooks.reloadSetupFlags ? hooks.reloadSetupFlags : d.reloadSetupFlags;
}

}  // namespace tl
