// The DiffEq editor's sheets: storing the primary sheet in its variable and
// loading it back (with the move to "VFLoad" and the keeping of data that
// fails to read), and what each tab's sheet does with committed fields.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>

#include "apps/diffeq/deq_editor_rows.h"
#include "apps/diffeq/deq_function_texts.h"
#include "apps/diffeq/deq_graph_figures.h"
#include "apps/diffeq/deq_sheets.h"
#include "base/base_state.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/stream_errors.h"
#include "deq_fixture.h"

namespace tl::test {
namespace {

bool VarExists(const char* name) {
    std::uint8_t type = 0;
    McsAddr data = 0;
    std::uint32_t size = 0;
    return McsFindVar(kDeqDataFolder, name, &type, nullptr, &data, &size) == 0;
}

std::uint8_t* VarBytes(const char* name, std::uint32_t& size) {
    std::uint8_t type = 0;
    McsAddr data = 0;
    if (McsFindVar(kDeqDataFolder, name, &type, nullptr, &data, &size) != 0) return nullptr;
    return McsPtr(data, size);
}

class DeqSheetTest : public DeqTest {
protected:
    static ObjRef NewSheet(DeqEquationSheet*& out) {
        out = new DeqEquationSheet(nullptr);
        out->Bind(kDeqDataName, kDeqDataFolder);
        return ObjRef(out);
    }
    static std::string EquationText(DeqDocument& doc, int i) {
        return DeqEquationText(*doc.CurrentList().EntryAtSlot(i));
    }
};

TEST_F(DeqSheetTest, SavedDataLoadsBackThroughVFLoadWhichIsThenGone) {
    DeqEquationSheet* sheet = nullptr;
    ObjRef hold = NewSheet(sheet);
    sheet->Document().SetEquationType(0);
    ASSERT_TRUE(sheet->CommitField(Parse("x-y"), 1, 0, true));
    ASSERT_EQ(sheet->Save(), 0);
    ASSERT_TRUE(VarExists(kDeqDataName));
    // An older "VFLoad" is replaced by the data being read.
    const std::uint8_t stale[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_EQ(McsStoreVar(kDeqDataFolder, kDeqLoadName, kDeqDataVarType, sizeof stale, stale), 0);

    DeqEquationSheet* loaded = sheet->DeqLoad();
    ASSERT_NE(loaded, nullptr);
    ObjRef holdLoaded(loaded);
    EXPECT_EQ(loaded->VarName(), kDeqDataName);
    EXPECT_EQ(loaded->Document().EquationKind(), 0);
    EXPECT_EQ(EquationText(loaded->Document(), 0), "x-y");
    EXPECT_FALSE(VarExists(kDeqDataName));
    EXPECT_FALSE(VarExists(kDeqLoadName));
    // Nothing to load next time until the data is saved again.
    EXPECT_EQ(sheet->DeqLoad(), nullptr);
}

TEST_F(DeqSheetTest, DataOfANewerVersionIsKeptUnderItsNameAndNotRead) {
    DeqEquationSheet* sheet = nullptr;
    ObjRef hold = NewSheet(sheet);
    ASSERT_EQ(sheet->Save(), 0);
    std::uint32_t size = 0;
    std::uint8_t* bytes = VarBytes(kDeqDataName, size);
    ASSERT_NE(bytes, nullptr);
    // The class code 239 and the version word 13 behind it.
    const std::uint8_t mark[] = {0, 0, 0, 239, 0, 13};
    std::uint8_t* at = std::search(bytes, bytes + size, std::begin(mark), std::end(mark));
    ASSERT_NE(at, bytes + size);
    at[5] = 14;
    const std::vector<std::uint8_t> before(bytes, bytes + size);

    // The refusal is shown in a box; here the box is answered at once.
    static int shown = 0;
    shown = 0;
    BaseGlobals().os.messageBox = [](const char*, const char*, int) -> std::uint16_t {
        ++shown;
        return 1002;
    };
    EXPECT_EQ(sheet->DeqLoad(), nullptr);
    EXPECT_EQ(shown, 1);
    ASSERT_TRUE(VarExists(kDeqDataName));
    EXPECT_FALSE(VarExists(kDeqLoadName));
    std::uint32_t after = 0;
    const std::uint8_t* kept = VarBytes(kDeqDataName, after);
    ASSERT_EQ(after, size);
    EXPECT_EQ(std::memcmp(kept, before.data(), size), 0);
}

TEST_F(DeqSheetTest, TheTenthEquationAsksForNoRowAndAnEleventhIsRefused) {
    DeqEquationSheet* sheet = nullptr;
    ObjRef hold = NewSheet(sheet);
    sheet->Document().SetEquationType(0);
    for (int r = 1; r <= 9; ++r) EXPECT_TRUE(sheet->CommitField(Parse("y"), r, 0, true)) << r;
    EXPECT_TRUE(sheet->CanAddRow());
    EXPECT_FALSE(sheet->CommitField(Parse("y"), 10, 0, true));
    EXPECT_EQ(sheet->RowCount(), 10);
    EXPECT_FALSE(sheet->IsRowEmpty(10));
    EXPECT_FALSE(sheet->CanAddRow());
    EXPECT_FALSE(sheet->CommitField(Parse("y"), 11, 0, true));
    EXPECT_EQ(sheet->Document().CurrentList().Count(), 10);
    // An entry that is no expression empties the slot when it was evaluated.
    EXPECT_FALSE(sheet->CommitField(ExprRef(), 3, 0, true));
    EXPECT_TRUE(sheet->IsRowEmpty(3));
}

TEST_F(DeqSheetTest, InitialConditionFieldsStoreTheValuesTheyShow) {
    DeqEquationSheet* sheet = nullptr;
    ObjRef hold = NewSheet(sheet);
    DeqDocument& doc = sheet->Document();
    auto* icSheet = new DeqInitialSheet(nullptr, sheet);
    ObjRef holdIc(icSheet);
    DeqInitialSheet& ic = *icSheet;
    // Phase plane: the two fields are values 1 and 2.
    doc.SetEquationType(2);
    ic.CommitField(Parse("3"), 1, 0, true);
    ic.CommitField(Parse("4"), 1, 1, true);
    BcdValue v;
    ASSERT_GE(doc.GetInitialValue(0, 1, v), 0);
    EXPECT_EQ(D(v), 3);
    ASSERT_GE(doc.GetInitialValue(0, 2, v), 0);
    EXPECT_EQ(D(v), 4);
    EXPECT_FALSE(ic.IsRowEmpty(1));

    // N equations with the second switched off: the field after the first
    // one's shows the third equation's value, and an entry there sets it.
    doc.SetEquationType(0);
    for (int i = 0; i < 3; ++i) {
        doc.SetEquation(i, Parse("1"));
        doc.SelectEquation(i, true);
    }
    doc.SelectEquation(1, false);
    ASSERT_FALSE(ic.ShowsHeader());
    EXPECT_EQ(ic.ValueIndexOfField(1, 0), 0);
    EXPECT_EQ(ic.ValueIndexOfField(1, 1), 1);
    EXPECT_EQ(ic.ValueIndexOfField(1, 2), 3);
    ic.CommitField(Parse("7"), 1, 2, true);
    ASSERT_GE(doc.GetInitialValue(0, 3, v), 0);
    EXPECT_EQ(D(v), 7);
    std::unique_ptr<DeqEditorRow> row(ic.MakeRow(GuiRect(0, 0, 159, 20), 1));
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->FieldCount(), 3);
    EXPECT_EQ(row->Field(2)->Text(), "7");
    // Clearing the whole row removes the condition.
    EXPECT_TRUE(ic.ClearField(1, -1));
    EXPECT_EQ(ic.RowCount(), 0);
}

TEST_F(DeqSheetTest, GraphRowsMakeReplaceAndRemoveFunctionFigures) {
    DeqEquationSheet* sheet = nullptr;
    ObjRef hold = NewSheet(sheet);
    DeqDocument& doc = sheet->Document();
    auto* graphSheet = new DeqGraphSheet(nullptr, sheet);
    ObjRef holdGraphs(graphSheet);
    DeqGraphSheet& graphs = *graphSheet;
    EXPECT_TRUE(graphs.IsRowEmpty(1));
    EXPECT_TRUE(graphs.CommitField(Parse("x^2"), 1, 0, true));
    ASSERT_EQ(graphs.RowCount(), 1);
    EXPECT_EQ(graphs.RowType(1), 17);
    EXPECT_EQ(DeqGraphFigureText(doc.GraphFigureAt(0)), "x^2");
    EXPECT_TRUE(graphs.CommitField(Parse("x^3"), 1, 0, true));
    ASSERT_EQ(graphs.RowCount(), 1);
    EXPECT_EQ(DeqGraphFigureText(doc.GraphFigureAt(0)), "x^3");
    graphs.SetRowStyle(1, 2);
    EXPECT_EQ(graphs.RowStyle(1), 2);
    // Clearing any field takes the whole graph away.
    EXPECT_TRUE(graphs.ClearField(1, 0));
    EXPECT_EQ(graphs.RowCount(), 0);
}

TEST_F(DeqSheetTest, GraphTypesConvertTheirTextsAndAParametricGoesWithOneField) {
    DeqEquationSheet* sheet = nullptr;
    ObjRef hold = NewSheet(sheet);
    DeqDocument& doc = sheet->Document();
    auto* graphSheet = new DeqGraphSheet(nullptr, sheet);
    ObjRef holdGraphs(graphSheet);
    DeqGraphSheet& graphs = *graphSheet;
    const auto texts = [&] { return DeqFigureTextsOf(doc.GraphFigureAt(0)); };
    struct Case {
        int unit;
        const char* turn;
    };
    for (const Case c : {Case{0, "360"}, Case{2, "400"}}) {
        OsSetSetupFlag(kFlagAngleUnit, c.unit);
        ASSERT_TRUE(graphs.CommitField(Parse("2"), 1, 0, true));
        ASSERT_TRUE(graphs.SetRowType(1, kDeqGraphPolar));
        EXPECT_EQ(graphs.RowType(1), kDeqGraphPolar);
        EXPECT_EQ(texts()[0], "2");
        EXPECT_EQ(texts()[2], "0");
        EXPECT_EQ(texts()[3], c.turn);
        // Polar to parametric: the range 0 to 1, r kept as the x text.
        ASSERT_TRUE(graphs.SetRowType(1, kDeqGraphParametric));
        EXPECT_EQ(texts()[0], "2");
        EXPECT_EQ(texts()[2], "0");
        EXPECT_EQ(texts()[3], "1");
        std::unique_ptr<DeqEditorRow> row(graphs.MakeRow(GuiRect(0, 0, 159, 20), 1));
        ASSERT_EQ(row->FieldCount(), 4);
        EXPECT_EQ(row->Field(3)->Text(), "1");
        // Clearing one field of a parametric graph removes the whole graph.
        EXPECT_TRUE(graphs.ClearField(1, 1));
        EXPECT_EQ(graphs.RowCount(), 0);
    }
}

TEST_F(DeqSheetTest, TheFactoryMakesSheetsForBothWindowCodesOnly) {
    DeqSheetFactory factory(nullptr);
    for (const std::uint32_t code : {235u, 239u, 33007u}) {
        std::unique_ptr<StoredObject> made(factory.Make(code));
        EXPECT_NE(dynamic_cast<DeqEquationSheet*>(made.get()), nullptr) << code;
    }
    EXPECT_EQ(factory.Make(206), nullptr);
}

}  // namespace
}  // namespace tl::test
