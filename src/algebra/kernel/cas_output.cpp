#include "algebra/kernel/cas_output.h"

#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_state.h"

namespace tl {

namespace {

void Put(char*& position, char c) {
    CasState& s = CasGlobals();
    if (s.outCount > kCasOutLastIndex) {
        *position = '\0';
        CasRaise(kCasInsufficientMemory);
    }
    *position++ = c;
    ++s.outCount;
}

}  // namespace

int CasTextBufferSize() {
    return kCasTextBufferSize;
}

std::int32_t CasOutCount() {
    return CasGlobals().outCount;
}

void CasSetOutCount(std::int32_t count) {
    CasGlobals().outCount = count;
}

char* CasOutAppend(char* position, const char* text) {
    while (*text != '\0') Put(position, *text++);
    *position = '\0';
    return position;
}

char* CasOutAppendChar(char* position, char c) {
    Put(position, c);
    *position = '\0';
    return position;
}

}  // namespace tl
