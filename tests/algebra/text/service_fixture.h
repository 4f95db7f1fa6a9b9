// The fixture of the service-entry tests: the display fixture (text
// services, main memory, equation services) with a scripted host for break
// answers and the program's text session held, as at start-up; helpers that
// make stored expressions from typed text and look at the algebra memory.
#pragma once

#include <cstdint>
#include <string>

#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/text/cas_service_frame.h"
#include "base/headless_host.h"
#include "display_fixture.h"

namespace tl::test {

class ServiceTest : public DisplayTest {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        HostSetCurrent(&host);
        CasProgramTextSession().Acquire();
    }
    void TearDown() override {
        CasProgramTextSession().Release();
        DisplayTest::TearDown();
    }

    // The typed text in token form, as applications hand it to the services.
    static std::string Tokens(const std::string& typed) {
        const Tokenized t = Tokenize(typed);
        EXPECT_EQ(t.code, 0) << typed;
        return t.tokens;
    }

    // A stored expression (algebra memory) of the typed text, parsed and,
    // with `evaluate`, evaluated; null when that failed.
    static std::uint8_t* Stored(const std::string& typed, bool evaluate = true);

    // Algebra memory in use by a block that outlives the call looked at: a
    // second one of the same size fits only after the memory was emptied.
    static constexpr std::size_t kBigBlock = 100000;
    static void HoldBigBlock() { CasAlloc(kBigBlock); }
    static bool MemoryWasEmptied();

    HeadlessHost host;
};

}  // namespace tl::test
