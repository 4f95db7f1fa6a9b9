// Algebra results through the registered box maker: the boxes are the
// display's own, read back as linear text and through the stored form.
#include <gtest/gtest.h>

#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/text/cas_line_convert.h"
#include "algebra/text/cas_math_box.h"
#include "algebra/text/txt_services.h"
#include "base/data_in_stream.h"
#include "mathdisplay/mth_box_maker.h"
#include "mathdisplay/mth_editor_hooks.h"
#include "mathdisplay/mth_stored.h"
#include "mth_box_builders.h"
#include "support/stream_test_support.h"
#include "support/tree_text.h"

namespace tl::test {
namespace {

class MthResultBoxes : public MthBoxFixture {
protected:
    MthResultBoxes() {
        TxtRegisterServices();
        EXPECT_NE(CasTextBufferOpen(), 0);
    }

    RefHandle Boxes(const char* text) {
        ExprNode* tree = Build(text);
        RefHandle out;
        CasTreeToMathBox(out, tree);
        CasFreeTree(tree);
        return out;
    }
};

std::string Linear(const RefHandle& box) {
    return MthBoxOf(box)->GetLinearText(nullptr).Text();
}

TEST_F(MthResultBoxes, StartUpRegistersTheDisplaysMaker) {
    EXPECT_EQ(CasGetMathBoxMaker(), &MthTheBoxMaker());
}

TEST_F(MthResultBoxes, ResultsBecomeDisplayBoxesThatReadBackAsTheirText) {
    struct Case {
        const char* tree;
        int kind;
        const char* text;
    };
    const Case cases[] = {
        {"plus(a,b,neg(c))", MthKind::kRow, "a+b-c"},
        {"list(1,2,3)", MthKind::kBrace, "{1,2,3}"},
        {"list()", MthKind::kBrace, "{}"},
        {"call(f,list(x,y))", MthKind::kRow, "f(x,y)"},
        {"mat(mat(1,2),mat(3,4))", MthKind::kBracket, "[[1,2],[3,4]]"},
        {"k206(c,v,w)", MthKind::kPiecewise, "piecewise(c,v,w)"},
        {"rat(1,2)", MthKind::kFraction, nullptr},
        {"k34(f,x,2)", MthKind::kNthDeriv, "diff(f,x,2)"},
        {"integral(f,x,0,1)", MthKind::kIntegral, nullptr},
        {"sigmaSum(f,k,1,n)", MthKind::kSum, nullptr},
        {"k36(f,x,0,1)", MthKind::kLimit, nullptr},
        {"k219(f,t,s)", MthKind::kLaplace, " laplace(f,t,s)"},
        {"solve(list(eq(x,1),eq(y,2)),list(x,y))", MthKind::kSimulEq, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tree);
        const RefHandle box = Boxes(c.tree);
        ASSERT_TRUE(box.IsSet());
        EXPECT_EQ(MthBoxOf(box)->Kind(), c.kind);
        const std::string text = Linear(box);
        if (c.text) {
            EXPECT_EQ(text, c.text);
        }
        // Laid out, stored and read back as the same text.
        Place(box);
        const auto bytes =
            WriteTwoPass([&](DataOutStream& out) { MthBoxOf(box)->Write(out); }).bytes;
        DataInStream in;
        ReaderOver(in, bytes);
        const RefHandle back = MthReadBox(in);
        ASSERT_TRUE(back.IsSet());
        EXPECT_EQ(Linear(back), text);
    }
}

TEST_F(MthResultBoxes, TextInsertedAtTheStartOfAResult) {
    const RefHandle box =
        MthTheBoxMaker().InsertTextAt(Boxes("eq(f,pow(x,2))"), MbString("Define "));
    EXPECT_EQ(Linear(box), "Define f=x^(2)");
}

TEST_F(MthResultBoxes, LinesBecomeDisplayBoxes) {
    RefHandle plain;
    RefHandle defined;
    int code = -1;
    CasEvalLineToMathBox(plain, MbString("f(x)=x^2"), 0, 0, 1, nullptr, &code);
    ASSERT_EQ(code, 0);
    CasEvalLineToMathBox(defined, MbString("Define f(x)=x^2"), 0, 0, 1, nullptr, &code);
    ASSERT_EQ(code, 0);
    ASSERT_TRUE(defined.IsSet());
    EXPECT_EQ(Linear(defined), "Define " + Linear(plain));
    // A line that fails stays as typed.
    RefHandle failed;
    CasEvalLineToMathBox(failed, MbString("1+"), 0, 0, 1, nullptr, &code);
    EXPECT_EQ(code, 2);
    EXPECT_EQ(Linear(failed), "1+");
}

TEST_F(MthResultBoxes, TheEditorsInputIsTheLinesDisplayText) {
    const auto& eval = MthEditorHooks().evalToText;
    ASSERT_TRUE(eval);
    MbString out("unchanged");
    EXPECT_FALSE(eval(MbString("1+"), out));
    EXPECT_STREQ(out.Text(), "unchanged");
    EXPECT_TRUE(eval(MbString("(x) + 1"), out));
    EXPECT_STREQ(out.Text(), "x+1");
}

}  // namespace
}  // namespace tl::test
