#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/mcs_list.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/os_var_services.h"
#include "base/setup_flags.h"
#include "numbers/os_real_bytes.h"
#include "os/os_app_data.h"
#include "os/os_version_migration.h"
#include "os_app_fixture.h"
#include "os_fixture.h"

namespace tl {
namespace {

using namespace std::string_literals;
using Bytes = std::vector<std::uint8_t>;

std::string Code(std::uint16_t code) {
    char name[3];
    OsCodeName(code, name);
    return name;
}

Bytes Real(const char* text) {
    Bytes bytes(kOsRealBytes);
    OsRealTextToBytes(text, bytes.data());
    return bytes;
}

Bytes VarBytes(const char* folder, const std::string& name) {
    McsAddr data = 0;
    std::uint32_t size = 0;
    if (McsFindVar(folder, name.c_str(), nullptr, nullptr, &data, &size) != 0) return {};
    const std::uint8_t* p = McsPtr(data, size);
    return Bytes(p, p + size);
}

Bytes CodeNumber(std::uint16_t code) {
    Bytes b = VarBytes("system", Code(code));
    if (b.size() > kOsRealBytes) b.resize(kOsRealBytes);
    return b;
}

void StoreCode(std::uint16_t code, const char* value) {
    ASSERT_EQ(OsStoreCodeNumber(code, value), 0);
}

bool Exists(const char* folder, const std::string& name) {
    return OsVarExists(folder, name.c_str()) == 1;
}

int ListCount(const std::string& name) {
    int count = -1;
    if (OsGetListCount("system", name.c_str(), nullptr, nullptr, nullptr, &count) != 0) return -1;
    return count;
}

std::string ListText(const std::string& name, int index, std::uint32_t size) {
    char text[32] = {};
    int kind = 0;
    OsReadListElement("system", name.c_str(), size, index, &kind,
                      reinterpret_cast<std::uint8_t*>(text));
    return text;
}

// A list in the stored layout, written here independently of the builder.
Bytes ListData(const std::vector<std::string>& entries, bool closed = true) {
    Bytes out = {1, 0, 0, 0, '<', 'L', 'I', 'N', 'K', '>', 0, 0};
    for (const std::string& e : entries) {
        out.insert(out.end(), e.begin(), e.end());
        out.push_back(0);
        while (out.size() % 4) out.push_back(0);
    }
    if (closed) {
        for (char c : std::string("</LINK>")) out.push_back(std::uint8_t(c));
        out.push_back(0);
        out.insert(out.end(), 4, 0xFF);
    }
    return out;
}

void StoreList(const char* name, Bytes data) {
    while (data.size() % 4) data.push_back(0);
    McsDeleteVar("@REV3", name);
    ASSERT_EQ(McsStoreVar("@REV3", name, kOsTypeLinkList, std::uint32_t(data.size()), data.data()),
              0);
}

class AppDataTest : public OsFixture {
protected:
    AppDataTest() {
        std::uint8_t flags[kOsSetupFlagCount] = {};
        EXPECT_EQ(OsStoreSetupFlags(flags), 0);
        EXPECT_EQ(OsRegisterAppData(), 0);
    }
};

TEST_F(AppDataTest, RegistryListsAreStoredByteExactly) {
    const Bytes calc = VarBytes("@REV3", "Calc");
    Bytes expected = {1, 0, 0, 0, '<', 'L', 'I', 'N', 'K', '>', 0, 0};
    const std::string entry = "Calc\tRandom Value\t(CalRandom)";
    ASSERT_EQ(entry.size(), 29u);
    expected.insert(expected.end(), entry.begin(), entry.end());
    expected.insert(expected.end(), {0, 0, 0});
    for (char c : std::string("</LINK>")) expected.push_back(std::uint8_t(c));
    expected.insert(expected.end(), {0, 0xFF, 0xFF, 0xFF, 0xFF});
    ASSERT_EQ(expected.size(), 56u);
    EXPECT_EQ(calc, expected);
    std::uint8_t type = 0;
    McsFindVar("@REV3", "Calc", &type, nullptr, nullptr, nullptr);
    EXPECT_EQ(type, kOsTypeLinkList);

    // Every list reads back with its entries.
    const struct {
        const char* list;
        std::vector<std::string> items;
    } lists[] = {
        {"Setup", {"Setup"}},
        {"Graph",
         {"Graph Sheet 2D", "Graph Sheet 3D", "Graph Summary", "View Window", "View Window 3D",
          "Factor", "Table", "Conics Eq", "Sequence"}},
        {"Stat", {"Setup", "Stat List", "Stat Result"}},
        {"Solve", {"Numeric Solve"}},
        {"Runcas",
         {"Ans Memory", "Main History", "Nofo", "Geometry", "Diff Eq Graph", "Clipboad",
          "Spreadsheet", "Finance", "Verify"}},
        {"Calc", {"Random Value"}},
    };
    for (const auto& l : lists) {
        OsAppDataList reader(l.list);
        std::vector<std::string> items;
        while (reader.Next()) items.push_back(reader.Item());
        EXPECT_EQ(items, l.items) << l.list;
    }
}

TEST_F(AppDataTest, ViewWindowDefaultsFollowTheAngleUnit) {
    const struct {
        int unit;
        std::uint16_t code;
        const char* value;
    } cases[] = {
        {1, 0xE422, "6.28318530717960"},
        {1, 0xE421, "0"},
        {1, 0xE423, "0.05235987755983"},
        {2, 0xE423, "3.33333333333333"},
        {2, 0xE422, "400"},
        {0, 0xE422, "360"},
        {0, 0xE41A, "-7.7"},
        {0, 0xE4D0, "0.1"},
        {0, 0xE41F, "3.8"},
    };
    for (const auto& c : cases) {
        StoreCode(c.code, "99");
        OsSetSetupFlag(kFlagAngleUnit, std::uint8_t(c.unit));
        OsAppDataList::Load("View Window");
        EXPECT_EQ(CodeNumber(c.code), Real(c.value)) << c.unit << " " << std::hex << c.code;
    }
    EXPECT_EQ(ListCount("ViewWindow"), 3);
}

TEST_F(AppDataTest, TwoByteCodesStayWholeWhenTheirSecondByteIsAComma) {
    // FStart is 0xE42C: its second byte is ",".
    StoreCode(0xE42C, "9");
    StoreCode(0xE42D, "9");
    StoreCode(0xE42F, "9");
    OsAppDataList::Load("table");  // item names compare without case
    EXPECT_EQ(CodeNumber(0xE42C), Real("1"));
    EXPECT_EQ(CodeNumber(0xE42D), Real("5"));
    EXPECT_FALSE(Exists("system", Code(0xE42F)));  // FResult is deleted
}

class StatHooksTest : public AppDataTest {
protected:
    StatHooksTest() {
        OsGlobals().appData.statSysReset = [this] { ++statSys; };
        OsGlobals().appData.listSysReset = [this] { ++listSys; };
    }
    int statSys = 0;
    int listSys = 0;
};

TEST_F(StatHooksTest, StatListRecreatesTheListsAndLeavesTheSettingsAlone) {
    const std::uint8_t settings[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_EQ(McsStoreVar("system", "STATSYS", 78, 8, settings), 0);
    StoreCode(0xE45D, "4");  // list1 as a number, not a list
    OsAppDataList::Load("Stat List");
    for (std::uint16_t code = 0xE45D; code <= 0xE462; ++code)
        EXPECT_EQ(ListCount(Code(code)), 0) << std::hex << code;
    EXPECT_EQ(VarBytes("system", "STATSYS"), Bytes(settings, settings + 8));
    EXPECT_EQ(statSys + listSys, 0);
}

TEST_F(StatHooksTest, SetupResetsTheStatisticsSettingsToo) {
    ASSERT_EQ(McsDeleteVar("system", "StupList"), kMcsErrNoVar);
    OsSetSetupFlag(40, 7);
    OsAppDataList::Load("Setup");
    EXPECT_EQ(statSys, 1);
    EXPECT_EQ(listSys, 1);
    EXPECT_EQ(ListCount("StupList"), 4);
    EXPECT_EQ(ListCount("StupPict"), 2);
    EXPECT_EQ(VarBytes("system", "StupFLG1").size(), 40u);
    EXPECT_EQ(VarBytes("@REV3", "StupFLG2").size(), 12u);
    EXPECT_EQ(OsGetSetupFlag(40), 0);  // the defaults again
}

TEST_F(AppDataTest, SizeCountsEachVariableWithItsRecord) {
    McsDeleteVar("system", Code(0xE424).c_str());
    McsDeleteVar("system", Code(0xE425).c_str());
    EXPECT_EQ(OsAppDataSize("Factor"), 0u);
    OsAppDataList::Load("Factor");
    EXPECT_EQ(CodeNumber(0xE424), Real("2"));
    EXPECT_EQ(OsAppDataSize("Factor"), 2u * (12 + 20));
    EXPECT_EQ(OsAppDataSize("Verify"), 0u);
    const std::uint8_t save[8] = {};
    ASSERT_EQ(McsStoreVar("system", "VSave", 78, 8, save), 0);
    EXPECT_EQ(OsAppDataSize("Verify"), 28u);
}

TEST_F(AppDataTest, MalformedItemListSizesNothingButKeepsWhatItReset) {
    const std::string good = "Graph\tOdd Item\t" + Code(0xE424);
    const std::string bad = "Graph\tOdd Item\t" + Code(0xE424) + "," + Code(0xE425) + ";x";
    StoreList("Extra", ListData({bad, good}));
    StoreCode(0xE424, "9");
    StoreCode(0xE425, "9");
    EXPECT_EQ(OsAppDataSize("Odd Item"), 32u);  // the good entry alone
    OsAppDataList::Load("Odd Item");
    EXPECT_EQ(CodeNumber(0xE424), Real("2"));
    EXPECT_EQ(CodeNumber(0xE425), Real("2"));  // before the fault: reset
}

TEST_F(AppDataTest, MoreThan299ListsSwitchTheRegistryOff) {
    // Six lists are registered; 293 more make 299, one more 300.
    const std::uint8_t empty[4] = {};
    for (int i = 0; i < 293; ++i)
        ASSERT_EQ(
            McsStoreVar("@REV3", ("L" + std::to_string(i)).c_str(), kOsTypeLinkList, 4, empty), 0);
    StoreCode(0xE424, "9");
    EXPECT_EQ(OsAppDataSize("Factor"), 32u);
    ASSERT_EQ(McsStoreVar("@REV3", "Lmore", kOsTypeLinkList, 4, empty), 0);
    EXPECT_EQ(OsAppDataSize("Factor"), 0u);
    OsAppDataList::Load("Factor");
    EXPECT_EQ(CodeNumber(0xE424), Real("9"));
}

TEST_F(AppDataTest, AnEntryOf256BytesIsNotAdded) {
    const auto size = [] { return VarBytes("@REV3", "Calc").size(); };
    const std::size_t before = size();
    EXPECT_EQ(OsAppendAppDataEntry("Calc", std::string(256, 'a')), 0);
    EXPECT_EQ(size(), before);
    EXPECT_EQ(OsAppendAppDataEntry("Calc", std::string(255, 'a')), 0);
    EXPECT_EQ(size(), before + 260);  // text, terminator and 4 zero bytes
}

// Lists read from a stored main memory are outside input.
TEST(AppDataListReading, StaysInsideTheDataWhateverItHolds) {
    const auto items = [](Bytes data) {
        OsAppDataList list("X", data.data(), std::uint32_t(data.size()));
        std::vector<std::string> out;
        while (list.Next())
            out.push_back(list.Category() + "|" + list.Item() + "|" + list.DataList());
        return out;
    };
    using Items = std::vector<std::string>;
    const auto raw = [](const std::string& text) {
        Bytes b = {1, 0, 0, 0};
        b.insert(b.end(), text.begin(), text.end());
        return b;
    };
    // Unclosed: the last line ends at the end of the data.
    EXPECT_EQ(items(ListData({"Graph\tA\tx"}, false)), Items{"Graph|A|x"});
    EXPECT_EQ(items(raw("<LINK>\0Graph\tA\tx"s)), Items{"Graph|A|x"});
    // A lead byte as the very last byte, and before a line's terminator.
    EXPECT_EQ(items(raw("<LINK>\0Graph\tA\t\xE4"s)), Items{"Graph|A|\xE4"});
    EXPECT_EQ(items(raw("<LINK>\0Graph\tA\t\xE4\0Graph\tB\tx"s)),
              (Items{"Graph|A|\xE4", "Graph|B|x"}));
    // Lines before the tag, after the end tag and after the end mark are not entries.
    EXPECT_EQ(items(raw("Graph\tB\tx\0<LINK>\0Graph\tA\tx\0</LINK>\0Graph\tC\tx"s)),
              Items{"Graph|A|x"});
    EXPECT_EQ(items(raw("<LINK>\rGraph\tA\tx\xFFGraph\tC\tx\0"s)), Items{"Graph|A|x"});
    // Comments, blanks before fields and empty fields.
    EXPECT_EQ(items(raw("<LINK>\0\t Graph\t\tA\tx // note\0// all comment\0"s)),
              Items{"Graph|A|x "});
    // A line longer than 255 bytes is cut.
    const Items cut = items(raw("<LINK>\0Graph\tA\t"s + std::string(400, 'y')));
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0].size(), 255u);  // the tabs are shown as "|" here
    // Nothing after the header, or not even a header.
    EXPECT_TRUE(items(Bytes{1, 0}).empty());
    EXPECT_TRUE(items(Bytes{}).empty());
}

TEST_F(AppDataTest, AListWithoutItsEndStillResets) {
    StoreList("Extra", ListData({"Graph\tCut Item\t" + Code(0xE424)}, false));
    StoreCode(0xE424, "9");
    OsAppDataList::Load("Cut Item");
    EXPECT_EQ(CodeNumber(0xE424), Real("2"));
}

TEST_F(AppDataTest, RuncasItemsDeleteAndSizeTheirVariables) {
    const struct {
        const char* item;
        std::vector<std::pair<const char*, const char*>> vars;
    } cases[] = {
        {"Ans Memory", {{"@APLWORK", "Answer"}}},
        {"Main History", {{"@APLWORK", "History"}}},
        {"Nofo", {{"@REV3", "NofoSave"}, {"@REV2", "InitSys"}}},
        {"Geometry", {{"system", "GSave"}}},
        {"Diff Eq Graph", {{"system", "VFSave"}}},
        {"Clipboad", {{"@APLWORK", "ClipData"}}},
        {"Spreadsheet", {{"system", "SSOpts"}, {"system", "SSSave"}, {"system", "SSLoad"}}},
        {"Finance", {{"system", "finance"}, {"system", "FinaForm"}}},
        {"Verify", {{"system", "VSave"}}},
    };
    const std::uint8_t data[8] = {};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        for (const auto& [folder, name] : c.vars)
            ASSERT_EQ(McsStoreVar(folder, name, 78, 8, data), 0);
        EXPECT_EQ(OsAppDataSize(c.item), 28u * c.vars.size());
        OsAppDataList::Load(c.item);
        for (const auto& [folder, name] : c.vars) EXPECT_FALSE(Exists(folder, name)) << name;
        EXPECT_EQ(OsAppDataSize(c.item), 0u);
    }
}

