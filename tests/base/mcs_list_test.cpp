// Lists and matrices in variables: layout, element access, resizing,
// insertion and deletion, against the block's consistency check and a model.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "base/mcs_list.h"
#include "base/mcs_vars.h"
#include "base/os_var_services.h"
#include "support/setup_fixture.h"

namespace tl {
namespace {

class McsListTest : public test::SetupFixture {
protected:
    static int MakeList(const char* name, std::uint32_t es, int count, int kind = kMcsKindReal) {
        char f[9] = "main", n[9] = {};
        std::strncpy(n, name, 8);
        return OsCreateList(f, n, es, count, kind);
    }
    static int MakeMatrix(const char* name, std::uint32_t es, int rows, int cols,
                          int kind = kMcsKindReal) {
        char f[9] = "main", n[9] = {};
        std::strncpy(n, name, 8);
        return OsCreateMatrix(f, n, es, rows, cols, kind);
    }
    // Element offsets and kinds read straight from the variable's words.
    static std::vector<std::uint32_t> Words(const char* name) {
        const std::vector<std::uint8_t> d = Data("main", name);
        const std::uint32_t n = Record("main", name).type == kMcsTypeList
                                    ? test::GetLe16(d.data())
                                    : test::GetLe16(d.data()) * test::GetLe16(d.data() + 2);
        std::vector<std::uint32_t> w(n);
        for (std::uint32_t i = 0; i < n; ++i) w[i] = test::GetLe32(d.data() + 4 + 4 * i);
        return w;
    }
    static std::vector<std::uint8_t> Element(const char* name, int index) {
        std::uint32_t size = 0;
        McsAddr addr = 0;
        if (OsGetListElement("main", name, index, &size, &addr, nullptr)) return {};
        const std::uint8_t* p = McsPtr(addr, size);
        return std::vector<std::uint8_t>(p, p + size);
    }
};

TEST_F(McsListTest, CreateLaysOutCountWordsAndZeroedElements) {
    ASSERT_EQ(MakeList("l", 12, 3), 0);
    const McsVarRecord r = Record("main", "l");
    EXPECT_EQ(r.type, kMcsTypeList);
    EXPECT_EQ(r.size, 3u * 16 + 4);
    EXPECT_EQ(Words("l"), (std::vector<std::uint32_t>{0x01000000, 0x0100000C, 0x01000018}));
    const std::vector<std::uint8_t> d = Data("main", "l");
    EXPECT_EQ(test::GetLe16(d.data()), 3);
    EXPECT_EQ(test::GetLe16(d.data() + 2), 0);
    for (std::size_t i = 16; i < d.size(); ++i) ASSERT_EQ(d[i], 0);

    ASSERT_EQ(MakeMatrix("m", 24, 2, 3, kMcsKindComplex), 0);
    int rows = 0, cols = 0;
    ASSERT_EQ(OsGetMatrixSize("main", "m", nullptr, nullptr, nullptr, &rows, &cols), 0);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(cols, 3);
    std::uint32_t size = 0;
    McsAddr addr = 0, data = 0;
    int kind = 0;
    ASSERT_EQ(OsGetMatrixElement("main", "m", 1, 2, &size, &addr, &kind), 0);
    ASSERT_EQ(OsGetMatrixSize("main", "m", nullptr, &data, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(addr, data + 4 + 4 * 6 + 5 * 24);
    EXPECT_EQ(size, 24u);
    EXPECT_EQ(kind, kMcsKindComplex);
    EXPECT_EQ(Check(), 0);
}

TEST_F(McsListTest, CreateRejectsBadArgumentsInOrder) {
    struct Case {
        std::uint32_t es;
        int count, kind, code;
    } const lists[] = {
        {0, 1, 1, 97},
        {6, 1, 1, 97},
        {4, 10000, 1, 99},
        {6, 10000, 1, 97},
        {4, -1, 1, 99},
        {4, 1, 3, 96},
        {4, 1, 0, 96},
        {4, 10000, 3, 99},
        {4, 1, 5, 0},
        {4, 1, 18, 0},
        // A number element holds exactly its number.
        {4, 1, 1, 97},
        {24, 1, 1, 97},
        {12, 1, 2, 97},
        {12, 1, 1, 0},
        {24, 1, 2, 0},
    };
    for (const Case& c : lists)
        EXPECT_EQ(MakeList("l", c.es, c.count, c.kind), c.code) << c.es << " " << c.count;
    struct MCase {
        std::uint32_t es;
        int rows, cols, kind, code;
    } const matrices[] = {
        {0, 1, 1, 1, 97}, {4, 0, 1, 1, 99}, {4, 1, 0, 1, 99},  {4, 1, 1, 5, 96},
        {4, 1, 1, 6, 0},  {4, 1, 1, 1, 97}, {12, 1, 1, 2, 97}, {24, 1, 1, 2, 0},
    };
    for (const MCase& c : matrices)
        EXPECT_EQ(MakeMatrix("m", c.es, c.rows, c.cols, c.kind), c.code);
    // More than the memory holds.
    EXPECT_EQ(MakeMatrix("big", 4, 300, 300, kMcsKindBytes), 80);
    EXPECT_EQ(OsVarExists("main", "big"), 0);
}

TEST_F(McsListTest, CountLimitsOf9999) {
    ASSERT_EQ(MakeList("l", 12, 9999), 0);
    EXPECT_EQ(OsInsertListElement("main", "l", 12, 0, kMcsKindReal), 99);
    int count = 0;
    ASSERT_EQ(OsGetListCount("main", "l", nullptr, nullptr, nullptr, &count), 0);
    EXPECT_EQ(count, 9999);
    EXPECT_EQ(MakeList("l", 12, 10000), 99);
    EXPECT_EQ(Check(), 0);
}

TEST_F(McsListTest, EmptyListGrowsByInsertion) {
    ASSERT_EQ(MakeList("l", 12, 0), 0);
    EXPECT_EQ(Record("main", "l").size, 4u);
    std::uint8_t masks = 0xFF;
    ASSERT_EQ(OsGetListKinds("main", "l", &masks), 0);
    EXPECT_EQ(masks, 0);
    EXPECT_EQ(OsDeleteListElement("main", "l", 0), 99);
    ASSERT_EQ(OsInsertListElement("main", "l", 8, 0, kMcsKindString), 0);
    EXPECT_EQ(Words("l"), (std::vector<std::uint32_t>{0x04000000}));
    EXPECT_EQ(Record("main", "l").size, 16u);
    EXPECT_EQ(OsInsertListElement("main", "l", 8, 2, kMcsKindString), 99);
    EXPECT_EQ(Check(), 0);
}

TEST_F(McsListTest, RealToComplexShiftsLaterOffsetsBy12) {
    ASSERT_EQ(MakeList("l", 12, 4), 0);
    ASSERT_EQ(Store("main", "z", 4), 0);  // a variable after the list
    std::uint8_t complex[24];
    for (int i = 0; i < 24; ++i) complex[i] = static_cast<std::uint8_t>(i + 1);
    McsClearChanged();
    ASSERT_EQ(OsSetListElement("main", "l", 24, 1, kMcsKindComplex, complex), 0);
    EXPECT_EQ(OsTestChanged(201), 1);
    EXPECT_EQ(Words("l"),
              (std::vector<std::uint32_t>{0x01000000, 0x0200000C, 0x01000024, 0x01000030}));
    EXPECT_EQ(Element("l", 1), std::vector<std::uint8_t>(complex, complex + 24));
    EXPECT_EQ(Element("l", 2), std::vector<std::uint8_t>(12, 0));
    std::uint8_t masks = 0;
    ASSERT_EQ(OsGetListKinds("main", "l", &masks), 0);
    EXPECT_EQ(masks, 0x03);

    std::uint8_t back[24] = {};
    int kind = 0;
    EXPECT_EQ(OsReadListElement("main", "l", 24, 1, &kind, back), 0);
    EXPECT_EQ(kind, kMcsKindComplex);
    EXPECT_EQ(0, std::memcmp(back, complex, 24));
    EXPECT_EQ(OsReadListElement("main", "l", 24, 0, &kind, back), 25);

    // Back to 12 bytes: the element loses its tail, later offsets return.
    ASSERT_EQ(OsResizeListElement("main", "l", 12, 1, kMcsKindReal), 0);
    EXPECT_EQ(Words("l"),
              (std::vector<std::uint32_t>{0x01000000, 0x0100000C, 0x01000018, 0x01000024}));
    EXPECT_EQ(Element("l", 1), std::vector<std::uint8_t>(complex, complex + 12));
    EXPECT_EQ(Data("main", "z"), std::vector<std::uint8_t>(4, 0xAB));
    EXPECT_EQ(Check(), 0);
}

TEST_F(McsListTest, ElementErrors) {
    ASSERT_EQ(MakeList("l", 12, 2), 0);
    ASSERT_EQ(MakeMatrix("m", 12, 2, 2), 0);
    ASSERT_EQ(Store("main", "x", 12, 0, 1), 0);
    const std::uint8_t src[12] = {};
    EXPECT_EQ(OsGetListElement("main", "x", 0, nullptr, nullptr, nullptr), 98);
    EXPECT_EQ(OsGetListElement("main", "m", 0, nullptr, nullptr, nullptr), 98);
    EXPECT_EQ(OsGetMatrixElement("main", "l", 0, 0, nullptr, nullptr, nullptr), 98);
    EXPECT_EQ(OsGetListElement("main", "nope", 0, nullptr, nullptr, nullptr), 48);
    EXPECT_EQ(OsGetListElement("main", "l", 2, nullptr, nullptr, nullptr), 99);
    EXPECT_EQ(OsGetListElement("main", "l", -1, nullptr, nullptr, nullptr), 99);
    EXPECT_EQ(OsGetMatrixElement("main", "m", 2, 0, nullptr, nullptr, nullptr), 99);
    EXPECT_EQ(OsGetMatrixElement("main", "m", 0, 2, nullptr, nullptr, nullptr), 99);
    EXPECT_EQ(OsSetListElement("main", "l", 10, 0, kMcsKindReal, src), 97);
    EXPECT_EQ(OsSetListElement("main", "l", 12, 0, 7, src), 96);
    EXPECT_EQ(OsSetMatrixElement("main", "m", 12, 0, 0, kMcsKindString, src), 96);
    EXPECT_EQ(OsResizeMatrixElement("main", "m", 0, 0, 0, kMcsKindReal), 97);
    // A complex number is 24 bytes and a real 12: anything else would not
    // convert to the handheld's order.
    EXPECT_EQ(OsSetListElement("main", "l", 12, 0, kMcsKindComplex, src), 97);
    EXPECT_EQ(OsSetMatrixElement("main", "m", 12, 0, 0, kMcsKindComplex, src), 97);
    EXPECT_EQ(OsResizeListElement("main", "l", 24, 0, kMcsKindReal), 97);
    EXPECT_EQ(OsInsertListElement("main", "l", 12, 0, kMcsKindComplex), 97);
    EXPECT_EQ(OsInsertMatrixRow("main", "m", 8, 0, kMcsKindReal), 97);
    ASSERT_EQ(McsLockVar("main", "l"), 0);
    EXPECT_EQ(OsSetListElement("main", "l", 12, 0, kMcsKindReal, src), 50);
    EXPECT_EQ(OsInsertListElement("main", "l", 12, 0, kMcsKindReal), 50);
    EXPECT_EQ(Check(), 0);
}

// A list found once for a run of writes follows an element that grows (the
// later elements move), and answers every error as the single calls do.
TEST_F(McsListTest, PassFollowsGrowingElementsAndAnswersAsSingleCalls) {
    ASSERT_EQ(MakeList("l", 12, 3), 0);
    ASSERT_EQ(Store("main", "z", 4), 0);  // a variable after the list
    std::uint8_t real[12], complex[24];
    for (int i = 0; i < 24; ++i) complex[i] = static_cast<std::uint8_t>(i + 1);
    std::memcpy(real, complex + 12, 12);
    {
        OsListPass pass("main", "l");
        ASSERT_EQ(pass.SetElement(12, 0, kMcsKindReal, real), 0);
        ASSERT_EQ(pass.SetElement(24, 1, kMcsKindComplex, complex), 0);
        ASSERT_EQ(pass.SetElement(12, 2, kMcsKindReal, real), 0);
        std::uint32_t size = 0;
        McsAddr address = 0, single = 0;
        ASSERT_EQ(pass.GetElement(2, &size, &address, nullptr), 0);
        ASSERT_EQ(OsGetListElement("main", "l", 2, nullptr, &single, nullptr), 0);
        EXPECT_EQ(address, single);
        EXPECT_EQ(size, 12u);
        std::uint8_t back[24] = {};
        int kind = 0;
        EXPECT_EQ(pass.ReadElement(24, 1, &kind, back), 0);
        EXPECT_EQ(kind, kMcsKindComplex);
        EXPECT_EQ(0, std::memcmp(back, complex, 24));
        EXPECT_EQ(pass.ReadElement(24, 2, &kind, back), 25);
        EXPECT_EQ(pass.ReadElement(12, 2, &kind, back), 0);
        EXPECT_EQ(0, std::memcmp(back, real, 12));
    }
    EXPECT_EQ(Words("l"), (std::vector<std::uint32_t>{0x01000000, 0x0200000C, 0x01000024}));
    EXPECT_EQ(Element("l", 0), std::vector<std::uint8_t>(real, real + 12));
    EXPECT_EQ(Element("l", 1), std::vector<std::uint8_t>(complex, complex + 24));
    EXPECT_EQ(Element("l", 2), std::vector<std::uint8_t>(real, real + 12));
    EXPECT_EQ(Data("main", "z"), std::vector<std::uint8_t>(4, 0xAB));

    ASSERT_EQ(MakeMatrix("m", 12, 2, 2), 0);
    ASSERT_EQ(MakeList("k", 12, 2), 0);
    ASSERT_EQ(McsLockVar("main", "k"), 0);
    ASSERT_EQ(McsLockVar("main", "m"), 0);
    struct Case {
        const char* name;
        int index;
        std::uint32_t length;
        int kind;
    };
    // Missing, not a list (locked or not), locked, out of range, bad sizes and kinds.
    for (const Case& c : {Case{"nope", 0, 12, kMcsKindReal}, Case{"z", 0, 12, kMcsKindReal},
                          Case{"m", 0, 12, kMcsKindReal}, Case{"k", 0, 12, kMcsKindReal},
                          Case{"k", 5, 12, kMcsKindReal}, Case{"l", 3, 12, kMcsKindReal},
                          Case{"l", -1, 12, kMcsKindReal}, Case{"l", 0, 10, kMcsKindReal},
                          Case{"l", 0, 12, kMcsKindComplex}, Case{"l", 0, 12, 7}}) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.index));
        OsListPass pass("main", c.name);
        std::uint32_t size = 0, singleSize = 0;
        EXPECT_EQ(pass.GetElement(c.index, &size, nullptr, nullptr),
                  OsGetListElement("main", c.name, c.index, &singleSize, nullptr, nullptr));
        EXPECT_EQ(size, singleSize);
        EXPECT_EQ(pass.SetElement(c.length, c.index, c.kind, real),
                  OsSetListElement("main", c.name, c.length, c.index, c.kind, real));
    }
    EXPECT_EQ(Check(), 0);
}

TEST_F(McsListTest, LastElementRunsToTheEndOfTheVariable) {
    ASSERT_EQ(MakeList("l", 8, 2, kMcsKindString), 0);
    ASSERT_EQ(McsInsertFill("main", "l", Record("main", "l").size, 8, 0x33), 0);
    std::uint32_t size = 0;
    ASSERT_EQ(OsGetListElement("main", "l", 1, &size, nullptr, nullptr), 0);
    EXPECT_EQ(size, 16u);
    ASSERT_EQ(OsGetListElement("main", "l", 0, &size, nullptr, nullptr), 0);
    EXPECT_EQ(size, 8u);
}

TEST_F(McsListTest, MatrixRowsInsertAndDelete) {
    ASSERT_EQ(MakeMatrix("m", 12, 2, 2), 0);
    const std::uint8_t a[24] = {7, 7, 7};
    ASSERT_EQ(OsSetMatrixElement("main", "m", 24, 1, 0, kMcsKindComplex, a), 0);
    // Offsets 0, 12 | 24 (complex), 48.
    ASSERT_EQ(OsInsertMatrixRow("main", "m", 4, 1, kMcsKindBytes), 0);
    EXPECT_EQ(Words("m"), (std::vector<std::uint32_t>{0x01000000, 0x0100000C, 0x08000018,
                                                      0x0800001C, 0x02000020, 0x01000038}));
    ASSERT_EQ(OsInsertMatrixRow("main", "m", 12, 3, kMcsKindReal), 0);  // append
    EXPECT_EQ(Words("m").size(), 8u);
    EXPECT_EQ(Words("m")[6], 0x01000044u);
    EXPECT_EQ(Words("m")[7], 0x01000050u);
    EXPECT_EQ(OsInsertMatrixRow("main", "m", 12, 5, kMcsKindReal), 99);
    EXPECT_EQ(OsInsertMatrixRow("main", "m", 4, 0, kMcsKindString), 96);
    std::uint8_t masks = 0;
    ASSERT_EQ(OsGetMatrixKinds("main", "m", &masks), 0);
    EXPECT_EQ(masks, 0x0B);

    ASSERT_EQ(OsDeleteMatrixRow("main", "m", 1), 0);
    EXPECT_EQ(Words("m"), (std::vector<std::uint32_t>{0x01000000, 0x0100000C, 0x02000018,
                                                      0x01000030, 0x0100003C, 0x01000048}));
    std::uint32_t size = 0;
    McsAddr addr = 0;
    ASSERT_EQ(OsGetMatrixElement("main", "m", 1, 0, &size, &addr, nullptr), 0);
    EXPECT_EQ(size, 24u);
    EXPECT_EQ(McsPtr(addr, 1)[0], 7);
    EXPECT_EQ(Check(), 0);
}

TEST_F(McsListTest, DeleteMatrixRowRefusesRowsThatDoNotExist) {
    ASSERT_EQ(MakeMatrix("one", 4, 1, 3, kMcsKindBytes), 0);
    EXPECT_EQ(OsDeleteMatrixRow("main", "one", 0), 99);  // the only row
    ASSERT_EQ(MakeMatrix("m", 4, 3, 2, kMcsKindBytes), 0);
    const std::uint32_t size = Record("main", "m").size;
    EXPECT_EQ(OsDeleteMatrixRow("main", "m", 3), 99);  // row == rows
    EXPECT_EQ(OsDeleteMatrixRow("main", "m", 4), 99);
    EXPECT_EQ(OsDeleteMatrixRow("main", "m", -1), 99);
    EXPECT_EQ(Record("main", "m").size, size);
    ASSERT_EQ(OsDeleteMatrixRow("main", "m", 2), 0);  // the last row
    int rows = 0;
    ASSERT_EQ(OsGetMatrixSize("main", "m", nullptr, nullptr, nullptr, &rows, nullptr), 0);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(Record("main", "m").size, size - 2 * 8);
    EXPECT_EQ(Check(), 0);
}

TEST_F(McsListTest, CorruptWordsAreRefusedNotFollowed) {
    ASSERT_EQ(MakeList("l", 4, 3, kMcsKindBytes), 0);
    McsAddr data = 0;
    ASSERT_EQ(OsGetListCount("main", "l", nullptr, &data, nullptr, nullptr), 0);
    std::uint8_t* w = McsPtr(data + 8, 4);
    w[0] = 0xF0;  // element 1 beyond the element area
    EXPECT_EQ(OsGetListElement("main", "l", 1, nullptr, nullptr, nullptr), 99);
    EXPECT_EQ(OsGetListElement("main", "l", 0, nullptr, nullptr, nullptr),
              99);             // would end past the area
    McsPtr(data, 2)[0] = 200;  // count beyond the variable
    EXPECT_EQ(OsGetListCount("main", "l", nullptr, nullptr, nullptr, nullptr), 99);
}

// Matrix data from outside that claims rows but no columns has no element
// words: row operations must refuse it, not read words past the data.
TEST_F(McsListTest, MatrixWithoutColumnsIsRefused) {
    const std::vector<std::uint8_t> noColumns = {0x00, 0x63, 0x00, 0x00};  // 0x6300 rows, 0 columns
    ASSERT_EQ(McsStoreVar("main", "m", kMcsTypeMatrix, 4, noColumns.data()), 0);
    EXPECT_EQ(OsDeleteMatrixRow("main", "m", 64), 99);
    EXPECT_EQ(Data("main", "m"), noColumns);
    EXPECT_EQ(OsInsertMatrixRow("main", "m", 12, 0, kMcsKindReal), 99);
    EXPECT_EQ(Data("main", "m"), noColumns);
    EXPECT_EQ(Check(), 0);
}

// Random inserts, deletes and resizes against a model of element bytes.
TEST_F(McsListTest, RandomOperationsMatchAModel) {
    ASSERT_EQ(MakeList("l", 12, 0), 0);
    ASSERT_EQ(Store("main", "after", 8), 0);
    struct Elem {
        std::vector<std::uint8_t> bytes;
        int kind;
    };
    std::vector<Elem> model;
    std::mt19937 rng(9);
    const int kinds[] = {1, 2, 5, 6, 18};
    for (int step = 0; step < 300; ++step) {
        const int op = static_cast<int>(rng() % 3);
        const int kind = kinds[rng() % 5];
        const std::uint32_t len = kind == kMcsKindReal      ? 12
                                  : kind == kMcsKindComplex ? 24
                                                            : 4 * (1 + rng() % 8);
        if (op == 0 || model.empty()) {
            const int at = static_cast<int>(rng() % (model.size() + 1));
            ASSERT_EQ(OsInsertListElement("main", "l", len, at, kind), 0);
            model.insert(model.begin() + at, Elem{std::vector<std::uint8_t>(len, 0), kind});
        } else if (op == 1) {
            const int at = static_cast<int>(rng() % model.size());
            ASSERT_EQ(OsDeleteListElement("main", "l", at), 0);
            model.erase(model.begin() + at);
        } else {
            const int at = static_cast<int>(rng() % model.size());
            std::vector<std::uint8_t> src(len);
            for (auto& b : src) b = static_cast<std::uint8_t>(rng());
            ASSERT_EQ(OsSetListElement("main", "l", len, at, kind, src.data()), 0);
            model[at] = Elem{src, kind};
        }
        ASSERT_EQ(Check(), 0) << step;
    }
    int count = 0;
    ASSERT_EQ(OsGetListCount("main", "l", nullptr, nullptr, nullptr, &count), 0);
    ASSERT_EQ(count, static_cast<int>(model.size()));
    for (int i = 0; i < count; ++i) {
        int kind = 0;
        ASSERT_EQ(OsGetListElement("main", "l", i, nullptr, nullptr, &kind), 0);
        EXPECT_EQ(kind, model[i].kind) << i;
        EXPECT_EQ(Element("l", i), model[i].bytes) << i;
    }
    EXPECT_EQ(Data("main", "after"), std::vector<std::uint8_t>(8, 0xAB));
}

}  // namespace
}  // namespace tl
