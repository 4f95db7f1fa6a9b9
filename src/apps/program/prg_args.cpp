#include "apps/program/prg_args.h"

#include <cstring>

#include "algebra/text/cas_stored_services.h"
#include "apps/program/prg_codes.h"
#include "base/mcs_status.h"
#include "base/mcs_store.h"
#include "base/setup_flags.h"
#include "numbers/bcd_real.h"
#include "os/prg_status_error.h"

namespace tl {

namespace {

bool IsTerminatorByte(std::uint8_t b) {
    return b == kPrgLineEnd || b == kPrgSeparator || b == kPrgProgramEnd;
}

int TerminatorClass(std::uint8_t b) {
    return b == kPrgLineEnd ? kPrgEndsLine : b == kPrgSeparator ? kPrgEndsStatement : kPrgEndsProgram;
}

// Blanks skipped; the flags of an absent argument set when there is none.
bool StartArg(PrgCursor& c, std::uint8_t* flags) {
    PrgSkipSpaces(c);
    const std::uint8_t b = c.Peek();
    if (b == ',') {
        *flags = 0;
        return false;
    }
    if (IsTerminatorByte(b)) {
        *flags = kPrgArgLast;
        return false;
    }
    return true;
}

std::uint32_t TrimmedLength(const char* text, std::uint32_t length) {
    while (length > 0 && text[length - 1] == ' ') --length;
    return length;
}

}  // namespace

int PrgFindArgEnd(const PrgCursor& c, std::uint32_t* length) {
    int depth[3] = {0, 0, 0};
    bool string = false;
    std::uint32_t at = c.pos;
    for (;;) {
        const std::uint8_t b = c.At(at);
        if (IsTerminatorByte(b)) {
            *length = at - c.pos;
            return TerminatorClass(b);
        }
        if (PrgIsLead(b)) {
            at += 2;
            continue;
        }
        if (b == '"') {
            string = !string;
        } else if (string) {
            if (b == '\\' && (c.At(at + 1) == '"' || c.At(at + 1) == '\\')) ++at;
        } else if (b == '(' || b == '[' || b == '{') {
            ++depth[b == '(' ? 0 : b == '[' ? 1 : 2];
        } else if (b == ')' || b == ']' || b == '}') {
            --depth[b == ')' ? 0 : b == ']' ? 1 : 2];
        } else if (b == ',' && depth[0] == 0 && depth[1] == 0 && depth[2] == 0) {
            *length = at - c.pos;
            return kPrgEndsAtComma;
        }
        ++at;
    }
}

bool PrgNextArg(PrgCursor& c) {
    PrgSkipSpaces(c);
    if (c.Peek() != ',') return false;
    ++c.pos;
    return true;
}

int PrgParseArg(PrgCursor& c, PrgValue& out, std::uint8_t* flags, int mode) {
    out = PrgValue{};
    if (!StartArg(c, flags)) return 0;
    std::uint32_t length = 0;
    const int end = PrgFindArgEnd(c, &length);
    *flags = kPrgArgPresent | (end == kPrgEndsAtComma ? 0 : kPrgArgLast);
    const int asked = mode;
    if (mode == kPrgEvalBySetup)
        mode = OsGetSetupFlag(kFlagDecimal) ? kPrgEvalNumber : kPrgEvalStored;
    int rc = PrgEvalText(c.Text(c.pos), length, out, mode);
    c.pos += length;
    if (rc == kPrgDone) return kPrgErrSyntax;
    if (rc) return rc;
    if (mode == kPrgEvalNumber && out.kind == kPrgKindExpr) {
        PrgValue number = out;
        rc = PrgStoredToNumber(number);
        if (rc == 0)
            out = std::move(number);
        else if (!(asked == kPrgEvalBySetup && rc == kPrgErrUndefinedVar))
            return rc;
    } else if (mode == kPrgEvalStored && out.IsNumber()) {
        return PrgNumberToStored(out);
    }
    return 0;
}

void PrgParseRawArg(PrgCursor& c, std::string* text, std::uint8_t* flags) {
    text->clear();
    if (!StartArg(c, flags)) return;
    std::uint32_t length = 0;
    const int end = PrgFindArgEnd(c, &length);
    *flags = kPrgArgPresent | (end == kPrgEndsAtComma ? 0 : kPrgArgLast);
    text->assign(c.Text(c.pos), TrimmedLength(c.Text(c.pos), length));
    c.pos += length;
}

int PrgParseNameArg(PrgCursor& c, PrgVarRef& ref, std::uint8_t* flags, int mode) {
    std::string text;
    PrgParseRawArg(c, &text, flags);
    if (!(*flags & kPrgArgPresent)) return kPrgErrSyntax;
    if (int rc = PrgParseVarRef(text.data(), static_cast<std::uint32_t>(text.size()), ref, mode, true))
        return rc;
    if (ref.folder[0] && mode != kPrgRefFolder) {
        const int status = McsFindVar(ref.folder, ref.name, nullptr, nullptr, nullptr, nullptr);
        if (status != 0 && status != kMcsErrNoVar) return PrgStatusToError(status);
    }
    return 0;
}

int PrgParseNumberArg(PrgCursor& c, BcdReal& out, std::uint8_t* flags) {
    PrgValue v;
    if (int rc = PrgParseArg(c, v, flags, kPrgEvalNumber)) return rc;
    if (!(*flags & kPrgArgPresent)) return kPrgErrSyntax;
    if (v.kind != kPrgKindReal) return kPrgErrDataType;
    out = v.number.re;
    return 0;
}

int PrgParseOnOffArg(PrgCursor& c, std::uint8_t* flags, int* value) {
    std::string text;
    PrgParseRawArg(c, &text, flags);
    *value = 0;
    if (!(*flags & kPrgArgPresent)) return 0;
    // The words as the tokenizer writes them: On E8B9, Off E8B8.
    if (text == "\xE8\xB9") {
        *value = 1;
        return 0;
    }
    return text == "\xE8\xB8" ? 0 : kPrgErrSyntax;
}

int PrgParseTestDirection(const char* text, std::uint32_t length) {
    length = TrimmedLength(text, length);
    while (length > 0 && *text == ' ') ++text, --length;
    const std::string s(text, length);
    if (s == "\">\"") return -1;
    if (s == "\"\xEE\x11\"") return 0;
    if (s == "\"<\"") return 1;
    return 2;
}

int PrgParseTailWord(const char* text, std::uint32_t length) {
    length = TrimmedLength(text, length);
    while (length > 0 && *text == ' ') ++text, --length;
    if (length != 3 || text[0] != '"' || text[2] != '"') return 2;
    switch (text[1]) {
        case 'L':
        case 'l':
            return -1;
        case 'C':
        case 'c':
            return 0;
        case 'R':
        case 'r':
            return 1;
        default:
            return 2;
    }
}

std::string PrgValueText(const PrgValue& value, bool raw) {
    PrgValue v = value;
    if (v.IsNumber() && PrgNumberToStored(v) != 0) return {};
    if (v.stored.size() < 4) return {};
    char* text = raw && v.kind == kPrgKindString ? CasStoredStringText(v.stored.data(), 1)
                                                 : CasStoredToTextSafe(v.stored.data());
    return text ? std::string(text) : std::string();
}

bool PrgTruncateText(char* text, int limit) {
    const int keep = limit - 2;
    int at = 0;
    while (text[at] != '\0') {
        const int width = PrgIsLead(static_cast<std::uint8_t>(text[at])) && text[at + 1] ? 2 : 1;
        if (at + width > keep) {
            text[at] = '\0';
            return false;
        }
        at += width;
    }
    return true;
}

int PrgToPositiveInt(const BcdReal& value, std::int32_t* out) {
    if (BcdClassify(value) != kBcdClassFinite || BcdHasFraction(value)) return kPrgErrDomain;
    std::int32_t n = 0;
    if (BcdToIntChecked(value, n) != 0 || n < 1) return kPrgErrDomain;
    *out = n;
    return 0;
}

}  // namespace tl
