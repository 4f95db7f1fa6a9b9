// Running the item list of an application-data entry: codes, ranges, quoted
// references and named parts, each reset or sized by the entry's category.
#include <cstring>
#include <string>

#include "base/mb_char.h"
#include "base/mb_text.h"
#include "base/mcs_list.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/os_clip_data.h"
#include "base/os_var_services.h"
#include "base/setup_flags.h"
#include "numbers/os_real_bytes.h"
#include "os/os_app_data.h"
#include "os/os_app_view.h"
#include "os/os_application.h"
#include "os/os_messages.h"
#include "os/os_state.h"

namespace tl {

namespace {

const char* System() {
    return kOsWellKnownNames[kOsNameSystem];
}

bool Same(const std::string& a, const char* b) {
    return MbStrCompareNoCase(a.c_str(), b) == 0;
}

std::uint32_t VarSize(const char* folder, const char* name) {
    std::uint32_t size = 0;
    if (McsFindVar(folder, name, nullptr, nullptr, nullptr, &size) != 0) return 0;
    return size + kOsVarRecordCost;
}

std::uint32_t CodeSize(std::uint16_t code) {
    char name[3];
    OsCodeName(code, name);
    return VarSize(System(), name);
}

void DeleteCode(std::uint16_t code) {
    char name[3];
    OsCodeName(code, name);
    McsDeleteVar(System(), name);
}

// A list of string elements in "system", replacing what was there.
int MakeStringList(const char* name, std::uint32_t elementSize, int count) {
    char folder[9] = {};
    std::strncpy(folder, System(), 8);
    char var[9] = {};
    std::strncpy(var, name, 8);
    McsDeleteVar(System(), name);
    return OsCreateList(folder, var, elementSize, count, kMcsKindString);
}

void SetStringElement(const char* name, std::uint32_t elementSize, int index, const char* text) {
    std::uint8_t bytes[32] = {};
    std::strncpy(reinterpret_cast<char*>(bytes), text, elementSize - 1);
    OsSetListElement(System(), name, elementSize, index, kMcsKindString, bytes);
}

// ---- Graph ----

int AngleUnit() {
    const int unit = OsGetSetupFlag(kFlagAngleUnit);
    return unit >= 0 && unit <= 2 ? unit : 0;
}

// The default of a Graph code, or null for a code whose variable is deleted.
const char* GraphDefault(std::uint16_t code) {
    using ByUnit = const char* const[3];
    static constexpr ByUnit kE422 = {"360", "6.28318530717960", "400"};
    static constexpr ByUnit kE423 = {"3", "0.05235987755983", "3.33333333333333"};
    static constexpr ByUnit kLower3D = {"-180", "-3.14159265358979", "-200"};
    static constexpr ByUnit kUpper3D = {"180", "3.14159265358979", "200"};
    static constexpr ByUnit kUnit = {"0", "1", "2"};
    const int unit = AngleUnit();
    switch (code) {
        case 0xE410:
        case 0xE413:
        case 0xE416:
            return "-3";
        case 0xE411:
        case 0xE414:
        case 0xE417:
            return "3";
        case 0xE412:
        case 0xE415:
            return "25";
        case 0xE418:
            return "20";
        case 0xE419:
            return "70";
        case 0xE41A:
            return "-7.7";
        case 0xE41B:
            return "7.7";
        case 0xE41C:
        case 0xE420:
        case 0xE426:
        case 0xE428:
        case 0xE429:
        case 0xE42B:
        case 0xE42C:
        case 0xE42E:
        case 0xE445:
            return "1";
        case 0xE41D:
        case 0xE4D0:
            return "0.1";
        case 0xE41E:
            return "-3.8";
        case 0xE41F:
            return "3.8";
        case 0xE422:
            return kE422[unit];
        case 0xE423:
            return kE423[unit];
        case 0xE424:
        case 0xE425:
            return "2";
        case 0xE427:
        case 0xE42A:
        case 0xE42D:
        case 0xE446:
            return "5";
        case 0xE4D7:
        case 0xE4D9:
            return kLower3D[unit];
        case 0xE4D8:
        case 0xE4DA:
            return kUpper3D[unit];
        case 0xE4DB:
            return kUnit[unit];
        case 0xE42F:
        case 0xE447:
        case 0xE45C:
            return nullptr;
        default:
            return "0";
    }
}

void ResetGraphCode(std::uint16_t code) {
    const char* value = GraphDefault(code);
    if (!value) {
        DeleteCode(code);
        return;
    }
    char name[3];
    OsCodeName(code, name);
    std::uint8_t bytes[kOsRealBytes];
    OsRealTextToBytes(value, bytes);
    // A variable that cannot be replaced (locked, say) still takes the number.
    if (OsStoreSystemNumber(name, bytes) != 0) OsWriteSystemNumber(name, bytes);
}

void DeleteNumbered(const char* prefix, int n) {
    const std::string name = prefix + std::to_string(n);
    McsDeleteVar(System(), name.c_str());
}

std::uint32_t NumberedSize(const char* prefix, int n) {
    const std::string name = prefix + std::to_string(n);
    return VarSize(System(), name.c_str());
}

constexpr std::uint16_t kSequenceResetCodes[] = {0xE437, 0xE43C, 0xE441, 0xE438, 0xE43D,
                                                 0xE442, 0xE455, 0xE456, 0xE457};
constexpr std::uint16_t kSequenceSizeCodes[] = {0xE455, 0xE456, 0xE457, 0xE436, 0xE437, 0xE438,
                                                0xE43B, 0xE43C, 0xE43D, 0xE440, 0xE441, 0xE442};

std::uint32_t GraphPartSize(const std::string& item, const std::string& name) {
    std::uint32_t size = 0;
    if (Same(item, "Graph Sheet 2D") && Same(name, "f1-f100")) {
        for (const char* prefix : {"y", "x", "r", "xt", "yt"})
            for (int n = 1; n <= 100; ++n) size += NumberedSize(prefix, n);
    } else if (Same(item, "Graph Sheet 3D") && Same(name, "z1-z100")) {
        for (int n = 1; n <= 100; ++n)
            for (const char* prefix : {"z", "Xst", "Yst", "Zst"}) size += NumberedSize(prefix, n);
    } else if (Same(item, "Sequence") && Same(name, "an-cn+2")) {
        for (std::uint16_t code : kSequenceSizeCodes) size += CodeSize(code);
    } else {
        size = VarSize(System(), name.c_str());
    }
    return size;
}

// ---- Stat ----

constexpr std::uint16_t kFirstStatList = 0xE45D;
constexpr std::uint16_t kLastStatList = 0xE462;

template <typename Fn>
void ForEachStatResult(Fn fn) {
    for (std::uint16_t code = 0xE476; code <= 0xE4CC; ++code) fn(code);
    for (std::uint16_t code = 0xE4DD; code <= 0xE4E6; ++code) fn(code);
}

void ResetStatCode(std::uint16_t code) {
    if (code < kFirstStatList || code > kLastStatList) {
        DeleteCode(code);
        return;
    }
    char folder[9] = {};
    std::strncpy(folder, System(), 8);
    char name[9] = {};
    OsCodeName(code, name);
    McsDeleteVar(System(), name);
    OsCreateList(folder, name, kOsRealBytes, 0, kMcsKindReal);
}

void ResetStatPart(const std::string& item, const std::string& name) {
    if (!Same(item, "Stat Result") || !Same(name, "IntrnalCodeS")) return;
    if (const auto& hook = OsGlobals().appData.statClearAnswer) hook();
    ForEachStatResult(DeleteCode);
    OsStoreCodeNumber(0xE494, "0");  // HStart
    OsStoreCodeNumber(0xE495, "1");  // HStep
}

std::uint32_t StatPartSize(const std::string& item, const std::string& name) {
    if (!Same(item, "Stat Result") || !Same(name, "IntrnalCodeS")) return 0;
    std::uint32_t size = 0;
    if (const auto& hook = OsGlobals().appData.statAnswerSize) size = hook();
    ForEachStatResult([&size](std::uint16_t code) { size += CodeSize(code); });
    return size;
}

// ---- Runcas ----

struct RuncasPart {
    const char* item;
    const char* name;
    struct Var {
        OsWellKnownName folder;
        const char* name;
    } vars[3];
};

constexpr RuncasPart kRuncasParts[] = {
    {"Ans Memory", "ANSMEM", {{kOsNameAplWork, "Answer"}}},
    {"Main History", "HISTRY", {{kOsNameAplWork, "History"}}},
    {"Nofo", "NFX_TEMP", {{kOsNameRev3, "NofoSave"}, {kOsNameRev2, "InitSys"}}},
    {"Geometry", "GEO_TEMP", {{kOsNameSystem, "GSave"}}},
    {"Diff Eq Graph", "DEQ_TEMP", {{kOsNameSystem, "VFSave"}}},
    {"Clipboad", "CLIP", {{kOsNameAplWork, "ClipData"}}},
    {"Spreadsheet",
     "SS_TEMP",
     {{kOsNameSystem, "SSOpts"}, {kOsNameSystem, "SSSave"}, {kOsNameSystem, "SSLoad"}}},
    {"Finance", "FIN_TEMP", {{kOsNameSystem, "finance"}, {kOsNameSystem, "FinaForm"}}},
    {"Verify", "VER_TEMP", {{kOsNameSystem, "VSave"}}},
};

constexpr std::uint8_t kNotefolioWindow = 201;

const RuncasPart* FindRuncasPart(const std::string& item, const std::string& name) {
    for (const RuncasPart& part : kRuncasParts)
        if (Same(item, part.item) && Same(name, part.name)) return &part;
    return nullptr;
}

void ResetRuncasPart(const std::string& item, const std::string& name) {
    const RuncasPart* part = FindRuncasPart(item, name);
    if (!part) return;
    for (const RuncasPart::Var& var : part->vars)
        if (var.name) McsDeleteVar(kOsWellKnownNames[var.folder], var.name);
    if (std::strcmp(part->name, "CLIP") != 0) return;
    // A Notefolio window keeps its own clipboard.
    if (OsApplication* app = OsCurrentApplication()) {
        const OsAppView* active = app->ActiveWindow();
        if (!active || active->TypeCode() != kNotefolioWindow) app->SetClipboard(nullptr);
    }
}

std::uint32_t RuncasPartSize(const std::string& item, const std::string& name) {
    const RuncasPart* part = FindRuncasPart(item, name);
    std::uint32_t size = 0;
    if (part)
        for (const RuncasPart::Var& var : part->vars)
            if (var.name) size += VarSize(kOsWellKnownNames[var.folder], var.name);
    return size;
}

// ---- Solve, Calc, Setup ----

void ResetSolvePart(const std::string& item, const std::string& name) {
    if (!Same(item, "Numeric Solve") || !Same(name, "NumericSolveData")) return;
    McsStoreVar(System(), "SolveEq", kOsTypeSetupFlags, 4, nullptr);
    if (const auto& hook = OsGlobals().appData.numSolveReadBounds) hook();
}

void ResetCalcPart(const std::string& item, const std::string& name) {
    if (!Same(item, "Random Value") || !Same(name, "CalRandom")) return;
    if (OsStoreCodeNumber(0xE4CD, "0") == 0) OsStoreCodeNumber(0xE4CE, "-1");
}

void ResetSetupPart(const std::string& item, const std::string& name) {
    if (!Same(item, "Setup") || name != "StupFLG2") return;
    const char* rev3 = kOsWellKnownNames[kOsNameRev3];
    const char* flags2 = kOsWellKnownNames[kOsNameStupFlg2];
    McsDeleteVar(rev3, flags2);
    McsStoreVar(rev3, flags2, kOsTypeSetupFlags, kOsSetupFlags2, nullptr);
    OsDefaultSetupFlags();
}

// ---- elements ----

void ResetCode(int category, std::uint16_t code) {
    switch (category) {
        case kOsCategoryGraph:
            ResetGraphCode(code);
            break;
        case kOsCategoryStat:
            ResetStatCode(code);
            break;
        case kOsCategoryRuncas:
        case kOsCategoryCalc:
        case kOsCategorySetup:
            DeleteCode(code);
            break;
        default:
            break;
    }
}

void ResetQuoted(const std::string& folder, const std::string& name) {
    if (folder == "system" && name == "StupList") {
        MakeStringList("StupList", 12, 4);
    } else if (folder == "system" && name == "StupPict") {
        MakeStringList("StupPict", 12, 2);
    } else if (folder == "system" && name == "StupFLG1") {
        McsStoreVar(System(), "StupFLG1", kOsTypeSetupFlags, kOsSetupFlags1, nullptr);
    } else if (folder == "system" && name == "STATSYS") {
        if (const auto& hook = OsGlobals().appData.statSysReset) hook();
    } else if (folder == "system" && name == "LISTSYS") {
        if (const auto& hook = OsGlobals().appData.listSysReset) hook();
    } else if (!name.empty()) {
        McsDeleteVar(folder.c_str(), name.c_str());
    }
}

void ResetPart(int category, const std::string& item, const std::string& name) {
    switch (category) {
        case kOsCategoryGraph:
            OsResetGraphAppData(item.c_str(), name.c_str());
            break;
        case kOsCategoryStat:
            ResetStatPart(item, name);
            break;
        case kOsCategoryRuncas:
            ResetRuncasPart(item, name);
            break;
        case kOsCategorySolve:
            ResetSolvePart(item, name);
            break;
        case kOsCategoryCalc:
            ResetCalcPart(item, name);
            break;
        case kOsCategorySetup:
            ResetSetupPart(item, name);
            break;
        default:
            break;
    }
}

std::uint32_t PartSize(int category, const std::string& item, const std::string& name) {
    switch (category) {
        case kOsCategoryGraph:
            return GraphPartSize(item, name);
        case kOsCategoryStat:
            return StatPartSize(item, name);
        case kOsCategoryRuncas:
            return RuncasPartSize(item, name);
        case kOsCategorySolve:
            return VarSize(System(), "SolveEq") + VarSize(System(), "SolveUpr") +
                   VarSize(System(), "SolveLwr");
        case kOsCategoryCalc:
            return CodeSize(0xE4CD) + CodeSize(0xE4CE);
        case kOsCategorySetup:
            if (name == "StupFLG2" || name == "shiftK")
                return VarSize(kOsWellKnownNames[kOsNameRev3], name.c_str());
            return 0;
        default:
            return 0;
    }
}

// Reads the text up to the stop byte, keeping two-byte characters whole;
// false when the stop byte is missing or the text is longer than `max`.
bool ReadUntil(const std::string& s, std::size_t& i, char stop, std::size_t max, std::string& out) {
    out.clear();
    while (i < s.size() && s[i] != stop) {
        const std::size_t n = MbStrIsLeadByte(std::uint8_t(s[i])) && i + 1 < s.size() ? 2 : 1;
        out.append(s, i, n);
        i += n;
    }
    if (i >= s.size() || out.size() > max) return false;
    ++i;  // the stop byte
    return true;
}

// One character as a 16-bit code, first byte high.
std::uint16_t ReadCode(const std::string& s, std::size_t& i) {
    const auto b = std::uint8_t(s[i++]);
    if (MbStrIsLeadByte(b) && i < s.size()) return std::uint16_t(b << 8 | std::uint8_t(s[i++]));
    return b;
}

}  // namespace

bool OsRunAppDataSpec(const OsAppDataEntry& entry, OsAppDataMode mode, std::uint32_t* size) {
    const int category = OsAppDataCategoryNumber(entry.category.c_str());
    const bool reset = mode == OsAppDataMode::kReset;
    const bool setupItem = Same(entry.item, "Setup");
    std::uint32_t sum = 0;
    const std::string& s = entry.dataList;
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] == '"') {
            ++i;
            std::string folder, name;
            if (!ReadUntil(s, i, '\\', kMcsNameBytes, folder) ||
                !ReadUntil(s, i, '"', kMcsNameBytes, name))
                return false;
            if (setupItem) {
                if (reset)
                    ResetQuoted(folder, name);
                else if (!name.empty())
                    sum += VarSize(folder.c_str(), name.c_str());
            }
        } else if (s[i] == '(') {
            ++i;
            std::string name;
            if (!ReadUntil(s, i, ')', kOsLinkTextMax, name)) return false;
            if (reset)
                ResetPart(category, entry.item, name);
            else
                sum += PartSize(category, entry.item, name);
        } else {
            const std::uint16_t first = ReadCode(s, i);
            std::uint16_t last = first;
            if (i < s.size() && s[i] == '~') {
                ++i;
                if (i >= s.size()) return false;
                last = ReadCode(s, i);
            }
            for (std::uint32_t code = first; code <= last; ++code) {
                if (code == 0) continue;
                if (reset)
                    ResetCode(category, std::uint16_t(code));
                else
                    sum += CodeSize(std::uint16_t(code));
            }
        }
        if (i >= s.size()) break;
        if (s[i] != ',') return false;
        ++i;
    }
    if (size) *size += sum;
    return true;
}

