#include "apps/program/prg_stat_args.h"

#include <cstring>
#include <string>

#include "apps/program/prg_args.h"
#include "apps/program/prg_codes.h"
#include "apps/program/prg_value.h"
#include "base/mcs_list.h"
#include "base/mcs_store.h"
#include "base/os_var_services.h"
#include "numbers/bcd_real.h"
#include "os/prg_status_error.h"
#include "stats/stat_list_copy.h"

namespace tl {

namespace {

constexpr int kMaxNumbers = 5;
constexpr int kUnreadable = 14;

// The argument names an existing list variable: its folder resolved.
bool NamesList(const std::string& text, PrgListArg* out, int* invalid) {
    PrgVarRef ref;
    *invalid = 0;
    if (PrgParseVarRef(text.data(), static_cast<std::uint32_t>(text.size()), ref, kPrgRefAny, false) != 0) {
        *invalid = kPrgErrName;
        return false;
    }
    if (ref.kind != kPrgRefPlain && ref.kind != kPrgRefSystem) return false;
    char folder[9], name[9];
    std::memcpy(folder, ref.kind == kPrgRefSystem ? "system\0\0" : ref.folder, 9);
    std::memcpy(name, ref.name, 9);
    if (!folder[0] && OsResolveVar(folder, name) != 0) return false;
    std::uint8_t type = 0;
    if (McsFindVar(folder, name, &type, nullptr, nullptr, nullptr) != 0 || type != kMcsTypeList)
        return false;
    out->isList = true;
    std::memcpy(out->folder, folder, 9);
    std::memcpy(out->name, name, 9);
    return true;
}

// One evaluated real; `infinite` lets it be an infinity.
int ReadReal(PrgValue& v, bool infinite, BcdReal* out, int other) {
    if (v.kind == kPrgKindComplex) return kPrgErrDomain;
    if (v.kind != kPrgKindReal) return other;
    const int cls = BcdClassify(v.number.re);
    const bool ok = cls == kBcdClassFinite ||
                    (infinite && (cls == kBcdClassPosInf || cls == kBcdClassNegInf));
    if (!ok) return other;
    *out = v.number.re;
    return 0;
}

int NumberRun(PrgCursor& c, int n, BcdReal* values, unsigned infinities, int* read, int tooMany) {
    *read = 0;
    for (int k = 0;; ++k) {
        PrgValue v;
        std::uint8_t flags = 0;
        if (int rc = PrgParseArg(c, v, &flags, kPrgEvalNumber)) return rc;
        if (!(flags & kPrgArgPresent)) return kPrgErrSyntax;
        if (k >= n) return k >= kMaxNumbers ? kPrgErrArgument : tooMany;
        if (int rc = ReadReal(v, (infinities >> k) & 1u, &values[k], kPrgErrArgType)) return rc;
        *read = k + 1;
        if (flags & kPrgArgLast) return 0;
        PrgNextArg(c);
    }
}

}  // namespace

int PrgParseFreqArg(PrgCursor& c, std::uint8_t* flags, bool allowDefault, const char* targetFolder,
                    const char* targetName, bool* isOne) {
    *isOne = false;
    PrgCursor look = c;
    std::string text;
    PrgParseRawArg(look, &text, flags);
    if (!(*flags & kPrgArgPresent)) {
        if (!allowDefault) return kPrgErrSyntax;
        *isOne = true;
        return 0;
    }
    PrgListArg list;
    int invalid = 0;
    if (NamesList(text, &list, &invalid)) {
        c = look;
        return PrgCopyStatList(list.folder, list.name, targetFolder, targetName, true);
    }
    // Evaluated as it stands, so that an expression without a number value
    // (undefined names) is told apart from other failures.
    PrgValue v;
    if (int rc = PrgParseArg(c, v, flags, kPrgEvalAsIs)) return rc;
    if (v.kind == kPrgKindExpr && PrgStoredToNumber(v) != 0) return kPrgErrArgType;
    if (v.kind == kPrgKindComplex) return kPrgErrDomain;
    if (v.kind != kPrgKindReal) return kPrgErrDataType;
    BcdReal one{};
    BcdFromInt(1, one);
    if (BcdEqualTest(v.number.re, one) != kBcdEqual) return kPrgErrDomain;
    *isOne = true;
    return 0;
}

int PrgParseListOrNumberArg(PrgCursor& c, std::uint8_t* flags, bool allowList, PrgListArg* out) {
    *out = PrgListArg{};
    PrgCursor look = c;
    std::string text;
    PrgParseRawArg(look, &text, flags);
    if (!(*flags & kPrgArgPresent)) return kPrgErrSyntax;
    int invalid = 0;
    if (NamesList(text, out, &invalid)) {
        if (!allowList) return kPrgErrArgType;
        c = look;
        return 0;
    }
    PrgValue v;
    if (int rc = PrgParseArg(c, v, flags, kPrgEvalNumber)) return rc;
    if (v.kind == kPrgKindList) return allowList && invalid ? invalid : kPrgErrArgType;
    return ReadReal(v, false, &out->number, kPrgErrArgType);
}

int PrgParseNumberArgs(PrgCursor& c, int n, BcdReal* values, unsigned infinities) {
    int read = 0;
    return NumberRun(c, n, values, infinities, &read, kPrgErrArgCount);
}

int PrgParseNumberArgsIndexed(PrgCursor& c, int n, BcdReal* values, unsigned infinities, int* read) {
    return NumberRun(c, n, values, infinities, read, kPrgErrArgCount);
}

int PrgParseNumbers(PrgCursor& c, int n, BcdReal* values) {
    int read = 0;
    return NumberRun(c, n, values, 0, &read, kPrgErrArgument);
}

int PrgParseListArg(PrgCursor& c, std::uint8_t* flags, PrgListArg* out) {
    *out = PrgListArg{};
    PrgCursor look = c;
    std::string text;
    PrgParseRawArg(look, &text, flags);
    if (!(*flags & kPrgArgPresent)) return kPrgErrSyntax;
    int invalid = 0;
    if (NamesList(text, out, &invalid)) {
        c = look;
        return 0;
    }
    PrgValue v;
    if (int rc = PrgParseArg(c, v, flags, kPrgEvalNumber)) return rc;
    if (v.kind == kPrgKindComplex) return kPrgErrDomain;
    if (v.kind != kPrgKindReal) return kPrgErrDataType;
    out->number = v.number.re;
    return 0;
}

int PrgReadStatVar(const char* folder, const char* name, BcdReal* out, std::uint8_t* type) {
    McsAddr data = 0;
    std::uint32_t size = 0;
    if (McsFindVar(folder, name, type, nullptr, &data, &size) != 0) return kUnreadable;
    const std::uint8_t* bytes = McsPtr(data, size);
    if (!bytes) return kUnreadable;
    PrgValue v;
    if (*type == kPrgKindReal && size >= 12) {
        v.kind = kPrgKindReal;
        v.number.re = PrgRealFromBytes(bytes);
    } else if (*type == kPrgKindExpr) {
        v.kind = kPrgKindExpr;
        v.stored.assign(bytes, bytes + size);
        if (PrgStoredToNumber(v) != 0) return kPrgErrArgType;
    } else {
        return kPrgErrArgType;
    }
    if (v.kind != kPrgKindReal || BcdClassify(v.number.re) != kBcdClassFinite)
        return kPrgErrArgType;
    *out = v.number.re;
    return 0;
}

int PrgCopyStatList(const char* fromFolder, const char* fromName, const char* toFolder,
                    const char* toName, bool copy) {
    if (!copy) return 0;
    int copied = 0;
    return StatCopyListVar({fromFolder, fromName}, {toFolder, toName}, copied);
}

}  // namespace tl
