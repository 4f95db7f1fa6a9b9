// The statistics variables come with a stored main memory, so their bytes are
// outside input: the StatGraph settings "STATSYS", the editor's columns
// "LISTSYS" and formulas "LISTCAL", and the data lists the statistics read.
// Every reader runs over the input's bytes, the calculations over the data
// list and the Previous Reg graph; the block must stay sound, no work list
// may be left behind, and what is read and written back must read back the
// same.
//
// Input: a selector byte (bits 0-1: 0 "STATSYS", 1 "LISTSYS", 2 "LISTCAL",
// 3 a data list; bit 2: the handheld's arithmetic), then the variable's data.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/mcs_list.h"
#include "base/mcs_vars.h"
#include "fuzz_support.h"
#include "numbers/bcd_backend.h"
#include "stats/stat_calc_setup.h"
#include "stats/stat_element.h"
#include "stats/stat_heap_sort.h"
#include "stats/stat_list_columns.h"
#include "stats/stat_list_copy.h"
#include "stats/stat_list_elements.h"
#include "stats/stat_list_input.h"
#include "stats/stat_norm_prob.h"
#include "stats/stat_sort_lists.h"
#include "stats/stat_sys_vars.h"

namespace {

using namespace tl;

// Lists longer than this are read element by element only: the whole-list
// routines would make each input slow without reaching anything new.
constexpr int kWholeListLimit = 200;

void Sound() {
    fuzz::Expect(fuzz::StoreCheck() == 0, "the main memory is sound");
}

bool SameSetting(const StatGraphSetting& a, const StatGraphSetting& b) {
    auto same = [](const char* x, const char* y) { return std::strcmp(x, y) == 0; };
    return a.on == b.on && a.type == b.type && a.mark == b.mark && same(a.xFolder, b.xFolder) &&
           same(a.xName, b.xName) && same(a.yFolder, b.yFolder) && same(a.yName, b.yName) &&
           same(a.freqFolder, b.freqFolder) && same(a.freqName, b.freqName);
}

void StatSys() {
    StatSysReadFlag();
    for (int i = -1; i <= 12; ++i) {
        StatGraphSetting s;
        const int read = s.Read(i);
        if (read == -1)
            fuzz::Expect(SameSetting(s, StatGraphSetting()), "an absent record is the default");
        if (read != 0) continue;
        fuzz::Expect(s.Write(i) == 0, "a record read can be written back");
        StatGraphSetting again;
        fuzz::Expect(again.Read(i) == 0 && SameSetting(s, again), "a record reads back as written");
    }
    StatClearGraphForCalc();
    StatCalcSetup setup;
    setup.SetXList("main", "x", true);
    setup.SetYList("main", "y", false);
    setup.SetKind(kStatKindLinear, false);
    StatSaveGraphForCalc(setup);
    Sound();
}

bool NoWorkLeft() {
    for (const char* name : {"staHCALX", "staHCALY", "staHCALF", "sta_cal1", "sta_cal2"})
        if (McsFindVar("@APLWORK", name, nullptr, nullptr, nullptr, nullptr) == 0) return false;
    return true;
}

// Every calculation on the list, as x, y and frequencies, and its results
// saved and loaded back.
void Calculations() {
    for (int kind : {1, 2, 3, 4, 8, 9, 10, 11, 20, 21}) {
        StatCalcSetup s;
        s.SetXList("main", "d", true);
        s.SetYList("main", "d", false);
        s.SetFreq("main", kind % 2 ? "d" : "1", kind % 2 ? 0 : 1, false);
        s.SetKind(kind, false);
        if (s.Run(true) == 0) {
            s.SaveResultVars();
            s.StoreResidualList("main", "r");
            s.DeleteWorkCopies();
            StatCalcSetup loaded;
            loaded.LoadResultVars();
        }
        fuzz::Expect(NoWorkLeft(), "the work copies are deleted");
        Sound();
    }
}

void ListSys() {
    StatColumnCount();
    for (int c = 1; c <= kStatColumnCount; ++c) {
        char folder[9], name[9];
        bool readOnly = false;
        StatGetColumnList(c, folder, name, &readOnly);
        fuzz::Expect(std::strlen(folder) <= 8 && std::strlen(name) <= 8, "names fit their fields");
        StatColumnLength(c);
    }
    StatCloseDeadColumns();
    Sound();
}

void ListCal() {
    for (int c = 1; c <= kStatColumnCount; ++c) StatGetColumnFormula(c);
    if (StatSetColumnFormula(5, "ab"))
        fuzz::Expect(StatGetColumnFormula(5) == std::string("ab"), "a formula reads back");
    Sound();
}

void DataList() {
    const StatListRef data{"main", "d"};
    const int n = StatListLength("main", "d");
    for (int i = 1; i <= n; ++i) {
        StatCellValue cell;
        if (!StatReadCellValue("main", "d", i, cell)) continue;
        // Expressions are the algebra's to read; their bytes are only copied.
        if (cell.Kind() != StatCellValue::kExpression) {
            cell.DisplayText(2);
            cell.LinearText();
        }
        if (!StatWriteListValue("main", "d", i, cell)) continue;
        StatCellValue again;
        fuzz::Expect(StatReadCellValue("main", "d", i, again) && again.Kind() == cell.Kind() &&
                         again.TextBytes() == cell.TextBytes() &&
                         std::memcmp(&again.Complex(), &cell.Complex(), sizeof(BcdComplex)) == 0,
                     "an element reads back as written");
    }
    Sound();
    std::uint8_t kinds = 0;
    if (n > kWholeListLimit || OsGetListKinds("main", "d", &kinds) != 0 ||
        (kinds & kMcsMaskStoredExpr))
        return;
    BcdReal min{}, max{}, sum{};
    StatReadListData(data, min, max);
    StatListSumChecked(data, sum);
    int copied = 0;
    StatCopyListVar(data, {"@APLWORK", "sta_cpy"}, copied);
    StatNormProbData(data, {"main", "s"}, {"main", "z"});
    Sound();
    StatVarName tags("main", "t");
    if (n > 0 && OsCreateList(tags.folder, tags.name, 12, n, kMcsKindReal) == 0) {
        const StatListRef companion{"main", "t"};
        StatSortLists(1, data, &companion, kStatSortDescending);
        StatHeapSortPair(n, data, companion, 0);
    }
    fuzz::Expect(McsFindVar("@APLWORK", "sta_stck", nullptr, nullptr, nullptr, nullptr) != 0 &&
                     McsFindVar("@APLWORK", "sta_clso", nullptr, nullptr, nullptr, nullptr) != 0,
                 "no work list is left behind");
    Sound();
    Calculations();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
    fuzz::FreshBase();
    BcdResetEngineState();
    fuzz::Input in(input, size);
    const std::uint8_t selector = in.Byte();
    if (selector & 4) BcdSetBackend(kBcdBackendHandheld);
    std::vector<std::uint8_t> bytes = in.Bytes(0x8000);
    bytes.resize((bytes.size() + 3) / 4 * 4 + (bytes.empty() ? 4 : 0));
    const auto n = static_cast<std::uint32_t>(bytes.size());
    switch (selector & 3) {
        case 0:
            if (McsStoreVar("system", kStatSysName, 78, n, bytes.data()) == 0) StatSys();
            break;
        case 1:
            if (McsStoreVar("system", kStatListSysName, 78, n, bytes.data()) == 0) ListSys();
            break;
        case 2:
            if (McsStoreVar("system", kStatListCalName, kMcsTypeList, n, bytes.data()) == 0)
                ListCal();
            break;
        default:
            if (McsStoreVar("main", "d", kMcsTypeList, n, bytes.data()) == 0) DataList();
            break;
    }
    BcdResetEngineState();
    return 0;
}
