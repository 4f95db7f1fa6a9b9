// Byte-order conversion: the per-type converters, named records, the "system"
// folder image, whole blocks both ways, the stored-expression hook, and
// corrupt data that must be refused without reaching outside it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "base/mcs_list.h"
#include "base/mcs_stored_expr_swap.h"
#include "base/mcs_swap.h"
#include "base/mcs_vars.h"
#include "base/os_busy_guard.h"
#include "base/os_var_services.h"
#include "numbers/bcd_types.h"
#include "support/bcd_build.h"
#include "support/setup_fixture.h"

namespace tl {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::GetBe16;
using test::GetBe32;
using test::PutLe16;
using test::PutLe32;

// A decimal real as the main memory holds it: digit bytes, then the exponent
// word in this system's order.
Bytes RealBytes(const BcdReal& r) {
    Bytes b(12);
    std::memcpy(b.data(), r.b, 10);
    PutLe16(b, 10, r.exp);
    return b;
}

Bytes Fill(std::size_t n, std::uint8_t first) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(first + i);
    return b;
}

class McsSwapTest : public test::SetupFixture {
protected:
    static void Put(const char* folder, const char* name, std::uint8_t type, const Bytes& b) {
        ASSERT_EQ(McsStoreVar(folder, name, type, static_cast<std::uint32_t>(b.size()), b.data()),
                  0)
            << folder << "/" << name;
    }
    static std::uint8_t* DataPtr(const char* folder, const char* name) {
        McsAddr data = 0;
        std::uint32_t size = 0;
        EXPECT_EQ(McsFindVar(folder, name, nullptr, nullptr, &data, &size), 0) << name;
        return McsPtr(data, size);
    }
    static int SwapCopy(Bytes& b, int type, int direction) {
        return McsSwapByType(b.data(), static_cast<std::uint32_t>(b.size()), type, direction);
    }
};

// A function header: two words, the kind word, and a 16-bit word.
Bytes FunctionBytes(std::uint32_t kind, std::size_t size = 16) {
    Bytes b(size, 0xEE);
    PutLe32(b, 0, 0x01020304);
    PutLe32(b, 4, 0x05060708);
    PutLe32(b, 8, kind);
    if (size >= 14) PutLe16(b, 12, 0x0A0B);
    return b;
}

TEST_F(McsSwapTest, RealOneGetsTheHandheldsBytes) {
    const Bytes one = RealBytes(test::Real(false, "1", 0));
    ASSERT_EQ(one, (Bytes{0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x10}));
    Bytes b = one;
    ASSERT_EQ(SwapCopy(b, 1, kMcsSwapToHandheld), 0);
    EXPECT_EQ(b, (Bytes{0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x10, 0x00}));
    ASSERT_EQ(SwapCopy(b, 1, kMcsSwapToSystem), 0);
    EXPECT_EQ(b, one);

    Bytes c = one;
    const Bytes second = RealBytes(test::Real(true, "25", 3));
    c.insert(c.end(), second.begin(), second.end());
    ASSERT_EQ(SwapCopy(c, 2, kMcsSwapToHandheld), 0);
    EXPECT_EQ(GetBe16(c.data() + 10), 0x1000);
    EXPECT_EQ(GetBe16(c.data() + 22), 0x6003);
}

// The run swappers stop at their count: the real after the run keeps its
// bytes, and the three-real form hands back the address after its run.
TEST_F(McsSwapTest, RealRunsSwapExactlyTheirCount) {
    for (const int count : {3, 11}) {
        Bytes run;
        for (int k = 0; k <= count; ++k) {
            const Bytes r = RealBytes(test::Real(false, "7", k));
            run.insert(run.end(), r.begin(), r.end());
        }
        const Bytes before = run;
        if (count == 3) {
            EXPECT_EQ(McsSwapReals3(run.data()), run.data() + 36);
        } else {
            McsSwapReals11(run.data());
        }
        for (int k = 0; k <= count; ++k) {
            const std::uint8_t* at = run.data() + 12 * k;
            const std::uint8_t* was = before.data() + 12 * k;
            const bool swapped = k < count;
            EXPECT_EQ(at[10], swapped ? was[11] : was[10]) << count << " reals, real " << k;
            EXPECT_EQ(at[11], swapped ? was[10] : was[11]) << count << " reals, real " << k;
            EXPECT_EQ(std::memcmp(at, was, 10), 0) << count << " reals, real " << k;
        }
    }
}

