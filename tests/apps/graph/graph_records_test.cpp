// The graph-family setting records in "system": one signed byte in the first
// of four bytes of each element, and the Modify coefficient names.
#include <gtest/gtest.h>

#include "apps/graph/shared/controller/grf_records.h"
#include "base/mcs_list.h"
#include "base/mcs_vars.h"
#include "graph_fixture.h"

namespace tl {
namespace {

class GraphRecordsTest : public GraphFixture {
protected:
    static std::vector<std::uint8_t> Element(const char* record, int index) {
        std::vector<std::uint8_t> bytes(4);
        int kind = 0;
        EXPECT_EQ(OsReadListElement("system", record, 4, index, &kind, bytes.data()), 0);
        EXPECT_EQ(kind, kMcsKindString);
        return bytes;
    }
};

struct Accessor {
    const char* record;
    int index;
    int (*get)();
    int (*set)(int);
};

const Accessor kAccessors[] = {
    {"Graph2D", 0, GrfGetGraph2DSetting0, GrfSetGraph2DSetting0},
    {"Graph2D", 1, GrfGetGraph2DSetting1, GrfSetGraph2DSetting1},
    {"ViewWindow", 0, GrfGetViewWindowSetting0, GrfSetViewWindowSetting0},
    {"ViewWindow", 1, GrfGetViewXLog, GrfSetViewXLog},
    {"ViewWindow", 2, GrfGetViewYLog, GrfSetViewYLog},
    {"Graph3D", 0, GrfGetGraph3DSetting0, GrfSetGraph3DSetting0},
    {"Sequence", 0, GrfGetSequenceSetting0, GrfSetSequenceSetting0},
    {"Sequence", 4, GrfGetSequenceSetting4, GrfSetSequenceSetting4},
};

TEST_F(GraphRecordsTest, EachSettingIsTheSignedFirstByteOfItsElement) {
    struct Case {
        int written;
        int read;
        std::uint8_t stored;
    };
    const Case cases[] = {
        {1, 1, 0x01}, {-1, -1, 0xFF}, {300, 44, 44}, {0, 0, 0}, {-128, -128, 0x80}};
    for (const Accessor& a : kAccessors) {
        EXPECT_EQ(a.get(), 0) << a.record << a.index;  // as the reset leaves it
        for (const Case& c : cases) {
            ASSERT_EQ(a.set(c.written), 0) << a.record << a.index;
            EXPECT_EQ(a.get(), c.read) << a.record << a.index << " " << c.written;
            EXPECT_EQ(Element(a.record, a.index), (std::vector<std::uint8_t>{c.stored, 0, 0, 0}));
        }
    }
    // The elements stay apart: "ViewWindow" element 1 alone holds 01 00 00 00.
    for (const Accessor& a : kAccessors) a.set(0);
    GrfSetViewXLog(1);
    EXPECT_EQ(Element("ViewWindow", 0), (std::vector<std::uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(Element("ViewWindow", 1), (std::vector<std::uint8_t>{1, 0, 0, 0}));
    EXPECT_EQ(Element("ViewWindow", 2), (std::vector<std::uint8_t>{0, 0, 0, 0}));
}

TEST_F(GraphRecordsTest, WritersReportTheListWriteAndChangeNothingWhenItFails) {
    ASSERT_EQ(McsDeleteVar("system", "Graph3D"), 0);
    EXPECT_EQ(GrfSetGraph3DSetting0(5), 48);
    EXPECT_EQ(GrfGetGraph3DSetting0(), 0);
    EXPECT_TRUE(VarBytes("system", "Graph3D").empty());

    const std::uint8_t real[12] = {0x01};
    ASSERT_EQ(McsStoreVar("system", "Sequence", 1, 12, real), 0);
    EXPECT_EQ(GrfSetSequenceSetting0(1), 98);
    EXPECT_EQ(VarBytes("system", "Sequence"), std::vector<std::uint8_t>(real, real + 12));
    // An element past the record's end.
    ASSERT_EQ(McsDeleteVar("system", "Sequence"), 0);
    char folder[9] = "system", name[9] = "Sequence";
    ASSERT_EQ(OsCreateList(folder, name, 4, 2, kMcsKindString), 0);
    EXPECT_NE(GrfSetSequenceSetting4(1), 0);
    EXPECT_EQ(GrfGetSequenceSetting4(), 0);
}

TEST_F(GraphRecordsTest, TheModifyNamesStartAsAAndBAndKeepWhatIsWritten) {
    char name[kGrfModifyNameBytes + 1];
    GrfGetModifyName(0, name);
    EXPECT_STREQ(name, "a");
    GrfGetModifyName(1, name);
    EXPECT_STREQ(name, "b");
    ASSERT_EQ(GrfSetModifyName(1, "coef12345678xx"), 0);
    GrfGetModifyName(1, name);
    EXPECT_STREQ(name, "coef12345678");
    GrfGetModifyName(0, name);
    EXPECT_STREQ(name, "a");
    GrfGetModifyName(2, name);
    EXPECT_STREQ(name, "");
}

}  // namespace
}  // namespace tl
