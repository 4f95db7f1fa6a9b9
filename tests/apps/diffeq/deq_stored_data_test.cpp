// DiffEq's data in "VFSave" that cannot be read, moved out of the way or
// written in the new form: it stays byte for byte, the load says so, and
// neither the graph window nor the editor writes their empty data over it.
#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "apps/diffeq/deq_equation_list.h"
#include "apps/diffeq/deq_graph_window.h"
#include "apps/diffeq/deq_main_window.h"
#include "apps/diffeq/deq_sheets.h"
#include "base/base_state.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/var_stream.h"
#include "deq_fixture.h"
#include "plot/real_range.h"

namespace tl::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr const char* kFillerFolder = "main";
constexpr const char* kFillerName = "filler";

// The data of a variable of "system", or nothing.
Bytes SystemVar(const char* name) {
    std::uint8_t type = 0;
    McsAddr data = 0;
    std::uint32_t size = 0;
    if (McsFindVar(kDeqDataFolder, name, &type, nullptr, &data, &size) != 0) return {};
    const std::uint8_t* bytes = McsPtr(data, size);
    return Bytes(bytes, bytes + size);
}

bool SystemVarExists(const char* name) {
    return McsFindVar(kDeqDataFolder, name, nullptr, nullptr, nullptr, nullptr) == 0;
}

std::uint32_t FreeBytes() {
    std::uint32_t free = 0;
    McsGetMemoryStatus(nullptr, nullptr, &free);
    return free;
}

// A variable that leaves about the given number of bytes of main memory free.
void LeaveFree(std::uint32_t bytes) {
    McsDeleteVar(kFillerFolder, kFillerName);
    std::uint32_t size = FreeBytes() - bytes;
    for (int tries = 0; tries < 4; ++tries) {
        const Bytes filler(size, 0);
        ASSERT_EQ(McsStoreVar(kFillerFolder, kFillerName, 78, size, filler.data()), 0);
        const std::uint32_t left = FreeBytes();
        if (left == bytes) return;
        McsDeleteVar(kFillerFolder, kFillerName);
        size = left > bytes ? size + (left - bytes) : size - (bytes - left);
    }
}

// Version 2 of the sheet: one equation entry and the settings after it, as
// that version stores them.
class DeqVersionTwoSheet : public DeqEquationSheet {
public:
    using DeqEquationSheet::DeqEquationSheet;
    std::uint16_t HighestVersion() const override { return 2; }
    void WriteData(DataOutStream& out) override {
        DeqEquation e;
        e.SetExpression(DeqTest::Parse("x*y"));
        e.SetOn(true);
        e.Write(out);
        RealRange(DeqTest::V("-2"), DeqTest::V("3")).WriteTo(out);
        RealRange(DeqTest::V("-1"), DeqTest::V("4")).WriteTo(out);
        for (std::uint16_t word : {12, 7, 1, 0, 0}) out.WriteU16(word);
    }
};

// The texts of the error boxes shown, in place of the boxes.
std::vector<std::string> g_said;

class DeqStoredDataTest : public DeqTest {
protected:
    DeqStoredDataTest() {
        g_said.clear();
        BaseGlobals().os.messageBox = [](const char*, const char* text, int) -> std::uint16_t {
            g_said.emplace_back(text ? text : "");
            return 1002;
        };
    }
    ~DeqStoredDataTest() override { McsDeleteVar(kFillerFolder, kFillerName); }

    // Data with one equation in "VFSave", as the application writes it.
    static void SaveOneEquation() {
        auto* sheet = new DeqEquationSheet(nullptr);
        ObjRef hold(sheet);
        sheet->Bind(kDeqDataName, kDeqDataFolder);
        sheet->Document().SetEquationType(0);
        ASSERT_TRUE(sheet->CommitField(Parse("x-y"), 1, 0, true));
        ASSERT_EQ(sheet->Save(), 0);
    }
    static void SaveVersionTwo() {
        auto* sheet = new DeqVersionTwoSheet(nullptr);
        ObjRef hold(sheet);
        sheet->Bind(kDeqDataName, kDeqDataFolder);
        ASSERT_EQ(sheet->Save(), 0);
    }
    static void PutData(const Bytes& bytes) {
        McsDeleteVar(kDeqDataFolder, kDeqDataName);
        ASSERT_EQ(McsStoreVar(kDeqDataFolder, kDeqDataName, kDeqDataVarType,
                              static_cast<std::uint32_t>(bytes.size()), bytes.data()),
                  0);
    }

    // The ways data is refused: each leaves "VFSave" for the test to check.
    struct Refusal {
        const char* what;
        std::function<void()> prepare;
    };
    static std::vector<Refusal> Refusals() {
        return {
            {"damaged",
             [] {
                 SaveOneEquation();
                 Bytes bytes = SystemVar(kDeqDataName);
                 bytes.resize(bytes.size() * 2 / 3 / 4 * 4);
                 PutData(bytes);
             }},
            {"newer version",
             [] {
                 SaveOneEquation();
                 Bytes bytes = SystemVar(kDeqDataName);
                 // The class code 239 and the version word 13 behind it.
                 const std::uint8_t mark[] = {0, 0, 0, 239, 0, 13};
                 auto at = std::search(bytes.begin(), bytes.end(), std::begin(mark), std::end(mark));
                 ASSERT_NE(at, bytes.end());
                 at[5] = 14;
                 PutData(bytes);
             }},
            {"no memory to move it",
             [] {
                 SaveOneEquation();
                 LeaveFree(static_cast<std::uint32_t>(SystemVar(kDeqDataName).size() / 2));
             }},
            {"no memory for the new form",
             [] {
                 SaveOneEquation();
                 const std::size_t current = SystemVar(kDeqDataName).size();
                 SaveVersionTwo();
                 const std::size_t old = SystemVar(kDeqDataName).size();
                 ASSERT_LT(old + 64, current);
                 LeaveFree(static_cast<std::uint32_t>(old + 48));
             }},
        };
    }
};