TEST_F(McsSwapTest, NodeFlagBytesBetweenLayouts) {
    EXPECT_EQ(McsStoredFlagByte(0x05, kMcsSwapToHandheld), 0xA0);
    EXPECT_EQ(McsStoredFlagByte(0xA0, kMcsSwapToSystem), 0x05);
    EXPECT_EQ(McsStoredFlagByte(0x0F, kMcsSwapToHandheld), 0xF0);
    EXPECT_EQ(McsStoredFlagByte(0xF0, kMcsSwapToSystem), 0x0F);
    EXPECT_EQ(McsStoredFlagByte(0xF0, kMcsSwapToHandheld), 0x00);  // other bits are not carried
}

TEST_F(McsSwapTest, HeaderWordsOfProgramsFunctionsAndPictures) {
    Bytes prog = FunctionBytes(3);
    ASSERT_EQ(SwapCopy(prog, 71, kMcsSwapToHandheld), 0);
    EXPECT_EQ(GetBe32(prog.data()), 0x01020304u);
    EXPECT_EQ(GetBe32(prog.data() + 8), 3u);
    EXPECT_EQ(test::GetLe16(prog.data() + 12), 0x0A0B);  // programs stop at three words

    for (int dir : {kMcsSwapToHandheld, kMcsSwapToSystem}) {
        Bytes f3 = FunctionBytes(3), f2 = FunctionBytes(2);
        if (dir == kMcsSwapToSystem) {  // start from the handheld's order
            ASSERT_EQ(SwapCopy(f3, 72, kMcsSwapToHandheld), 0);
            ASSERT_EQ(SwapCopy(f2, 72, kMcsSwapToHandheld), 0);
        }
        const Bytes before3 = f3, before2 = f2;
        ASSERT_EQ(SwapCopy(f3, 72, dir), 0);
        ASSERT_EQ(SwapCopy(f2, 72, dir), 0);
        EXPECT_EQ(f3[12], before3[13]) << dir;  // kind 3 swaps the word at 12
        EXPECT_EQ(f2[12], before2[12]) << dir;  // kind 2 leaves it
        EXPECT_EQ(f2[8], before2[11]) << dir;
    }

    Bytes pic = Fill(12, 1);
    ASSERT_EQ(SwapCopy(pic, 77, kMcsSwapToHandheld), 0);
    EXPECT_EQ(pic, (Bytes{1, 2, 4, 3, 6, 5, 10, 9, 8, 7, 11, 12}));
}

TEST_F(McsSwapTest, TypesWithoutConverterAreLeftAlone) {
    for (int type : {3, 4, 5, 6, 7, 9, 11, 81, 84, 85, 200}) {
        Bytes b = Fill(16, 0x40);
        ASSERT_EQ(SwapCopy(b, type, kMcsSwapToHandheld), 0);
        EXPECT_EQ(b, Fill(16, 0x40)) << type;
    }
    Bytes b = Fill(16, 0x40);
    EXPECT_EQ(McsSwapLookup(McsSwapTable, b.data(), 16, 7, 0, nullptr), 0);
    EXPECT_EQ(McsSwapLookup(McsSwapTable, b.data(), 16, 4, 0, nullptr), 1);
}

