// The MathML document, the clipboard object as its source, and the three
// export files in UTF-8.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "base/utf_text.h"
#include "convert/mathml/mml_converter.h"
#include "convert/mathml/mml_file_writer.h"
#include "convert_fixture.h"
#include "gui/gui_message.h"
#include "mathdisplay/os_clip_expr.h"
#include "support/file_size_limit.h"

namespace tl::test {
namespace {

constexpr std::string_view kNamespaceLine = "<math xmlns='http://www.w3.org/1998/Math/MathML'>\n";
constexpr std::string_view kXmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
constexpr std::string_view kMathDoctype =
    "<!DOCTYPE math PUBLIC \"-//W3C//DTD MathML 2.0//EN\" "
    "\"http://www.w3.org/Math/DTD/mathml2/mathml2.dtd\">\n";

class ExportTest : public ConvertTest {
protected:
    ExportTest() {
        char pattern[] = "/tmp/tl_convert_test.XXXXXX";
        EXPECT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    ~ExportTest() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path Path(const char* name) const { return dir_ / name; }

    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    void Clip(const RefHandle& box) { pm->SetClipboard(std::make_unique<OsClipExpr>(box), false); }

    static std::string Document(const RefHandle& box, int flags, bool withNamespace) {
        std::u16string out = u"untouched";
        if (!CMathMLConverter().WriteDocument(box, out, flags, withNamespace)) return "false";
        return Readable(out);
    }

    std::filesystem::path dir_;
};

RefHandle XSquared() {
    return Row({Text("x"), Box<MthPowerBox>(Text("2"))});
}

TEST_F(ExportTest, DocumentFramesTheMarkupAtTheLeftMargin) {
    EXPECT_EQ(Document(Text("x"), MmlMarkup::kPresentation, false), "<math>\n<mi>\n\tx\n</mi>\n</math>\n");
    EXPECT_EQ(Document(Text("x"), MmlMarkup::kPresentation, true),
              std::string(kNamespaceLine) + "<mi>\n\tx\n</mi>\n</math>\n");
    EXPECT_EQ(Document(Text("x"), MmlMarkup::kContent, false), "<math>\n<ci>\n\tx\n</ci>\n</math>\n");
    EXPECT_EQ(Document(RefHandle(), MmlMarkup::kPresentation, false), "false");
}

TEST_F(ExportTest, CombinedPutsTheContentInSemanticsWithThePresentationAsAnnotation) {
    EXPECT_EQ(Document(XSquared(), MmlMarkup::kCombined, false),
              Readable(Lines({"<math>", "<semantics>", "<apply>", "..<power/>", "..<ci>", "...x",
                              "..</ci>", "..<cn type=\"integer\">", "...2", "..</cn>", "</apply>",
                              "<annotation-xml encoding=\"MathML-Presentation\">", ".<msup>", "<mrow>",
                              "<mi>", ".x", "</mi>", ".</mrow>", ".<mrow>", "..<mi>", "...2", "..</mi>",
                              ".</mrow>", "</msup>", "</annotation-xml>", "</semantics>", "</math>"})));
}

// Content alone of a text that does not parse is no document; combined, it
// is the presentation alone.
TEST_F(ExportTest, TextThatDoesNotParseDropsTheContent) {
    EXPECT_EQ(Document(Text("2+"), MmlMarkup::kContent, false), "false");
    EXPECT_EQ(Document(Text(""), MmlMarkup::kContent, false), "false");
    EXPECT_EQ(Document(Text("2+"), MmlMarkup::kCombined, false), "<math>\n<mi>\n\t2+\n</mi>\n</math>\n");
}

// Named entities need the MathML document type, which only the namespaced
// document forms carry.
TEST_F(ExportTest, EntitiesAreNamedOnlyInTheDocumentForms) {
    const RefHandle alpha = Text("\xED\x67+\xEE\x01");
    EXPECT_EQ(Document(alpha, MmlMarkup::kPresentation, false),
              "<math>\n<mi>\n\t&#x03B1;+&#x2148;\n</mi>\n</math>\n");
    EXPECT_EQ(Document(alpha, MmlMarkup::kPresentation, true),
              std::string(kNamespaceLine) + "<mi>\n\t&alpha;+&ImaginaryI;\n</mi>\n</math>\n");
}

TEST_F(ExportTest, ClipboardObjectIsTheSource) {
    CMathMLConverter converter;
    std::u16string out = u"untouched";
    EXPECT_FALSE(converter.WriteClipboardObject(out, MmlMarkup::kPresentation, false));
    pm->SetClipboardText("x+1");
    EXPECT_FALSE(converter.WriteClipboardObject(out, MmlMarkup::kPresentation, false));
    EXPECT_EQ(out, u"untouched");

    Clip(XSquared());
    ASSERT_TRUE(converter.WriteClipboardObject(out, MmlMarkup::kContent, false));
    EXPECT_EQ(Readable(out), Document(XSquared(), MmlMarkup::kContent, false));
}

// The copy message runs first: the key owner's selection is what is taken.
TEST_F(ExportTest, CopyMessageRunsBeforeTheClipboardIsRead) {
    class Selection : public GuiObject {
    public:
        Selection() : GuiObject(GuiRect(0, 0, 10, 10), 0, 1) {}
        uint16_t Message(GuiMessage& m) override {
            if (m.type != GuiMsg::kCopy) return GuiObject::Message(m);
            GuiGetPresentationManager()->SetClipboard(std::make_unique<OsClipExpr>(Text("y")), false);
            return 1;
        }
    };
    auto* selection = Make<Selection>(pm);
    pm->SetKeyOwner(selection);
    ASSERT_EQ(pm->KeyOwner(), selection);
    Clip(Text("x"));
    std::u16string out;
    ASSERT_TRUE(CMathMLConverter().WriteClipboardObject(out, MmlMarkup::kPresentation, false));
    EXPECT_EQ(Readable(out), "<math>\n<mi>\n\ty\n</mi>\n</math>\n");
}

TEST_F(ExportTest, FileFormsWrapTheConverterText) {
    Clip(Text("x"));
    ASSERT_TRUE(MmlWriteBare(Path("a.mml"), MmlMarkup::kPresentation));
    EXPECT_EQ(ReadFile(Path("a.mml")), "<math>\n<mi>\n\tx\n</mi>\n</math>\n");
    ASSERT_TRUE(MmlWriteXmlDocument(Path("a.xml"), MmlMarkup::kPresentation));
    EXPECT_EQ(ReadFile(Path("a.xml")), std::string(kXmlDeclaration) + std::string(kMathDoctype) +
                                           std::string(kNamespaceLine) + "<mi>\n\tx\n</mi>\n</math>\n");
    ASSERT_TRUE(MmlWriteXhtmlPage(Path("a.xhtml"), MmlMarkup::kPresentation));
    EXPECT_EQ(ReadFile(Path("a.xhtml")),
              std::string(kXmlDeclaration) +
                  "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1 plus MathML 2.0//EN\" "
                  "\"http://www.w3.org/TR/MathML2/dtd/xhtml-math11-f.dtd\">\n"
                  "<html xmlns=\"http://www.w3.org/1999/xhtml\">\n<head>\n"
                  "<title>Tallimor Manager MathML</title>\n</head>\n<body>\n<p>\n" +
                  std::string(kNamespaceLine) + "<mi>\n\tx\n</mi>\n</math>\n</p>\n</body>\n</html>\n");
}

TEST_F(ExportTest, ExportChoosesTheFormByExtensionInAnyCase) {
    Clip(Text("x"));
    struct Case {
        const char* name;
        std::string_view start;
    };
    const Case cases[] = {
        {"X.XHTML", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE html "},
        {"a.XhTmL", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE html "},
        {"b.Xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE math "},
        {"c.mml", "<math>\n"},
        {"d.txt", "<math>\n"},
        {"e", "<math>\n"},
        {"f.xml.mml", "<math>\n"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(MmlWriteExportFile(Path(c.name))) << c.name;
        EXPECT_EQ(ReadFile(Path(c.name)).substr(0, c.start.size()), c.start) << c.name;
    }
}

TEST_F(ExportTest, FilesAreUtf8WithoutAByteOrderMark) {
    // Subscript zero has no entity and takes three bytes; Cyrillic small a two.
    Clip(Text("\xEC\xF0\xED\x7F"));
    ASSERT_TRUE(MmlWriteBare(Path("u.mml"), MmlMarkup::kPresentation));
    EXPECT_EQ(ReadFile(Path("u.mml")), "<math>\n<mi>\n\t\xE2\x82\x80\xD0\xB0\n</mi>\n</math>\n");
    // An unassigned handheld character is a private code point of three bytes.
    Clip(Text("\xEE\x4A"));
    ASSERT_TRUE(MmlWriteBare(Path("p.mml"), MmlMarkup::kPresentation));
    EXPECT_EQ(ReadFile(Path("p.mml")), "<math>\n<mi>\n\t\xEE\xB9\x8A\n</mi>\n</math>\n");
}

TEST_F(ExportTest, AnExistingFileIsReplacedWhole) {
    const std::string old(5000, 'z');
    WriteFile(Path("old.mml"), old);
    Clip(Text("x"));
    ASSERT_TRUE(MmlWriteBare(Path("old.mml"), MmlMarkup::kPresentation));
    EXPECT_EQ(ReadFile(Path("old.mml")), "<math>\n<mi>\n\tx\n</mi>\n</math>\n");
    // No temporary file stays beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), std::filesystem::directory_iterator()), 1);
}

TEST_F(ExportTest, NothingToWriteLeavesTheFileAlone) {
    WriteFile(Path("keep.mml"), "keep");
    EXPECT_FALSE(MmlWriteBare(Path("keep.mml"), MmlMarkup::kPresentation));
    EXPECT_FALSE(MmlWriteXhtmlPage(Path("none.xhtml"), MmlMarkup::kPresentation));
    Clip(Text("2+"));
    EXPECT_FALSE(MmlWriteXmlDocument(Path("keep.mml"), MmlMarkup::kContent));
    EXPECT_EQ(ReadFile(Path("keep.mml")), "keep");
    EXPECT_FALSE(std::filesystem::exists(Path("none.xhtml")));
}

TEST_F(ExportTest, AFileThatCannotBeWrittenIsAFailure) {
    Clip(Text("x"));
    EXPECT_FALSE(MmlWriteBare(Path("missing/a.mml"), MmlMarkup::kPresentation));
    class Refusing : public MmlFileSink {
    public:
        bool Write(const std::filesystem::path&, std::string_view) override { return false; }
    } refusing;
    EXPECT_FALSE(MmlWriteBare(Path("a.mml"), MmlMarkup::kPresentation, refusing));

    // The disk refuses the bytes part way: the old file stays whole, alone.
    WriteFile(Path("old.mml"), "the old file");
    {
        FileSizeLimit limit(8);
        EXPECT_FALSE(MmlWriteBare(Path("old.mml"), MmlMarkup::kPresentation));
    }
    EXPECT_EQ(ReadFile(Path("old.mml")), "the old file");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), std::filesystem::directory_iterator()), 1);
}

TEST(MmlUtf8, EveryUnitAndSurrogatePairEncodes) {
    struct Case {
        std::u16string text;
        std::string bytes;
    };
    const Case cases[] = {
        {u"A", "A"},
        {u"\u007F\u0080", "\x7F\xC2\x80"},
        {u"\u07FF\u0800", "\xDF\xBF\xE0\xA0\x80"},
        {u"\u2080\uFFFF", "\xE2\x82\x80\xEF\xBF\xBF"},
        {u"\U0001F600", "\xF0\x9F\x98\x80"},
        {u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
        {std::u16string(1, char16_t(0xD800)) + u"x", "\xEF\xBF\xBDx"},
        {std::u16string(1, char16_t(0xDC00)), "\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8FromUtf16(c.text), c.bytes) << Readable(c.text);
}

TEST(MmlClipboard, NothingWhileTheHandheldIsNotUp) {
    GuiResetState();
    std::u16string out;
    EXPECT_FALSE(CMathMLConverter().WriteClipboardObject(out, MmlMarkup::kPresentation, false));
}

}  // namespace
}  // namespace tl::test
