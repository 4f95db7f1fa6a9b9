#include <gtest/gtest.h>

#include <string>

#include "algebra/kernel/cas_output.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_result_text.h"
#include "base/base_state.h"
#include "support/kernel_fixture.h"

namespace tl {
namespace {

using CasResultTextTest = test::KernelTest;

std::string ResultText(int code) {
    char buffer[128];
    EXPECT_EQ(CasResultText(buffer, code), buffer);
    return buffer;
}

TEST_F(CasResultTextTest, ErrorsCarryThePrefixResultsDoNot) {
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {18, "No Solution"},
        {16, "ERROR:Domain"},
        {1, "ERROR:Break"},
        {4, "ERROR:Insufficient Memory"},
        {65, "ERROR:Undefined Variable"},
        {999, "Exception Error Occurred."},
        {150, "ERROR:Exception Error Occurred."},
        {151, "Exception Error Occurred."},
        {200, "Exception Error Occurred."},
        {106, "Done"},
        {201, "Undefined"},
        {202, "\xEE\x05"},
        {241, "Identity"},
        {246, "true"},
        {247, "false"},
        {29, "ERROR:Timed out.\rThe end condition was not satisfied."},
    };
    for (const auto& c : cases) EXPECT_EQ(ResultText(c.code), c.text) << c.code;
}

TEST_F(CasResultTextTest, TextsComeFromTheMessageTableWhenOneIsInstalled) {
    BaseGlobals().os.getMessage = [](std::uint16_t id) -> const char* {
        if (id == 341) return "FEHLER:";
        if (id == 349) return "Definitionsbereich";
        return nullptr;  // no text: the English one stands
    };
    EXPECT_EQ(ResultText(16), "FEHLER:Definitionsbereich");
    EXPECT_EQ(ResultText(15), "FEHLER:Overflow");
    EXPECT_EQ(ResultText(201), "Undefined");  // literals are not messages
}

TEST_F(CasResultTextTest, TheTextRestartsTheOutputCounter) {
    CasSetOutCount(15000);
    ResultText(16);
    EXPECT_EQ(CasOutCount(), 12);
}

}  // namespace
}  // namespace tl