TEST_F(McsSwapTest, ApplicationDataGoesByName) {
    Bytes other = Fill(16, 1);
    ASSERT_EQ(McsSwapSystemData("PROGDATA", other.data(), 16, 0), 0);
    EXPECT_EQ(other, Fill(16, 1));

    Bytes listsys = Fill(8, 1);
    ASSERT_EQ(McsSwapSystemData("LISTSYS", listsys.data(), 8, 0), 0);
    EXPECT_EQ(listsys, (Bytes{4, 3, 2, 1, 5, 6, 7, 8}));

    Bytes calc = Fill(12, 1);
    ASSERT_EQ(McsSwapStatCalc(calc.data(), 12, 0), 0);
    EXPECT_EQ(calc, (Bytes{4, 3, 2, 1, 8, 7, 6, 5, 9, 10, 11, 12}));

    Bytes sys(4 + 2 * 60, 0);
    PutLe16(sys, 0, 2);
    PutLe16(sys, 2, 0x1234);
    for (std::size_t r = 0; r < 2; ++r)
        for (std::size_t o : {0, 4, 56, 8})
            PutLe32(sys, 4 + 60 * r + o, static_cast<std::uint32_t>(0x100 * r + o));
    ASSERT_EQ(McsSwapSystemData("STATSYS", sys.data(), static_cast<std::uint32_t>(sys.size()), 0),
              0);
    EXPECT_EQ(GetBe16(sys.data()), 2);
    EXPECT_EQ(GetBe16(sys.data() + 2), 0x1234);
    EXPECT_EQ(GetBe32(sys.data() + 4 + 60 + 56), 0x100u + 56);
    EXPECT_EQ(GetBe32(sys.data() + 4 + 60 + 4), 0x100u + 4);
    EXPECT_EQ(test::GetLe32(sys.data() + 4 + 60 + 8), 0x100u + 8);  // not a converted word
    ASSERT_EQ(McsSwapStatSys(sys.data(), static_cast<std::uint32_t>(sys.size()), 1), 0);
    EXPECT_EQ(test::GetLe16(sys.data()), 2);
}

TEST_F(McsSwapTest, ListElementsConvertByKind) {
    char f[9] = "main", n[9] = "l";
    ASSERT_EQ(OsCreateList(f, n, 12, 3, kMcsKindReal), 0);
    const Bytes one = RealBytes(test::Real(false, "1", 0));
    ASSERT_EQ(OsSetListElement("main", "l", 12, 0, kMcsKindReal, one.data()), 0);
    const Bytes text = Fill(8, 'a');
    ASSERT_EQ(OsSetListElement("main", "l", 8, 1, kMcsKindString, text.data()), 0);
    const Bytes original = Data("main", "l");

    Bytes b = original;
    ASSERT_EQ(SwapCopy(b, 10, kMcsSwapToHandheld), 0);
    EXPECT_EQ(GetBe16(b.data()), 3);
    EXPECT_EQ(GetBe32(b.data() + 4), 0x01000000u);
    EXPECT_EQ(GetBe32(b.data() + 8), 0x0400000Cu);
    EXPECT_EQ(GetBe32(b.data() + 12), 0x01000014u);
    EXPECT_EQ(GetBe16(b.data() + 16 + 10), 0x1000);          // the real
    EXPECT_EQ(Bytes(b.begin() + 28, b.begin() + 36), text);  // the string
    ASSERT_EQ(SwapCopy(b, 10, kMcsSwapToSystem), 0);
    EXPECT_EQ(b, original);
}

TEST_F(McsSwapTest, StoredExpressionsGoThroughTheHook) {
    static std::vector<std::uint32_t> sizes;
    static int busyInside;
    sizes.clear();
    busyInside = -1;
    Bytes expr = Fill(8, 1);
    ASSERT_EQ(SwapCopy(expr, 18, kMcsSwapToHandheld), 0);
    EXPECT_EQ(expr, Fill(8, 1));  // the default leaves the bytes

    McsSetStoredExprSwap([](std::uint8_t* data, std::uint32_t size, int) {
        sizes.push_back(size);
        busyInside = OsGetBusyState();
        data[0] ^= 0xFF;
        return 0;
    });
    ASSERT_EQ(SwapCopy(expr, 18, kMcsSwapToHandheld), 0);
    EXPECT_EQ(expr[0], 0xFE);
    EXPECT_EQ(busyInside, 1);
    EXPECT_EQ(OsGetBusyState(), 0);

    char f[9] = "main", n[9] = "l";
    ASSERT_EQ(OsCreateList(f, n, 16, 2, kMcsKindStoredExpr), 0);
    Bytes l = Data("main", "l");
    ASSERT_EQ(SwapCopy(l, 10, kMcsSwapToHandheld), 0);
    EXPECT_EQ(sizes, (std::vector<std::uint32_t>{8, 16, 16}));
    McsSetStoredExprSwap(nullptr);
    ASSERT_EQ(SwapCopy(expr, 18, kMcsSwapToHandheld), 0);
    EXPECT_EQ(expr[0], 0xFE);
}

