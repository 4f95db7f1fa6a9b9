// Evaluation in place: the editor's text run as a command line and its result
// shown as the editor's 2D content.
#include <gtest/gtest.h>

#include <string>

#include "algebra/text/cas_service_frame.h"
#include "base/base_state.h"
#include "base/mcs_store.h"
#include "editor_fixture.h"
#include "handheld/handheld.h"
#include "mathdisplay/mth_binary_box.h"

namespace tl {
namespace {

int shownError = -1;

class MthEditorEvalTest : public test::MthEditorTest {
protected:
    MthEditorEvalTest() {
        HandheldRegisterAll();
        EXPECT_EQ(McsInit(), 0);
        CasProgramTextSession().Acquire();
        shownError = -1;
        BaseGlobals().os.errorBox = [](int code, bool) -> uint16_t {
            shownError = code;
            return 0;
        };
    }
    ~MthEditorEvalTest() override { CasProgramTextSession().Release(); }
};

TEST_F(MthEditorEvalTest, TheResultReplacesTheContentAsATree) {
    MthEditor* e = Focused("1/2+1/3", 7);
    EXPECT_TRUE(e->Editing().EvaluateInPlace(true, true));
    ASSERT_EQ(e->Root()->Kind(), MthKind::kFraction);
    auto* frac = static_cast<MthFractionBox*>(e->Root());
    EXPECT_EQ(std::string(MthBoxOf(frac->First())->GetLinearTextPlain().Text()), "5");
    EXPECT_EQ(std::string(MthBoxOf(frac->Second())->GetLinearTextPlain().Text()), "6");
    EXPECT_EQ(shownError, -1);
    // Without replace the content stays.
    MthEditor* keep = Focused("2+3", 3);
    EXPECT_TRUE(keep->Editing().EvaluateInPlace(true, false));
    EXPECT_EQ(std::string(keep->GetText(false).Text()), "2+3");
}

TEST_F(MthEditorEvalTest, AnErrorIsShownAndTheCursorGoesToItsPlace) {
    MthEditor* e = Focused("1+", 0);
    EXPECT_FALSE(e->Editing().EvaluateInPlace(true, true));
    EXPECT_EQ(shownError, 2);
    EXPECT_EQ(std::string(e->GetText(false).Text()), "1+");
    // The operand is missing at the end of the text.
    EXPECT_EQ(e->Cursor().Offset(), 2);
    // Quietly, and an empty text is a syntax error too.
    shownError = -1;
    MthEditor* empty = Focused("", 0);
    EXPECT_FALSE(empty->Editing().EvaluateInPlace(false, true));
    EXPECT_EQ(shownError, -1);
    EXPECT_FALSE(empty->Editing().EvaluateInPlace(true, true));
    EXPECT_EQ(shownError, 2);
    // A read-only editor answers at once.
    e->SetReadOnly(true);
    EXPECT_TRUE(e->Editing().EvaluateInPlace(true, true));
}

}  // namespace
}  // namespace tl
