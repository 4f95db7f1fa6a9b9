#include "algebra/kernel/cas_services.h"

#include <cstdlib>

#include "base/host_services.h"

namespace tl {

namespace {

void ResetNothing() {}
void* SystemAllocate(std::size_t bytes) {
    return std::malloc(bytes);
}
void SystemRelease(void* block) {
    std::free(block);
}
int NoAnswer(char*) {
    return -1;
}

constexpr CasServices kDefaults{HostPollBreak, ResetNothing, SystemAllocate, SystemRelease,
                                 NoAnswer};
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
    g_services.readAnswerText = Or(services.readAnswerText, kDefaults.readAnswerText);
}

void CasResetServices() {
    g_services = kDefaults;
}

}  // namespace tl