TEST_F(McsSwapTest, SummaryInSystemIsNeverConverted) {
    Bytes one = RealBytes(test::Real(false, "1", 0));
    ASSERT_EQ(McsSwapVarData("system", "summary", one.data(), 12, 1, 0), 0);
    EXPECT_EQ(one[11], 0x10);
    ASSERT_EQ(McsSwapVarData("main", "summary", one.data(), 12, 1, 0), 0);
    EXPECT_EQ(one[10], 0x10);
}

// One variable of every type, in several folders, converted to the handheld's
// order and back.
class McsSwapImageTest : public McsSwapTest {
protected:
    void SetUp() override {
        McsSwapTest::SetUp();
        const Bytes one = RealBytes(test::Real(false, "1", 0));
        const Bytes two = RealBytes(test::Real(false, "2", 0));
        Bytes complex = one;
        complex.insert(complex.end(), two.begin(), two.end());
        Put("main", "r", 1, one);
        Put("main", "c", 2, complex);
        for (int type : {3, 4, 5, 6, 7, 9, 11, 81, 84, 85})
            Put("main", ("t" + std::to_string(type)).c_str(), static_cast<std::uint8_t>(type),
                Fill(8, static_cast<std::uint8_t>(type)));
        Put("main", "ex", 18, Fill(12, 0x30));
        Put("main", "prg", 71, FunctionBytes(3, 20));
        Put("main", "exe", 79, FunctionBytes(0, 12));
        Put("main", "fn3", 72, FunctionBytes(3));
        Put("main", "fn2", 72, FunctionBytes(2));
        Put("main", "pic", 77, Fill(16, 0x50));
        Put("main", "gm", 80, GraphMemory());
        Put("main", "summary", 1, one);
        Put("main", "other", 78, Fill(8, 0x60));
        char f[9] = "main", n[9] = "lst";
        ASSERT_EQ(OsCreateList(f, n, 12, 3, kMcsKindReal), 0);
        ASSERT_EQ(OsSetListElement("main", "lst", 24, 1, kMcsKindComplex, complex.data()), 0);
        ASSERT_EQ(OsInsertListElement("main", "lst", 8, 3, kMcsKindString), 0);
        std::strcpy(n, "mat");
        ASSERT_EQ(OsCreateMatrix(f, n, 12, 2, 2, kMcsKindReal), 0);
        ASSERT_EQ(OsSetMatrixElement("main", "mat", 12, 1, 1, kMcsKindReal, two.data()), 0);

        ASSERT_EQ(McsCreateFolder("user", nullptr), 0);
        Put("user", "LISTSYS", 78, Fill(4, 1));
        Put("user", "STATCALC", 78, Fill(8, 1));
        Bytes statsys(64, 0);
        PutLe16(statsys, 0, 1);
        PutLe32(statsys, 4 + 56, 0x11223344);
        Put("system", "STATSYS", 78, statsys);
        Put("system", "summary", 1, one);
        Put("system", "x", 1, two);
        ASSERT_EQ(OsSaveSystemFolderImage("main", "img"), 0);
        ASSERT_EQ(Check(), 0);
    }

    // Settings, 16 reals, 4 words, 100 entries (two with function blocks).
    static Bytes GraphMemory() {
        Bytes g(1188 + 16 + 12, 0);
        for (int k = 0; k < 16; ++k)
            PutLe16(g, 80 + 12 * k + 10, static_cast<std::uint16_t>(0x1000 + k));
        for (int k = 0; k < 4; ++k) PutLe32(g, 272 + 4 * k, 0xA0B0C0D0u + k);
        PutLe32(g, 288 + 1, 16);          // entry 0: A
        PutLe32(g, 288 + 9 * 5 + 5, 12);  // entry 5: B
        const Bytes f3 = FunctionBytes(3), f2 = FunctionBytes(2, 12);
        std::memcpy(g.data() + 1188, f3.data(), 16);
        std::memcpy(g.data() + 1204, f2.data(), 12);
        return g;
    }

