#include "apps/program/commands/prg_cmd_args.h"

#include <cstring>

#include "algebra/text/cas_stored_services.h"
#include "algebra/text/txt_stored_expr.h"
#include "apps/program/prg_args.h"
#include "apps/program/prg_codes.h"
#include "apps/program/prg_value.h"
#include "base/host_services.h"
#include "base/mcs_store.h"
#include "base/os_var_services.h"
#include "numbers/bcd_real.h"

namespace tl {

int PrgCmdNextArg(PrgCursor& c, std::uint8_t flags) {
    if (PrgIsLastArg(flags) || !PrgNextArg(c)) return kPrgErrArgument;
    return 0;
}

int PrgCmdStringArg(PrgCursor& c, std::string* text, std::uint8_t* flags) {
    PrgValue v;
    if (int rc = PrgParseArg(c, v, flags, kPrgEvalStored)) return rc;
    if (!(*flags & kPrgArgPresent)) return kPrgErrSyntax;
    if (v.kind != kPrgKindString) return kPrgErrDataType;
    const char* raw = CasStoredStringText(v.stored.data(), 1);
    if (!raw) return kPrgErrMemory;
    text->assign(raw);
    return 0;
}

int PrgCmdIntArg(PrgCursor& c, std::int32_t* value, std::uint8_t* flags) {
    PrgValue v;
    if (int rc = PrgParseArg(c, v, flags, kPrgEvalNumber)) return rc;
    if (!(*flags & kPrgArgPresent)) return kPrgErrSyntax;
    if (v.kind == kPrgKindExpr && PrgStoredToNumber(v) != 0) return kPrgErrDataType;
    if (v.kind != kPrgKindReal) return kPrgErrDataType;
    if (BcdClassify(v.number.re) != kBcdClassFinite || BcdHasFraction(v.number.re))
        return kPrgErrDomain;
    if (BcdToIntChecked(v.number.re, *value) != 0) return kPrgErrDomain;
    return 0;
}

int PrgCmdTargetArg(PrgCursor& c, PrgVarRef& ref, std::uint8_t* flags) {
    // Any reference the store takes: a variable, a system variable or an element.
    if (int rc = PrgParseNameArg(c, ref, flags, kPrgRefAny)) return rc;
    return ref.kind == kPrgRefLiteral ? kPrgErrName : 0;
}

int PrgStoreTextTo(const PrgVarRef& ref, const std::string& text) {
    PrgValue v;
    const std::uint8_t* stored = CasTextToStoredString(text.c_str());
    if (!stored) return HostPollBreak() ? kPrgBreak : kPrgErrMemory;
    v.stored.assign(stored, stored + CasStoredLength(stored));
    v.kind = kPrgKindString;
    return PrgStoreToVarRef(v, ref);
}

int PrgStoreIntTo(const PrgVarRef& ref, std::int32_t value) {
    PrgValue v;
    v.kind = kPrgKindReal;
    BcdFromInt(value, v.number.re);
    return PrgStoreToVarRef(v, ref);
}

bool PrgIsUndefinedReal(const char* folder, const char* name) {
    constexpr int kUndefinedCode = 31;
    std::uint8_t type = 0;
    McsAddr data = 0;
    std::uint32_t size = 0;
    if (McsFindVar(folder, name, &type, nullptr, &data, &size) != 0 || type != kOsTypeReal ||
        size < kOsRealBytes)
        return false;
    return BcdGetErrorCode(PrgRealFromBytes(McsPtr(data, kOsRealBytes))) == kUndefinedCode;
}

std::uint16_t PrgRefToken(const PrgVarRef& ref) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(ref.name[0]) << 8 |
                                      static_cast<std::uint8_t>(ref.name[1]));
}

bool PrgIsFolder(const char* folder, const char* name) {
    return std::strncmp(folder, name, 8) == 0;
}

}  // namespace tl