TEST_F(AppDataTest, GraphSheetPartsAreRebuilt) {
    std::vector<int> pairs;
    OsGlobals().appData.deleteParametricPair = [&pairs](int n) { pairs.push_back(n); };
    OsSetSetupFlag(31, 1);
    StoreCode(0xE427, "9");
    OsAppDataList::Load("Graph Sheet 2D");
    ASSERT_EQ(ListCount("Sheet"), 6);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ListText("Sheet", i, 16), "Sheet" + std::to_string(i + 1));
    EXPECT_EQ(ListText("Sheet", 5, 16), "Sheet");
    EXPECT_EQ(ListText("Modify", 0, 12), "a");
    EXPECT_EQ(ListText("Modify", 1, 12), "b");
    EXPECT_EQ(ListCount("Graph2D"), 2);
    EXPECT_EQ(OsGetSetupFlag(31), 0);
    ASSERT_EQ(pairs.size(), 100u);
    EXPECT_EQ(pairs.front(), 1);
    EXPECT_EQ(pairs.back(), 100);
    EXPECT_EQ(CodeNumber(0xE427), Real("5"));

    // The 3D sheet's own variables, then two of its functions' variables.
    OsAppDataList::Load("Graph Sheet 3D");
    const std::uint32_t rebuilt = OsAppDataSize("Graph Sheet 3D");
    EXPECT_GT(rebuilt, 0u);
    const std::uint8_t data[4] = {};
    ASSERT_EQ(McsStoreVar("system", "Xst7", 78, 4, data), 0);
    ASSERT_EQ(McsStoreVar("system", "z100", 78, 4, data), 0);
    EXPECT_EQ(OsAppDataSize("Graph Sheet 3D"), rebuilt + 2 * 24);
    OsAppDataList::Load("Graph Sheet 3D");
    EXPECT_FALSE(Exists("system", "Xst7"));
    EXPECT_FALSE(Exists("system", "z100"));
    EXPECT_EQ(OsAppDataSize("Graph Sheet 3D"), rebuilt);
}

