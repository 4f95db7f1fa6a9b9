// What the system's XML tools say of the output: every XML document and
// XHTML page, in every markup, is valid against the MathML 2.0 and XHTML 1.1
// plus MathML 2.0 document types (found offline through the XML catalog of
// the W3C DTD package), and every bare file is well-formed XML.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/utf_text.h"
#include "convert/mathml/mml_converter.h"
#include "convert/mathml/mml_entity_table.h"
#include "convert/mathml/mml_file_writer.h"
#include "convert/mathml/mml_xml_writer.h"
#include "convert_fixture.h"
#include "mathdisplay/os_clip_expr.h"
#include "support/outside_checker.h"

namespace tl::test {
namespace {

constexpr const char* kProbe =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE math PUBLIC \"-//W3C//DTD MathML 2.0//EN\" "
    "\"http://www.w3.org/Math/DTD/mathml2/mathml2.dtd\">\n"
    "<math xmlns='http://www.w3.org/1998/Math/MathML'>\n<mi>&alpha;</mi>\n</math>\n";

class XmllintTest : public ConvertTest {
protected:
    XmllintTest() {
        char pattern[] = "/tmp/tl_xmllint_test.XXXXXX";
        EXPECT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    ~XmllintTest() override { std::filesystem::remove_all(dir_); }

    // xmllint over the files; its messages when it finds fault, else "".
    std::string Lint(const std::vector<std::filesystem::path>& files, bool valid) const {
        std::string command = valid ? "xmllint --noout --valid --nonet" : "xmllint --noout --nonet";
        for (const auto& f : files) command += " '" + f.string() + "'";
        const std::filesystem::path log = dir_ / "xmllint.log";
        command += " > '" + log.string() + "' 2>&1";
        if (std::system(command.c_str()) == 0) return "";
        std::ifstream in(log);
        const std::string messages{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        return messages.empty() ? "xmllint failed" : messages;
    }

    // Whether xmllint runs and resolves the MathML document type offline.
    bool CatalogPresent() const {
        const std::filesystem::path probe = dir_ / "probe.xml";
        std::ofstream(probe) << kProbe;
        return Lint({probe}, true).empty();
    }

    std::filesystem::path dir_;
};

struct BoxCase {
    const char* name;
    RefHandle box;
};

RefHandle Power(const char* exponent) {
    return Box<MthPowerBox>(Text(exponent));
}

std::vector<BoxCase> Boxes() {
    return {
        {"text", Text("2x+1")},
        {"characters", Text("\xED\x67\xEE\x04\xEE\x53\xEE\x03\xEE\x01\xEE\x4A<&\"'x\xED\xFC")},
        {"fraction", Box<MthFractionBox>(Text("a"), Row({Text("b"), Power("2")}))},
        {"square root", Box<MthSqrtBox>(Row({Text("x"), Power("2"), Text("+1")}))},
        {"parentheses", Box<MthParenBox>(Text("x"))},
        {"absolute value", Box<MthAbsBox>(Text("x"))},
        {"power", Row({Text("x"), Power("2")})},
        {"power of a power", Row({Text("x"), Power("2"), Power("3")})},
        {"power without base", Box<MthParenBox>(Power("2"))},
        {"sum", Box<MthFourArgBox>(Text("k"), Text("k"), Text("1"), Text("n"))},
        {"product", Box<MthProductBox>(Text("k"), Text("k"), Text("1"), Text("n"))},
        {"limit", Box<MthLimitBox>(Text("f"), Text("x"), Text("0"))},
        {"root", Box<MthRootBox>(Row({Text("x"), Power("2")}), Text("3"))},
        {"derivative", Box<MthDerivBox>(Text("f"), Text("x"))},
        {"integral", Box<MthIntegralBox>(Text("f"), Text("0"), Text("1"), Text("x"))},
        {"integral without bounds", Box<MthIntegralBox>(Text("f"), Text(""), Text(""), Text("x"))},
        {"matrix", Grid(2, 3, {"1", "2", "3", "4", "5", "6"})},
        {"brackets", Box<MthBracketBox>(Grid(2, 2, {"a", "b", "c", "d"}))},
        {"braces", Box<MthBraceBox>(Text("1,2"))},
        {"simultaneous equations", Box<MthSimulEqBox>(Grid(2, 1, {"x+y=1", "x-y=0"}), Text("x,y"))},
        {"log with base", Box<MthLogBaseBox>(Text("8"), Text("2"))},
        {"delta", Function(MthKind::kDelta, {Text("t")})},
        {"gamma", Function(MthKind::kGamma, {Text("t")})},
        {"Heaviside", Function(MthKind::kHeaviside, {Text("t")})},
        {"delta with order", Function(MthKind::kDeltaOrder, {Text("t"), Text("2")})},
        {"Fourier", Function(MthKind::kFourier, {Text("f"), Text("t"), Text("w")})},
        {"inverse Fourier", Function(MthKind::kInvFourier, {Text("F"), Text("w"), Text("t")})},
        {"Laplace", Function(MthKind::kLaplace, {Text("f"), Text("t"), Text("s")})},
        {"inverse Laplace", Function(MthKind::kInvLaplace, {Text("F"), Text("s"), Text("t")})},
        {"n-th derivative", Function(MthKind::kNthDeriv, {Row({Text("x"), Power("3")}), Text("x"), Text("2")})},
        {"nested", Row({Text("1+"), Box<MthFractionBox>(Box<MthSqrtBox>(Text("x")),
                                                         Row({Box<MthParenBox>(Text("a+b")), Power("2")}))})},
    };
}

// Typed expressions: their content markup from the parse of the text.
const char* const kExpressions[] = {
    "x+1",
    "-x",
    "2/3",
    "2.5",
    "diff(x^2,x,2)",
    "max({1,5})",
    "{1,5}",
    "\xEE\x51(k,k,1,n)",
    "\xEE\x52(k,k,1,n)",
    "\xEE\x53(x,x,0,1)",
    "\xEE\x53(x,x)",
    "lim(f,x,0,1)",
    "lim(f,x,-\xEE\x05)",
    "[[1,2][3,4]]",
    "\xEE\x50(x)",
    "signum(x)",
    "f(x,y)",
    "log(2,8)",
    "tanh\xED\xFC(x)",
    "mod(5,3)",
    "x!",
    ("x\xEE\x11" "1"),
    "not(x)",
    "ans",
    "TRUE",
    "\xEE\x04+\xEE\x02+\xEE\x01+\xEE\x05",
    "x\xED\xFC+\xED\x67",
    "mean({1,2,3})",
};

TEST_F(XmllintTest, DocumentsAreValidAndBareFilesWellFormed) {
    TL_REQUIRE_CHECKER(CatalogPresent(),
                       "xmllint or the XML catalog of the W3C DTDs (w3c-sgml-lib) is missing");
    std::vector<std::filesystem::path> documents, bare;
    int n = 0;
    auto writeAll = [&](const std::string& name, int flags) {
        const std::string stem = (dir_ / (std::to_string(n++) + "-" + name)).string();
        ASSERT_TRUE(MmlWriteXmlDocument(stem + ".xml", flags)) << name;
        ASSERT_TRUE(MmlWriteXhtmlPage(stem + ".xhtml", flags)) << name;
        ASSERT_TRUE(MmlWriteBare(stem + ".mml", flags)) << name;
        documents.insert(documents.end(), {stem + ".xml", stem + ".xhtml"});
        bare.push_back(stem + ".mml");
    };
    for (const BoxCase& c : Boxes()) {
        pm->SetClipboard(std::make_unique<OsClipExpr>(c.box), false);
        writeAll(std::string("box ") + c.name, MmlMarkup::kPresentation);
    }
    for (const char* typed : kExpressions) {
        pm->SetClipboard(std::make_unique<OsClipExpr>(Text(typed)), false);
        writeAll("content", MmlMarkup::kContent);
        writeAll("combined", MmlMarkup::kCombined);
    }
    EXPECT_EQ(Lint(documents, true), "");
    EXPECT_EQ(Lint(bare, false), "");
}

// Every entity the table writes is one the MathML document type defines, for
// the character it was written for: with the entities substituted, each line
// reads back as its own character.
TEST_F(XmllintTest, EveryEntityReadsBackAsItsOwnCharacter) {
    TL_REQUIRE_CHECKER(CatalogPresent(),
                       "xmllint or the XML catalog of the W3C DTDs (w3c-sgml-lib) is missing");
    MmlXmlWriter writer;
    std::vector<std::string> expected;
    writer.StartTagPlain(u"mi");
    for (const MmlEntity& e : kMmlEntities) {
        if (e.text[0] != u'&') continue;
        writer.WriteTextLine(std::u16string(1, e.unit));
        // The serializer escapes these three again.
        const std::string character = Utf8FromUtf16(std::u16string(1, e.unit));
        expected.push_back(character == "&" ? "&amp;" : character == "<" ? "&lt;" : character == ">" ? "&gt;" : character);
    }
    writer.EndTag(u"mi");
    const std::string probe = kProbe;
    const std::filesystem::path path = dir_ / "entities.xml";
    std::ofstream(path, std::ios::binary)
        << probe.substr(0, probe.find("<mi>")) + Utf8FromUtf16(writer.Text()) + "</math>\n";
    ASSERT_EQ(Lint({path}, true), "");

    const std::filesystem::path out = dir_ / "resolved.xml";
    const std::string command = "xmllint --noent --loaddtd --nonet '" + path.string() + "' > '" + out.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(out, std::ios::binary);
    const std::string resolved{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The document type adds attributes to the start tag.
    const std::size_t start = resolved.find('\n', resolved.find("<mi")) + 1;
    const std::size_t end = resolved.find("</mi>");
    ASSERT_LT(start, end);
    std::vector<std::string> lines;
    std::size_t at = start;
    while (at < end) {
        const std::size_t next = resolved.find('\n', at);
        lines.push_back(resolved.substr(at, next - at));
        at = next + 1;
    }
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::size_t first = lines[k].find_first_not_of('\t');
        EXPECT_EQ(lines[k].substr(first), expected[k]) << "line " << k;
    }
}

}  // namespace
}  // namespace tl::test
