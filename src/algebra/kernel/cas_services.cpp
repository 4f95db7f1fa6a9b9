#include "algebra/kernel/cas_services.h"

#include <cstdlib>

#include "algebra/kernel/cas_result_codes.h"
#include "base/host_services.h"
#include "base/os_var_hooks.h"

namespace tl {

namespace {

void ResetNothing() {}
void* SystemAllocate(std::size_t bytes) {
    return std::malloc(bytes);
}
void SystemRelease(void* block) {
    std::free(block);
}

int NoTokenizer(const char*, char* out, int* length, int* errorPos) {
    if (out) out[0] = '\0';
    if (length) *length = 0;
    if (errorPos) *errorPos = 0;
    return kCasInvalidSyntax;
}
int VarHooksIsSystemVarName(const char* name, char stored[9]) {
    return OsGetVarHooks().isSystemVarName(name, stored);
}
int VarHooksCheckVarName(const char* name, bool* symbol) {
    return OsGetVarHooks().checkVarName(name, symbol);
}

constexpr CasServices kDefaults{HostPollBreak,       ResetNothing, SystemAllocate,
                                SystemRelease,       NoTokenizer,  VarHooksIsSystemVarName,
                                VarHooksCheckVarName};
CasServices g_services = kDefaults;

template <typename Fn>
Fn Or(Fn given, Fn fallback) {
    return given ? given : fallback;
}

}  // namespace

CasServices CasDefaultServices() {
    return kDefaults;
}

const CasServices& CasGetServices() {
    return g_services;
}

void CasSetServices(const CasServices& services) {
    g_services.pollBreak = Or(services.pollBreak, kDefaults.pollBreak);
    g_services.resetInputPosition = Or(services.resetInputPosition, kDefaults.resetInputPosition);
    g_services.allocateBlock = Or(services.allocateBlock, kDefaults.allocateBlock);
    g_services.releaseBlock = Or(services.releaseBlock, kDefaults.releaseBlock);
    g_services.textToTokens = Or(services.textToTokens, kDefaults.textToTokens);
    g_services.isSystemVarName = Or(services.isSystemVarName, kDefaults.isSystemVarName);
    g_services.checkVarName = Or(services.checkVarName, kDefaults.checkVarName);
}

void CasResetServices() {
    g_services = kDefaults;
}

}  // namespace tl
