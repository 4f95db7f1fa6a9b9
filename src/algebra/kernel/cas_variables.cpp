#include "algebra/kernel/cas_variables.h"

#include <cstring>
#include <memory>

#include "algebra/kernel/cas_args.h"
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_error_node.h"
#include "algebra/kernel/cas_held_factors.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_number_node.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/kernel/cas_protect.h"
#include "base/mb_text.h"
#include "base/mcs_list.h"
#include "base/mcs_vars.h"
#include "base/os_var_services.h"
#include "numbers/bcd_real.h"

namespace tl {

namespace {

constexpr std::uint32_t kRealBytes = 12;
constexpr int kEngineErrorToken = 31;
constexpr int kEngineOverflow = 3;

// A real as main memory keeps it: ten bytes of kind and digits, then the
// exponent word low byte first.
BcdReal ReadReal(const std::uint8_t* p) {
    BcdReal r{};
    std::memcpy(r.b, p, sizeof r.b);
    r.exp = static_cast<std::uint16_t>(p[10] | (p[11] << 8));
    return r;
}

// A real leaf, infinity or error node; null with *code for an engine error
// value, whose code comes from `errorCode`.
ExprNode* RealToNode(const BcdReal& value, int* code, int (*errorCode)(int)) {
    if (BcdClassify(value) == kBcdClassError) {
        *code = errorCode(BcdGetErrorCode(value));
        return nullptr;
    }
    return CasBcdToNode(value);
}

int VariableErrorCode(int engine) {
    if (engine == 0 || engine == kEngineErrorToken) return kCasKeepName;
    if (engine == kEngineOverflow) return kCasNumberError;
    return engine;
}

int ElementErrorCode(int engine) {
    if (engine == 0 || engine == kEngineOverflow || engine == kEngineErrorToken)
        return kCasNumberError;
    return engine;
}

// A string leaf of at most `size` bytes of stored text.
ExprNode* StringLeaf(const std::uint8_t* p, std::uint32_t size, bool unquoted) {
    std::unique_ptr<char[]> text(new char[size + 1]);
    const std::size_t n = strnlen(reinterpret_cast<const char*>(p), size);
    std::memcpy(text.get(), p, n);
    text[n] = 0;
    return unquoted ? CasNewStringUnquoted(text.get()) : CasNewString(text.get());
}

// The sequence variables: FStep, the terms of the a, b and c sequences and
// their initial values.
bool IsSequenceVar(const char stored[9]) {
    const auto lead = static_cast<std::uint8_t>(stored[0]);
    const auto code = static_cast<std::uint8_t>(stored[1]);
    if (lead != 0xE4 || stored[2] != 0) return false;
    return code == 0x2E || (code >= 0x36 && code <= 0x44) || (code >= 0x49 && code <= 0x51) ||
           (code >= 0x55 && code <= 0x57);
}

// The elements of a list or matrix variable as a tree (kind 7, or 129 of
// rows); null with *code when an element cannot be converted.
ExprNode* ContainerToTree(const char* folder, const char* name, bool matrix, int* code) {
    std::uint32_t size = 0;
    McsAddr data = 0, record = 0;
    int rows = 1, columns = 0;
    const int rc = matrix ? OsGetMatrixSize(folder, name, &size, &data, &record, &rows, &columns)
                          : OsGetListCount(folder, name, &size, &data, &record, &columns);
    if (rc) {
        *code = kCasUnreadableVariable;
        return nullptr;
    }
    ExprNode* whole = CasNewLeaf(matrix ? kExprMatrix : kExprList, 0);
    for (int r = 0; r < rows; ++r) {
        ExprNode* row = matrix ? CasNewLeaf(kExprMatrix, 0) : whole;
        if (matrix) CasAppendArg(whole, row);
        for (int c = 0; c < columns; ++c) {
            std::uint32_t elemSize = 0;
            McsAddr at = 0;
            int kind = 0;
            const int got = matrix ? OsGetMatrixElement(folder, name, r, c, &elemSize, &at, &kind)
                                   : OsGetListElement(folder, name, c, &elemSize, &at, &kind);
            const std::uint8_t* p = got ? nullptr : McsPtr(at, elemSize);
            ExprNode* e = p ? CasNumberToNode(p, kind, elemSize, matrix, code)
                            : CasError(kCasUndefined);
            if (!e) {
                CasFreeTree(whole);
                return nullptr;
            }
            CasAppendArg(row, e);
        }
    }
    return whole;
}

// The value of a variable of a plain type as a tree; null with *code.
ExprNode* ValueTree(const char* folder, const char* name, std::uint8_t type,
                    const std::uint8_t* p, std::uint32_t size, int* code) {
    switch (type) {
        case kCasVarTypeReal:
            if (size < kRealBytes) break;
            return RealToNode(ReadReal(p), code, VariableErrorCode);
        case kCasVarTypeComplex: {
            if (size < 2 * kRealBytes) break;
            const BcdReal re = ReadReal(p);
            if (BcdClassify(re) != kBcdClassFinite) return RealToNode(re, code, VariableErrorCode);
            return CasBcdComplexToNode(re, ReadReal(p + kRealBytes));
        }
        case kCasVarTypeString:
            return StringLeaf(p, size, false);
        case kCasVarTypeList:
            return ContainerToTree(folder, name, false, code);
        case kCasVarTypeMatrix:
            return ContainerToTree(folder, name, true, code);
        default:
            break;
    }
    *code = kCasUnreadableVariable;
    return nullptr;
}

// The tree written as a stored expression into a new block (one spare byte
// for lists); null with *code 8 when it cannot be written.
std::uint8_t* WriteStored(ExprNode* tree, bool spare, int* code, std::size_t* size) {
    const CasTextServices& text = CasGetServices().text;
    const std::size_t n = text.storedSize(tree);
    std::uint8_t* block = nullptr;
    if (n) {
        block = static_cast<std::uint8_t*>(CasAlloc(n + (spare ? 1 : 0)));
        if (!text.writeStoredExpr(&tree, block, n)) {
            CasFree(block);
            block = nullptr;
        }
    }
    CasFreeTree(tree);
    *code = block ? 0 : kCasUnreadableVariable;
    *size = block ? n : 0;
    return block;
}

int MapWriteStatus(int status) {
    if (status == 0) return 0;
    if (status == kMcsErrLocked || status == kMcsErrProtected || status == kMcsErrNotReplaceable)
        return kCasNotWritten;
    return kCasInsufficientMemory;
}

}  // namespace

int CasFindVarInFolders(char folder[9], char name[9], std::uint8_t* type, McsAddr* data,
                        std::uint32_t* size) {
    // Without a main-memory block (computations that touch no variable)
    // every name stays a symbol.
    if (!McsGetStoreBlock()) return kMcsErrNoVar;
    return OsFindVarResolved(folder, name, type, data, size);
}

std::uint8_t* CasResolveVariable(const char* name, const char* folder, int* code, int* local,
                                 std::size_t* size) {
    *code = 0;
    *local = 0;
    *size = 0;
    char folderBuf[9] = {}, nameBuf[9] = {};
    MbStrCopyBytes(nameBuf, name, kMcsNameBytes);
    bool system = false;
    if (folder && folder[0]) {
        MbStrCopyBytes(folderBuf, folder, kMcsNameBytes);
    } else {
        char stored[9] = {};
        system = CasGetServices().text.isSystemVarName(nameBuf, stored) != 0;
        // Sequence variables stay names around sequence definitions and in
        // an rSolve call, whose recurrences are written in them.
        const bool keep = CasKeepSequenceVars() || CasGlobals().modes.recurrence;
        if (system && keep && IsSequenceVar(stored)) {
            *code = kCasKeepName;
            return nullptr;
        }
    }
    std::uint8_t type = 0;
    McsAddr data = 0;
    std::uint32_t bytes = 0;
    const int found = CasFindVarInFolders(folderBuf, nameBuf, &type, &data, &bytes);
    if (found != 0 && found != -1) {
        if (!McsGetStoreBlock()) {
            *code = kCasKeepName;
        } else if (system) {
            *code = kCasNumberError;
        } else {
            if (CasSymbolicBlocked() && !CasInAppCall()) CasRaise(kCasUndefinedVariable);
            *code = kCasKeepName;
        }
        return nullptr;
    }
    *local = found == -1 ? 1 : 0;
    const std::uint8_t* p = McsPtr(data, bytes);
    if (!p) {
        *code = kCasUnreadableVariable;
        return nullptr;
    }
    switch (type) {
        case kCasVarTypeExpr: {
            auto* block = static_cast<std::uint8_t*>(CasAlloc(bytes ? bytes : 1));
            std::memcpy(block, p, bytes);
            *size = bytes;
            return block;
        }
        case kCasVarTypeProgram:
        case kCasVarTypeFunction:
            *code = kCasUnreadableVariable;
            return nullptr;
        case kCasVarTypeReal:
        case kCasVarTypeComplex:
        case kCasVarTypeString:
        case kCasVarTypeList:
        case kCasVarTypeMatrix: {
            ExprNode* tree = ValueTree(folderBuf, nameBuf, type, p, bytes, code);
            if (!tree) return nullptr;
            return WriteStored(tree, type == kCasVarTypeList, code, size);
        }
        default:
            *code = kCasUnknownVarType;
            return nullptr;
    }
}

ExprNode* CasNumberToNode(const std::uint8_t* value, int type, std::uint32_t size, bool noStrings,
                          int* code) {
    *code = 0;
    switch (type) {
        case kCasVarTypeReal:
            if (size < kRealBytes) break;
            return RealToNode(ReadReal(value), code, ElementErrorCode);
        case kCasVarTypeComplex:
            if (size < 2 * kRealBytes) break;
            return CasBcdComplexToNode(ReadReal(value), ReadReal(value + kRealBytes));
        case kCasVarTypeString:
            if (noStrings) break;
            return StringLeaf(value, size, true);
        case kCasVarTypeExpr:
            if (ExprNode* t = CasStoredValue(value, size))
                return CasReleaseHeldFactors(CasUnprotect(t));
            break;
        default:
            break;
    }
    return CasError(kCasUndefined);
}

ExprNode* CasStoredValue(const std::uint8_t* data, std::size_t size) {
    ExprNode* t = CasGetServices().text.readStoredExpr(data, size);
    if (t && t->kind != 0) return t;
    CasFreeTree(t);
    return nullptr;
}

int CasWriteVariable(const std::uint8_t* data, const char* folder, const char* name,
                     std::uint32_t size) {
    if (!McsGetStoreBlock()) return kCasInsufficientMemory;
    return MapWriteStatus(McsStoreVar(folder, name, kCasVarTypeExpr, size, data));
}

int CasWriteVariableResolved(const std::uint8_t* data, const char* name, std::uint32_t size) {
    if (!McsGetStoreBlock()) return kCasInsufficientMemory;
    char folder[9] = {}, resolved[9] = {};
    MbStrCopyBytes(resolved, name, kMcsNameBytes);
    if (OsFindVarResolved(folder, resolved, nullptr, nullptr, nullptr) != -1) {
        std::memset(folder, 0, sizeof folder);
        McsGetCurrentFolder(folder, nullptr, nullptr);
    }
    return CasWriteVariable(data, folder, name, size);
}

int CasReadAnswerText(char* buffer) {
    std::uint8_t type = 0;
    McsAddr data = 0;
    std::uint32_t size = 0;
    const char* folder = kOsWellKnownNames[kOsNameAplWork];
    const char* name = kOsWellKnownNames[kOsNameAnswer];
    if (!McsGetStoreBlock() || McsFindVar(folder, name, &type, nullptr, &data, &size) || type != kCasVarTypeString)
        return -1;
    const auto* p = reinterpret_cast<const char*>(McsPtr(data, size));
    if (!p) return -1;
    const std::size_t n = strnlen(p, size);
    if (n > static_cast<std::size_t>(kCasTextBufferSize)) return kCasInsufficientMemory;
    std::memcpy(buffer, p, n);
    buffer[n] = 0;
    return 0;
}

int CasSetAnswerText(const char* text) {
    const char* folder = kOsWellKnownNames[kOsNameAplWork];
    const char* name = kOsWellKnownNames[kOsNameAnswer];
    if (!McsGetStoreBlock()) return kMcsErrNoMemoryCreate;
    McsDeleteVar(folder, name);
    const std::size_t length = std::strlen(text);
    const std::size_t size = (length & ~std::size_t{3}) + 4;
    std::unique_ptr<std::uint8_t[]> bytes(new std::uint8_t[size]());
    std::memcpy(bytes.get(), text, length);
    return McsStoreVar(folder, name, kCasVarTypeString, static_cast<std::uint32_t>(size),
                       bytes.get());
}

}  // namespace tl