    static Bytes Block() {
        const std::uint8_t* p = McsGetStoreBlock()->Bytes();
        return Bytes(p, p + kMcsBlockSize);
    }
};

TEST_F(McsSwapImageTest, ToTheHandheldAndBackIsByteIdentical) {
    struct Seen {
        const char* folder;
        const char* name;
        std::uint8_t* data;
    };
    std::vector<Seen> seen;
    for (auto [folder, name] : {std::pair{"main", "r"},
                                {"main", "summary"},
                                {"system", "summary"},
                                {"main", "gm"},
                                {"main", "mat"},
                                {"main", "img"},
                                {"user", "STATCALC"},
                                {"main", "other"}})
        seen.push_back({folder, name, DataPtr(folder, name)});
    McsAddr sysEntry = 0;
    ASSERT_EQ(McsFolderByIndex(134, &sysEntry), 0);
    const std::uint16_t sysCount = McsReadFolderEntry(sysEntry).count;
    const Bytes original = Block();
    const Bytes img = Data("main", "img");

    ASSERT_EQ(McsSwapStore(*McsGetStoreBlock(), kMcsSwapToHandheld), 0);
    EXPECT_EQ(GetBe16(McsPtr(sysEntry + 12, 2)), sysCount);
    EXPECT_EQ(GetBe16(seen[0].data + 10), 0x1000);  // main/r
    EXPECT_EQ(GetBe16(seen[1].data + 10), 0x1000);  // main/summary converted
    EXPECT_EQ(seen[2].data[11], 0x10);              // system/summary left
    EXPECT_EQ(GetBe16(seen[3].data + 80 + 10), 0x1000);
    EXPECT_EQ(GetBe32(seen[3].data + 288 + 1), 16u);
    EXPECT_EQ(GetBe32(seen[3].data + 1188 + 8), 3u);
    EXPECT_EQ(GetBe16(seen[3].data + 1188 + 12), 0x0A0B);
    EXPECT_EQ(GetBe32(seen[3].data + 1204 + 8), 2u);
    EXPECT_EQ(GetBe16(seen[4].data), 2);                              // matrix rows
    EXPECT_EQ(GetBe16(seen[4].data + 4 + 16 + 36 + 10), 0x1000 + 0);  // element (1,1) is 2 x 10^0
    EXPECT_EQ(GetBe32(seen[6].data + 4), 0x08070605u);
    EXPECT_EQ(Bytes(seen[7].data, seen[7].data + 8), Fill(8, 0x60));
    // The "system" image: the count, each record's words, the records' data
    // (but not "summary"), and not the last word.
    const std::uint32_t imgSize = static_cast<std::uint32_t>(img.size());
    EXPECT_EQ(GetBe32(seen[5].data + imgSize - 8), test::GetLe32(img.data() + imgSize - 8));
    EXPECT_EQ(0, std::memcmp(seen[5].data + imgSize - 4, img.data() + imgSize - 4, 4));
    const std::uint32_t count = test::GetLe32(img.data() + imgSize - 8);
    ASSERT_EQ(count, 3u);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t* rec = img.data() + 20 * i;
        const std::uint32_t off = test::GetLe32(rec + 8);
        EXPECT_EQ(GetBe32(seen[5].data + 20 * i + 8), off);
        EXPECT_EQ(GetBe32(seen[5].data + 20 * i + 12), test::GetLe32(rec + 12));
        const std::string name(reinterpret_cast<const char*>(rec),
                               strnlen(reinterpret_cast<const char*>(rec), 8));
        if (name == "summary" || name == "x") {
            const bool converted = name == "x";
            EXPECT_EQ(seen[5].data[off + 10], converted ? img[off + 11] : img[off + 10]) << name;
        } else {
            ASSERT_EQ(name, "STATSYS");
            EXPECT_EQ(GetBe32(seen[5].data + off + 4 + 56), 0x11223344u);
        }
    }

    ASSERT_EQ(McsSwapStore(*McsGetStoreBlock(), kMcsSwapToSystem), 0);
    EXPECT_TRUE(Block() == original);
    EXPECT_EQ(Check(), 0);
}

