#include "apps/program/prg_var_ref.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "algebra/text/cas_program_eval.h"
#include "algebra/text/cas_stored_services.h"
#include "algebra/text/txt_chars.h"
#include "algebra/text/txt_short_name.h"
#include "algebra/text/txt_token_table.h"
#include "apps/program/prg_args.h"
#include "apps/program/prg_codes.h"
#include "apps/program/prg_state.h"
#include "base/mcs_list.h"
#include "base/mcs_status.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/os_var_services.h"
#include "numbers/bcd_real.h"
#include "os/prg_status_error.h"

namespace tl {

namespace {

constexpr char kSystem[] = "system";
constexpr char kWorkFolder[] = "@APLWORK";
constexpr char kWorkList[] = "prg_k1";
constexpr std::uint8_t kTypeExpr = 18;
constexpr int kMaxListIndex = 10000;
constexpr std::uint8_t kMaskContainer = 0x08;  // a list or matrix element

struct Span {
    const char* text;
    std::uint32_t length;
};

Span Trim(const char* text, std::uint32_t length) {
    while (length > 0 && *text == ' ') ++text, --length;
    while (length > 0 && text[length - 1] == ' ') --length;
    return {text, length};
}

std::uint8_t Byte(const char* p, std::uint32_t i) {
    return static_cast<std::uint8_t>(p[i]);
}

std::uint32_t UnitLength(const char* p, std::uint32_t i, std::uint32_t length) {
    return PrgIsLead(Byte(p, i)) && i + 1 < length ? 2 : 1;
}

// The bracket that closes the one opening at `open`, or `length`.
std::uint32_t MatchingBracket(const char* p, std::uint32_t open, std::uint32_t length) {
    int depth = 0;
    bool string = false;
    for (std::uint32_t i = open; i < length; i += UnitLength(p, i, length)) {
        const char c = p[i];
        if (c == '"') string = !string;
        if (string) continue;
        if (c == '(' || c == '[' || c == '{') ++depth;
        if ((c == ')' || c == ']' || c == '}') && --depth == 0) return i;
    }
    return length;
}

bool IsSystemToken(std::uint16_t code) {
    return code >= 0xE410 && code <= 0xE7FF;
}

bool IsWrapped(Span s) {
    if (s.length < 2) return false;
    const char first = s.text[0], last = s.text[s.length - 1];
    return (first == '[' && last == ']') || (first == '{' && last == '}');
}

void SetName(char out[9], const char* text, std::uint32_t length) {
    std::memset(out, 0, 9);
    std::memcpy(out, text, length < 8 ? length : 8);
}

int CheckFolderText(Span s) {
    if (int rc = TxtCheckNameChars(s.text, static_cast<int>(s.length), nullptr)) return rc;
    return TxtFindToken(s.text, static_cast<int>(s.length), nullptr) != 0 ? kPrgErrReserved : 0;
}

int ParseName(Span s, PrgVarRef& ref) {
    if (s.length == 0) return kPrgErrName;
    const std::uint16_t written = s.length == 2 ? TxtReadCharCode(s.text) : 0;
    if (written && (Byte(s.text, 0) >= 0xE0 && Byte(s.text, 0) <= 0xEB)) {
        if (!IsSystemToken(written)) return kPrgErrReserved;
        ref.kind = kPrgRefSystem;
        SetName(ref.name, s.text, 2);
        return 0;
    }
    const std::uint16_t code = TxtFindToken(s.text, static_cast<int>(s.length), nullptr);
    if (code == kTxtGraphNameCode) {
        ref.kind = kPrgRefShortName;
        char normal[9] = {};
        if (s.length > 8 || !TxtNormalizeShortName(s.text, normal, static_cast<int>(s.length)))
            return kPrgErrName;
        SetName(ref.name, normal, s.length);
        return 0;
    }
    if (IsSystemToken(code)) {
        ref.kind = kPrgRefSystem;
        char bytes[3] = {};
        TxtWriteTokenCode(bytes, code);
        SetName(ref.name, bytes, 2);
        return 0;
    }
    if (code != 0) return kPrgErrReserved;
    if (int rc = TxtCheckNameChars(s.text, static_cast<int>(s.length), nullptr)) return rc;
    ref.kind = kPrgRefPlain;
    SetName(ref.name, s.text, s.length);
    return 0;
}

int ParseIndex(const char* text, std::uint32_t length, std::uint32_t* out) {
    PrgValue v;
    const int rc = PrgEvalText(text, length, v, kPrgEvalNumber);
    if (rc == kPrgDone) return kPrgErrSyntax;
    if (rc) return rc;
    if (v.kind == kPrgKindExpr) PrgStoredToNumber(v);
    if (v.kind != kPrgKindReal) return kPrgErrDataType;
    std::int32_t n = 0;
    if (int bad = PrgToPositiveInt(v.number.re, &n)) return bad;
    *out = static_cast<std::uint32_t>(n);
    return 0;
}

// "[i]" or "[r,c]" from `open` to the end of the text.
int ParseIndexes(Span s, std::uint32_t open, PrgVarRef& ref) {
    const std::uint32_t close = MatchingBracket(s.text, open, s.length);
    if (close + 1 != s.length) return kPrgErrSyntax;
    std::uint32_t indexes[2] = {};
    int count = 0;
    std::uint32_t start = open + 1;
    int depth = 0;
    bool string = false;
    for (std::uint32_t i = start; i <= close; i += UnitLength(s.text, i, s.length)) {
        const char c = s.text[i];
        if (c == '"') string = !string;
        if (string && i < close) continue;
        if (c == '(' || c == '[' || c == '{') ++depth;
        if (i < close && (c == ')' || c == ']' || c == '}')) --depth;
        if (i == close || (c == ',' && depth == 0)) {
            if (count == 2) return kPrgErrArgument;
            if (int rc = ParseIndex(s.text + start, i - start, &indexes[count])) return rc;
            ++count;
            start = i + 1;
        }
    }
    const bool system = ref.kind == kPrgRefSystem;
    ref.index1 = indexes[0];
    ref.index2 = count == 2 ? indexes[1] : 0;
    if (count == 1)
        ref.kind = system ? kPrgRefSystemList : kPrgRefListElement;
    else
        ref.kind = system ? kPrgRefSystemMatrix : kPrgRefMatrixElement;
    return 0;
}

// The text of a string variable, for indirection.
int ReadStringVar(const PrgVarRef& ref, std::string* text) {
    char folder[9], name[9];
    std::memcpy(folder, ref.folder, 9);
    std::memcpy(name, ref.name, 9);
    if (int status = OsResolveVar(folder, name)) return PrgStatusToError(status);
    std::uint8_t type = 0;
    McsAddr data = 0;
    std::uint32_t size = 0;
    if (int status = McsFindVar(folder, name, &type, nullptr, &data, &size))
        return PrgStatusToError(status);
    if (type != kPrgKindString) return kPrgErrDataType;
    const auto* bytes = reinterpret_cast<const char*>(McsPtr(data, size));
    text->assign(bytes, strnlen(bytes, size));
    return 0;
}

int CheckMode(PrgVarRef& ref, int mode) {
    const bool folder = ref.folder[0] != 0;
    const bool system = ref.kind >= kPrgRefSystem && ref.kind <= kPrgRefShortName;
    const bool systemElement = ref.kind == kPrgRefSystemList || ref.kind == kPrgRefSystemMatrix;
    const bool element = ref.kind == kPrgRefListElement || ref.kind == kPrgRefMatrixElement;
    switch (mode) {
        case kPrgRefAny:
            return folder && system ? kPrgErrPath : 0;
        case kPrgRefAnyNoFolder:
            return folder ? kPrgErrPath : 0;
        case kPrgRefProgram:
            if (folder && system) return kPrgErrPath;
            return systemElement || element ? kPrgErrName : 0;
        case kPrgRefProgramNoFolder:
            if (folder) return kPrgErrPath;
            return systemElement || element ? kPrgErrName : 0;
        case kPrgRefStore:
            if (folder && system) return kPrgErrPath;
            if (system) return kPrgErrReserved;
            return element ? kPrgErrName : 0;
        case kPrgRefPlainName:
        case kPrgRefFolder:
            if (folder) return kPrgErrPath;
            if (system) return kPrgErrReserved;
            if (element) return kPrgErrName;
            if (mode == kPrgRefFolder) {
                std::memcpy(ref.folder, ref.name, 9);
                std::memset(ref.name, 0, 9);
            }
            return 0;
        default:
            return kPrgErrName;
    }
}

int Parse(Span s, PrgVarRef& ref, int mode, bool hashAllowed, bool again) {
    ref = PrgVarRef{};
    s = Trim(s.text, s.length);
    if (s.length == 0) return kPrgErrName;
    const bool indirect = s.text[0] == '#';
    if (indirect) {
        if (!hashAllowed) return kPrgErrName;
        s = Trim(s.text + 1, s.length - 1);
        if (s.length == 0) return kPrgErrName;
    }
    if (!indirect && IsWrapped(s) && MatchingBracket(s.text, 0, s.length) + 1 == s.length) {
        ref.kind = kPrgRefLiteral;
        return CheckMode(ref, mode);
    }
    // The name ends at a '[' (outside strings) or at the end; a backslash
    // before it separates the folder.
    std::uint32_t nameEnd = 0, slash = s.length;
    int slashes = 0;
    for (; nameEnd < s.length && s.text[nameEnd] != '['; nameEnd += UnitLength(s.text, nameEnd, s.length)) {
        if (s.text[nameEnd] == '\\') {
            if (++slashes > 1) return kPrgErrName;
            slash = nameEnd;
        }
    }
    Span nameText{s.text, nameEnd};
    if (slashes) {
        const Span folder = Trim(s.text, slash);
        if (int rc = CheckFolderText(folder)) return rc;
        SetName(ref.folder, folder.text, folder.length);
        nameText = Trim(s.text + slash + 1, nameEnd - slash - 1);
    }
    if (int rc = ParseName(nameText, ref)) return rc;
    if (nameEnd < s.length) {
        if (indirect) return kPrgErrSyntax;
        if (mode != kPrgRefAny && mode != kPrgRefAnyNoFolder) return kPrgErrName;
        if (int rc = ParseIndexes(s, nameEnd, ref)) return rc;
    }
    if (indirect) {
        std::string target;
        if (int rc = ReadStringVar(ref, &target)) return rc;
        return Parse({target.data(), static_cast<std::uint32_t>(target.size())}, ref, mode, false,
                     true);
    }
    (void)again;
    if (std::strcmp(ref.folder, kSystem) == 0) return kPrgErrPath;
    return CheckMode(ref, mode);
}

// ---- stores ----

std::uint32_t RoundUp4(std::size_t n) {
    return static_cast<std::uint32_t>((n + 3) & ~std::size_t{3});
}

int Status(int status) {
    return PrgStatusToError(status);
}

// An element's bytes: a real (12), a complex number (24), a string's text
// with its NUL in whole words, or a stored expression.
int ElementBytes(const PrgValue& v, std::vector<std::uint8_t>* bytes, int* kind) {
    switch (v.kind) {
        case kPrgKindReal:
            bytes->assign(12, 0);
            PrgRealToBytes(v.number.re, bytes->data());
            *kind = kMcsKindReal;
            return 0;
        case kPrgKindComplex:
            bytes->assign(24, 0);
            PrgRealToBytes(v.number.re, bytes->data());
            PrgRealToBytes(v.number.im, bytes->data() + 12);
            *kind = kMcsKindComplex;
            return 0;
        case kPrgKindString: {
            char* text = CasStoredStringText(v.stored.data(), 1);
            if (!text) return kPrgErrMemory;
            const std::size_t length = std::strlen(text);
            bytes->assign((length / 4 + 1) * 4, 0);
            std::memcpy(bytes->data(), text, length);
            *kind = kMcsKindString;
            return 0;
        }
        case kPrgKindExpr:
            bytes->assign(v.stored.begin(), v.stored.end());
            bytes->resize(RoundUp4(bytes->size()), 0);
            *kind = kMcsKindStoredExpr;
            return 0;
        default:
            return kPrgErrDataType;
    }
}

int StoreListElement(const PrgValue& v, const char* folder, const char* name, std::uint32_t index) {
    std::vector<std::uint8_t> bytes;
    int kind = 0;
    if (int rc = ElementBytes(v, &bytes, &kind)) return rc;
    std::uint8_t type = 0;
    if (int status = McsFindVar(folder, name, &type, nullptr, nullptr, nullptr)) return Status(status);
    if (type != kMcsTypeList) return kPrgErrDataType;
    int count = 0;
    if (int status = OsGetListCount(folder, name, nullptr, nullptr, nullptr, &count))
        return Status(status);
    if (index > static_cast<std::uint32_t>(count) + 1 || index >= kMaxListIndex)
        return kPrgErrDimension;
    const auto size = static_cast<std::uint32_t>(bytes.size());
    if (index == static_cast<std::uint32_t>(count) + 1)
        if (int status = OsInsertListElement(folder, name, size, count, kind)) return Status(status);
    return Status(
        OsSetListElement(folder, name, size, static_cast<int>(index) - 1, kind, bytes.data()));
}

int StoreMatrixElement(const PrgValue& v, const char* folder, const char* name, std::uint32_t row,
                       std::uint32_t column) {
    if (v.kind == kPrgKindString || v.kind == kPrgKindList || v.kind == kPrgKindMatrix)
        return kPrgErrDataType;
    std::vector<std::uint8_t> bytes;
    int kind = 0;
    if (int rc = ElementBytes(v, &bytes, &kind)) return rc;
    std::uint8_t type = 0;
    if (int status = McsFindVar(folder, name, &type, nullptr, nullptr, nullptr)) return Status(status);
    if (type != kMcsTypeMatrix) return kPrgErrDataType;
    return Status(OsSetMatrixElement(folder, name, static_cast<std::uint32_t>(bytes.size()),
                                     static_cast<int>(row) - 1, static_cast<int>(column) - 1, kind,
                                     bytes.data()));
}

int StoreWhole(const PrgValue& v, const char* folder, const char* name) {
    switch (v.kind) {
        case kPrgKindReal: {
            std::uint8_t bytes[12];
            PrgRealToBytes(v.number.re, bytes);
            return Status(McsStoreVar(folder, name, kPrgKindReal, 12, bytes));
        }
        case kPrgKindComplex: {
            std::uint8_t bytes[24];
            PrgRealToBytes(v.number.re, bytes);
            PrgRealToBytes(v.number.im, bytes + 12);
            return Status(McsStoreVar(folder, name, kPrgKindComplex, 24, bytes));
        }
        case kPrgKindString:
            return CasStoredStringToVarSafe(folder, name, v.stored.data());
        case kPrgKindList:
            return CasStoredToListVarSafe(folder, name, v.stored.data(), 0);
        case kPrgKindMatrix:
            return CasStoredToMatrixVarSafe(folder, name, v.stored.data(), 0);
        case kPrgKindExpr: {
            std::vector<std::uint8_t> bytes(v.stored);
            bytes.resize(RoundUp4(bytes.size()), 0);
            return Status(McsStoreVar(folder, name, kTypeExpr,
                                      static_cast<std::uint32_t>(bytes.size()), bytes.data()));
        }
        default:
            return kPrgErrDataType;
    }
}

// A list for list1 to list6 may hold no list or matrix elements: checked on
// a work copy.
int CheckPlainList(const PrgValue& v) {
    if (int rc = CasStoredToListVarSafe(kWorkFolder, kWorkList, v.stored.data(), 0)) return rc;
    std::uint8_t masks = 0;
    const int status = OsGetListKinds(kWorkFolder, kWorkList, &masks);
    McsDeleteVar(kWorkFolder, kWorkList);
    if (status) return Status(status);
    return (masks & kMaskContainer) ? kPrgErrDataType : 0;
}

int StoreSystem(PrgValue v, const char* name) {
    const std::uint16_t token =
        static_cast<std::uint16_t>(static_cast<std::uint8_t>(name[0]) << 8 |
                                   static_cast<std::uint8_t>(name[1]));
    switch (PrgSystemVarClass(token)) {
        case 0:
            if (v.kind == kPrgKindExpr && PrgStoredToNumber(v) != 0) return kPrgErrDataType;
            if (v.kind != kPrgKindReal) return kPrgErrDataType;
            break;
        case 2:
            if (v.kind == kPrgKindReal)
                if (int rc = PrgNumberToStored(v)) return rc;
            if (v.kind != kPrgKindExpr) return kPrgErrDataType;
            break;
        case 3:
            if (v.kind != kPrgKindString) return kPrgErrDataType;
            break;
        case 9:
            if (v.kind != kPrgKindList) return kPrgErrDataType;
            if (int rc = CheckPlainList(v)) return rc;
            break;
        default:
            return kPrgErrDataType;
    }
    if (int rc = StoreWhole(v, kSystem, name)) return rc;
    if (const PrgHooks& hooks = PrgGlobals().hooks; hooks.selectSequenceTerm)
        hooks.selectSequenceTerm(name);
    return 0;
}

// Whether a value may refer to a name: a stored number (an integer, a
// fraction or a decimal at the root) never does, and needs no evaluation to
// tell.
bool MayHoldNames(const PrgValue& v) {
    if (v.kind != kPrgKindExpr && v.kind != kPrgKindList && v.kind != kPrgKindMatrix) return false;
    constexpr std::uint8_t kInteger = 1, kReal = 2, kRational = 5;
    const std::uint8_t root = v.stored.size() > 2 ? v.stored[2] : 0;
    return root != kInteger && root != kReal && root != kRational;
}

bool ListedSystemList(const char* name) {
    const auto* n = reinterpret_cast<const std::uint8_t*>(name);
    return n[0] == 0xE4 && n[1] >= 0x5D && n[1] <= 0x62;
}

}  // namespace

int PrgParseVarRef(const char* text, std::uint32_t length, PrgVarRef& ref, int mode,
                   bool hashAllowed) {
    return Parse({text, length}, ref, mode, hashAllowed, false);
}

int PrgStoreToVarRef(const PrgValue& value, const PrgVarRef& ref) {
    switch (value.kind) {
        case kPrgKindReal:
        case kPrgKindComplex:
            break;
        case kPrgKindString:
        case kPrgKindList:
        case kPrgKindMatrix:
        case kPrgKindExpr:
            if (value.stored.size() < 4) return kPrgErrMemory;
            break;
        default:
            return kPrgErrDataType;
    }
    char folder[9], name[9];
    std::memcpy(folder, ref.folder, 9);
    std::memcpy(name, ref.name, 9);
    switch (ref.kind) {
        case kPrgRefSystem:
        case kPrgRefSystemList:
        case kPrgRefSystemMatrix:
            std::memset(folder, 0, 9);
            std::strcpy(folder, kSystem);
            break;
        case kPrgRefShortName:
            return kPrgErrLocked;
        case kPrgRefLiteral:
            return kPrgErrDataType;
        default:
            if (folder[0]) {
                if (int status = McsFindFolder(folder, nullptr, nullptr)) return Status(status);
            } else if (int status = OsResolveStoreFolder(folder, name)) {
                return Status(status);
            }
            break;
    }
    const bool local = std::strncmp(folder, "@LOCAL", 6) == 0;
    if (!local && ref.kind == kPrgRefPlain && MayHoldNames(value) &&
        CasExprUsesName(value.stored.data(), name))
        return kPrgErrCircular;
    int rc = 0;
    switch (ref.kind) {
        case kPrgRefPlain:
            rc = StoreWhole(value, folder, name);
            break;
        case kPrgRefSystem:
            rc = StoreSystem(value, name);
            break;
        case kPrgRefSystemList:
        case kPrgRefListElement:
            rc = StoreListElement(value, folder, name, ref.index1);
            break;
        case kPrgRefMatrixElement:
            rc = StoreMatrixElement(value, folder, name, ref.index1, ref.index2);
            break;
        case kPrgRefSystemMatrix: {
            // Nothing stores into a system matrix's elements: refused rather
            // than reported as done.
            const std::uint16_t token = static_cast<std::uint16_t>(
                static_cast<std::uint8_t>(name[0]) << 8 | static_cast<std::uint8_t>(name[1]));
            if (int refused = PrgCheckSystemVarToken(token)) return refused;
            return kPrgErrLocked;
        }
        default:
            return kPrgErrDataType;
    }
    if (rc) return rc;
    if (std::strcmp(folder, kSystem) == 0 && !ListedSystemList(name) &&
        (value.kind == kPrgKindString || value.kind == kPrgKindReal || value.kind == kPrgKindExpr))
        PrgSetSystemChanged(true);
    return 0;
}

int PrgCheckSystemVarToken(std::uint16_t t) {
    const bool writable = (t >= 0xE410 && t <= 0xE425) || (t >= 0xE42C && t <= 0xE42E) ||
                          t == 0xE437 || t == 0xE438 || t == 0xE43C || t == 0xE43D ||
                          t == 0xE441 || t == 0xE442 || t == 0xE445 || t == 0xE446 ||
                          (t >= 0xE449 && t <= 0xE457) || (t >= 0xE45C && t <= 0xE462) ||
                          t == 0xE494 || t == 0xE495 || t == 0xE4D0 || (t >= 0xE4D7 && t <= 0xE4DA);
    return writable ? 0 : kPrgErrLocked;
}

int PrgSystemVarClass(std::uint16_t t) {
    if (t == 0xE42F || t == 0xE447 || t == 0xE4AC) return 10;
    if (t >= 0xE430 && t <= 0xE434) return 6;
    if ((t >= 0xE435 && t <= 0xE438) || (t >= 0xE43B && t <= 0xE43D) ||
        (t >= 0xE440 && t <= 0xE442) || (t >= 0xE455 && t <= 0xE457) || t == 0xE45C)
        return 3;
    if (t >= 0xE45D && t <= 0xE462) return 9;
    if ((t >= 0xE463 && t <= 0xE475) || t == 0xE491) return 7;
    return 0;
}

int PrgClassifySystemName(const char* name) {
    if (!name) return 0;
    const std::size_t length = strnlen(name, 9);
    if (length == 2) {
        const std::uint16_t t = static_cast<std::uint16_t>(static_cast<std::uint8_t>(name[0]) << 8 |
                                                           static_cast<std::uint8_t>(name[1]));
        if (t == 0xE437 || t == 0xE438 || t == 0xE43C || t == 0xE43D || t == 0xE441 ||
            t == 0xE442 || (t >= 0xE455 && t <= 0xE457) || t == 0xE45C)
            return 1;
        if (t >= 0xE45D && t <= 0xE462) return 2;
    }
    const char* vars = nullptr;
    return TxtMatchShortName(name, static_cast<int>(length), &vars) ? 1 : 0;
}

int PrgVarTypeName(const char* folder, const char* name, char out[5]) {
    std::memset(out, 0, 5);
    char f[9] = {}, n[9] = {};
    std::strncpy(f, folder ? folder : "", 8);
    std::strncpy(n, name ? name : "", 8);
    const auto put = [out](const char* text) { std::snprintf(out, 5, "%.4s", text); };
    int status = f[0] ? McsFindVar(f, n, nullptr, nullptr, nullptr, nullptr) : OsResolveVar(f, n);
    std::uint8_t type = 0;
    McsAddr data = 0;
    std::uint32_t size = 0;
    if (status == 0) status = McsFindVar(f, n, &type, nullptr, &data, &size);
    if (status == kMcsErrNoVar || status == kMcsErrNoFolder) {
        put("NONE");
        return 0;
    }
    if (status) return status;
    const std::uint8_t* bytes = McsPtr(data, size);
    switch (type) {
        case 1: {
            if (size < 12) {
                put("EXPR");
                break;
            }
            const BcdReal value = PrgRealFromBytes(bytes);
            if (BcdGetErrorCode(value) == 31)
                put("NONE");
            else
                put(BcdClassify(value) == kBcdClassFinite ? "NUM" : "EXPR");
            break;
        }
        case 2:
        case 6:
            put("EXPR");
            break;
        case 3:
            put("INT");
            break;
        case 4:
            put("FLT");
            break;
        case 5:
            put("STR");
            break;
        case 9:
            put("FILE");
            break;
        case 10:
            put("LIST");
            break;
        case 11:
            put("VECT");
            break;
        case 12:
            put("MAT");
            break;
        case 18: {
            PrgValue v;
            v.kind = kPrgKindExpr;
            v.stored.assign(bytes, bytes + size);
            put(PrgStoredToNumber(v) == 0 && v.kind == kPrgKindReal &&
                        BcdClassify(v.number.re) == kBcdClassFinite
                    ? "NUM"
                    : "EXPR");
            break;
        }
        case 71: {
            const std::uint32_t source = size >= 12 ? bytes[0] | bytes[1] << 8 | bytes[2] << 16 |
                                                          static_cast<std::uint32_t>(bytes[3]) << 24
                                                    : 0;
            const std::uint32_t kind = size >= 12 ? bytes[8] | bytes[9] << 8 | bytes[10] << 16 |
                                                        static_cast<std::uint32_t>(bytes[11]) << 24
                                                  : 99;
            put(kind == 0 ? "TEXT" : kind == 1 ? (source == 0 ? "EXE" : "PRGM") : "ERR");
            break;
        }
        case 72:
            put("FUNC");
            break;
        case 77:
            put("PICT");
            break;
        case 78:
            put("MEM");
            break;
        case 79:
            put("EXEC");
            break;
        case 80:
            put("GMEM");
            break;
        case 81:
            put("G3D");
            break;
        case 83:
            put("CONT");
            break;
        case 84:
            put("GEO");
            break;
        case 85:
            put("REG");
            break;
        default:
            put("OTHR");
            break;
    }
    return 0;
}

int PrgListCount(const PrgVarRef& ref, int* count) {
    char folder[9], name[9];
    std::memcpy(folder, ref.folder, 9);
    std::memcpy(name, ref.name, 9);
    if (ref.kind == kPrgRefSystem || ref.kind == kPrgRefSystemList) {
        std::memset(folder, 0, 9);
        std::strcpy(folder, kSystem);
    } else if (!folder[0]) {
        if (int status = OsResolveVar(folder, name)) return Status(status);
    }
    return Status(OsGetListCount(folder, name, nullptr, nullptr, nullptr, count));
}

void PrgJoinPath(const char* folder, const char* name, char* out) {
    if (folder && folder[0]) {
        std::strcpy(out, folder);
        std::strcat(out, "\\");
        std::strcat(out, name);
    } else {
        std::strcpy(out, name);
    }
}

}  // namespace tl
