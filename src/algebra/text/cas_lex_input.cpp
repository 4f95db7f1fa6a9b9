// The scanner's input routine. It counts every byte it consumes (the error
// position), drops the escaping backslash inside strings when parsing for
// evaluation or structure, keeps the bracket depth outside strings, and at the
// end of the text supplies the missing closing brackets and one ";".
#include "algebra/text/cas_scanner.h"
#include "algebra/text/txt_state.h"

namespace tl {

namespace {

bool EndsInput(std::uint8_t c, bool secondByte) {
    return c == 0 || (!secondByte && (c == 1 || c == 2));
}

}  // namespace

void CasLexReset(const char* text) {
    CasParseRun& r = TxtGlobals().parse;
    r.text = reinterpret_cast<const std::uint8_t*>(text);
    r.consumed = 0;
    r.depth = 0;
    r.previousLead = false;
    r.inString = false;
    r.endStage = 0;
    r.lastSupplied = false;
}

void CasLexResetPosition() {
    TxtGlobals().parse.consumed = 0;
}

int CasLexGetChar() {
    CasParseRun& r = TxtGlobals().parse;
    if (!r.text) return -1;
    const std::uint8_t c = *r.text;
    const bool second = r.previousLead;
    if (EndsInput(c, second)) {
        r.lastSupplied = true;
        if (r.depth > 0) {
            --r.depth;
            return 3;
        }
        if (r.endStage == 0) {
            r.endStage = 1;
            return ';';
        }
        return -1;
    }
    r.lastSupplied = false;
    ++r.text;
    ++r.consumed;
    r.previousLead = !second && c >= 0xE0;
    if (second) return c;
    if (r.inString && c == '\\' && TxtGetParseMode() != kTxtParseCommandLine && *r.text != 0) {
        const std::uint8_t next = *r.text++;
        ++r.consumed;
        r.previousLead = next >= 0xE0;
        return next;
    }
    if (c == '"') {
        r.inString = !r.inString;
        return c;
    }
    if (!r.inString) {
        if (c == '(' || c == '{' || c == '[') ++r.depth;
        if (c == ')' || c == '}' || c == ']') --r.depth;
    }
    return c;
}

}  // namespace tl