TEST_F(McsSwapImageTest, OneFolderAtATime) {
    const Bytes original = Block();
    McsAddr entry = 0;
    ASSERT_EQ(McsFolderByIndex(2, &entry), 0);
    ASSERT_EQ(McsSwapFolder(*McsGetStoreBlock(), entry, kMcsSwapToHandheld), 0);
    EXPECT_FALSE(Block() == original);
    ASSERT_EQ(McsSwapFolder(*McsGetStoreBlock(), entry, kMcsSwapToSystem), 0);
    EXPECT_TRUE(Block() == original);
    EXPECT_EQ(McsSwapFolder(*McsGetStoreBlock(), entry + 4, 0),
              kMcsErrSwapCorrupt);  // not an entry
    EXPECT_EQ(McsSwapFolder(*McsGetStoreBlock(), McsGetStoreBlock()->Base() + 2400, 0),
              kMcsErrSwapCorrupt);
    EXPECT_TRUE(Block() == original);
}

// ---- Corrupt data: an error, the bytes unchanged, nothing read outside ----

TEST_F(McsSwapTest, CorruptVariablesAreRefusedAndLeftAsTheyWere) {
    struct Case {
        const char* what;
        int type;
        Bytes bytes;
        int onlyDirection = -1;  // a kind word means 3 in one order only
    };
    Bytes kind3Handheld = FunctionBytes(3, 12);
    std::swap(kind3Handheld[8], kind3Handheld[11]);
    Bytes listCount(8, 0);
    PutLe16(listCount, 0, 2);  // two words need 12 bytes
    Bytes listOffset(20, 0);
    PutLe16(listOffset, 0, 1);
    PutLe32(listOffset, 4, 0x01000004);  // a real at 4 of an 12-byte area runs past it
    Bytes matrixOrder(44, 0);
    PutLe16(matrixOrder, 0, 1);
    PutLe16(matrixOrder, 2, 2);
    PutLe32(matrixOrder, 4, 0x0100000C);
    PutLe32(matrixOrder, 8, 0x01000000);  // offsets go down
    Bytes graph(1188 + 12, 0);
    PutLe32(graph, 288 + 1, 16);  // a block longer than what is left
    Bytes graphShort(1188 + 8, 0);
    PutLe32(graphShort, 288 + 1, 8);  // a block too short for a function header
    const Case cases[] = {
        {"short real", 1, Bytes(8, 1)},
        {"short complex", 2, Bytes(20, 1)},
        {"list count", 10, listCount},
        {"list offset", 10, listOffset},
        {"matrix order", 12, matrixOrder},
        {"short program", 71, Bytes(8, 1)},
        {"function kind 3", 72, FunctionBytes(3, 12), 0},
        {"handheld kind 3", 72, kind3Handheld, 1},
        {"short picture", 77, Bytes(8, 1)},
        {"graph block", 80, graph},
        {"graph header", 80, graphShort},
        {"short graph", 80, Bytes(1000, 0)},
    };
    for (const Case& c : cases) {
        for (int dir : {0, 1}) {
            if (c.onlyDirection >= 0 && dir != c.onlyDirection) continue;
            Bytes b = c.bytes;
            EXPECT_EQ(McsSwapByType(b.data(), static_cast<std::uint32_t>(b.size()), c.type, dir),
                      kMcsErrSwapCorrupt)
                << c.what << " " << dir;
            EXPECT_EQ(b, c.bytes) << c.what;
        }
    }
    Bytes tiny(1, 0);
    EXPECT_EQ(McsSwapByTypeB(tiny.data(), 1, kMcsMaskReal, 0), kMcsErrSwapCorrupt);
}

