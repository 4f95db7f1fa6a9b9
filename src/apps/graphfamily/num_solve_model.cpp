#include "apps/graphfamily/num_solve_model.h"

#include <cstdlib>
#include <cstring>

#include "algebra/kernel/cas_result_codes.h"
#include "algebra/solve/cas_num_solve_core.h"
#include "algebra/text/cas_solve_prep.h"
#include "algebra/text/cas_stored_services.h"
#include "algebra/text/txt_tokenize.h"
#include "apps/graph/shared/controller/grf_real_ops.h"
#include "apps/main/prob_parse_int.h"
#include "base/mcs_list.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/os_var_services.h"
#include "base/setup_flags.h"
#include "numbers/bcd_complex.h"
#include "numbers/bcd_format.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_text.h"
#include "numbers/os_real_bytes.h"

namespace tl {

namespace {

constexpr const char* kSystem = "system";
constexpr const char* kWork = "@APLWORK";
constexpr const char* kEquationName = "SolveEq";
constexpr const char* kLowerName = "SolveLwr";
constexpr const char* kUpperName = "SolveUpr";
constexpr const char* kListName = "num_vlst";
constexpr std::uint32_t kNameBytes = 8;
constexpr int kErrNoVariable = 20;
constexpr int kErrDataType = 32;
constexpr int kErrLocked = 47;
constexpr int kErrNonAlgebraic = 58;
constexpr int kErrInUse = 64;
constexpr int kErrTooMany = 74;
constexpr int kStatusLocked = 50;
constexpr int kStatusProtected = 52;
constexpr int kFlagAngleUnitNs = 2;
constexpr int kFlagComplexCalc = 3;
constexpr int kResultDigits = 10;

// A name as the 9-byte buffers of the variable services want it.
struct Name9 {
    char folder[9] = {};
    char name[9] = {};
    explicit Name9(const std::string& n, const char* f = "") {
        std::strncpy(name, n.c_str(), 8);
        std::strncpy(folder, f, 8);
    }
};

std::string NumberText(const BcdReal& v) {
    char text[kBcdTextCapacity] = {};
    BcdToTextNormalZ(v, text);
    return text;
}

int StoreBound(const char* name, const BcdReal& value) {
    std::uint8_t bytes[kOsRealBytes];
    OsRealToBytes(value, bytes);
    return OsStoreSystemNumber(name, bytes) == 0 ? 0 : kCasInsufficientMemory;
}

bool ReadBound(const char* name, BcdReal& out) {
    std::uint8_t type = 0;
    if (McsFindVar(kSystem, name, &type, nullptr, nullptr, nullptr) != 0 || type != kOsTypeReal)
        return false;
    std::uint8_t bytes[kOsRealBytes] = {};
    if (OsReadSystemNumber(name, bytes) != 0) return false;
    out = OsRealFromBytes(bytes);
    return true;
}

}  // namespace

int NumSolveResetBounds() {
    const BcdReal big = GrfReal("9\xE4\x04" "999");
    if (const int code = StoreBound(kUpperName, big)) return code;
    BcdReal small = big;
    BcdNegate(small);
    return StoreBound(kLowerName, small);
}

int NumSolveReadBounds(BcdReal& lower, BcdReal& upper) {
    if (!ReadBound(kLowerName, lower) || !ReadBound(kUpperName, upper)) {
        if (const int code = NumSolveResetBounds()) return code;
        ReadBound(kLowerName, lower);
        ReadBound(kUpperName, upper);
    }
    return 0;
}

std::string NumSolveReadEquation() {
    McsAddr data = 0;
    std::uint32_t size = 0;
    if (McsFindVar(kSystem, kEquationName, nullptr, nullptr, &data, &size) != 0) return {};
    const auto* p = reinterpret_cast<const char*>(McsPtr(data, size));
    return p ? std::string(p, strnlen(p, size)) : std::string();
}

int NumSolveStoreEquation(const std::string& text) {
    std::vector<std::uint8_t> bytes((text.size() / 4 + 1) * 4, 0);
    std::memcpy(bytes.data(), text.data(), text.size());
    return McsStoreVar(kSystem, kEquationName, kCasStoredString, std::uint32_t(bytes.size()),
                       bytes.data()) == 0
               ? 0
               : kCasInsufficientMemory;
}

int NumSolveListVariables(const std::string& equation, std::vector<std::string>& names) {
    names.clear();
    if (const int code = CasEquationVarListSafe(equation.c_str(), kWork, kListName)) return code;
    std::uint32_t size = 0;
    McsAddr data = 0, record = 0;
    int count = 0;
    if (OsGetListCount(kWork, kListName, &size, &data, &record, &count) != 0)
        return kCasInsufficientMemory;
    if (count > kNumSolveMaxVariables) return kErrTooMany;
    if (count <= 0) return kErrNoVariable;
    for (int i = 0; i < count; ++i) {
        std::uint8_t bytes[kNameBytes + 1] = {};
        int kind = 0;
        if (OsReadListElement(kWork, kListName, kNameBytes, i, &kind, bytes) != 0) break;
        names.emplace_back(reinterpret_cast<const char*>(bytes));
    }
    return 0;
}

bool NumSolveIsLocked(const std::string& name) {
    Name9 n(name);
    if (OsResolveVar(n.folder, n.name) != 0) return false;
    return OsIsVarLocked(n.folder, n.name) != 0;
}

int NumSolveValueText(const std::string& name, std::string& text) {
    text.clear();
    Name9 n(name);
    std::uint8_t type = 0;
    McsAddr data = 0;
    std::uint32_t size = 0;
    if (OsFindVarResolved(n.folder, n.name, &type, &data, &size) > 0) return 0;
    if (type == kOsTypeReal) {
        std::uint8_t bytes[kOsRealBytes] = {};
        if (OsReadRealVar(n.folder, n.name, bytes) == 0) text = NumberText(OsRealFromBytes(bytes));
        return 0;
    }
    switch (type) {
        case 2: case 5: case 6: case 10: case 12: case 18: {
            const char* shown = CasVarToTextSafe(n.folder, n.name);
            if (shown) text = shown;
            return 0;
        }
        default:
            return kErrNonAlgebraic;
    }
}

int NumSolveCommitValue(int row, const std::string& name, const std::string& typed,
                        std::string& shown) {
    const bool bound = row == kNumSolveLowerRow || row == kNumSolveUpperRow;
    if (!bound && NumSolveIsLocked(name)) {
        // A locked variable's line is passed over only while it shows the
        // stored value.
        std::string current;
        NumSolveValueText(name, current);
        if (typed == current) {
            shown = typed;
            return 0;
        }
        return kErrLocked;
    }
    std::vector<char> tokens(typed.size() * 2 + 16);
    int length = 0, position = 0;
    if (TxtToTokens(typed.c_str(), tokens.data(), &length, &position) != 0)
        return kCasInvalidSyntax;
    BcdComplex value{};
    std::uint8_t* stored = nullptr;
    int status = 0;
    // A stored result lives in the algebra's memory.
    const int kind = CasEvalTextToNumberSafe(tokens.data(), &value, &stored, &status, 1);
    if (kind == kCasEvalFailed) return status != 0 ? status : kCasInvalidSyntax;
    if (kind != kCasEvalNumber || !GrfIsFinite(value.re) ||
        (!GrfIsZero(value.im) && GrfIsFinite(value.im)))
        return kErrDataType;
    int code = 0;
    if (bound) {
        code = StoreBound(row == kNumSolveLowerRow ? kLowerName : kUpperName, value.re);
    } else {
        Name9 n(name);
        std::uint8_t bytes[kOsRealBytes];
        OsRealToBytes(value.re, bytes);
        const int s = OsStoreNumberVar(n.folder, n.name, bytes);
        code = s == 0                  ? 0
               : s == kStatusLocked    ? kErrLocked
               : s == kStatusProtected ? kErrInUse
                                       : kCasInsufficientMemory;
    }
    if (code == 0) shown = NumberText(value.re);
    return code;
}

BcdReal NumSolveTolerance(int n) {
    return GrfChecked(GrfPow10(GrfRealInt(-n)));
}

int NumSolveConvergenceDigits(const BcdReal& tolerance) {
    const int e = -BcdGetExponent(tolerance);
    return e < 1 ? 1 : e > 13 ? 13 : e;
}

int NumSolveReadConvergence(const std::string& text, BcdReal& tolerance) {
    if (text.empty()) return 0;
    int status = 0;
    const std::int32_t n = ProbParseInt(text.c_str(), &status);
    if (status != 0) return status;
    if (n <= 0 || n >= 14) return kCasDomain;
    tolerance = NumSolveTolerance(n);
    return 0;
}

int NumSolveRun(const std::string& equation, const std::string& name, const BcdReal& tolerance,
                NumSolveOutcome& outcome, int& storeCode) {
    storeCode = 0;
    outcome = NumSolveOutcome{};
    if (NumSolveIsLocked(name)) return kErrLocked;
    Name9 n(name);
    std::uint8_t bytes[kOsRealBytes] = {};
    if (OsReadRealVar(n.folder, n.name, bytes) != 0) {
        OsRealToBytes(GrfRealInt(0), bytes);
        Name9 target(name);
        if (OsStoreNumberVar(target.folder, target.name, bytes) != 0) return kCasInsufficientMemory;
    }
    const BcdReal start = OsRealFromBytes(bytes);
    BcdReal lower{}, upper{};
    if (const int code = NumSolveReadBounds(lower, upper)) return code;
    std::vector<char> eq(equation.size() * 2 + 16), var(name.size() * 2 + 16);
    int length = 0, position = 0;
    if (TxtToTokens(equation.c_str(), eq.data(), &length, &position) != 0) return kCasInvalidSyntax;
    if (TxtToTokens(name.c_str(), var.data(), &length, &position) != 0) return kCasInvalidSyntax;
    std::uint8_t *left = nullptr, *right = nullptr, *variable = nullptr;
    int code = 0;
    if (CasEquationSidesSafe(eq.data(), var.data(), &left, &right, &variable, &code) != 1) {
        std::free(left);
        std::free(right);
        std::free(variable);
        return code != 0 ? code : kCasInvalidSyntax;
    }
    CasNumSolveControl control{tolerance};
    outcome.code = CasNumSolveCore(0, left, right, variable, lower, upper,
                                   OsGetSetupFlag(kFlagAngleUnitNs), OsGetSetupFlag(kFlagComplexCalc), start,
                                   &outcome.root, &outcome.left, &outcome.right, control);
    std::free(left);
    std::free(right);
    std::free(variable);
    if (outcome.code == 0 || outcome.code == 29) {
        char a[kBcdTextCapacity] = {}, b[kBcdTextCapacity] = {};
        // Nine digits: the sign takes a place of its own.
        const BcdReal residual = num::Sub(outcome.left, outcome.right);
        BcdToTextFullZ(outcome.root, a, kResultDigits + (GrfIsNegative(outcome.root) ? 1 : 0),
                       kBcdModeNormal1, 0);
        BcdToTextFullZ(residual, b, kResultDigits + (GrfIsNegative(residual) ? 1 : 0),
                       kBcdModeNormal1, 0);
        outcome.lineA = name.substr(0, 8) + "=" + a;
        outcome.lineB = std::string("Left-Right=") + b;
        OsRealToBytes(outcome.root, bytes);
        Name9 target(name);
        const int s = OsStoreNumberVar(target.folder, target.name, bytes);
        storeCode = s == 0                  ? 0
                    : s == kStatusLocked    ? kErrLocked
                    : s == kStatusProtected ? kErrInUse
                                            : kCasInsufficientMemory;
    }
    return 0;
}

}  // namespace tl
