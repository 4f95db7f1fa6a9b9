// The MathML readers parse with the same expat that the font configuration
// reads its files with: pasting inside a running Qt program, before and
// after fonts are loaded, must leave both working.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

#include "convert/mathml/mml_converter.h"
#include "mathdisplay/mth_box.h"

namespace tl {
namespace {

std::string Pasted(const char16_t* text) {
    RefHandle out;
    if (CMathMLConverter::MmlPastePresentation(text, out) != 1) return "failed";
    return MthBoxOf(out)->GetLinearText(nullptr).Text();
}

TEST(MathmlPasteUnderQt, PastingAndFontLoadingShareTheXmlParser) {
    const char16_t* text = u"<math><mrow><mi>x</mi><mo>&le;</mo><mn>1</mn></mrow></math>";
    EXPECT_EQ(Pasted(text),
              "x\xEE\x12"
              "1");
    EXPECT_FALSE(QFontDatabase::families().isEmpty());
    EXPECT_GT(
        QFontMetrics(QFont(QStringLiteral("Sans"), 12)).horizontalAdvance(QStringLiteral("x")), 0);
    EXPECT_EQ(Pasted(text),
              "x\xEE\x12"
              "1");
    EXPECT_FALSE(QFontDatabase::families(QFontDatabase::Greek).isEmpty());
}

}  // namespace
}  // namespace tl
