// What the variable services need from the layers above them: the token
// services' name checks, and the reload of the setup-flag cache. Those layers
// register their own functions at start-up; until then the defaults below
// treat names as plain text.
#pragma once

namespace tl {

struct OsVarHooks {
    // 1 for a reserved system variable name, with its stored form in the
    // 9-byte buffer; otherwise 0 and the name cut to 8 bytes there.
    int (*isSystemVarName)(const char* name, char stored[9]);
    // 35 command word, 38 bad character, 39 too long, 0 valid; sets symbol
    // when the name is one two-byte letter-like symbol.
    int (*checkVarName)(const char* name, bool* symbol);
    // The plain letter of a two-byte letter symbol, or "" (9-byte buffer).
    void (*symbolToAscii)(const char* name, char out[9]);
    // 38 when a two-byte character within count bytes may not stand in a name.
    int (*checkTwoByteChars)(const char* text, int count);
    // 1 when the first character of the text may stand in a name.
    int (*isNameLetter)(const char* text);
    // Reloads the cached setup flags after the "system" folder was replaced.
    void (*reloadSetupFlags)();
};

OsVarHooks OsDefaultVarHooks();
const OsVarHooks& OsGetVarHooks();
// Installs hooks; a null member keeps the default.
void OsSetVarHooks(const OsVarHooks& hooks);

}  // namespace tl