TEST_F(McsSwapTest, CorruptNamedRecordsAndContainersAreRefused) {
    Bytes statsys(64, 0);
    PutLe16(statsys, 0, 2);  // two 60-byte records do not fit
    Bytes b = statsys;
    EXPECT_EQ(McsSwapSystemData("STATSYS", b.data(), 64, 0), kMcsErrSwapCorrupt);
    EXPECT_EQ(b, statsys);
    EXPECT_EQ(McsSwapSystemData("STATCALC", b.data(), 4, 0), kMcsErrSwapCorrupt);
    EXPECT_EQ(McsSwapSystemData("LISTSYS", b.data(), 0, 0), kMcsErrSwapCorrupt);

    Bytes bigCount(28, 0);
    PutLe32(bigCount, 20, 2);  // two records in 20 bytes
    Bytes badOffset(48, 0);
    PutLe32(badOffset, 40, 1);
    PutLe32(badOffset, 8, 20);
    PutLe32(badOffset, 12, 24);  // data runs into the count word
    badOffset[16] = 1;
    Bytes inArray(48, 0);
    PutLe32(inArray, 40, 1);
    PutLe32(inArray, 8, 4);  // data inside the record array
    PutLe32(inArray, 12, 12);
    inArray[16] = 1;
    for (const Bytes& c : {bigCount, badOffset, inArray, Bytes(4, 0)}) {
        Bytes d = c;
        EXPECT_EQ(
            McsSwapVarData("main", "img", d.data(), static_cast<std::uint32_t>(d.size()), 83, 1),
            kMcsErrSwapCorrupt);
        EXPECT_EQ(d, c);
    }
}

TEST_F(McsSwapImageTest, CorruptBlockIsRefusedAndLeftAsItWas) {
    McsStore& block = *McsGetStoreBlock();
    ASSERT_EQ(McsSwapStore(block, kMcsSwapToHandheld), 0);
    const Bytes image = Block();
    McsAddr entry = 0;
    ASSERT_EQ(McsFolderByIndex(2, &entry), 0);
    const McsAddr record = McsReadFolderEntry(entry).region + 20;  // the second record of "main"

    // A record size that runs past the region.
    McsPtr(record + 12, 4)[0] = 0x7F;
    Bytes corrupt = Block();
    EXPECT_EQ(McsSwapStore(block, kMcsSwapToSystem), kMcsErrSwapCorrupt);
    EXPECT_TRUE(Block() == corrupt);

    // A record count larger than the region holds.
    std::memcpy(block.Bytes(), image.data(), kMcsBlockSize);
    McsPtr(entry + 12, 2)[0] = 0xFF;
    corrupt = Block();
    EXPECT_EQ(McsSwapStore(block, kMcsSwapToSystem), kMcsErrSwapCorrupt);
    EXPECT_TRUE(Block() == corrupt);

    // A region address outside the block.
    std::memcpy(block.Bytes(), image.data(), kMcsBlockSize);
    block.Bytes()[kMcsHdrUsedEnd + 3] = 0x7F;  // the used end, where folder 1 ends
    corrupt = Block();
    EXPECT_EQ(McsSwapStore(block, kMcsSwapToSystem), kMcsErrSwapCorrupt);
    EXPECT_TRUE(Block() == corrupt);
}

// Random damage to an image in the handheld's order: every conversion back
// either succeeds or is refused with the image untouched, and never reads
// outside it (the sanitizers watch).
TEST_F(McsSwapImageTest, RandomDamageNeverEscapes) {
    McsStore& block = *McsGetStoreBlock();
    ASSERT_EQ(McsSwapStore(block, kMcsSwapToHandheld), 0);
    const Bytes image = Block();
    McsAddr entry = 0;
    ASSERT_EQ(McsFolderByIndex(2, &entry), 0);
    const std::uint32_t start = McsReadFolderEntry(entry).region - block.Base();
    McsAddr aplEntry = 0;
    ASSERT_EQ(McsFolderByIndex(1, &aplEntry), 0);
    const std::uint32_t end = McsReadFolderEntry(aplEntry).region - block.Base();
    std::mt19937 rng(125);
    int refused = 0;
    for (int round = 0; round < 200; ++round) {
        std::memcpy(block.Bytes(), image.data(), kMcsBlockSize);
        for (int k = 0; k < 4; ++k)
            block.Bytes()[start + rng() % (end - start)] = static_cast<std::uint8_t>(rng());
        const Bytes damaged = Block();
        const int r = McsSwapStore(block, kMcsSwapToSystem);
        ASSERT_TRUE(r == 0 || r == kMcsErrSwapCorrupt) << r;
        if (r) {
            ++refused;
            ASSERT_TRUE(Block() == damaged);
        }
    }
    EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace tl
