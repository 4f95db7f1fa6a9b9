#include "algebra/kernel/cas_error_level.h"

#include <cstdio>
#include <cstdlib>

#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_state.h"
#include "numbers/bcd_backend.h"

namespace tl {

int CasErrorPush() {
    CasState& s = CasGlobals();
    if (s.errorDepth >= kCasMaxErrorLevels) return kCasInsufficientMemory;
    if (s.errorDepth == 0) s.savedBackend = BcdGetBackend();
    ++s.errorDepth;
    return 0;
}

int CasErrorPop() {
    CasState& s = CasGlobals();
    if (s.errorDepth > 0) --s.errorDepth;
    return s.errorDepth;
}

void CasErrorReset() {
    CasGlobals().errorDepth = 0;
}

int CasErrorDepth() {
    return CasGlobals().errorDepth;
}

void detail::CasLeaveLevel(int level) {
    CasGlobals().errorDepth = level - 1;
}

void CasRaise(int code) {
    CasState& s = CasGlobals();
    if (s.errorDepth == 0) {
        char reason[80];
        std::snprintf(reason, sizeof reason, "result code %d raised with no error level active",
                      code);
        CasFatalStop(reason);
    }
    BcdSetBackend(s.savedBackend);
    --s.errorDepth;
    CasGetServices().resetInputPosition();
    throw CasRaised(code == 0 ? kCasBreak : code);
}

int CasRaiseIfActive(int code) {
    CasState& s = CasGlobals();
    if (s.errorDepth != 0) CasRaise(code);
    BcdSetBackend(s.savedBackend);
    return 0;
}

void CasRaiseMessage(const char* text) {
    CasState& s = CasGlobals();
    int n = 0;
    for (; text && text[n] != '\0' && n < kCasMessageTextBytes - 1; ++n) s.messageText[n] = text[n];
    s.messageText[n] = '\0';
    if (s.errorDepth == 0) {
        char reason[80];
        std::snprintf(reason, sizeof reason, "\"%s\" with no error level active", text ? text : "");
        CasFatalStop(reason);
    }
    CasRaise(kCasMessageError);
}

const char* CasMessageText() {
    return CasGlobals().messageText;
}

void CasFatalStop(const char* reason) {
    std::fprintf(stderr, "Algebra kernel stopped: %s\n", reason);
    std::fflush(stderr);
    std::abort();
}

}  // namespace tl
