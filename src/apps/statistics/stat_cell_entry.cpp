#include "apps/statistics/stat_cell_entry.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "algebra/kernel/cas_result_codes.h"
#include "algebra/text/cas_parse_hooks.h"
#include "algebra/text/cas_stored_services.h"
#include "algebra/text/txt_codes.h"
#include "algebra/text/txt_token_table.h"
#include "algebra/text/txt_tokenize.h"
#include "apps/statistics/stat_app_state.h"
#include "apps/statistics/stat_hex_dec_dialog.h"
#include "base/mcs_list.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/setup_flags.h"
#include "numbers/bcd_complex.h"
#include "numbers/bcd_real.h"
#include "os/os_busy.h"
#include "stats/stat_cell_value.h"
#include "stats/stat_list_columns.h"
#include "stats/stat_list_elements.h"

namespace tl {

namespace {

constexpr int kErrDataType = 32;
constexpr int kErrReference = 33;
constexpr int kErrLocked = 47;
constexpr int kErrFolder = 111;

struct Busy {
    Busy() { OsBusyBegin(); }
    ~Busy() { OsBusyEnd(); }
};

bool Exists(const char* folder, const char* name, std::uint8_t* type) {
    return McsFindVar(folder, name, type, nullptr, nullptr, nullptr) == 0;
}

// Token form of the text, NUL-terminated; the tokenizer's code.
int Tokenize(const char* text, std::vector<char>& tokens, int& errorPos) {
    tokens.assign(std::size_t(kTxtLineBytes) + 1, '\0');
    int length = 0, position = 0;
    const int code = TxtToTokens(text, tokens.data(), &length, &position);
    if (code != 0) {
        errorPos = position;
        return code;
    }
    tokens[std::size_t(length)] = '\0';
    return 0;
}

StatCellEntryResult Fail(int code, int errorPos = -1) {
    StatCellEntryResult r;
    r.code = code;
    r.errorPos = errorPos;
    return r;
}

StatCellEntryResult EnterName(int c, const char* text) {
    char folder[9] = {}, name[9] = {};
    // A command-token name such as list3 is read as such: the reference
    // parser refuses reserved words.
    const std::uint16_t token = std::strchr(text, '\\') ? 0 : TxtLookupToken(text);
    if (token == 0) {
        if (int code = CasGetParseHooks().parseVarRef(text, folder, name)) return Fail(code);
    }
    if (folder[0] != '\0' && McsFindFolder(folder, nullptr, nullptr) != 0) return Fail(kErrFolder);
    const bool system = std::strcmp(folder, "system") == 0;
    // The system variable of the token's code.
    std::uint8_t type = 0;
    if (token != 0) {
        std::snprintf(folder, sizeof folder, "system");
        std::memset(name, 0, sizeof name);
        if (token > 0xFF) {
            name[0] = char(token >> 8);
            name[1] = char(token & 0xFF);
        } else {
            name[0] = char(token);
        }
        if (!Exists(folder, name, &type)) return Fail(kErrReference);
        if (type != kMcsTypeList) return Fail(kErrDataType);
    } else if (system) {
        if (!Exists(folder, name, &type)) return Fail(kErrReference);
        if (type != kMcsTypeList) return Fail(kErrLocked);
    } else {
        if (folder[0] == '\0') {
            McsGetCurrentFolder(folder, nullptr, nullptr);
            if (!Exists(folder, name, nullptr) && Exists("library", name, nullptr))
                std::snprintf(folder, sizeof folder, "library");
        }
        if (!Exists(folder, name, &type)) {
            if (std::strcmp(folder, "system") == 0 || !StatCreateEmptyList(folder, name))
                return Fail(kCasInsufficientMemory);
        } else if (type != kMcsTypeList) {
            std::uint8_t flags = 0;
            McsGetVarFlags(folder, name, &flags);
            if (flags & (kMcsFlagLocked | kMcsFlagProtected)) return Fail(kErrLocked);
            const auto ask = StatCellEntryGlobals().askRedefine;
            if (!ask || !ask()) {
                StatCellEntryResult r;
                r.cancelled = true;
                return r;
            }
            if (McsDeleteVar(folder, name) != 0 || !StatCreateEmptyList(folder, name))
                return Fail(kCasInsufficientMemory);
        }
    }
    if (!StatSetColumnList(c, folder, name)) return Fail(kCasInsufficientMemory);
    StatSetColumnFormula(c, nullptr);
    return {};
}

StatCellEntryResult EnterElement(int c, int r, const char* text) {
    int errorPos = -1;
    std::vector<char> tokens;
    if (int code = Tokenize(text, tokens, errorPos)) return Fail(code, errorPos);
    BcdComplex value{};
    std::uint8_t* stored = nullptr;
    int status = 0;
    const int decimal = OsGetSetupFlag(kFlagDecimal);
    const int result = CasEvalTextToNumberSafe(tokens.data(), &value, &stored, &status, decimal);
    // The stored expression lives in the algebra's memory, freed with it.
    StatCellValue cell;
    if (result == kCasEvalNumber) {
        if (int code = BcdGetErrorCode(value.re)) return Fail(code);
        if (BcdComplexIsReal(value) == 1)
            cell.SetReal(value.re);
        else
            cell.SetComplex(value);
    } else if (result == kCasEvalStored && stored) {
        const int kind = CasStoredKind(stored);
        const bool refused = kind == kMcsTypeList || kind == kMcsTypeMatrix ||
                             !cell.SetText(stored, true);
        if (refused) return Fail(kErrDataType);
    } else {
        return Fail(result == kCasEvalFailed && status != 0 ? status : kErrDataType);
    }
    if (!StatWriteColumnCell(c, r, cell)) return Fail(kCasInsufficientMemory);
    return {};
}

StatCellEntryResult EnterFormula(int c, const char* text) {
    char folder[9] = {}, name[9] = {};
    if (!StatGetColumnList(c, folder, name)) return Fail(kErrReference);
    int errorPos = -1;
    std::vector<char> tokens;
    if (int code = Tokenize(text, tokens, errorPos)) return Fail(code, errorPos);
    if (StatIsHexDecAccessWord(text) && StatCellEntryGlobals().runHexDec)
        StatCellEntryGlobals().runHexDec();
    BcdComplex value{};
    std::uint8_t* stored = nullptr;
    int status = 0;
    const int decimal = OsGetSetupFlag(kFlagDecimal);
    const int result = CasEvalTextToNumberSafe(tokens.data(), &value, &stored, &status, decimal);
    if (result == kCasEvalFailed) return Fail(status != 0 ? status : kErrDataType);
    if (result != kCasEvalStored || !stored) return Fail(kErrDataType);
    if (CasStoredKind(stored) != kMcsTypeList) return Fail(kErrDataType);
    const int code = CasStoredToListVarSafe(folder, name, stored, decimal);
    if (code != 0) return Fail(code);
    if (!StatSetColumnFormula(c, text)) return Fail(kCasInsufficientMemory);
    return {};
}

}  // namespace

StatCellEntryHooks& StatCellEntryGlobals() {
    return StatAppGlobals().cellEntry;
}

StatCellEntryResult StatEnterCell(int c, int r, const char* text) {
    Busy busy;
    const bool empty = !text || !*text;
    if (r == kStatNameRow) {
        if (empty) {
            StatCloseColumn(c);
            StatSetColumnFormula(c, nullptr);
            return {};
        }
        return EnterName(c, text);
    }
    if (StatColumnIsReadOnly(c)) return Fail(kErrLocked);
    if (r == kStatFormulaRow) {
        if (empty) {
            StatSetColumnFormula(c, nullptr);
            return {};
        }
        return EnterFormula(c, text);
    }
    if (r < 1 || r > kStatLastElementRow || empty) return {};
    return EnterElement(c, r, text);
}

}  // namespace tl
