// finCalc and getFinVal typed into Main: the text goes through the entry row's
// own evaluation and the answer comes back as the row shows it.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "base/setup_flags.h"
#include "main_fixture.h"

namespace tl {
namespace {

class MainFinCalcTest : public MainFixture {
protected:
    MainFinCalcTest() {
        OsDefaultSetupFlags();
        area_ = Launch();
    }

    std::string Eval(std::string_view typed) {
        if (area_ == nullptr) return "no Main";
        MthLineField* entry = area_->Row(0);
        entry->GetEditor()->SetText(MbString(std::string(typed).c_str()), false);
        MbString result;
        if (!entry->Evaluate(result, false, false)) return "";
        return result.Text() ? result.Text() : "";
    }

    // The code of a line that ends in an error.
    static int Code(std::string_view typed) {
        MbString text;
        int position = 0;
        return MthFieldGlobals().services.evalLine(MbString(std::string(typed).c_str()), text,
                                                   &position);
    }

    MainWorkArea* area_ = nullptr;
};

TEST_F(MainFinCalcTest, Probe) {
    for (const char* t : {
             "finCalc(\"si\",\"si\",{100,10,1000})",
             "finCalc(0,0,{100,10,1000},{\"360\"})",
             "finCalc(\"CI\",\"Pmt\",{360,6,100000,0,0,12,12})",
             "finCalc(1,3,{360,6,100000,0,0,12,12})",
             "finCalc(8,0,{0,0,10,100,5,0,6},{\"365\",\"annual\",\"term\"})",
             "finCalc(8,1,{0,0,10,100,5,-92.639913,0},{\"365\",\"annual\",\"term\"})",
             "finCalc(7,0,{5,0,1000,0,1,12})",
             "finCalc(7,2,{5,0,1000,0,1,12})",
             "finCalc(9,4,{10,6,400,0,0,0,0},{\"profit\"})",
             "finCalc(0,0,{100,{10,20},1000},{\"360\"})",
             "finCalc(98,20,{1,2,3,4})",
             "finCalc(98,6,{-1,1,0,1})",
             "getFinVal(7,2)",
             "getFinVal(7)",
         })
        std::printf("%s => [%s] code %d\n", t, Eval(t).c_str(), Code(t));
    for (const char* t : {"finCalc(9,0,{1,2,3,4,5,6})", "finCalc(9,0,{1,2,3,4,5,6,7,8})",
                          "finCalc(0,0,{{1,2},{3,4,5},1})", "getFinVal(8)", "getFinVal(1,2,3)"})
        std::printf("%s => code %d\n", t, Code(t));
}

}  // namespace
}  // namespace tl
