// The statistics tests start from program start: a fresh main memory, the
// text services (and the equation services) registered so that stored
// expressions evaluate, and a scripted host. Helpers build list variables
// element by element and read them back as short texts.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/headless_host.h"
#include "base/mcs_list.h"
#include "numbers/bcd_complex.h"
#include "stats/stat_list_ref.h"

namespace tl::test {

// One list element as a test writes it.
struct TestElem {
    int kind = 0;
    std::vector<std::uint8_t> bytes;
};

BcdReal Num(const char* text);  // a plain decimal text
TestElem R(const char* text);
TestElem C(const char* re, const char* im);
TestElem S(const char* text);
TestElem E(const char* typed);  // typed text, parsed, not evaluated
TestElem Undef();
TestElem Truth();
TestElem ErrorElem(int code);

// The value of a real as a double, read from its digits.
double ToDouble(const BcdReal& x);

class StatTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Stores (replacing) a list of the elements in folder "main" unless given.
    static void MakeList(const char* name, const std::vector<TestElem>& elems,
                         const char* folder = "main");
    // Element texts: reals in their normal display text, complex numbers as
    // "re,im", strings quoted, expressions as "expr:" and their text,
    // anything else "kind N".
    static std::vector<std::string> Texts(const char* name, const char* folder = "main");
    static bool Exists(const char* folder, const char* name);
    static StatListRef Ref(const char* name, const char* folder = "main") { return {folder, name}; }
    // The 12-byte real of element i, or of a real variable.
    static BcdReal ElementReal(const char* name, int i, const char* folder = "main");

public:
    static BcdReal ElementRealAt(const char* name, int i) { return ElementReal(name, i); }

protected:
    // Uses a host of the test's own instead of the fixture's.
    void UseHost(HostServices& other);

    HeadlessHost host;
};

// The same tests on each arithmetic back-end: the double-precision fallback
// and the handheld's own routines.
class StatBackendTest : public StatTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override;
};

std::string BackendName(const ::testing::TestParamInfo<int>& info);

#define TL_STAT_ON_BOTH_BACKENDS(suite) \
    INSTANTIATE_TEST_SUITE_P(Backends, suite, ::testing::Values(0, 1), ::tl::test::BackendName)

// Texts of reals, for comparing with Texts().
std::vector<std::string> Shown(std::initializer_list<const char*> values);

}  // namespace tl::test