void OsResetGraphAppData(const char* itemText, const char* nameText) {
    const std::string item = itemText ? itemText : "";
    const std::string name = nameText ? nameText : "";
    const bool sheet2D = Same(item, "Graph Sheet 2D");
    const bool sheet3D = Same(item, "Graph Sheet 3D");
    if ((sheet2D && Same(name, "Sheet")) || (sheet3D && Same(name, "Sheet3D"))) {
        constexpr std::uint32_t kBytes = 16;
        if (MakeStringList(name.c_str(), kBytes, 6) != 0) return;
        const std::string sheet = OsGetMessage(774);
        for (int n = 1; n <= 5; ++n)
            SetStringElement(name.c_str(), kBytes, n - 1, (sheet + char('0' + n)).c_str());
        SetStringElement(name.c_str(), kBytes, 5, sheet.c_str());
    } else if (sheet2D && Same(name, "f1-f100")) {
        if (const auto& hook = OsGlobals().appData.deleteParametricPair)
            for (int n = 1; n <= 100; ++n) hook(n);
    } else if (sheet2D && Same(name, "Modify")) {
        if (MakeStringList(name.c_str(), 12, 2) != 0) return;
        SetStringElement(name.c_str(), 12, 0, "a");
        SetStringElement(name.c_str(), 12, 1, "b");
    } else if (sheet2D && Same(name, "Graph2D")) {
        OsSetSetupFlag(31, 0);
        MakeStringList(name.c_str(), 4, 2);
    } else if (Same(item, "View Window") && Same(name, "ViewWindow")) {
        MakeStringList(name.c_str(), 4, 3);
    } else if (sheet3D && Same(name, "z1-z100")) {
        for (int n = 1; n <= 100; ++n)
            for (const char* prefix : {"z", "Xst", "Yst", "Zst"}) DeleteNumbered(prefix, n);
    } else if (sheet3D && Same(name, "Graph3D")) {
        MakeStringList(name.c_str(), 4, 1);
    } else if (Same(item, "Sequence") && Same(name, "an-cn+2")) {
        for (std::uint16_t code : kSequenceResetCodes) DeleteCode(code);
    } else if (Same(item, "Sequence") && Same(name, "Sequence")) {
        OsSetSetupFlag(30, 0);
        MakeStringList(name.c_str(), 4, 5);
    } else if (!name.empty()) {
        McsDeleteVar(System(), name.c_str());
    }
}

}  // namespace tl
