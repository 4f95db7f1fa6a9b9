// Presentation markup of box trees: every box kind, the exact lines of a few,
// and the power box moving the markup of its base.
#include <gtest/gtest.h>

#include "convert/mathml/mml_presentation_writer.h"
#include "convert_fixture.h"

namespace tl::test {
namespace {

using PresentationTest = ConvertTest;

std::u16string Presentation(const RefHandle& box) {
    MmlXmlWriter writer;
    MmlPresentationWriter(writer).Run(MthBoxOf(box));
    return writer.Text();
}

// The markup without its line feeds and tabs, for reading structure.
std::string Compact(std::u16string_view text) {
    std::u16string out;
    for (char16_t u : text)
        if (u != u'\n' && u != u'\t') out += u;
    return Readable(out);
}

RefHandle Power(const char* exponent) {
    return Box<MthPowerBox>(Text(exponent));
}

TEST_F(PresentationTest, EveryBoxKindWritesItsMarkup) {
    struct Case {
        const char* name;
        RefHandle box;
        const char* markup;
    };
    const Case cases[] = {
        {"text", Text("2x+1"), "<mi>2x+1</mi>"},
        {"handheld letters", Text("\xED\x67\xEE\x04"), "<mi>&alpha;&pi;</mi>"},
        {"fraction", Box<MthFractionBox>(Text("a"), Text("b")),
         "<mrow><mfrac><mrow><mi>a</mi></mrow><mrow><mi>b</mi></mrow></mfrac></mrow>"},
        {"square root", Box<MthSqrtBox>(Text("x")), "<mrow><msqrt><mi>x</mi></msqrt></mrow>"},
        {"parentheses", Box<MthParenBox>(Text("x")), "<mrow><mo>(</mo><mi>x</mi><mo>)</mo></mrow>"},
        {"absolute value", Box<MthAbsBox>(Text("x")), "<mrow><mo>|</mo><mi>x</mi><mo>|</mo></mrow>"},
        {"power", Row({Text("x"), Power("2")}),
         "<msup><mrow><mi>x</mi></mrow><mrow><mi>2</mi></mrow></msup>"},
        {"sum", Box<MthFourArgBox>(Text("k"), Text("k"), Text("1"), Text("n")),
         "<mrow><munderover><mo>&sum;</mo><mrow><mi>k</mi><mo>=</mo><mi>1</mi></mrow>"
         "<mrow><mi>n</mi></mrow></munderover></mrow><mrow><mo>(</mo><mi>k</mi><mo>)</mo></mrow>"},
        {"product", Box<MthProductBox>(Text("k"), Text("k"), Text("1"), Text("n")),
         "<mrow><munderover><mo>&prod;</mo><mrow><mi>k</mi><mo>=</mo><mi>1</mi></mrow>"
         "<mrow><mi>n</mi></mrow></munderover></mrow><mrow><mo>(</mo><mi>k</mi><mo>)</mo></mrow>"},
        {"limit", Box<MthLimitBox>(Text("f"), Text("x"), Text("0")),
         "<mrow><munder><mrow><mi>lim</mi></mrow><mrow><mi>x</mi><mo>&rarr;</mo><mi>0</mi></mrow>"
         "</munder></mrow><mrow><mo>(</mo><mi>f</mi><mo>)</mo></mrow>"},
        {"root", Box<MthRootBox>(Row({Text("x"), Power("2")}), Text("3")),
         "<mrow><mroot><mrow><msup><mrow><mi>x</mi></mrow><mrow><mi>2</mi></mrow></msup></mrow>"
         "<mrow><mi>3</mi></mrow></mroot></mrow>"},
        {"derivative", Box<MthDerivBox>(Text("f"), Text("x")),
         "<mfrac><mi>d</mi><mrow><mi>d</mi><mi>x</mi></mrow></mfrac>"
         "<mrow><mo>(</mo><mi>f</mi><mo>)</mo></mrow>"},
        {"integral", Box<MthIntegralBox>(Text("f"), Text("0"), Text("1"), Text("x")),
         "<mrow><munderover><mo>&int;</mo><mrow><mi>0</mi></mrow><mrow><mi>1</mi></mrow></munderover>"
         "</mrow><mrow><mi>f</mi></mrow><mrow><mi>d</mi><mi>x</mi></mrow>"},
        {"integral without bounds", Box<MthIntegralBox>(Text("f"), Text(""), Text(""), Text("x")),
         "<mrow><munderover><mo>&int;</mo><mrow></mrow><mrow></mrow></munderover>"
         "</mrow><mrow><mi>f</mi></mrow><mrow><mi>d</mi><mi>x</mi></mrow>"},
        {"matrix 2 x 3", Grid(2, 3, {"1", "2", "3", "4", "5", "6"}),
         "<mtable><mtr><mtd><mi>1</mi></mtd><mtd><mi>2</mi></mtd><mtd><mi>3</mi></mtd></mtr>"
         "<mtr><mtd><mi>4</mi></mtd><mtd><mi>5</mi></mtd><mtd><mi>6</mi></mtd></mtr></mtable>"},
        {"brackets", Box<MthBracketBox>(Grid(1, 2, {"a", "b"})),
         "<mrow><mo>[</mo><mrow><mtable><mtr><mtd><mi>a</mi></mtd><mtd><mi>b</mi></mtd></mtr>"
         "</mtable></mrow><mo>]</mo></mrow>"},
        {"braces", Box<MthBraceBox>(Text("1,2")), "<mrow><mo>{</mo><mi>1,2</mi><mo>}</mo></mrow>"},
        {"simultaneous equations", Box<MthSimulEqBox>(Text("x=1"), Text("x")),
         "<msub><mrow><mo>{</mo><mi>x=1</mi><mo>|</mo></mrow><mrow><mi>x</mi></mrow></msub>"},
        {"log with base", Box<MthLogBaseBox>(Text("8"), Text("2")),
         "<msub><mrow><mi>log</mi></mrow><mrow><mi>2</mi></mrow></msub><mo>(</mo><mi>8</mi><mo>)</mo>"},
        {"delta", Function(MthKind::kDelta, {Text("t")}), "<mrow><mo>&delta;</mo><mi>t</mi></mrow>"},
        {"gamma", Function(MthKind::kGamma, {Text("t")}), "<mrow><mo>&Gamma;</mo><mi>t</mi></mrow>"},
        {"Heaviside", Function(MthKind::kHeaviside, {Text("t")}), "<mrow><mo>H</mo><mi>t</mi></mrow>"},
        {"delta with order", Function(MthKind::kDeltaOrder, {Text("t"), Text("2")}),
         "<msup><mrow><mi>&delta;</mi></mrow><mrow><mo>(</mo><mi>2</mi><mo>)</mo></mrow></msup>"
         "<mrow><mo>(</mo><mi>t</mi><mo>)</mo></mrow>"},
        {"Fourier", Function(MthKind::kFourier, {Text("f"), Text("t"), Text("w")}),
         "<msub><mrow><mi>&Fouriertrf;</mi></mrow><mrow><mi>t</mi></mrow></msub>"
         "<mrow><mo>(</mo><mi>f</mi><mo>)</mo></mrow><mrow><mo>[</mo><mi>w</mi><mo>]</mo></mrow>"},
        {"inverse Fourier", Function(MthKind::kInvFourier, {Text("F"), Text("w"), Text("t")}),
         "<msubsup><mrow><mi>&Fouriertrf;</mi></mrow><mrow><mi>w</mi></mrow><mrow><mn>-1</mn></mrow>"
         "</msubsup><mrow><mo>(</mo><mi>F</mi><mo>)</mo></mrow><mrow><mo>[</mo><mi>t</mi><mo>]</mo></mrow>"},
        {"Laplace", Function(MthKind::kLaplace, {Text("f"), Text("t"), Text("s")}),
         "<msub><mrow><mi>&Laplacetrf;</mi></mrow><mrow><mi>t</mi></mrow></msub>"
         "<mrow><mo>(</mo><mi>f</mi><mo>)</mo></mrow><mrow><mo>[</mo><mi>s</mi><mo>]</mo></mrow>"},
        {"inverse Laplace", Function(MthKind::kInvLaplace, {Text("F"), Text("s"), Text("t")}),
         "<msubsup><mrow><mi>&Laplacetrf;</mi></mrow><mrow><mi>s</mi></mrow><mrow><mn>-1</mn></mrow>"
         "</msubsup><mrow><mo>(</mo><mi>F</mi><mo>)</mo></mrow><mrow><mo>[</mo><mi>t</mi><mo>]</mo></mrow>"},
        {"n-th derivative", Function(MthKind::kNthDeriv, {Text("f"), Text("x"), Text("3")}),
         "<mfrac><msup><mrow><mi>d</mi></mrow><mrow><mi>3</mi></mrow></msup><mrow><msup><mrow>"
         "<mi>d</mi><mrow><mi>x</mi></mrow></mrow><mrow><mi>3</mi></mrow></msup></mrow></mfrac>"
         "<mrow><mo>(</mo><mi>f</mi><mo>)</mo></mrow>"},
        {"row of boxes", Row({Text("2+"), Box<MthSqrtBox>(Text("x"))}),
         "<mi>2+</mi><mrow><msqrt><mi>x</mi></msqrt></mrow>"},
    };
    for (const Case& c : cases) EXPECT_EQ(Compact(Presentation(c.box)), c.markup) << c.name;
}

TEST_F(PresentationTest, PowerMovesItsBaseIntoAnMsup) {
    EXPECT_EQ(Readable(Presentation(Row({Text("x"), Power("2")}))),
              Readable(Lines({".<msup>", "<mrow>", "<mi>", ".x", "</mi>", ".</mrow>", ".<mrow>",
                              "..<mi>", "...2", "..</mi>", ".</mrow>", "</msup>"})));
}

TEST_F(PresentationTest, FractionContinuesTheIndentation) {
    EXPECT_EQ(Readable(Presentation(Box<MthFractionBox>(Text("a"), Text("b")))),
              Readable(Lines({"<mrow>", ".<mfrac>", "..<mrow>", "...<mi>", "....a", "...</mi>",
                              "..</mrow>", "..<mrow>", "...<mi>", "....b", "...</mi>", "..</mrow>",
                              ".</mfrac>", "</mrow>"})));
}

// Recorded starts move with every insertion, so a power after a power takes
// the first power, base and all, as its own base.
TEST_F(PresentationTest, PowerOfAPowerNestsWholeElements) {
    EXPECT_EQ(Compact(Presentation(Row({Text("x"), Power("2"), Power("3")}))),
              "<msup><mrow><msup><mrow><mi>x</mi></mrow><mrow><mi>2</mi></mrow></msup></mrow>"
              "<mrow><mi>3</mi></mrow></msup>");
    EXPECT_EQ(Compact(Presentation(Row({Text("a+"), Box<MthParenBox>(Text("b")), Power("2"), Text("+c"),
                                        Power("3")}))),
              "<mi>a+</mi><msup><mrow><mrow><mo>(</mo><mi>b</mi><mo>)</mo></mrow></mrow>"
              "<mrow><mi>2</mi></mrow></msup><msup><mrow><mi>+c</mi></mrow><mrow><mi>3</mi></mrow>"
              "</msup>");
}

// A power first among its siblings has an empty base, whatever boxes of
// another parent stood at the same depth before.
TEST_F(PresentationTest, PowerWithoutABaseInItsParentHasAnEmptyBase) {
    EXPECT_EQ(Compact(Presentation(Box<MthParenBox>(Power("2")))),
              "<mrow><mo>(</mo><msup><mrow></mrow><mrow><mi>2</mi></mrow></msup><mo>)</mo></mrow>");
    EXPECT_EQ(Compact(Presentation(
                  Row({Box<MthParenBox>(Row({Text("a"), Power("2")})), Box<MthSqrtBox>(Power("3"))}))),
              "<mrow><mo>(</mo><msup><mrow><mi>a</mi></mrow><mrow><mi>2</mi></mrow></msup><mo>)</mo>"
              "</mrow><mrow><msqrt><msup><mrow></mrow><mrow><mi>3</mi></mrow></msup></msqrt></mrow>");
}

TEST_F(PresentationTest, InsertPositionNeverGoesBeforeTheStartLength) {
    MmlXmlWriter writer;
    writer.AppendRaw(u"<math>\n");
    MmlPresentationWriter(writer).Run(MthBoxOf(Power("2")));
    EXPECT_EQ(Compact(writer.Text()), "<math><msup><mrow></mrow><mrow><mi>2</mi></mrow></msup>");
}

}  // namespace
}  // namespace tl::test
