#include "apps/program/commands/prg_cmd_strings.h"

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "algebra/matrix/stat_random.h"
#include "algebra/text/cas_stored_services.h"
#include "algebra/text/txt_chars.h"
#include "apps/program/prg_args.h"
#include "apps/program/prg_codes.h"
#include "apps/program/prg_value.h"
#include "base/mb_text.h"
#include "numbers/bcd_complex_text.h"
#include "numbers/bcd_real.h"

namespace tl {

namespace {

constexpr int kErrInvalidString = 112;
constexpr int kErrTooLongString = 128;
// A joined string must leave room in the 15360-byte buffer for its stored form.
constexpr std::size_t kMaxJoinedBytes = 15351;
constexpr std::int32_t kMaxCharCode = 1023;

using Chars = std::vector<std::string>;

bool IsLead(std::uint8_t b) {
    return b >= 0x80 && b <= 0xFE;
}

// The characters of a handheld string: a byte 80-FE leads two bytes.
Chars Split(const std::string& s) {
    Chars out;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = IsLead(static_cast<std::uint8_t>(s[i])) && i + 1 < s.size() ? 2 : 1;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

std::string Join(const Chars& chars, std::size_t from, std::size_t count) {
    std::string out;
    for (std::size_t i = from; i < chars.size() && i - from < count; ++i) out += chars[i];
    return out;
}

int Count(const Chars& chars) {
    return static_cast<int>(chars.size());
}

// Reads the target as the next argument, and with `last` requires it to end
// the statement.
int Target(PrgCursor& c, std::uint8_t& flags, PrgVarRef& ref, bool last) {
    if (int rc = PrgCmdNextArg(c, flags)) return rc;
    if (int rc = PrgCmdTargetArg(c, ref, &flags)) return rc;
    return last && !PrgIsLastArg(flags) ? kPrgErrArgument : 0;
}

// An optional integer after the arguments read so far, `fallback` without it.
int OptionalInt(PrgCursor& c, std::uint8_t& flags, std::int32_t fallback, std::int32_t* value) {
    *value = fallback;
    if (PrgIsLastArg(flags)) return 0;
    PrgNextArg(c);
    if (int rc = PrgCmdIntArg(c, value, &flags)) return rc;
    return PrgIsLastArg(flags) ? 0 : kPrgErrArgument;
}

// string, target
int OneStringCommand(PrgCursor& c, std::string (*op)(const std::string&)) {
    std::string s;
    std::uint8_t flags = 0;
    if (int rc = PrgCmdStringArg(c, &s, &flags)) return rc;
    PrgVarRef target;
    if (int rc = Target(c, flags, target, true)) return rc;
    return PrgStoreTextTo(target, op(s));
}

// string, count, target: count at least 0.
int PartCommand(PrgCursor& c, bool right) {
    std::string s;
    std::uint8_t flags = 0;
    if (int rc = PrgCmdStringArg(c, &s, &flags)) return rc;
    if (int rc = PrgCmdNextArg(c, flags)) return rc;
    std::int32_t count = 0;
    if (int rc = PrgCmdIntArg(c, &count, &flags)) return rc;
    if (count < 0) return kPrgErrDomain;
    PrgVarRef target;
    if (int rc = Target(c, flags, target, true)) return rc;
    const Chars chars = Split(s);
    const auto n = static_cast<std::size_t>(count < Count(chars) ? count : Count(chars));
    return PrgStoreTextTo(target, right ? Join(chars, chars.size() - n, n) : Join(chars, 0, n));
}

// string, target [, n]
int MoveCommand(PrgCursor& c, std::string (*op)(const Chars&, std::int32_t)) {
    std::string s;
    std::uint8_t flags = 0;
    if (int rc = PrgCmdStringArg(c, &s, &flags)) return rc;
    PrgVarRef target;
    if (int rc = Target(c, flags, target, false)) return rc;
    std::int32_t n = 1;
    if (int rc = OptionalInt(c, flags, 1, &n)) return rc;
    return PrgStoreTextTo(target, op(Split(s), n));
}

std::string Shift(const Chars& s, std::int32_t n) {
    const std::int64_t j = Count(s);
    if (n >= 1) {
        const std::int64_t cut = n < j ? n : j;
        return Join(s, static_cast<std::size_t>(cut), s.size()) +
               std::string(static_cast<std::size_t>(cut), ' ');
    }
    const std::int64_t pad = -static_cast<std::int64_t>(n) < j ? -static_cast<std::int64_t>(n) : j;
    return std::string(static_cast<std::size_t>(pad), ' ') +
           Join(s, 0, static_cast<std::size_t>(j - pad));
}

std::string Rotate(const Chars& s, std::int32_t n) {
    if (s.empty()) return {};
    const std::int32_t j = Count(s);
    std::int32_t r = n % j;
    if (r < 0) r += j;
    const auto k = static_cast<std::size_t>(r);
    return Join(s, k, s.size()) + Join(s, 0, k);
}

std::string Reverse(const std::string& s) {
    const Chars chars = Split(s);
    std::string out;
    for (auto it = chars.rbegin(); it != chars.rend(); ++it) out += *it;
    return out;
}

// Case pairs: ASCII letters, and two-byte characters whose second byte is
// 01-DF, with lead ED small and EC capital.
std::string ChangeCase(const std::string& s, bool upper) {
    std::string out;
    for (std::string ch : Split(s)) {
        const auto lead = static_cast<std::uint8_t>(ch[0]);
        if (ch.size() == 1) {
            if (upper && lead >= 'a' && lead <= 'z') ch[0] = static_cast<char>(lead - 32);
            if (!upper && lead >= 'A' && lead <= 'Z') ch[0] = static_cast<char>(lead + 32);
        } else {
            const auto second = static_cast<std::uint8_t>(ch[1]);
            if (second >= 0x01 && second <= 0xDF) {
                if (upper && lead == 0xED) ch[0] = static_cast<char>(0xEC);
                if (!upper && lead == 0xEC) ch[0] = static_cast<char>(0xED);
            }
        }
        out += ch;
    }
    return out;
}

std::string Upper(const std::string& s) {
    return ChangeCase(s, true);
}

std::string Lower(const std::string& s) {
    return ChangeCase(s, false);
}

// "Fix" or "Sci" in any case and one digit: 0 Fix, 1 Sci, -1 another text.
int ReadFormat(const std::string& format, int* digits) {
    if (format.size() != 4 || format[3] < '0' || format[3] > '9') return -1;
    std::string word = format.substr(0, 3);
    for (char& ch : word)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch + 32);
    *digits = format[3] - '0';
    if (word == "fix") return 0;
    if (word == "sci") return 1;
    return -1;
}

}  // namespace

int PrgCmdStrJoin(PrgCursor& c) {
    std::string a, b;
    std::uint8_t flags = 0;
    if (int rc = PrgCmdStringArg(c, &a, &flags)) return rc;
    if (int rc = PrgCmdNextArg(c, flags)) return rc;
    if (int rc = PrgCmdStringArg(c, &b, &flags)) return rc;
    PrgVarRef target;
    if (int rc = Target(c, flags, target, true)) return rc;
    if (a.size() + b.size() > kMaxJoinedBytes) return kErrTooLongString;
    return PrgStoreTextTo(target, a + b);
}

int PrgCmdStrLen(PrgCursor& c) {
    std::string s;
    std::uint8_t flags = 0;
    if (int rc = PrgCmdStringArg(c, &s, &flags)) return rc;
    PrgVarRef target;
    if (int rc = Target(c, flags, target, true)) return rc;
    return PrgStoreIntTo(target, Count(Split(s)));
}

int PrgCmdStrCmp(PrgCursor& c) {
    std::string a, b;
    std::uint8_t flags = 0;
    if (int rc = PrgCmdStringArg(c, &a, &flags)) return rc;
    if (int rc = PrgCmdNextArg(c, flags)) return rc;
    if (int rc = PrgCmdStringArg(c, &b, &flags)) return rc;
    PrgVarRef target;
    if (int rc = Target(c, flags, target, true)) return rc;
    const int d = MbStrCompare(a.c_str(), b.c_str());
    return PrgStoreIntTo(target, d < 0 ? -1 : d > 0 ? 1 : 0);
}

int PrgCmdStrSrc(PrgCursor& c) {
    std::string s, search;
    std::uint8_t flags = 0;
    if (int rc = PrgCmdStringArg(c, &s, &flags)) return rc;
    if (int rc = PrgCmdNextArg(c, flags)) return rc;
    if (int rc = PrgCmdStringArg(c, &search, &flags)) return rc;
    PrgVarRef target;
    if (int rc = Target(c, flags, target, false)) return rc;
    std::int32_t start = 1;
    if (int rc = OptionalInt(c, flags, 1, &start)) return rc;
    if (start < 1) return kPrgErrDomain;
    const Chars chars = Split(s);
    const int k = Count(Split(search));
    std::int32_t found = 0;
    for (std::int32_t at = start; at <= Count(chars) + 1 - k; ++at) {
        if (Join(chars, static_cast<std::size_t>(at - 1), static_cast<std::size_t>(k)) == search) {
            found = at;
            break;
        }
    }
    return PrgStoreIntTo(target, found);
}

int PrgCmdStrLeft(PrgCursor& c) {
    return PartCommand(c, false);
}

int PrgCmdStrRight(PrgCursor& c) {
    return PartCommand(c, true);
}

int PrgCmdStrMid(PrgCursor& c) {
    std::string s;
    std::uint8_t flags = 0;
    if (int rc = PrgCmdStringArg(c, &s, &flags)) return rc;
    if (int rc = PrgCmdNextArg(c, flags)) return rc;
    std::int32_t start = 0;
    if (int rc = PrgCmdIntArg(c, &start, &flags)) return rc;
    if (start < 1) return kPrgErrDomain;
    PrgVarRef target;
    if (int rc = Target(c, flags, target, false)) return rc;
    const Chars chars = Split(s);
    std::int32_t count = Count(chars);
    if (int rc = OptionalInt(c, flags, count, &count)) return rc;
    if (count < 0) return kPrgErrDomain;
    return PrgStoreTextTo(
        target, Join(chars, static_cast<std::size_t>(start - 1), static_cast<std::size_t>(count)));
}

int PrgCmdStrUpr(PrgCursor& c) {
    return OneStringCommand(c, Upper);
}

int PrgCmdStrLwr(PrgCursor& c) {
    return OneStringCommand(c, Lower);
}

int PrgCmdStrInv(PrgCursor& c) {
    return OneStringCommand(c, Reverse);
}

int PrgCmdStrShift(PrgCursor& c) {
    return MoveCommand(c, Shift);
}

int PrgCmdStrRotate(PrgCursor& c) {
    return MoveCommand(c, Rotate);
}

int PrgCmdExpToStr(PrgCursor& c) {
    PrgValue v;
    std::uint8_t flags = 0;
    if (int rc = PrgParseArg(c, v, &flags, kPrgEvalStored)) return rc;
    if (!(flags & kPrgArgPresent)) return kPrgErrSyntax;
    if (v.IsNumber())
        if (int rc = PrgNumberToStored(v)) return rc;
    if (v.kind != kPrgKindExpr && v.kind != kPrgKindList && v.kind != kPrgKindMatrix)
        return kPrgErrDataType;
    PrgVarRef target;
    if (int rc = Target(c, flags, target, true)) return rc;
    const char* text = CasStoredToTextSafe(v.stored.data());
    if (!text) return kPrgErrMemory;
    return PrgStoreTextTo(target, text);
}

int PrgCmdNumToStr(PrgCursor& c) {
    PrgValue v;
    std::uint8_t flags = 0;
    if (int rc = PrgParseArg(c, v, &flags, kPrgEvalNumber)) return rc;
    if (!(flags & kPrgArgPresent)) return kPrgErrSyntax;
    if (v.kind == kPrgKindExpr && PrgStoredToNumber(v) != 0) return kPrgErrDataType;
    if (!v.IsNumber()) return kPrgErrDataType;
    if (int rc = PrgCmdNextArg(c, flags)) return rc;
    std::string format;
    if (int rc = PrgCmdStringArg(c, &format, &flags)) return rc;
    PrgVarRef target;
    if (int rc = Target(c, flags, target, true)) return rc;
    int digits = 0;
    const int style = ReadFormat(format, &digits);
    if (style < 0) return kErrInvalidString;
    std::array<char, kBcdTextCapacity> text{};
    if (style == 0)
        BcdComplexToTextBZ(v.number, text.data(), digits);
    else
        BcdComplexToTextCZ(v.number, text.data(), digits);
    return PrgStoreTextTo(target, text.data());
}

int PrgCmdChrToNum(PrgCursor& c) {
    std::string s;
    std::uint8_t flags = 0;
    if (int rc = PrgCmdStringArg(c, &s, &flags)) return rc;
    PrgVarRef target;
    if (int rc = Target(c, flags, target, false)) return rc;
    std::int32_t position = 1;
    if (int rc = OptionalInt(c, flags, 1, &position)) return rc;
    if (position < 1) return kPrgErrDomain;
    const Chars chars = Split(s);
    if (position > Count(chars)) return PrgStoreIntTo(target, 0);
    const std::string& ch = chars[static_cast<std::size_t>(position - 1)];
    const auto lead = static_cast<std::uint8_t>(ch[0]);
    if (lead <= 0x7F) return PrgStoreIntTo(target, lead);
    if (lead < 0xEC || lead > 0xEE || ch.size() != 2) return kPrgErrArgument;
    return PrgStoreIntTo(target, (lead - 0xEB) * 256 + static_cast<std::uint8_t>(ch[1]));
}

int PrgCmdNumToChr(PrgCursor& c) {
    std::int32_t code = 0;
    std::uint8_t flags = 0;
    if (int rc = PrgCmdIntArg(c, &code, &flags)) return rc;
    if (code < 0 || code > kMaxCharCode) return kPrgErrDomain;
    PrgVarRef target;
    if (int rc = Target(c, flags, target, true)) return rc;
    char bytes[3] = {};
    if (code < 255) {
        bytes[0] = static_cast<char>(code);
    } else if (code == 255) {
        bytes[0] = bytes[1] = static_cast<char>(0xFF);
    } else {
        bytes[0] = static_cast<char>(0xEB + code / 256);
        bytes[1] = static_cast<char>(code % 256);
    }
    // Only characters that print become a string; the others give "".
    return PrgStoreTextTo(target, TxtIsValidChar(bytes) ? std::string(bytes) : std::string());
}

int PrgCmdRandSeed(PrgCursor& c) {
    std::int32_t seed = 0;
    std::uint8_t flags = 0;
    if (int rc = PrgCmdIntArg(c, &seed, &flags)) return rc;
    if (!PrgIsLastArg(flags)) return kPrgErrArgument;
    if (seed < 0 || seed > 9) return kPrgErrDomain;
    BcdReal value{};
    BcdFromInt(seed, value);
    return CasSetRandomSeed(value);
}

std::span<const PrgCommandEntry> PrgStringCommands() {
    static constexpr PrgCommandEntry kEntries[] = {
        {0xE8F6, PrgCmdChrToNum},  {0xE8F7, PrgCmdExpToStr}, {0xE8F8, PrgCmdNumToChr},
        {0xE8F9, PrgCmdStrJoin},   {0xE8FA, PrgCmdStrCmp},   {0xE8FB, PrgCmdStrInv},
        {0xE8FC, PrgCmdStrLeft},   {0xE8FD, PrgCmdStrLen},   {0xE901, PrgCmdStrLwr},
        {0xE902, PrgCmdStrMid},    {0xE903, PrgCmdNumToStr}, {0xE904, PrgCmdStrRight},
        {0xE905, PrgCmdStrRotate}, {0xE906, PrgCmdStrShift}, {0xE907, PrgCmdStrSrc},
        {0xE908, PrgCmdStrUpr},    {0xE8F5, PrgCmdRandSeed},
    };
    return kEntries;
}

}  // namespace tl
