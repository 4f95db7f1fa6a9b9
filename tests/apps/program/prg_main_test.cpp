// The interpreter under Main: entries typed into Main's rows run as
// statements of the program language, and a command whose family is not in
// this system ends a run with the "Unavailable" box.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "algebra/text/txt_program_store.h"
#include "apps/main/main_fixture.h"
#include "apps/program/prg_codes.h"
#include "apps/program/prg_dispatch.h"
#include "apps/program/prg_run.h"
#include "apps/program/prg_services.h"
#include "apps/program/prg_state.h"
#include "base/host_bridge.h"
#include "base/setup_flags.h"
#include "stats/stat_services.h"

namespace tl {
namespace {

class ProgramInMainTest : public MainFixture {
protected:
    ProgramInMainTest() {
        OsDefaultSetupFlags();
        area_ = Launch();
    }
    ~ProgramInMainTest() override { PrgResetState(); }

    // The result the entry row gives, as EXE evaluates it.
    std::string Eval(std::string_view typed) {
        if (!area_) return "no Main";
        MthLineField* entry = area_->Row(0);
        entry->GetEditor()->SetText(MbString(std::string(typed).c_str()), false);
        MbString result;
        if (!entry->Evaluate(result, false, false)) return "";
        return result.Text() ? result.Text() : "";
    }

    MainWorkArea* area_ = nullptr;
};

TEST_F(ProgramInMainTest, DefinitionsAndStoresTypedIntoMainRun) {
    EXPECT_EQ(Eval("Define f(x)=x^2+1"), "done");
    EXPECT_EQ(Eval("f(3)"), "10");
    EXPECT_EQ(Eval("3\xEE\x0F" "a"), "3");
    EXPECT_EQ(Eval("a+1"), "4");
    EXPECT_EQ(Eval("2\xEE\x0F" "b:b*5"), "10");
    EXPECT_EQ(VarBytes("main", "f").at(8), 3);  // an expression function
}

TEST_F(ProgramInMainTest, ACommandNotBuiltYetEndsTheRunWithTheUnavailableBox) {
    // "1->A", "DrawSeqCon", "2->A", with DrawSeqCon answering as a command
    // whose window is not in the system does.
    ASSERT_TRUE(PrgSetCommandHandler(0xE836, PrgCmdNotAvailable));
    std::string source = std::string("\0", 1) + "1\xEE\x0F" "A\rDrawSeqCon\r2\xEE\x0F" "A\xFF";
    std::string bytes;
    for (std::uint32_t w : {static_cast<std::uint32_t>(source.size()), 0u, 1u})
        for (int i = 0; i < 4; ++i) bytes += static_cast<char>(w >> (8 * i));
    bytes += source;
    bytes.resize((bytes.size() + 3) & ~std::size_t{3}, '\x11');
    ASSERT_EQ(McsStoreVar("main", "p", 71, static_cast<std::uint32_t>(bytes.size()),
                          reinterpret_cast<const std::uint8_t*>(bytes.data())),
              0);
    int position = 0;
    ASSERT_EQ(TxtWriteTextVar("main", "p", &position), 0);
    int status = -1;
    PrgErrorPlace place;
    script.Then([&] {
        PrgValue result;
        status = PrgRun("main", "p", result, &place, false);
    });
    AnswerBox();
    Run();
    EXPECT_EQ(status, kPrgErrShown);
    EXPECT_EQ(place.line, 2);
    EXPECT_EQ(boxes, (std::vector<std::string>{"Unavailable: This feature is only available on the Tallimor"}));
    EXPECT_EQ(Eval("A"), "1");
}

}  // namespace
}  // namespace tl
