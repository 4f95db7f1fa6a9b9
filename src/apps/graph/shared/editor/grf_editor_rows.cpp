#include "apps/graph/shared/editor/grf_editor_rows.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "algebra/text/txt_program_store.h"
#include "algebra/text/txt_text_var.h"
#include "apps/graph/shared/controller/grf_editor_hooks.h"
#include "apps/graph/shared/dialogs/grf_text_values.h"
#include "base/mcs_list.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "os/os_messages.h"

namespace tl {

namespace {

struct TypeInfo {
    int code;
    const char* prefix;
    const char* relation;
    int message;
};

// By setup flag 31's index.
constexpr TypeInfo kTypes[] = {
    {GrfType::kY, "y", "=", 720},
    {GrfType::kParam, "xt", "=", 722},
    {GrfType::kR, "r", "=", 721},
    {GrfType::kX, "x", "=", 723},
    {GrfType::kYGreater, "y", ">", 724},
    {GrfType::kXGreater, "x", ">", 728},
    {GrfType::kYLess, "y", "<", 725},
    {GrfType::kXLess, "x", "<", 729},
    {GrfType::kYGreaterEq, "y", "\xEE\x13", 726},
    {GrfType::kXGreaterEq, "x", "\xEE\x13", 730},
    {GrfType::kYLessEq, "y", "\xEE\x12", 727},
    {GrfType::kXLessEq, "x", "\xEE\x12", 731},
    {GrfType::kShade, kGrfShadePrefix, "\xEE\x83", 1540},
};

const TypeInfo* Find(int code) {
    for (const TypeInfo& t : kTypes)
        if (t.code == code) return &t;
    return nullptr;
}

constexpr std::uint16_t kSheetWordElement = 5;

std::string ReadBody(const char* name) {
    std::uint32_t offset = 0, length = 0;
    if (TxtReadTextVarInfo(kGrfSystemFolder, name, &offset, &length) != 0) return {};
    std::vector<std::uint8_t> bytes(length);
    if (length && McsReadBytes(kGrfSystemFolder, name, offset, length, bytes.data()) != 0)
        return {};
    std::string text(bytes.begin(), bytes.end());
    while (!text.empty() && text.back() == '\0') text.pop_back();
    return text;
}

bool Exists(const std::string& name) {
    return McsFindVar(kGrfSystemFolder, name.c_str(), nullptr, nullptr, nullptr, nullptr) == 0;
}

std::string ReadListName(int element) {
    std::uint8_t bytes[kGrfSheetNameBytes] = {};
    int kind = 0;
    if (OsReadListElement(kGrfSystemFolder, kGrfSheetList, kGrfSheetNameBytes, element, &kind,
                          bytes) != 0)
        return {};
    return std::string(reinterpret_cast<const char*>(bytes),
                       strnlen(reinterpret_cast<const char*>(bytes), kGrfSheetNameBytes));
}

}  // namespace

int GrfTypeIndex(int code) {
    for (int i = 0; i < int(std::size(kTypes)); ++i)
        if (kTypes[i].code == code) return i;
    return -1;
}

int GrfTypeOfIndex(int index) {
    if (index < 0 || index >= int(std::size(kTypes))) return GrfType::kY;
    return kTypes[index].code;
}

int GrfTypeMessage(int code) {
    const TypeInfo* t = Find(code);
    return t ? t->message : 0;
}

const char* GrfRelationText(int code) {
    const TypeInfo* t = Find(code);
    return t ? t->relation : "";
}

std::string GrfRowVarName(int code, int number) {
    const TypeInfo* t = Find(code);
    if (!t) return {};
    std::string name = t->prefix;
    if (number != 0) name += std::to_string(number);
    return name;
}

void GrfDeleteRowVars(int number, int variant) {
    const std::string n = std::to_string(number);
    for (const char* prefix : {"y", "x", "r", kGrfShadePrefix})
        McsDeleteVar(kGrfSystemFolder, (prefix + n).c_str());
    if (variant & GrfDelete::kWithXt) McsDeleteVar(kGrfSystemFolder, ("xt" + n).c_str());
    if (variant & GrfDelete::kWithYt) McsDeleteVar(kGrfSystemFolder, ("yt" + n).c_str());
}

void GrfDeleteParametricPair(int number) {
    GrfDeleteRowVars(number, GrfDelete::kAll);
}

int GrfFindRowFunction(int number, std::string& text, std::string& ytText, std::uint32_t& word) {
    text.clear();
    ytText.clear();
    word = 0;
    const std::string n = std::to_string(number);
    bool found = false, xt = false;
    for (const char* prefix : {"y", "x", "r", kGrfShadePrefix, "xt"}) {
        const std::string name = prefix + n;
        if (!Exists(name)) continue;
        text = ReadBody(name.c_str());
        TxtReadVarWord(kGrfSystemFolder, name.c_str(), &word);
        found = true;
        xt = std::strcmp(prefix, "xt") == 0;
        break;
    }
    if (!found || xt) {
        const std::string name = "yt" + n;
        if (Exists(name)) {
            ytText = ReadBody(name.c_str());
            if (!found) TxtReadVarWord(kGrfSystemFolder, name.c_str(), &word);
            found = true;
        }
    }
    if (!found) word = 0;
    return found ? 1 : 0;
}

int GrfReadSheetRow(int number, GrfSheetRow& out) {
    std::string text, yt;
    std::uint32_t word = 0;
    if (GrfFindRowFunction(number, text, yt, word) == 0) return 0;
    out.typeCommand = GrfWordType(word);
    out.text = text;
    out.text2 = yt;
    out.selected = GrfWordSelected(word);
    out.lineStyle = GrfWordStyle(word);
    return 1;
}

namespace {

// The name a replacing row is stored under first, and the codes of a
// replacement that cannot finish.
constexpr const char* kRowWorkName = "grfwork";
constexpr int kGrfRowLocked = 47;
constexpr int kGrfRowNoMemory = 4;

}  // namespace

int GrfStoreRowText(int number, const std::string& name, const std::string& text,
                    std::uint32_t word, int* position) {
    // A function variable cannot be stored over (its type is not
    // replaceable, and a failed store would take the old one with it): a
    // row that has one is stored under the work name first, and only then
    // does the new variable take the old one's place.
    const bool replacing =
        McsFindVar(kGrfSystemFolder, name.c_str(), nullptr, nullptr, nullptr, nullptr) == 0;
    if (replacing) McsDeleteVar(kGrfSystemFolder, kRowWorkName);
    int at = 0;
    const int code = TxtStoreProgramText(kGrfSystemFolder, replacing ? kRowWorkName : name.c_str(),
                                         text.c_str(), "", word, &at);
    if (position) *position = at;
    if (code != 0) {
        if (replacing) McsDeleteVar(kGrfSystemFolder, kRowWorkName);
        return code;
    }
    if (replacing) {
        if (McsDeleteVar(kGrfSystemFolder, name.c_str()) != 0) {
            McsDeleteVar(kGrfSystemFolder, kRowWorkName);
            return kGrfRowLocked;
        }
        if (McsRenameVar(kGrfSystemFolder, kRowWorkName, name.c_str()) != 0) {
            McsDeleteVar(kGrfSystemFolder, kRowWorkName);
            return kGrfRowNoMemory;
        }
    }
    const std::string n = std::to_string(number);
    const bool isYt = name == "yt" + n;
    for (const char* prefix : {"y", "x", "r", kGrfShadePrefix, "xt"}) {
        const std::string other = prefix + n;
        if (other == name || (isYt && other == "xt" + n)) continue;
        McsDeleteVar(kGrfSystemFolder, other.c_str());
    }
    return 0;
}

int GrfWriteSheetRow(int number, const GrfSheetRow& row) {
    if (number < 1 || number > kGrfFunctionCount) return kGrfBadRow;
    const std::string name = GrfRowVarName(row.typeCommand, number);
    if (name.empty() || row.text.empty()) return kGrfBadRow;
    const std::uint32_t word = GrfMakeGraphWord(row.typeCommand, row.lineStyle, row.selected);
    const bool parametric = row.typeCommand == GrfType::kParam;
    if (parametric) {
        if (row.text2.empty()) return kGrfBadRow;
        const std::string yt = "yt" + std::to_string(number);
        if (const int code = GrfStoreRowText(number, yt, GrfDisplayText(row.text2), word, nullptr))
            return code;
    }
    return GrfStoreRowText(number, name, GrfDisplayText(row.text), word, nullptr);
}

std::string GrfSheetName(int sheet) {
    return ReadListName(sheet);
}

std::string GrfSheetBaseWord() {
    return ReadListName(kSheetWordElement);
}

int GrfSetSheetBaseWord() {
    const char* word = OsGetMessage(774);
    return GrfSetSheetName(kSheetWordElement, word ? word : "Sheet");
}

std::string GrfDefaultSheetName(int sheet) {
    std::string word = ReadListName(kSheetWordElement);
    if (word.empty()) word = OsGetMessage(774) ? OsGetMessage(774) : "Sheet";
    return word + std::to_string(sheet + 1);
}

int GrfSetSheetName(int sheet, const std::string& name) {
    std::uint8_t bytes[kGrfSheetNameBytes] = {};
    std::memcpy(bytes, name.data(), std::min<std::size_t>(name.size(), kGrfSheetNameBytes));
    return OsSetListElement(kGrfSystemFolder, kGrfSheetList, kGrfSheetNameBytes, sheet,
                            kMcsKindString, bytes);
}

}  // namespace tl
