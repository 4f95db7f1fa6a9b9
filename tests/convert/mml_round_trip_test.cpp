// The writers' output pasted back: boxes through presentation markup,
// expressions through content markup, and the exported documents.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "algebra/text/cas_line_convert.h"
#include "base/utf_text.h"
#include "convert/mathml/mml_converter.h"
#include "convert/mathml/mml_file_writer.h"
#include "convert/mathml/reader/mml_content_reader.h"
#include "convert/mathml/reader/mml_xml_parser.h"
#include "convert_fixture.h"
#include "mathdisplay/os_clip_expr.h"

namespace tl::test {
namespace {

using RoundTripTest = ConvertTest;

std::u16string PresentationOf(const RefHandle& box, bool named) {
    std::u16string out;
    EXPECT_TRUE(CMathMLConverter().WriteDocument(box, out, MmlMarkup::kPresentation, named));
    return out;
}

RefHandle PastePresentation(const std::u16string& text) {
    RefHandle out;
    EXPECT_EQ(CMathMLConverter::MmlPastePresentation(text.c_str(), out), 1) << Readable(text);
    return out;
}

std::string LinearOf(const RefHandle& box) {
    MthBox* b = MthBoxOf(box);
    return b != nullptr ? b->GetLinearText(nullptr).Text() : "";
}

TEST_F(RoundTripTest, BoxesReadBackFromTheirPresentationMarkup) {
    struct Case {
        const char* name;
        RefHandle box;
        // The box reads back as written; otherwise its markup reads back as a
        // row of its parts, which is then stable.
        bool exact;
    };
    const auto power = [](const char* e) { return Box<MthPowerBox>(Text(e)); };
    const Case cases[] = {
        {"text", Text("2x+1"), true},
        {"handheld letters", Text("\xED\x67\xEE\x04\xEE\x12"), true},
        {"fraction", Box<MthFractionBox>(Text("a"), Text("b")), true},
        {"square root", Box<MthSqrtBox>(Text("x")), true},
        {"parentheses", Box<MthParenBox>(Text("x+1")), true},
        {"absolute value", Box<MthAbsBox>(Text("x")), true},
        {"power", Row({Text("x"), power("2")}), true},
        {"power of a power", Row({Text("x"), power("2"), power("3")}), true},
        {"root", Box<MthRootBox>(Row({Text("x"), power("2")}), Text("3")), true},
        {"integral", Box<MthIntegralBox>(Text("f"), Text("0"), Text("1"), Text("x")), true},
        {"integral without bounds", Box<MthIntegralBox>(Text("f"), Text(""), Text(""), Text("x")),
         true},
        {"integral without integrand or variable, then text",
         Row({Box<MthIntegralBox>(Text(""), Text("0"), Text("1"), Text("")), Text("f")}), true},
        {"integral without integrand",
         Box<MthIntegralBox>(Text(""), Text("0"), Text("1"), Text("x")), true},
        {"integral in a row",
         Row({Text("2+"), Box<MthIntegralBox>(Text("t"), Text("0"), Text("1"), Text("t")),
              Text("-1")}),
         true},
        {"matrix", Box<MthBracketBox>(Grid(2, 3, {"1", "2", "3", "4", "5", "6"})), true},
        {"matrix with boxes", Box<MthBracketBox>(Grid(1, 2, {"a", "b"})), true},
        {"fraction in a root",
         Box<MthSqrtBox>(Box<MthFractionBox>(Row({Text("x"), power("2")}), Text("2"))), true},
        {"parentheses in a fraction", Box<MthFractionBox>(Box<MthParenBox>(Text("a+b")), Text("c")),
         true},
        {"row of boxes", Row({Text("2+"), Box<MthSqrtBox>(Text("x"))}), true},
        {"braces", Box<MthBraceBox>(Text("1,2")), false},
        {"sum", Box<MthFourArgBox>(Text("k"), Text("k"), Text("1"), Text("n")), false},
        {"product", Box<MthProductBox>(Text("k"), Text("k"), Text("1"), Text("n")), false},
        {"limit", Box<MthLimitBox>(Text("f"), Text("x"), Text("0")), true},
        {"limit at a fraction", Box<MthLimitBox>(Text("f"), Text("x"), Box<MthFractionBox>(Text("1"), Text("2"))),
         true},
        {"derivative", Box<MthDerivBox>(Text("f"), Text("x")), true},
        {"derivative of a sum in a row",
         Row({Text("2+"), Box<MthDerivBox>(Row({Text("x"), power("2")}), Text("x"))}), true},
        {"simultaneous equations", Box<MthSimulEqBox>(Text("x=1"), Text("x")), false},
        {"log with base", Box<MthLogBaseBox>(Text("8"), Text("2")), false},
        {"delta", Function(MthKind::kDelta, {Text("t")}), false},
        {"gamma", Function(MthKind::kGamma, {Text("t")}), false},
        {"Heaviside", Function(MthKind::kHeaviside, {Text("t")}), false},
        {"delta with order", Function(MthKind::kDeltaOrder, {Text("t"), Text("2")}), false},
        {"Fourier", Function(MthKind::kFourier, {Text("f"), Text("t"), Text("w")}), false},
        {"inverse Fourier", Function(MthKind::kInvFourier, {Text("F"), Text("w"), Text("t")}),
         false},
        {"Laplace", Function(MthKind::kLaplace, {Text("f"), Text("t"), Text("s")}), false},
        {"inverse Laplace", Function(MthKind::kInvLaplace, {Text("F"), Text("s"), Text("t")}),
         false},
        {"n-th derivative", Function(MthKind::kNthDeriv, {Text("f"), Text("x"), Text("3")}), true},
    };
    for (const Case& c : cases) {
        for (const bool named : {false, true}) {
            const std::u16string first = PresentationOf(c.box, named);
            const RefHandle read = PastePresentation(first);
            const std::u16string second = PresentationOf(read, named);
            if (c.exact) {
                EXPECT_EQ(Readable(second), Readable(first)) << c.name;
                EXPECT_EQ(LinearOf(read), LinearOf(c.box)) << c.name;
            }
            const std::u16string third = PresentationOf(PastePresentation(second), named);
            EXPECT_EQ(Readable(third), Readable(second)) << c.name;
        }
    }
}

// The display text of the line's tree, or the line itself when it gives none.
std::string Shown(const MbString& line) {
    MbString text = line;
    CasEvalToMbString(text);
    return text.Text();
}

TEST_F(RoundTripTest, ExpressionsReadBackFromTheirContentMarkup) {
    const char* const typed[] = {
        "x+1",
        "a\xEE\x92(b-c)",
        "a-(b-c)",
        "\xEE\x02^(2\xEE\x92x)",
        "-x",
        "x^2",
        "(x+1)^(1/3)",
        "2/3",
        "2.5",
        "x/(y+1)",
        "diff(x^2,x,2)",
        "\xEE\x53(x,x,0,1)",
        "\xEE\x53(x^2,x)",
        "\xEE\x51(k,k,1,n)",
        "\xEE\x52(k,k,1,n)",
        "lim(f,x,0,1)",
        "lim(f,x,0)",
        "{1,5}",
        "[[1,2][3,4]]",
        "det([[1][2]])",
        "log(2,8)",
        "sin(x)",
        "tanh\xED\xFC(x)",
        "mod(5,3)",
        "x!",
        "x=1",
        "x\xEE\x11\x31",
        "not(x)",
        "f(x,y)",
        "\xEE\x04+\xEE\x01",
        "abs(x-2)",
        "\xEE\x50(x)",
    };
    for (const char* text : typed) {
        int code = -1;
        const ExprRef expression =
            ExprRef::ExprRefFromMbStringErr(MbString(text), &code, 0, nullptr, 1);
        ASSERT_EQ(code, 0) << text;
        MmlXmlWriter writer;
        writer.AppendRaw(u"<math>\n");
        ASSERT_TRUE(CMathMLConverter().WriteExpression(expression, writer)) << text;
        writer.AppendRaw(u"</math>\n");
        CMmlContentReader reader;
        RefHandle box;
        ASSERT_EQ(reader.MmlParseText(writer.Text(), box), 1) << text << "\n"
                                                              << Readable(writer.Text());
        const MbString line = reader.ToMbString(reader.Line());
        EXPECT_EQ(Shown(line), Shown(MbString(text))) << text << " read as " << line.Text();
    }
}

// What the user copies: the box a line shows as, in each markup, pasted back
// the way the host does (content reader first, then presentation).
TEST_F(RoundTripTest, CopiedListsDerivativesAndLimitsPasteBackWithTheirMeaning) {
    const struct {
        const char* line;
        int kind;
    } cases[] = {
        {"{1,2.5}", MthKind::kBrace},
        {"diff(y,x)", MthKind::kDeriv},
        {"diff(x^2,x,2)", MthKind::kNthDeriv},
        {"lim(f,x,0,1)", MthKind::kLimit},
    };
    for (const auto& c : cases) {
        RefHandle box;
        int code = -1;
        CasEvalLineToMathBox(box, MbString(c.line), 0, 0, 1, nullptr, &code);
        ASSERT_EQ(code, 0) << c.line;
        ASSERT_EQ(MthBoxOf(box)->Kind(), c.kind) << c.line;
        for (const int markup : {MmlMarkup::kContent, MmlMarkup::kPresentation, MmlMarkup::kCombined}) {
            std::u16string text;
            ASSERT_TRUE(CMathMLConverter().WriteDocument(box, text, markup, false));
            RefHandle pasted;
            ASSERT_TRUE(CMathMLConverter::MmlPasteContent(text.c_str(), pasted) == 1 ||
                        CMathMLConverter::MmlPastePresentation(text.c_str(), pasted) == 1)
                << c.line << " " << markup;
            EXPECT_EQ(LinearOf(pasted), LinearOf(box)) << c.line << " " << markup << "\n" << Readable(text);
            // The presentation markup alone also keeps it, for programs that
            // offer only that.
            if (markup == MmlMarkup::kContent) continue;
            RefHandle presented;
            ASSERT_EQ(CMathMLConverter::MmlPastePresentation(text.c_str(), presented), 1);
            EXPECT_EQ(LinearOf(presented), LinearOf(box)) << c.line << " " << markup;
        }
    }
}

class CapturingSink : public MmlFileSink {
public:
    bool Write(const std::filesystem::path& path, std::string_view bytes) override {
        files[path.filename().string()] = std::string(bytes);
        return true;
    }
    std::map<std::string, std::string> files;
};

TEST_F(RoundTripTest, ExportedDocumentsPasteBack) {
    const RefHandle box =
        Box<MthFractionBox>(Row({Text("\xED\x67"), Box<MthPowerBox>(Text("2"))}), Text("x+1"));
    pm->SetClipboard(std::make_unique<OsClipExpr>(box), false);
    CapturingSink sink;
    ASSERT_TRUE(MmlWriteXmlDocument("a.xml", MmlMarkup::kPresentation, sink));
    ASSERT_TRUE(MmlWriteXhtmlPage("a.xhtml", MmlMarkup::kPresentation, sink));
    ASSERT_TRUE(MmlWriteXmlDocument("c.xml", MmlMarkup::kCombined, sink));
    ASSERT_TRUE(MmlWriteBare("c.mml", MmlMarkup::kCombined, sink));
    for (const auto& [name, bytes] : sink.files) {
        const std::u16string text = Utf16FromUtf8(bytes);
        RefHandle out;
        ASSERT_EQ(CMathMLConverter::MmlPastePresentation(text.c_str(), out), 1) << name;
        EXPECT_EQ(LinearOf(out), LinearOf(box)) << name;
    }
    // The combined forms carry content markup, which the paste tries first.
    for (const char* name : {"c.xml", "c.mml"}) {
        const std::u16string text = Utf16FromUtf8(sink.files[name]);
        RefHandle out;
        ASSERT_EQ(CMathMLConverter::MmlPasteContent(text.c_str(), out), 1) << name;
        EXPECT_EQ(Shown(MthBoxOf(out)->GetLinearText(nullptr)),
                  Shown(MthBoxOf(box)->GetLinearText(nullptr)))
            << name;
    }
}

}  // namespace
}  // namespace tl::test
