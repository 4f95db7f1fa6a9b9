#include "algebra/kernel/cas_result_text.h"

#include <cstdint>

#include "algebra/kernel/cas_output.h"
#include "algebra/kernel/cas_result_codes.h"
#include "base/base_state.h"

namespace tl {

namespace {

struct Message {
    std::uint16_t id;
    const char* english;
};

constexpr Message kErrorPrefix{341, "ERROR:"};
constexpr Message kException{415, "Exception Error Occurred."};

struct CodeText {
    int code;
    Message message;  // id 0: a literal, not from the message table
};

constexpr CodeText kTexts[] = {
    {kCasBreak, {376, "Break"}},
    {kCasInvalidSyntax, {345, "Invalid Syntax"}},
    {kCasInsufficientMemory, {353, "Insufficient Memory"}},
    {kCasInvalidDimension, {351, "Invalid Dimension"}},
    {kCasOverflow, {342, "Overflow"}},
    {kCasDomain, {349, "Domain"}},
    {kCasNonReal, {352, "Non-Real in Calc"}},
    {kCasNoSolution, {344, "No Solution"}},
    {kCasNotFound, {370, "Not Found"}},
    {kCasCantSolve, {454, "Can't Solve!"}},
    {kCasTimedOut, {457, "Timed out.\rThe end condition was not satisfied."}},
    {kCasWrongArgumentType, {347, "Wrong Argument Type"}},
    {kCasArgumentCount, {346, "Incorrect Number of Arguments"}},
    {kCasDependentValue, {350, "Dependent Value"}},
    {kCasUndefinedVariable, {387, "Undefined Variable"}},
    {kCasDone, {0, "Done"}},
    {kCasUndefined, {0, "Undefined"}},
    {kCasInfinity, {0, "\xEE\x05"}},
    {kCasIdentity, {0, "Identity"}},
    {kCasTrue, {0, "true"}},
    {kCasFalse, {0, "false"}},
};

const char* TextOf(const Message& m) {
    if (m.id != 0) {
        if (auto get = BaseGlobals().os.getMessage)
            if (const char* text = get(m.id)) return text;
    }
    return m.english;
}

bool HasPrefix(int code) {
    return code != kCasShownWithoutPrefix && code != kCasNoSolution && code != kCasDone &&
           code < kCasMessageError;
}

}  // namespace

char* CasResultText(char* buffer, int code) {
    CasSetOutCount(0);
    char* end = buffer;
    *end = '\0';
    if (HasPrefix(code)) end = CasOutAppend(end, TextOf(kErrorPrefix));
    const Message* message = &kException;
    for (const CodeText& t : kTexts)
        if (t.code == code) message = &t.message;
    CasOutAppend(end, TextOf(*message));
    return buffer;
}

}  // namespace tl