TEST_F(AppDataTest, StatResultSolveAndCalcParts) {
    int cleared = 0, bounds = 0;
    OsGlobals().appData.statClearAnswer = [&cleared] { ++cleared; };
    OsGlobals().appData.statAnswerSize = [] { return std::uint32_t(100); };
    OsGlobals().appData.numSolveReadBounds = [&bounds] { ++bounds; };
    StoreCode(0xE476, "1");
    StoreCode(0xE4E6, "1");
    EXPECT_GE(OsAppDataSize("Stat Result"), 100u + 2 * 32);
    OsAppDataList::Load("Stat Result");
    EXPECT_EQ(cleared, 1);
    EXPECT_FALSE(Exists("system", Code(0xE476)));
    EXPECT_FALSE(Exists("system", Code(0xE4E6)));
    EXPECT_EQ(CodeNumber(0xE494), Real("0"));  // HStart
    EXPECT_EQ(CodeNumber(0xE495), Real("1"));  // HStep

    OsAppDataList::Load("Numeric Solve");
    std::uint8_t type = 0;
    std::uint32_t size = 0;
    ASSERT_EQ(McsFindVar("system", "SolveEq", &type, nullptr, nullptr, &size), 0);
    EXPECT_EQ(type, 5);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(bounds, 1);

    OsAppDataList::Load("Random Value");
    EXPECT_EQ(CodeNumber(0xE4CD), Real("0"));   // Seed
    EXPECT_EQ(CodeNumber(0xE4CE), Real("-1"));  // randResult
    EXPECT_EQ(OsAppDataSize("Random Value"), 64u);
}

