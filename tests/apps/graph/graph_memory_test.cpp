// Graph memories: the editor's functions, sheet names, view window, table
// range, zoom factors and settings kept in one type-80 variable, and the
// recall that refuses a variable whose header does not describe its data.
#include <gtest/gtest.h>

#include "algebra/text/txt_program_store.h"
#include "algebra/text/txt_text_var.h"
#include "apps/graph/shared/controller/grf_records.h"
#include "apps/graph/shared/editor/grf_editor_rows.h"
#include "apps/graph/shared/editor/grf_graph_memory.h"
#include "base/host_services.h"
#include "support/break_after_host.h"
#include "base/mcs_vars.h"
#include "graph_fixture.h"

namespace tl {
namespace {

class GraphMemoryTest : public GraphFixture {
protected:
    void StoreRow(const std::string& name, const char* typed, std::uint32_t word) {
        int position = 0;
        ASSERT_EQ(TxtStoreProgramText("system", name.c_str(), Tokens(typed).c_str(), "", word,
                                      &position),
                  0)
            << name;
    }
    static bool Exists(const std::string& name) {
        return McsFindVar("system", name.c_str(), nullptr, nullptr, nullptr, nullptr) == 0;
    }
    static std::string Row(int n) {
        std::string text, yt;
        std::uint32_t word = 0;
        if (!GrfFindRowFunction(n, text, yt, word)) return "-";
        return text + "|" + yt + "|" + std::to_string(word);
    }
    // Everything a graph memory keeps, as one comparable text.
    static std::string State() {
        std::string s;
        for (int n = 1; n <= kGrfFunctionCount; ++n)
            if (Row(n) != "-") s += std::to_string(n) + ":" + Row(n) + ";";
        for (int i = 0; i < kGrfSheetCount; ++i) s += GrfSheetName(i) + ",";
        for (int i = 0; i < kGrfViewValues; ++i) s += ViewVar(i) + ",";
        for (std::uint16_t code : {0xE42C, 0xE42D, 0xE42E, 0xE424, 0xE425}) {
            BcdReal r{};
            GrfReadCodeNumber(code, &r);
            s += Text(r) + ",";
        }
        s += std::to_string(GrfGetGraph2DSetting0()) + std::to_string(GrfGetViewXLog()) +
             std::to_string(GrfGetViewYLog()) + std::to_string(GrfGetViewWindowSetting0());
        return s;
    }
    void FillEditor() {
        StoreRow("y1", "x^2", GrfMakeGraphWord(GrfType::kY, 1, true));
        StoreRow("r22", "2sin(x)", GrfMakeGraphWord(GrfType::kR, 0, false));
        StoreRow("xt45", "cos(t)", GrfMakeGraphWord(GrfType::kParam, 2, true));
        StoreRow("yt45", "sin(t)", GrfMakeGraphWord(GrfType::kParam, 2, true));
        StoreRow("x100", "y+1", GrfMakeGraphWord(GrfType::kXGreater, 5, true));
        ASSERT_EQ(GrfSetSheetName(1, "mine"), 0);
        SetViewVar(0, "-3");
        SetViewVar(5, "7.5");
        ASSERT_EQ(GrfWriteCodeNumber(0xE42E, Real("0.25")), 0);
        ASSERT_EQ(GrfWriteCodeNumber(0xE424, Real("4")), 0);
        GrfSetGraph2DSetting0(3);
        GrfSetViewYLog(1);
    }
    std::vector<std::uint8_t> Memory() { return VarBytes("main", "gm"); }
    void PutMemory(const std::vector<std::uint8_t>& bytes, std::uint8_t type = 80) {
        McsDeleteVar("main", "gm");
        ASSERT_EQ(McsStoreVar("main", "gm", type, std::uint32_t(bytes.size()), bytes.data()), 0);
    }
};

TEST_F(GraphMemoryTest, StoreThenRecallRestoresTheWholeEditorState) {
    FillEditor();
    const std::string before = State();
    ASSERT_EQ(GrfStoreGraphMemory("main", "gm"), 0);
    std::uint8_t type = 0;
    ASSERT_EQ(McsFindVar("main", "gm", &type, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(type, 80);

    // Change everything, and add a ShadeType row, which a memory never keeps.
    for (int n = 1; n <= kGrfFunctionCount; ++n) GrfDeleteParametricPair(n);
    StoreRow("y2", "x", GrfMakeGraphWord(GrfType::kY, 0, true));
    StoreRow(std::string(kGrfShadePrefix) + "3", "x", GrfMakeGraphWord(GrfType::kShade, 0, true));
    GrfSetSheetName(1, "other");
    SetViewVar(0, "-10");
    GrfWriteCodeNumber(0xE42E, Real("1"));
    GrfSetGraph2DSetting0(0);
    GrfSetViewYLog(0);
    ASSERT_NE(State(), before);

    ASSERT_EQ(GrfRecallGraphMemory("main", "gm"), 0);
    EXPECT_EQ(State(), before);
    EXPECT_FALSE(Exists(std::string(kGrfShadePrefix) + "3"));
    EXPECT_FALSE(Exists("grmwork1"));
}

TEST_F(GraphMemoryTest, LayoutOfTheHeaderEntriesAndDefaultNames) {
    FillEditor();
    StoreRow("yt7", "t", GrfMakeGraphWord(GrfType::kParam, 0, false));
    ASSERT_EQ(GrfStoreGraphMemory("main", "gm"), 0);
    const std::vector<std::uint8_t> m = Memory();
    ASSERT_GE(m.size(), 1188u);
    // Sheet 2 was named; the others equal their default names and are empty.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&m[16])), "mine");
    for (int sheet : {0, 2, 3, 4}) EXPECT_EQ(m[16 * sheet], 0) << sheet;
    // The current sheet word and the y-log word.
    EXPECT_EQ(m[272], 3);
    EXPECT_EQ(m[280], 1);
    // Entries: y1 kind 1, r22 kind 3, xt45 kind 4 with a yt size, yt7 alone kind 0.
    auto entry = [&](int n) { return &m[288 + 9 * (n - 1)]; };
    auto size = [](const std::uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | p[3] << 24; };
    EXPECT_EQ(entry(1)[0], 1);
    EXPECT_EQ(entry(22)[0], 3);
    EXPECT_EQ(entry(45)[0], 4);
    EXPECT_GT(size(entry(45) + 5), 0);
    EXPECT_EQ(entry(7)[0], 0);
    EXPECT_EQ(size(entry(7) + 1), 0);
    EXPECT_EQ(std::size_t(size(entry(7) + 5)), VarBytes("system", "yt7").size());
    EXPECT_EQ(entry(100)[0], 2);
    EXPECT_EQ(entry(2)[0], 0);
    // The first function's data follows the header as main memory holds it.
    const std::vector<std::uint8_t> y1 = VarBytes("system", "y1");
    EXPECT_EQ(std::vector<std::uint8_t>(m.begin() + 1188, m.begin() + 1188 + y1.size()), y1);

    // A "yt"-only row comes back alone.
    GrfDeleteParametricPair(7);
    StoreRow("y7", "1", GrfMakeGraphWord(GrfType::kY, 0, true));
    ASSERT_EQ(GrfRecallGraphMemory("main", "gm"), 0);
    EXPECT_TRUE(Exists("yt7"));
    EXPECT_FALSE(Exists("y7"));
    EXPECT_FALSE(Exists("xt7"));
}

TEST_F(GraphMemoryTest, RecallRefusesOtherTypesAndBrokenHeadersBeforeTouchingAnything) {
    FillEditor();
    ASSERT_EQ(GrfStoreGraphMemory("main", "gm"), 0);
    const std::vector<std::uint8_t> good = Memory();
    for (int n = 1; n <= kGrfFunctionCount; ++n) GrfDeleteParametricPair(n);
    StoreRow("y3", "x+3", GrfMakeGraphWord(GrfType::kY, 0, true));
    GrfSetSheetName(0, "keep");
    const std::string before = State();

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::uint8_t type;
    };
    std::vector<Case> cases;
    cases.push_back({"another type", good, 5});
    cases.push_back(
        {"short header", std::vector<std::uint8_t>(good.begin(), good.begin() + 1000), 80});
    auto bigger = good;
    bigger[288 + 1] += 1;  // y1's size one more than its data
    cases.push_back({"sizes past the data", bigger, 80});
    auto huge = good;
    huge[288 + 4] = 0xFF;
    cases.push_back({"a size near 4 GiB", huge, 80});
    auto kind = good;
    kind[288] = 9;
    cases.push_back({"unknown kind", kind, 80});
    auto trailing = good;
    trailing.insert(trailing.end(), 4, 0);
    cases.push_back({"bytes after the rows", trailing, 80});
    for (const Case& c : cases) {
        PutMemory(c.bytes, c.type);
        EXPECT_EQ(GrfRecallGraphMemory("main", "gm"), 32) << c.what;
        EXPECT_EQ(State(), before) << c.what;
    }
    McsDeleteVar("main", "gm");
    EXPECT_EQ(GrfRecallGraphMemory("main", "gm"), 32);
}

TEST_F(GraphMemoryTest, StoreErrorsMapToTheEditorsCodes) {
    FillEditor();
    ASSERT_EQ(GrfStoreGraphMemory("main", "gm"), 0);
    ASSERT_EQ(McsLockVar("main", "gm"), 0);
    EXPECT_EQ(GrfStoreGraphMemory("main", "gm"), 47);
    McsUnlockVar("main", "gm");
    // A name held by a variable of a type that cannot be replaced.
    std::uint8_t real[12] = {};
    McsStoreVar("main", "str", 5, 4, real);
    const int code = GrfStoreGraphMemory("main", "str");
    EXPECT_TRUE(code == 0 || code == 47) << code;
    // A view window that cannot be read: nothing is written, an older memory stays.
    const std::vector<std::uint8_t> old = Memory();
    SetViewVar(6, "0");  // yscl may be zero; a zero t step may not
    ASSERT_EQ(GrfWriteCodeNumber(kGrfViewCodes[10], Real("0")), 0);
    EXPECT_EQ(GrfStoreGraphMemory("main", "gm"), 48);
    EXPECT_EQ(Memory(), old);
}

TEST_F(GraphMemoryTest, ABreakStopsBetweenRowsAndARowIsNeverHalfReplaced) {
    FillEditor();
    ASSERT_EQ(GrfStoreGraphMemory("main", "gm"), 0);
    for (int n = 1; n <= kGrfFunctionCount; ++n) GrfDeleteParametricPair(n);
    StoreRow("y1", "5", GrfMakeGraphWord(GrfType::kY, 0, true));
    StoreRow("y45", "6", GrfMakeGraphWord(GrfType::kY, 0, true));
    test::BreakAfterHost breaking(9);
    HostSetCurrent(&breaking);
    const int code = GrfRecallGraphMemory("main", "gm");
    HostResetCurrent();
    EXPECT_EQ(code, 1);
    // Rows 1 to 9 were recalled; the rows after them keep their variables.
    EXPECT_EQ(Row(1).substr(0, 3), Tokens("x^2"));
    EXPECT_TRUE(Exists("y45"));
    EXPECT_FALSE(Exists("xt45"));
}

}  // namespace
}  // namespace tl
