#include "stat_fixture.h"

#include <cmath>
#include <cstring>

#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/solve/cas_solve_register.h"
#include "algebra/text/cas_parser.h"
#include "algebra/text/cas_service_frame.h"
#include "algebra/text/cas_stored_services.h"
#include "algebra/text/txt_codes.h"
#include "algebra/text/txt_services.h"
#include "algebra/text/txt_state.h"
#include "algebra/text/txt_stored_expr.h"
#include "algebra/text/txt_tokenize.h"
#include "base/base_state.h"
#include "base/mcs_vars.h"
#include "handheld/handheld.h"
#include "numbers/bcd_backend.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_text.h"
#include "numbers/os_real_bytes.h"
#include "os/os_state.h"
#include "stats/stat_calc_setup.h"

namespace tl::test {

namespace {

std::vector<std::uint8_t> RealBytes(const BcdReal& r) {
    std::vector<std::uint8_t> b(12);
    OsRealToBytes(r, b.data());
    return b;
}

TestElem Special(std::uint8_t kind, std::uint16_t word) {
    BcdReal r{};
    r.b[0] = static_cast<std::uint8_t>(kind << 4);
    r.exp = word;
    return {kMcsKindReal, RealBytes(r)};
}

}  // namespace

BcdReal Num(const char* text) {
    BcdReal r{};
    EXPECT_EQ(BcdFromText(text, r), 1) << text;
    return r;
}

TestElem R(const char* text) {
    return {kMcsKindReal, RealBytes(Num(text))};
}

TestElem C(const char* re, const char* im) {
    std::vector<std::uint8_t> b = RealBytes(Num(re));
    const std::vector<std::uint8_t> i = RealBytes(Num(im));
    b.insert(b.end(), i.begin(), i.end());
    return {kMcsKindComplex, b};
}

TestElem S(const char* text) {
    std::vector<std::uint8_t> b(text, text + std::strlen(text));
    b.push_back(0);
    while (b.size() % 4) b.push_back(0);
    return {kMcsKindString, b};
}

TestElem E(const char* typed) {
    static char tokens[kTxtLineBytes];
    int length = 0, position = 0;
    EXPECT_EQ(TxtToTokens(typed, tokens, &length, &position), 0) << typed;
    tokens[length] = 0;
    TestElem e{kMcsKindStoredExpr, {}};
    const int code = CasWithErrorLevel([&] {
        std::memcpy(CasTextBuffer(), tokens, static_cast<std::size_t>(length) + 1);
        std::int32_t at = 0;
        int status = 0;
        ExprNode* tree = CasParseExpr(CasTextBuffer(), &at, &status);
        if (status != 0) return;
        e.bytes.assign(CasStoredSize(tree), 0);
        if (!CasWriteStoredExpr(&tree, e.bytes.data(), e.bytes.size())) e.bytes.clear();
        CasFreeTree(tree);
    });
    EXPECT_EQ(code, 0) << typed;
    EXPECT_FALSE(e.bytes.empty()) << typed;
    return e;
}

TestElem Undef() {
    return Special(kBcdKindUndefined, 0);
}

TestElem Truth() {
    return Special(kBcdKindTrue, 0);
}

TestElem ErrorElem(int code) {
    BcdReal r{};
    BcdMakeError(code, r);
    return {kMcsKindReal, RealBytes(r)};
}

double ToDouble(const BcdReal& x) {
    if (x.exp == 0) return 0;
    double mantissa = 0;
    for (int k = 0; k < 15; ++k) {
        const int digit =
            k == 0 ? x.b[0] & 0x0F : (k % 2 ? x.b[(k + 1) / 2] >> 4 : x.b[k / 2] & 0x0F);
        mantissa = mantissa * 10 + digit;
    }
    const bool negative = BcdExpWordIsNegative(x.exp);
    const int e = BcdDecodeExpWord(x.exp);
    const double value = mantissa * std::pow(10.0, e - 14);
    return negative ? -value : value;
}

void StatTest::SetUp() {
    HandheldResetAll();
    ASSERT_EQ(McsInit(), 0);
    HandheldRegisterAll();
    HostSetCurrent(&host);
    CasProgramTextSession().Acquire();
}

void StatTest::TearDown() {
    CasProgramTextSession().Release();
    HostResetCurrent();
    HandheldResetAll();
}

void StatBackendTest::SetUp() {
    StatTest::SetUp();
    BcdSetBackend(GetParam());
}

std::string BackendName(const ::testing::TestParamInfo<int>& info) {
    return info.param == kBcdBackendHandheld ? "Handheld" : "Fallback";
}

void StatTest::UseHost(HostServices& other) {
    HostSetCurrent(&other);
}

void StatTest::MakeList(const char* name, const std::vector<TestElem>& elems, const char* folder) {
    StatVarName names(folder, name);
    McsDeleteVar(folder, name);
    ASSERT_EQ(
        OsCreateList(names.folder, names.name, 12, static_cast<int>(elems.size()), kMcsKindReal),
        0);
    for (std::size_t i = 0; i < elems.size(); ++i)
        ASSERT_EQ(OsSetListElement(folder, name, static_cast<std::uint32_t>(elems[i].bytes.size()),
                                   static_cast<int>(i), elems[i].kind, elems[i].bytes.data()),
                  0);
}

std::vector<std::string> StatTest::Texts(const char* name, const char* folder) {
    std::vector<std::string> out;
    int count = 0;
    if (OsGetListCount(folder, name, nullptr, nullptr, nullptr, &count) != 0) return {"missing"};
    for (int i = 0; i < count; ++i) {
        std::uint32_t size = 0;
        McsAddr address = 0;
        int kind = 0;
        OsGetListElement(folder, name, i, &size, &address, &kind);
        const std::uint8_t* p = McsPtr(address, size);
        char text[kBcdTextCapacity] = {};
        if (kind == kMcsKindReal) {
            BcdToTextNormalZ(OsRealFromBytes(p), text);
            out.push_back(text);
        } else if (kind == kMcsKindComplex) {
            BcdToTextNormalZ(OsRealFromBytes(p), text);
            std::string s = text;
            BcdToTextNormalZ(OsRealFromBytes(p + 12), text);
            out.push_back(s + "," + text);
        } else if (kind == kMcsKindString) {
            out.push_back("\"" + std::string(reinterpret_cast<const char*>(p)) + "\"");
        } else if (kind == kMcsKindStoredExpr) {
            const std::vector<std::uint8_t> copy(p, p + size);
            const char* t = CasStoredToTextSafe(copy.data());
            out.push_back(std::string("expr:") + (t ? t : "?"));
        } else {
            out.push_back("kind " + std::to_string(kind));
        }
    }
    return out;
}

bool StatTest::Exists(const char* folder, const char* name) {
    return McsFindVar(folder, name, nullptr, nullptr, nullptr, nullptr) == 0;
}

BcdReal StatTest::ElementReal(const char* name, int i, const char* folder) {
    std::uint8_t bytes[12] = {};
    int kind = 0;
    EXPECT_EQ(OsReadListElement(folder, name, 12, i, &kind, bytes), 0) << name << " " << i;
    return OsRealFromBytes(bytes);
}

std::vector<std::string> Shown(std::initializer_list<const char*> values) {
    std::vector<std::string> out;
    for (const char* v : values) {
        char text[kBcdTextCapacity] = {};
        BcdToTextNormalZ(Num(v), text);
        out.push_back(text);
    }
    return out;
}

}  // namespace tl::test