TEST_F(DeqStoredDataTest, RefusedDataStaysAsItWasAndAnEmptySheetIsNotSavedOverIt) {
    for (const Refusal& r : Refusals()) {
        SCOPED_TRACE(r.what);
        r.prepare();
        const Bytes before = SystemVar(kDeqDataName);
        ASSERT_FALSE(before.empty());

        std::uint32_t used = 0;
        McsGetMemoryStatus(nullptr, &used, nullptr);
        g_said.clear();

        auto* sheet = new DeqEquationSheet(nullptr);
        ObjRef hold(sheet);
        sheet->Bind(kDeqDataName, kDeqDataFolder);
        EXPECT_EQ(sheet->DeqLoad(), nullptr);
        EXPECT_TRUE(sheet->KeepsStoredData());
        // The load says why, once, and main memory is as it was.
        ASSERT_EQ(g_said.size(), 1u);
        EXPECT_FALSE(g_said[0].empty());
        EXPECT_EQ(SystemVar(kDeqDataName), before);
        EXPECT_FALSE(SystemVarExists(kDeqLoadName));
        std::uint32_t usedAfter = 0;
        McsGetMemoryStatus(nullptr, &usedAfter, nullptr);
        EXPECT_EQ(usedAfter, used);
        // Closing with nothing entered writes nothing.
        EXPECT_EQ(sheet->Save(), 0);
        EXPECT_EQ(SystemVar(kDeqDataName), before);

        // What the user enters is new data, saved as usual.
        McsDeleteVar(kFillerFolder, kFillerName);
        ASSERT_TRUE(sheet->CommitField(Parse("y"), 1, 0, true));
        EXPECT_EQ(sheet->Save(), 0);
        EXPECT_NE(SystemVar(kDeqDataName), before);
        McsDeleteVar(kDeqDataFolder, kDeqDataName);
    }
}

TEST_F(DeqStoredDataTest, TheGraphWindowAndTheEditorKeepRefusedDataWhenTheyClose) {
    for (const Refusal& r : Refusals()) {
        SCOPED_TRACE(r.what);
        r.prepare();
        const Bytes before = SystemVar(kDeqDataName);
        delete new DeqGraphWindow(nullptr, kFrame, nullptr, true);
        EXPECT_EQ(SystemVar(kDeqDataName), before);
        delete new DeqMainWindow(kFrame, nullptr, nullptr, nullptr, true);
        EXPECT_EQ(SystemVar(kDeqDataName), before);
        EXPECT_FALSE(SystemVarExists(kDeqLoadName));
        McsDeleteVar(kDeqDataFolder, kDeqDataName);
        McsDeleteVar(kFillerFolder, kFillerName);
    }
}

TEST_F(DeqStoredDataTest, OlderDataIsWrittenInTheNewFormBeforeTheOldGoes) {
    SaveVersionTwo();
    auto* sheet = new DeqEquationSheet(nullptr);
    ObjRef hold(sheet);
    sheet->Bind(kDeqDataName, kDeqDataFolder);
    DeqEquationSheet* loaded = sheet->DeqLoad();
    ASSERT_NE(loaded, nullptr);
    ObjRef holdLoaded(loaded);
    EXPECT_FALSE(sheet->KeepsStoredData());
    EXPECT_EQ(loaded->Document().EquationKind(), 1);
    EXPECT_FALSE(SystemVarExists(kDeqLoadName));
    // "VFSave" holds the new form already, and reads back as it.
    const Bytes upgraded = SystemVar(kDeqDataName);
    ASSERT_FALSE(upgraded.empty());
    auto* again = new DeqEquationSheet(nullptr);
    ObjRef holdAgain(again);
    again->Bind(kDeqDataName, kDeqDataFolder);
    DeqEquationSheet* reread = again->DeqLoad();
    ASSERT_NE(reread, nullptr);
    ObjRef holdReread(reread);
    EXPECT_EQ(reread->StoredVersion(), kDeqSheetVersion);
    ASSERT_EQ(reread->Save(), 0);
    EXPECT_EQ(SystemVar(kDeqDataName), upgraded);
}

TEST_F(DeqStoredDataTest, MovingAStreamOverItsOwnTargetKeepsIt) {
    SaveOneEquation();
    const Bytes before = SystemVar(kDeqDataName);
    VarInStream in(kDeqDataName, kDeqDataFolder, kDeqDataVarType);
    EXPECT_EQ(StreamMoveTargetOver(in, kDeqDataName, kDeqDataFolder), 0);
    in.Close();
    EXPECT_EQ(SystemVar(kDeqDataName), before);
}

}  // namespace
}  // namespace tl::test
