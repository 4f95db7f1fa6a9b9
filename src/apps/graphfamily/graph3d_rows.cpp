#include "apps/graphfamily/graph3d_rows.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "algebra/text/txt_program_store.h"
#include "algebra/text/txt_text_var.h"
#include "base/mcs_list.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_object.h"
#include "gui/gui_state.h"
#include "os/os_messages.h"

namespace tl {

namespace {

constexpr const char* kSystem = "system";
constexpr const char* kWorkName = "g3dwork";
constexpr std::uint32_t kNameBytes = 16;
constexpr int kBaseWordElement = 5;
constexpr int kLocked = 47;
constexpr int kNoMemory = 4;

bool Exists(const std::string& name) {
    return McsFindVar(kSystem, name.c_str(), nullptr, nullptr, nullptr, nullptr) == 0;
}

std::string ReadBody(const std::string& name) {
    std::uint32_t offset = 0, length = 0;
    if (TxtReadTextVarInfo(kSystem, name.c_str(), &offset, &length) != 0) return {};
    std::vector<std::uint8_t> bytes(length);
    if (length && McsReadBytes(kSystem, name.c_str(), offset, length, bytes.data()) != 0) return {};
    std::string text(bytes.begin(), bytes.end());
    while (!text.empty() && text.back() == '\0') text.pop_back();
    return text;
}

std::string ReadListName(int element) {
    std::uint8_t bytes[kNameBytes] = {};
    int kind = 0;
    if (OsReadListElement(kSystem, kGraph3DSheetList, kNameBytes, element, &kind, bytes) != 0)
        return {};
    return std::string(reinterpret_cast<const char*>(bytes),
                       strnlen(reinterpret_cast<const char*>(bytes), kNameBytes));
}

}  // namespace

int Graph3DReadFunctions(int number, Graph3DRowTexts& out) {
    out = Graph3DRowTexts{};
    const std::string n = std::to_string(number);
    bool found = false;
    if (Exists("z" + n)) {
        out.main = ReadBody("z" + n);
        TxtReadVarWord(kSystem, ("z" + n).c_str(), &out.word);
        return 1;
    }
    std::string* slots[3] = {&out.main, &out.yst, &out.zst};
    const char* prefixes[3] = {"Xst", "Yst", "Zst"};
    for (int i = 0; i < 3; ++i) {
        const std::string name = prefixes[i] + n;
        if (!Exists(name)) continue;
        *slots[i] = ReadBody(name);
        TxtReadVarWord(kSystem, name.c_str(), &out.word);
        found = true;
    }
    if (!found) out.word &= 0x00FFFFFFu;
    return found ? 1 : 0;
}

std::string Graph3DRowVarName(int number, int type) {
    return (type == 3124 ? "Xst" : "z") + std::to_string(number);
}

void Graph3DDeleteRow(int number) {
    const std::string n = std::to_string(number);
    for (const char* prefix : {"z", "Xst", "Yst", "Zst"}) McsDeleteVar(kSystem, (prefix + n).c_str());
}

int Graph3DStoreText(const std::string& name, const std::string& text, std::uint32_t word,
                     int* position) {
    // A function variable cannot be stored over: a row that has one is
    // stored under the work name first and renamed once that worked.
    const bool replacing = Exists(name);
    if (replacing) McsDeleteVar(kSystem, kWorkName);
    int at = 0;
    const int code = TxtStoreProgramText(kSystem, replacing ? kWorkName : name.c_str(),
                                         text.c_str(), "", word, &at);
    if (position) *position = at;
    if (code != 0) {
        if (replacing) McsDeleteVar(kSystem, kWorkName);
        return code;
    }
    if (!replacing) return 0;
    if (McsDeleteVar(kSystem, name.c_str()) != 0) {
        McsDeleteVar(kSystem, kWorkName);
        return kLocked;
    }
    if (McsRenameVar(kSystem, kWorkName, name.c_str()) != 0) {
        McsDeleteVar(kSystem, kWorkName);
        return kNoMemory;
    }
    return 0;
}

void Graph3DWriteSelected(int number, int type, bool selected) {
    const std::string name = Graph3DRowVarName(number, type);
    std::uint32_t word = 0;
    if (TxtReadVarWord(kSystem, name.c_str(), &word) != 0) return;
    word = (word & 0x00FFFFFFu) | (selected ? 0x01000000u : 0u);
    CasWriteVarWord(kSystem, name.c_str(), word);
}

std::string Graph3DSheetName(int sheet) {
    return ReadListName(sheet);
}

std::string Graph3DDefaultSheetName(int sheet) {
    std::string word = ReadListName(kBaseWordElement);
    if (word.empty()) word = OsGetMessage(774) ? OsGetMessage(774) : "Sheet";
    return word + std::to_string(sheet + 1);
}

int Graph3DSetSheetName(int sheet, const std::string& name) {
    std::uint8_t bytes[kNameBytes] = {};
    std::memcpy(bytes, name.data(), std::min<std::size_t>(name.size(), kNameBytes));
    return OsSetListElement(kSystem, kGraph3DSheetList, kNameBytes, sheet, kMcsKindString, bytes);
}

}  // namespace tl
