// The stored-expression services: evaluation of texts to numbers, stored
// expressions as text, strings, lists and matrices.
#include <cstring>
#include <functional>
#include <string>

#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_real.h"
#include "algebra/kernel/cas_variables.h"
#include "algebra/text/cas_stored_services.h"
#include "algebra/text/txt_stored_expr.h"
#include "base/mcs_list.h"
#include "base/mcs_vars.h"
#include "numbers/bcd_real.h"
#include "service_fixture.h"

namespace tl::test {
namespace {

class StoredServiceTest : public ServiceTest {
protected:
    // The text of a stored expression, "null" for none.
    static std::string Text(const std::uint8_t* stored) {
        const char* text = CasStoredToTextSafe(stored);
        return text ? text : "null";
    }

    static std::string TextNumber(const std::string& typed, int approximate, int* result,
                                  int* status, BcdComplex* value) {
        std::uint8_t* stored = nullptr;
        *result = CasEvalTextToNumber(Tokens(typed).c_str(), value, &stored, status, approximate);
        return *result == kCasEvalStored ? Text(stored) : "";
    }

    // The element kinds of a list variable, in order.
    static std::string ListKinds(const char* folder, const char* name) {
        std::string kinds;
        McsAddr data = 0, record = 0;
        std::uint32_t size = 0;
        int count = 0;
        if (OsGetListCount(folder, name, &size, &data, &record, &count) != 0) return "missing";
        for (int i = 0; i < count; ++i) {
            std::uint32_t elementSize = 0;
            McsAddr address = 0;
            int kind = 0;
            OsGetListElement(folder, name, i, &elementSize, &address, &kind);
            kinds += (kinds.empty() ? "" : ",") + std::to_string(kind);
        }
        return "{" + kinds + "}";
    }
};

BcdReal Real(const char* text) {
    return CasRealFromText(text);
}

constexpr const char* kImag = "\xEE\x01";

TEST_F(StoredServiceTest, StoredKind) {
    CasSetComplexMode(2);
    struct Case {
        std::string typed;
        int kind;
    } const cases[] = {
        {std::string("1/2+") + kImag, kCasStoredExpr},  // the real part is no real leaf
        {std::string("2.5+1.5*") + kImag, kCasStoredComplex},
        {"2.5", kCasStoredReal},
        {"\"abc\"", kCasStoredString},
        {"{1,2}", kCasStoredList},
        {"[[1,2]]", kCasStoredMatrix},
        {"x+1", kCasStoredExpr},
    };
    for (const Case& c : cases) EXPECT_EQ(CasStoredKind(Stored(c.typed)), c.kind) << c.typed;
    EXPECT_EQ(CasStoredKind(nullptr), 0);
}

TEST_F(StoredServiceTest, EvalTextToNumber) {
    int result = -1, status = -1;
    BcdComplex value{};
    // A number; without the approximate flag an exact fraction stays exact.
    EXPECT_EQ(TextNumber("1/4", 0, &result, &status, &value), "1/4");
    EXPECT_EQ(result, kCasEvalStored);
    EXPECT_EQ(TextNumber("1/4", 1, &result, &status, &value), "");
    EXPECT_EQ(result, kCasEvalNumber);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(CasRealEqual(value.re, Real("0.25")));
    EXPECT_TRUE(CasRealIsZero(value.im));
    // An undefined name leaves a stored expression.
    EXPECT_EQ(TextNumber("2x", 0, &result, &status, &value), "2\xEE\x92x");
    EXPECT_EQ(result, kCasEvalStored);
    // With an exponent mark, the failing conversion's status is written out.
    status = -1;
    const std::string exponent = std::string("x") + "\xEE\x03" + "2";
    std::uint8_t* stored = nullptr;
    result = CasEvalTextToNumber(exponent.c_str(), &value, &stored, &status, 0);
    EXPECT_EQ(result, kCasEvalStored);
    EXPECT_EQ(status, 65);
    EXPECT_EQ(Text(stored), "100\xEE\x92x");
    // A truth value converts; a syntax error fails.
    EXPECT_EQ(TextNumber("1<2", 0, &result, &status, &value), "");
    EXPECT_EQ(result, kCasEvalNumber);
    EXPECT_EQ(BcdClassify(value.re), kBcdClassTrue);
    EXPECT_EQ(CasEvalTextToNumber("1+", &value, &stored, &status, 0), kCasEvalFailed);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(CasEvalTextToNumber(nullptr, &value, &stored, &status, 0), kCasEvalFailed);
    EXPECT_EQ(status, 2);
}

TEST_F(StoredServiceTest, EvalTextToNumberBreakAtEveryPollFailsWithoutHandingOut) {
    const std::string tokens = Tokens("1/4+2^(1/2)");
    BcdComplex value{};
    std::uint8_t* stored = nullptr;
    int status = 0;
    const int first = CasEvalTextToNumberSafe(tokens.c_str(), &value, &stored, &status, 1);
    ASSERT_EQ(first, kCasEvalNumber) << (first == kCasEvalStored ? Text(stored) : "");
    const std::size_t polls = host.PollCount();
    ASSERT_GE(polls, 3u);
    for (std::size_t k = 0; k < polls; ++k) {
        for (std::size_t i = 0; i < k; ++i) host.QueueBreak(0);
        host.QueueBreak(1);
        BcdComplex untouched{};
        BcdMakeError(99, untouched.re);
        status = 0;
        EXPECT_EQ(CasEvalTextToNumberSafe(tokens.c_str(), &untouched, &stored, &status, 1),
                  kCasEvalFailed)
            << "break at poll " << k;
        EXPECT_EQ(status, 1) << "break at poll " << k;
        EXPECT_EQ(BcdGetErrorCode(untouched.re), 99) << "break at poll " << k;
        while (host.PollBreak() != 0) {
        }
    }
}

TEST_F(StoredServiceTest, EvalTextToNumberPropagatesIntoAnEnclosingLevel) {
    BcdComplex value{};
    std::uint8_t* stored = nullptr;
    int status = 0, returned = -1;
    const int code = CasWithErrorLevel(
        [&] { returned = CasEvalTextToNumber("1+", &value, &stored, &status, 0); });
    EXPECT_EQ(code, 2);
    EXPECT_EQ(returned, -1);
}

TEST_F(StoredServiceTest, NumberExprConvert) {
    BcdComplex value{};
    std::uint8_t* stored = Stored("1/4", false);
    EXPECT_EQ(CasNumberExprConvert(&stored, &value, 0), 0);
    EXPECT_TRUE(CasRealEqual(value.re, Real("0.25")));
    stored = Stored("x+1");
    EXPECT_EQ(CasNumberExprConvert(&stored, &value, 0), 65);

    value = {Real("2"), Real("3")};
    stored = nullptr;
    EXPECT_EQ(CasNumberExprConvert(&stored, &value, 1), 0);
    EXPECT_EQ(CasStoredKind(stored), kCasStoredComplex);
    BcdComplex back{};
    EXPECT_EQ(CasNumberExprConvert(&stored, &back, 0), 0);
    EXPECT_TRUE(CasRealEqual(back.re, Real("2")));
    EXPECT_TRUE(CasRealEqual(back.im, Real("3")));

    value = {Real("2.5"), Real("7")};
    EXPECT_EQ(CasNumberExprConvert(&stored, &value, 2), 0);
    EXPECT_EQ(CasStoredKind(stored), kCasStoredReal);

    // An error value: its status and the empty tree's 4-byte stored form.
    BcdMakeError(0, value.re);
    EXPECT_EQ(CasNumberExprConvert(&stored, &value, 2), 33);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(CasStoredLength(stored), 4);
}

TEST_F(StoredServiceTest, StoredToTextAndVariables) {
    EXPECT_EQ(Text(Stored("x^2+2x")), "x^2+2\xEE\x92x");
    const std::uint8_t empty[4] = {2, 0, 0, 0};
    EXPECT_EQ(Text(empty), "null");
    EXPECT_EQ(Text(nullptr), "null");

    std::uint8_t* stored = Stored("a+b");
    ASSERT_EQ(CasWriteVariable(stored, "main", "v", CasStoredLength(stored)), 0);
    const char* text = CasVarToTextSafe("main", "v");
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "a+b");
    EXPECT_EQ(CasVarToTextSafe("main", "none"), nullptr);
}

TEST_F(StoredServiceTest, StringsAsTextAndVariables) {
    std::uint8_t* abc = CasTextToStoredString("abc");
    ASSERT_NE(abc, nullptr);
    EXPECT_EQ(CasStoredKind(abc), kCasStoredString);
    EXPECT_STREQ(CasStoredStringText(abc, 1), "abc");
    EXPECT_STREQ(CasStoredStringText(abc, 0), "\"abc\"");
    EXPECT_STREQ(CasStoredStringText(CasTextToStoredString(""), 0), "\"\"");
    EXPECT_EQ(CasStoredStringText(Stored("x+1"), 1), nullptr);

    abc = CasTextToStoredString("abcd");
    EXPECT_EQ(CasStoredStringToVarSafe("main", "s", abc), 0);
    std::uint8_t type = 0;
    std::uint32_t size = 0;
    McsAddr record = 0, data = 0;
    ASSERT_EQ(McsFindVar("main", "s", &type, &record, &data, &size), 0);
    EXPECT_EQ(type, kCasStoredString);
    EXPECT_EQ(size, 8u);  // the text and its terminator, in whole words
    EXPECT_EQ(std::memcmp(McsPtr(data, size), "abcd\0\0\0\0", 8), 0);

    EXPECT_EQ(CasStoredStringToVarSafe("main", "s", Stored("x+1")), 2);
    ASSERT_EQ(McsLockVar("main", "s"), 0);
    EXPECT_EQ(CasStoredStringToVarSafe("main", "s", CasTextToStoredString("z")), 47);
}

TEST_F(StoredServiceTest, ListVariables) {
    CasSetComplexMode(2);
    const std::string typed = std::string("{1,2+3*") + kImag + ",x}";
    EXPECT_EQ(CasStoredToListVarSafe("main", "l", Stored(typed), 1), 0);
    EXPECT_EQ(ListKinds("main", "l"), "{1,2,18}");
    // Without the flag exact numbers stay stored expressions.
    EXPECT_EQ(CasStoredToListVarSafe("main", "m", Stored(typed), 0), 0);
    EXPECT_EQ(ListKinds("main", "m"), "{18,18,18}");
    EXPECT_EQ(CasStoredToListVarSafe("main", "e", Stored("{}"), 1), 0);
    EXPECT_EQ(ListKinds("main", "e"), "{}");

    EXPECT_EQ(CasStoredToListVarSafe("main", "l", Stored("x+1"), 1), 2);
    EXPECT_EQ(CasStoredToListVarSafe("main", "l", nullptr, 1), 4);
    ASSERT_EQ(McsLockVar("main", "l"), 0);
    EXPECT_EQ(CasStoredToListVarSafe("main", "l", Stored("{5}"), 1), 47);
    EXPECT_EQ(ListKinds("main", "l"), "{1,2,18}");
}

TEST_F(StoredServiceTest, FailingElementLeavesAReservedListExistingAndEmpty) {
    // A long first element outgrows the even share of the list's room. With
    // main memory filled so the list is made but that element cannot grow,
    // the store fails; list3 of "system" is made again, empty.
    const char list3[] = "\xE4\x5F";
    std::string typed = "{a";
    for (char c = 'b'; c <= 'z'; ++c) typed += std::string("+") + c;
    typed += ",1,2,3,4,5,6,7}";
    bool sawElementFailure = false;
    for (std::uint32_t room = 0; room < 4096 && !sawElementFailure; room += 4) {
        McsDeleteVar("main", "filler");
        McsDeleteVar("system", list3);
        CasMemoryReset();
        std::uint8_t* stored = Stored(typed);
        std::uint32_t total = 0, used = 0, free = 0;
        McsGetMemoryStatus(&total, &used, &free);
        if (free <= room + 64) break;
        if (McsStoreVar("main", "filler", 18, free - room - 64, nullptr) != 0) continue;
        const int result = CasStoredToListVarSafe("system", list3, stored, 1);
        if (result == 0) break;  // enough room: the window was passed
        ASSERT_EQ(result, 4);
        if (ListKinds("system", list3) == "{}") sawElementFailure = true;
    }
    EXPECT_TRUE(sawElementFailure);
}

TEST_F(StoredServiceTest, BreakWhileWritingElementsNeverLeavesAHalfWrittenList) {
    const char list3[] = "\xE4\x5F";
    const std::string typed = "{x+1,2.5,y^2,3}";
    ASSERT_EQ(CasStoredToListVarSafe("main", "l", Stored(typed), 1), 0);
    const std::string whole = ListKinds("main", "l");
    McsDeleteVar("main", "l");
    // Polls of one whole store, the argument already made.
    std::uint8_t* stored = Stored(typed);
    const std::size_t before = host.PollCount();
    ASSERT_EQ(CasStoredToListVarSafe("main", "l", stored, 1), 0);
    const std::size_t polls = host.PollCount() - before;
    ASSERT_GE(polls, 4u);
    for (const char* name : {"l", list3}) {
        const char* folder = name == list3 ? "system" : "main";
        for (std::size_t k = 0; k < polls; ++k) {
            McsDeleteVar(folder, name);
            CasMemoryReset();
            stored = Stored(typed);
            for (std::size_t i = 0; i < k; ++i) host.QueueBreak(0);
            host.QueueBreak(1);
            EXPECT_EQ(CasStoredToListVarSafe(folder, name, stored, 1), 1) << name << " poll " << k;
            // Gone (list3: empty), or whole when the break came after the
            // last element, at the call's final poll.
            const std::string kinds = ListKinds(folder, name);
            EXPECT_TRUE(kinds == "missing" || kinds == whole || (name == list3 && kinds == "{}"))
                << kinds << " poll " << k;
            while (host.PollBreak() != 0) {
            }
        }
    }
}

TEST_F(StoredServiceTest, MatrixVariables) {
    EXPECT_EQ(CasStoredToMatrixVarSafe("main", "mt", Stored("[[1,2][3.5,x]]"), 1), 0);
    int rows = 0, columns = 0, kind = 0;
    std::uint32_t size = 0;
    McsAddr data = 0, record = 0, address = 0;
    ASSERT_EQ(OsGetMatrixSize("main", "mt", &size, &data, &record, &rows, &columns), 0);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(columns, 2);
    ASSERT_EQ(OsGetMatrixElement("main", "mt", 1, 0, &size, &address, &kind), 0);
    EXPECT_EQ(kind, kCasStoredReal);
    ASSERT_EQ(OsGetMatrixElement("main", "mt", 1, 1, &size, &address, &kind), 0);
    EXPECT_EQ(kind, kCasStoredExpr);
    EXPECT_EQ(CasStoredToMatrixVarSafe("main", "mt", Stored("{1,2}"), 1), 2);
    ASSERT_EQ(McsLockVar("main", "mt"), 0);
    EXPECT_EQ(CasStoredToMatrixVarSafe("main", "mt", Stored("[[1]]"), 1), 47);
}

TEST_F(StoredServiceTest, BreakAtTheStartOfEachEntryFollowsItsPolicy) {
    std::uint8_t* v = Stored("a+b");
    ASSERT_EQ(CasWriteVariable(v, "main", "v", CasStoredLength(v)), 0);
    // Each entry's argument is made first; the break answers the entry's
    // first poll. Contained entries give their failure value and leave the
    // algebra memory empty.
    struct Case {
        const char* entry;
        const char* typed;  // the stored argument, when there is one
        std::function<bool(std::uint8_t*)> failed;
    };
    const Case cases[] = {
        {"NumberExprConvert", "1/4",
         [](std::uint8_t* s) {
             BcdComplex z{};
             return CasNumberExprConvert(&s, &z, 0) == 1;
         }},
        {"StoredToTextSafe", "x+1", [](std::uint8_t* s) { return !CasStoredToTextSafe(s); }},
        {"VarToTextSafe", nullptr, [](std::uint8_t*) { return !CasVarToTextSafe("main", "v"); }},
        {"StoredStringText", "\"abc\"", [](std::uint8_t* s) { return !CasStoredStringText(s, 1); }},
        {"TextToStoredString", nullptr, [](std::uint8_t*) { return !CasTextToStoredString("a"); }},
        {"StoredStringToVarSafe", "\"abc\"",
         [](std::uint8_t* s) { return CasStoredStringToVarSafe("main", "s", s) == 1; }},
        {"StoredToListVarSafe", "{1,2}",
         [](std::uint8_t* s) { return CasStoredToListVarSafe("main", "l", s, 1) == 1; }},
        {"StoredToMatrixVarSafe", "[[1]]",
         [](std::uint8_t* s) { return CasStoredToMatrixVarSafe("main", "m", s, 1) == 1; }},
        {"ExprUsesName", "x", [](std::uint8_t* s) { return CasExprUsesName(s, "x") == 0; }},
    };
    for (const Case& c : cases) {
        CasMemoryReset();
        std::uint8_t* argument = c.typed ? Stored(c.typed) : nullptr;
        HoldBigBlock();
        host.QueueBreak(1);
        EXPECT_TRUE(c.failed(argument)) << c.entry;
        EXPECT_TRUE(MemoryWasEmptied()) << c.entry;
        EXPECT_EQ(CasErrorDepth(), 0) << c.entry;
    }
    std::uint8_t type = 0;
    std::uint32_t size = 0;
    McsAddr record = 0, data = 0;
    EXPECT_NE(McsFindVar("main", "l", &type, &record, &data, &size), 0);  // nothing stored

    // A propagating entry inside an enclosing service unwinds it; a contained
    // one returns to it.
    std::uint8_t* stored = Stored("x+1");
    host.QueueBreaks({0, 1});
    bool outerGoesOn = false;
    EXPECT_EQ(CasContained(CasRunFrame({},
                                       [&] {
                                           CasStoredToText(stored);
                                           outerGoesOn = true;
                                       })),
              1);
    EXPECT_FALSE(outerGoesOn);
    host.QueueBreaks({0, 1});
    int inner = -1;
    EXPECT_EQ(CasContained(CasRunFrame({}, [&] { inner = CasExprUsesName(stored, "x"); })), 0);
    EXPECT_EQ(inner, 0);
}

TEST_F(StoredServiceTest, ExprUsesNameAfterEvaluation) {
    EXPECT_EQ(CasExprUsesName(Stored("x+1", false), "x"), 1);
    EXPECT_EQ(CasExprUsesName(Stored("x-x", false), "x"), 0);
    EXPECT_EQ(CasExprUsesName(Stored("y+1", false), "x"), 0);
    EXPECT_EQ(CasExprUsesName(nullptr, "x"), 0);
}

}  // namespace
}  // namespace tl::test
