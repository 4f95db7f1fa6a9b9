// Presentation markup read into box trees, checked by the shape of the tree.
#include <gtest/gtest.h>

#include <string>

#include "convert/mathml/mml_converter.h"
#include "convert/mathml/reader/mml_presentation_reader.h"
#include "convert_fixture.h"
#include "mathdisplay/mth_struct_box.h"

namespace tl::test {
namespace {

using PresentationReaderTest = ConvertTest;

// A box tree as text: a run in quotes, a structure by its kind's name and
// its children, a grid with its size and its cells row by row.
std::string Shape(MthBox* box) {
    if (box == nullptr) return "none";
    const MbString linear = box->GetLinearText(nullptr);
    switch (box->Kind()) {
        case MthKind::kText:
            return "'" + Readable(CalcCharConverter::TextToWide(linear)) + "'";
        case MthKind::kRow: {
            auto* row = MthAsRow(box);
            std::string out = "row(";
            for (int i = 0; i < row->ChildCount(); ++i)
                out += (i > 0 ? "," : "") + Shape(row->ChildAt(i));
            return out + ")";
        }
        case MthKind::kGrid: {
            MthGridBox* grid = box->AsGrid();
            std::string out = "grid" + std::to_string(grid->RowCount()) + "x" +
                              std::to_string(grid->ColumnCount()) + "[";
            for (int r = 0; r < grid->RowCount(); ++r)
                for (int c = 0; c < grid->ColumnCount(); ++c)
                    out += (r + c > 0 ? (c == 0 ? ";" : ",") : "") + Shape(grid->CellAt(r, c));
            return out + "]";
        }
        default:
            break;
    }
    const char* name = "box";
    switch (box->Kind()) {
        case MthKind::kAbs:
            name = "abs";
            break;
        case MthKind::kParen:
            name = "paren";
            break;
        case MthKind::kBracket:
            name = "bracket";
            break;
        case MthKind::kBrace:
            name = "brace";
            break;
        case MthKind::kSqrt:
            name = "sqrt";
            break;
        case MthKind::kPower:
            name = "power";
            break;
        case MthKind::kFraction:
            name = "frac";
            break;
        case MthKind::kRoot:
            name = "root";
            break;
        case MthKind::kIntegral:
            name = "int";
            break;
        default:
            break;
    }
    auto* s = static_cast<MthStructBox*>(box);
    std::string out = std::string(name) + "(";
    for (int i = 0; i < s->ChildCount(); ++i)
        out += (i > 0 ? "," : "") + Shape(MthBoxOf(s->ChildAt(i)));
    return out + ")";
}

struct Read {
    int result;
    std::string shape;
};

Read ReadPresentation(const std::u16string& inner) {
    RefHandle out;
    const int result =
        CMathMLConverter::MmlPastePresentation((u"<math>" + inner + u"</math>").c_str(), out);
    return {result, Shape(MthBoxOf(out))};
}

std::u16string Mo(std::u16string_view text) {
    return u"<mo>" + std::u16string(text) + u"</mo>";
}
std::u16string Mi(std::u16string_view text) {
    return u"<mi>" + std::u16string(text) + u"</mi>";
}

TEST_F(PresentationReaderTest, ElementsGiveTheirBoxes) {
    const std::u16string table = u"<mtable><mtr><mtd>" + Mi(u"1") + u"</mtd><mtd>" + Mi(u"2") +
                                 u"</mtd></mtr><mtr><mtd>" + Mi(u"3") + u"</mtd></mtr></mtable>";
    struct Case {
        const char* name;
        std::u16string markup;
        const char* shape;
    };
    const Case cases[] = {
        {"empty math", u"", "none"},
        {"token", Mi(u"x"), "'x'"},
        {"tokens join in a row", Mi(u"x") + Mo(u"+") + u"<mn>1</mn>", "row('x+1')"},
        {"absolute value", u"<mrow>" + Mo(u"|") + Mi(u"x") + Mo(u"|") + u"</mrow>", "abs('x')"},
        {"parentheses",
         u"<mrow>" + Mo(u"(") + Mi(u"x") + Mo(u"+") + Mi(u"1") + Mo(u")") + u"</mrow>",
         "paren(row('x+1'))"},
        {"two delimiters alone", u"<mrow>" + Mo(u"(") + Mo(u")") + u"</mrow>", "row('()')"},
        {"brackets around no grid", u"<mrow>" + Mo(u"[") + Mi(u"x") + Mo(u"]") + u"</mrow>",
         "row('[x]')"},
        {"matrix in parentheses", u"<mrow>" + Mo(u"(") + table + Mo(u")") + u"</mrow>",
         "bracket(grid2x2['1','2';'3',''])"},
        {"matrix in brackets",
         u"<mrow>" + Mo(u"[") + u"<mrow>" + table + u"</mrow>" + Mo(u"]") + u"</mrow>",
         "bracket(grid2x2['1','2';'3',''])"},
        {"fenced", u"<mfenced>" + Mi(u"a") + Mi(u"b") + Mi(u"c") + u"</mfenced>",
         "brace(row('a,b,c'))"},
        {"fenced with separators",
         u"<mfenced separators=\";,\">" + Mi(u"a") + Mi(u"b") + Mi(u"c") + Mi(u"d") + u"</mfenced>",
         "brace(row('a;b,c,d'))"},
        {"fenced without separators",
         u"<mfenced separators=\"\">" + Mi(u"a") + Mi(u"b") + u"</mfenced>", "brace(row('ab'))"},
        {"fraction", u"<mfrac>" + Mi(u"a") + Mi(u"b") + u"</mfrac>", "frac('a','b')"},
        {"fraction of three", u"<mfrac>" + Mi(u"a") + Mi(u"b") + Mi(u"c") + u"</mfrac>", "none"},
        {"root", u"<mroot>" + Mi(u"x") + Mi(u"3") + u"</mroot>", "root('x','3')"},
        {"square root", u"<msqrt>" + Mi(u"x") + Mi(u"y") + u"</msqrt>", "sqrt(row('xy'))"},
        {"power", u"<msup>" + Mi(u"x") + Mi(u"2") + u"</msup>", "row('x',power('2'))"},
        {"subscript", u"<msub>" + Mi(u"x") + Mi(u"1") + u"</msub>", "row('x1')"},
        {"integral limits", u"<msubsup>" + Mo(u"&int;") + Mi(u"0") + Mi(u"1") + u"</msubsup>",
         "int('','0','1','')"},
        {"integral of five",
         u"<msubsup>" + Mo(u"&int;") + Mi(u"0") + Mi(u"1") + Mi(u"f") + Mi(u"x") + u"</msubsup>",
         "int('f','0','1','x')"},
        {"phantom", u"<mphantom>" + Mi(u"abc") + u"</mphantom>", "'   '"},
        {"string", u"<ms>abc</ms>", "'\"abc\"'"},
        {"string with quotes", u"<ms lquote=\"'\" rquote=\"'\">abc</ms>", "''abc''"},
        {"function application", Mi(u"f") + Mo(u"\x2061") + Mi(u"x"), "row('fx')"},
        // U+2061 has no handheld character.
        {"function application after a blank", Mo(u" \x2061"), "'\\u22A0'"},
        {"invisible times", Mi(u"a") + Mo(u"&#x2062;") + Mi(u"b"), "row('a\\u00B7b')"},
        {"unknown elements are transparent",
         u"<semantics><mspace/>" + Mi(u"x") + u"<munder>" + Mi(u"y") + u"</munder></semantics>",
         "row('xy')"},
        {"empty cell moves the next left",
         u"<mtable><mtr><mtd></mtd><mtd>" + Mi(u"2") + u"</mtd></mtr></mtable>", "grid1x1['2']"},
    };
    for (const Case& c : cases) {
        const Read r = ReadPresentation(c.markup);
        EXPECT_EQ(r.result, 1) << c.name;
        EXPECT_EQ(r.shape, c.shape) << c.name;
    }
}

TEST_F(PresentationReaderTest, TheWritersIntegralReadsBackAsOneBox) {
    const std::u16string markup =
        u"<mrow><munderover><mo>&int;</mo><mrow><mi>0</mi></mrow><mrow><mi>1</mi></mrow></"
        u"munderover></mrow>"
        u"<mrow><mi>f</mi></mrow><mrow><mi>d</mi><mi>x</mi></mrow>";
    EXPECT_EQ(ReadPresentation(markup).shape, "int('f','0','1','x')");
    // A variable that is no plain run keeps its boxes.
    EXPECT_EQ(ReadPresentation(u"<munderover><mo>&int;</mo></munderover><mi>f</mi>"
                               u"<mrow><mi>d</mi><msqrt><mi>t</mi></msqrt></mrow>")
                  .shape,
              "int('f','','',sqrt('t'))");
    // An empty integrand is an empty row, and a lone "d" has no variable.
    const std::u16string limits =
        u"<munderover><mo>&int;</mo><mi>0</mi><mi>1</mi></munderover><mrow></mrow>";
    EXPECT_EQ(ReadPresentation(limits + u"<mrow><mi>d</mi></mrow><mi>f</mi>").shape,
              "row(int('','0','1',''),'f')");
    EXPECT_EQ(ReadPresentation(limits + u"<mrow><mi>d</mi><mi>x</mi></mrow>").shape,
              "int('','0','1','x')");
    // Without the "d" row it stays an empty integral followed by the rest.
    EXPECT_EQ(
        ReadPresentation(u"<munderover><mo>&int;</mo></munderover><mi>f</mi><mi>x</mi>").shape,
        "row(int('','','',''),'fx')");
}

TEST_F(PresentationReaderTest, AnOversizedTableEndsThePaste) {
    std::u16string row = u"<mtr>";
    for (int i = 0; i < 200; ++i) row += u"<mtd><mi>1</mi></mtd>";
    row += u"</mtr>";
    std::u16string rows;
    for (int i = 0; i < 200; ++i) rows += u"<mi/>";
    RefHandle out = Text("kept");
    const std::u16string text = u"<math><mtable>" + row + rows + u"</mtable></math>";
    EXPECT_EQ(CMathMLConverter::MmlPastePresentation(text.c_str(), out), 0);
    EXPECT_EQ(Shape(MthBoxOf(out)), "'kept'");
}

}  // namespace
}  // namespace tl::test