TEST_F(AppDataTest, ResettingEverythingRecordsTheVersion) {
    int geometry = 0;
    OsGlobals().appData.geoResetMeasureDefaults = [&geometry] { ++geometry; };
    McsDeleteVar("system", "_osver");
    StoreCode(0xE41A, "1");
    EXPECT_EQ(OsResetAllAppData(), 0);
    EXPECT_EQ(VarBytes("system", "_osver"), Real("3.0005"));
    EXPECT_EQ(CodeNumber(0xE41A), Real("-7.7"));
    EXPECT_EQ(geometry, 1);
}

}  // namespace
}  // namespace tl

namespace tl {
namespace {

class NotefolioView : public TestView {
public:
    explicit NotefolioView(OsApplication* app) : TestView(app) { type_ = 201; }
};

class ClipboardResetTest : public OsAppFixture {
protected:
    ClipboardResetTest() { EXPECT_EQ(OsRegisterAppData(), 0); }
};

TEST_F(ClipboardResetTest, ClipboadClearsTheClipboardUnlessANotefolioWindowIsActive) {
    const std::uint8_t data[4] = {};
    ASSERT_EQ(McsStoreVar("@APLWORK", "ClipData", 78, 4, data), 0);
    auto* notefolio = new NotefolioView(app);
    app->AddWindow(notefolio, false);
    ASSERT_EQ(app->ActiveWindow(), notefolio);
    pm->SetClipboardText("mine");
    OsAppDataList::Load("Clipboad");
    EXPECT_NE(pm->GetClipboard(), nullptr);
    EXPECT_EQ(OsVarExists("@APLWORK", "ClipData"), 0);

    TestView* view = NewView();
    app->AddWindow(view, false);
    ASSERT_EQ(app->ActiveWindow(), view);
    OsAppDataList::Load("Clipboad");
    EXPECT_EQ(pm->GetClipboard(), nullptr);
}

}  // namespace
}  // namespace tl
