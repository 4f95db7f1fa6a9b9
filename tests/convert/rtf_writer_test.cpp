#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "convert/rtf/offscreen_screen.h"
#include "convert/rtf/rtf_reader.h"
#include "convert/rtf/rtf_sink.h"
#include "convert/rtf/rtf_writer.h"
#include "convert_fixture.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_state.h"
#include "mathdisplay/mth_bracket_field.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_line_field.h"

namespace tl {
namespace {

using test::ConvertTest;

const std::string kStart =
    "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial Unicode MS;\\f1\\fcharset2 Symbol;}}\\uc1 ";

class RecordingSink : public RtfSink {
public:
    bool PutOnClipboard(std::string_view document) override {
        clipboard = std::string(document);
        return ok;
    }
    bool WriteFile(const std::string& path, std::string_view bytes) override {
        filePath = path;
        file = std::string(bytes);
        return ok;
    }
    bool ok = true;
    std::string clipboard;
    std::string filePath;
    std::string file;
};

// The picture part of a writer's text: from "{\pict" on.
std::string PictureOf(const std::string& text) {
    const size_t at = text.find("{\\pict");
    return at == std::string::npos ? std::string() : text.substr(at);
}

TEST(RtfWriterTest, EmptyPageIsHeaderFontTableAndCloseByteForByte) {
    CRtfWriter writer(1, 0, 96, 96);
    RecordingSink sink;
    EXPECT_TRUE(writer.CopyToClipboard(sink));
    EXPECT_EQ(sink.clipboard, kStart + "}");
    ASSERT_TRUE(RtfReadDocument(sink.clipboard).has_value());
}

TEST(RtfWriterTest, SinkFailureIsReported) {
    CRtfWriter writer(1, 0, 0, 0);
    RecordingSink sink;
    sink.ok = false;
    EXPECT_FALSE(writer.CopyToClipboard(sink));
    CRtfWriter other(2, 1, 0, 0);
    EXPECT_FALSE(other.SaveToFile(sink, "x.rtf"));
}

TEST(RtfWriterTest, FileHasCrLfAfterEveryParagraphClipboardHasBareLf) {
    CRtfWriter clip(2, 0, 0, 0);
    CRtfWriter file(2, 1, 0, 0);
    for (CRtfWriter* w : {&clip, &file}) {
        w->BeginParagraph("");
        w->WriteUnicode(u"ab");
        w->EndParagraph();
        w->EndParagraph();
    }
    RecordingSink sink;
    clip.CopyToClipboard(sink);
    file.SaveToFile(sink, "/tmp/dir/printout.rtf");
    const std::string body = "\\pard\\plain\\f0\\fs24 \\u97?\\u98?";
    EXPECT_EQ(sink.clipboard, kStart + body + "\\par\n\\par\n}");
    EXPECT_EQ(sink.file, kStart + body + "\\par\r\n\\par\r\n}");
    EXPECT_EQ(sink.filePath, "/tmp/dir/printout.rtf");
}

TEST(RtfWriterTest, FragmentAppenders) {
    CRtfWriter w(1, 0, 0, 0);
    w.AlignLeft();
    w.AlignRight();
    w.BoldOn();
    w.BoldOff();
    w.WriteSubscript("2");
    w.WriteSuperscript("'");
    w.WriteSmall("x");
    w.WriteSymbolFont("p");
    w.WriteUnicode(std::u16string{u'A', char16_t(0xEC00), char16_t(0x7FFF), char16_t(0xFFFF)});
    EXPECT_EQ(w.Text().substr(kStart.size()),
              "\\ql \\pard\\qr\\pard\\b \\b0\\sub 2\\nosupersub\\super '\\nosupersub"
              "\\vertalc\\fs16 x\\vertalt\\fs24 {\\f1 p}"
              "\\u65?\\u60416?\\u32767?\\u65535?");
}

TEST(RtfWriterTest, CellSizeFromPrintableArea) {
    CRtfWriter two(2, 1, 0, 0);
    two.SetCellSize(GuiRect(96, 96, 672, 960));
    EXPECT_EQ(two.CellWidth(), 288);  // 577 / 2
    EXPECT_EQ(two.CellHeight(), 432);
    CRtfWriter one(1, 1, 0, 0);
    one.SetCellSize(GuiRect(0, 0, 149, 9));
    EXPECT_EQ(one.CellWidth(), 150);
    EXPECT_EQ(one.CellHeight(), 10);
}

class RtfPictureTest : public ConvertTest {};

TEST_F(RtfPictureTest, EightByTwoExampleAtResolution96ByteForByte) {
    OffscreenScreen shot(GuiRect(0, 0, 31, 1));
    shot.FrameBuffer().Row(0)[0] = 0x80;
    CRtfWriter w(1, 0, 96, 96);
    w.WritePicture(shot, {8, 2});
    EXPECT_EQ(PictureOf(w.Text()),
              "{\\pict\\dibitmap0\\wbmbitspixel1\\wbmplanes1\\wbmwidthbytes4\\picw8\\pich2"
              "\\picwgoal120\\pichgoal30 28000000080000000200000001000100" +
                  std::string(48, '0') + "00000000FFFFFF00FFFFFFFF7FFFFFFF}\\par\n");
}

TEST_F(RtfPictureTest, OnePixelWidePadsTo32LightPixels) {
    OffscreenScreen shot(GuiRect(0, 0, 31, 0));
    shot.FrameBuffer().Row(0)[0] = 0x80;
    CRtfWriter w(1, 0, 96, 96);
    w.WritePicture(shot, {1, 1});
    const std::string p = PictureOf(w.Text());
    EXPECT_NE(p.find("\\wbmwidthbytes4\\picw1\\pich1"), std::string::npos);
    EXPECT_NE(p.find("FFFFFF007FFFFFFF}"), std::string::npos);
}

TEST_F(RtfPictureTest, ScaleTwoDoublesAcrossAndDown) {
    OffscreenScreen shot(GuiRect(0, 0, 31, 0));
    shot.FrameBuffer().Row(0)[0] = 0x80;
    shot.FrameBuffer().Row(0)[1] = 0x01;  // pixel 15
    CRtfWriter w(2, 1, 0, 0);
    w.WritePicture(shot, {16, 1});
    const std::string p = PictureOf(w.Text());
    EXPECT_NE(p.find("\\wbmwidthbytes4\\picw32\\pich2 "), std::string::npos);
    EXPECT_NE(p.find("FFFFFF003FFFFFFC3FFFFFFC}"), std::string::npos);
    // And back through the reader: pixels 0, 1, 30 and 31 dark on both rows.
    const auto doc = RtfReadDocument(w.Text() + "}");
    ASSERT_TRUE(doc);
    const auto& picture = std::get<RtfPicture>(doc->paragraphs.at(0).items.at(0));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 32; ++x)
            EXPECT_EQ(picture.Dark(x, y), x < 2 || x >= 30) << x << "," << y;
}

TEST_F(RtfPictureTest, NoGoalWordsWithoutBothResolutions) {
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 96}, {96, 0}, {0, 0}}) {
        OffscreenScreen shot(GuiRect(0, 0, 31, 0));
        CRtfWriter w(1, 0, x, y);
        w.WritePicture(shot, {4, 1});
        EXPECT_EQ(w.Text().find("goal"), std::string::npos) << x << "," << y;
    }
    OffscreenScreen shot(GuiRect(0, 0, 31, 0));
    CRtfWriter w(2, 0, 120, 72);
    w.WritePicture(shot, {10, 3});
    EXPECT_NE(w.Text().find("\\picw20\\pich6\\picwgoal240\\pichgoal120 "), std::string::npos);
}

TEST_F(RtfPictureTest, FitToCellWidth) {
    auto* window = new GuiObject(GuiRect(5, 10, 50, 20), 0, 0);
    CRtfWriter w(1, 1, 0, 0);
    w.FitToCellWidth(window);
    EXPECT_EQ(window->Frame(), GuiRect(5, 10, 50, 20));
    w.SetCellSize(GuiRect(0, 0, 149, 99));
    w.FitToCellWidth(window);
    EXPECT_EQ(window->Frame(), GuiRect(5, 10, 155, 20));
    EXPECT_EQ(window->Frame().Width(), 151);
    w.FitToCellWidth(nullptr);
    delete window;
}

// Draws its own top row dark, edge to edge.
class TopLine : public GuiObject {
public:
    using GuiObject::GuiObject;
    void DrawSelf(GuiScreen& screen) override {
        screen.HorizontalLineRaw(frame_.left, frame_.right, frame_.top, 1, 1, 0);
    }
};

std::vector<uint8_t> FrameBytes(GuiScreen& screen) {
    const GuiFrameBuffer& b = screen.FrameBuffer();
    return std::vector<uint8_t>(b.Bits(), b.Bits() + b.ByteSize());
}

TEST_F(RtfPictureTest, RenderWindowLiftsAChildAboveAndLeavesTheLcdAlone) {
    // Something on the LCD that must stay as it is.
    screen->FrameBuffer().Row(100)[3] = 0x5A;
    const auto lcdBefore = FrameBytes(*screen);

    auto* window = new TopLine(GuiRect(10, 50, 49, 59), 0, 0);
    auto* above = new TopLine(GuiRect(12, 38, 21, 41), 0, 0);
    window->GuiObject::Add(above, false);
    CRtfWriter w(1, 0, 0, 0);
    w.RenderWindow(window);

    EXPECT_EQ(GuiGetScreen(), screen.get());
    EXPECT_EQ(FrameBytes(*screen), lcdBefore);
    const auto doc = RtfReadDocument(w.Text() + "}");
    ASSERT_TRUE(doc);
    const auto& p = std::get<RtfPicture>(doc->paragraphs.at(0).items.at(0));
    EXPECT_EQ(p.width, 40);
    EXPECT_EQ(p.height, 22);  // 10 rows and 12 above
    for (int x = 0; x < 40; ++x) {
        EXPECT_EQ(p.Dark(x, 0), x >= 2 && x <= 11) << x;  // the child, at the top
        EXPECT_TRUE(p.Dark(x, 12)) << x;                   // the window's own top
        EXPECT_FALSE(p.Dark(x, 21)) << x;
    }
}

TEST_F(RtfPictureTest, RenderWindowWithoutChildAboveStartsAtItsTop) {
    auto* window = new TopLine(GuiRect(0, 100, 9, 104), 0, 0);
    window->GuiObject::Add(new TopLine(GuiRect(2, 102, 5, 103), 0, 0), false);
    CRtfWriter w(1, 0, 0, 0);
    w.RenderWindow(window);
    const auto doc = RtfReadDocument(w.Text() + "}");
    ASSERT_TRUE(doc);
    const auto& p = std::get<RtfPicture>(doc->paragraphs.at(0).items.at(0));
    EXPECT_EQ(p.height, 5);
    EXPECT_TRUE(p.Dark(0, 0));
    EXPECT_TRUE(p.Dark(2, 2));
    EXPECT_FALSE(p.Dark(0, 2));
}

MthLineField* MakeRow(GuiObject* parent, int alignment, const char* text, int top) {
    auto* row = new MthLineField({0, int16_t(top)}, {159, int16_t(top + 15)}, alignment, 700, 0,
                                 false, kMthFieldBoxLimit, kMthFieldTextLimit);
    parent->Add(row, false);
    row->GetEditor()->SetText(MbString(text), false);
    return row;
}

TEST_F(RtfPictureTest, MathRowIsAlignedPictureOfAPrivateCopy) {
    MthLineField* left = MakeRow(pm, MthAlign::kLeft, "1+2", 40);
    MthLineField* right = MakeRow(pm, MthAlign::kRight, "3", 60);
    const RefHandle content = right->GetEditor()->GetContent();
    const GuiRect frame = right->Frame();
    CRtfWriter w(1, 0, 0, 0);
    w.WriteMathRow(*left);
    w.WriteMathRow(*right);
    const std::string body = w.Text().substr(kStart.size());
    EXPECT_EQ(body.rfind("\\ql {\\pict", 0), 0u) << body.substr(0, 40);
    EXPECT_NE(body.find("\\par\n\\pard\\qr{\\pict"), std::string::npos);
    // The rows themselves are untouched.
    EXPECT_EQ(right->GetEditor()->GetContent().Get(), content.Get());
    EXPECT_EQ(right->Frame(), frame);
    EXPECT_EQ(GuiGetScreen(), screen.get());

    const auto doc = RtfReadDocument(w.Text() + "}");
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->paragraphs.size(), 2u);
    EXPECT_EQ(doc->paragraphs[1].align, RtfAlign::kRight);
    for (const auto& para : doc->paragraphs) {
        const auto& p = std::get<RtfPicture>(para.items.at(0));
        EXPECT_EQ(p.width, 160);
        int dark = 0;
        for (bool d : p.dark) dark += d;
        EXPECT_GT(dark, 10);
    }
}

// The picture of a math row is the one drawn from the row copied with its
// state, then given a private copy of the tree with caret and selection
// hidden, whatever shortcut the writer takes to that copy.
TEST_F(RtfPictureTest, MathRowPictureEqualsTheCopyGivenItsTreeAfterTheState) {
    struct Case {
        int alignment;
        bool readOnly;
        const char* text;
        bool caret;
        int16_t right;  // a narrow frame scrolls the row
    };
    const Case cases[] = {
        {MthAlign::kLeft, false, "1+2", false, 159},
        {MthAlign::kLeft, false, "1+2", true, 159},
        {MthAlign::kRight, true, "3", false, 159},
        {MthAlign::kRight, true, "x^2/(3+y)", false, 159},
        {MthAlign::kLeft, false, "sqrt(2)*x^(1/3)+123456789012345678901234567890", false, 79},
        {MthAlign::kRight, true, "123456789012345678901234567890/7", false, 59},
        {MthAlign::kLeft, false, "x^2+1", true, 159},
        {MthAlign::kLeft, false, "sqrt(2)*x^(1/3)+123456789012345678901234567890", true, 79},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto* row = new MthLineField({0, 40}, {c.right, 55}, c.alignment, 700, 0, c.readOnly,
                                     kMthFieldBoxLimit, kMthFieldTextLimit);
        pm->Add(row, false);
        row->GetEditor()->SetText(MbString(c.text), false);
        if (c.caret)
            row->GetEditor()->Caret().ShowCaret();
        else
            row->GetEditor()->Caret().HideCaret();
        GuiRunModalLoop(GuiGetMessageQueue());

        CRtfWriter written(1, 0, 96, 96);
        written.WriteMathRow(*row);

        CRtfWriter expected(1, 0, 96, 96);
        MthLineField* copy = MthLineField::Create(*row);
        ASSERT_NE(copy, nullptr);
        RefHandle content;
        row->GetEditor()->GetContent().DetachedCopy(content);
        copy->GetEditor()->SetExpression(content, false);
        copy->GetEditor()->Caret().HideCaret();
        const MthEditor* editor = copy->GetEditor();
        GuiGetMessageQueue()->PurgeMatching([editor](const GuiMessage& m) { return m.target == editor; });
        expected.RenderWindow(copy);

        EXPECT_FALSE(PictureOf(written.Text()).empty());
        EXPECT_EQ(PictureOf(written.Text()), PictureOf(expected.Text()));
    }
}

TEST_F(RtfPictureTest, MathRowStretchedToTheCellWidth) {
    MthLineField* row = MakeRow(pm, MthAlign::kLeft, "x^2", 40);
    CRtfWriter w(2, 1, 0, 0);
    w.SetCellSize(GuiRect(0, 0, 399, 99));  // 200 handheld pixels
    w.WriteMathRow(*row);
    EXPECT_NE(w.Text().find("\\picw402\\pich"), std::string::npos);
}

TEST_F(RtfPictureTest, RichTextRunsByKind) {
    CRtfWriter w(1, 0, 0, 0);
    w.WriteRichText({{CalcRtfKind::kPlain, "Ab"},
                     {CalcRtfKind::kSubscript, "2"},
                     {CalcRtfKind::kSuperscript, "3"},
                     {CalcRtfKind::kSmallRaised, "'"},
                     {CalcRtfKind::kSymbolFont, "p"},
                     {CalcRtfKind::kBoldOn, ""},
                     // A lead byte before the zero that ends the run takes it as its trail.
                     {CalcRtfKind::kPlain, std::string("\xEC\x00z", 3)},
                     {CalcRtfKind::kBoldOff, ""},
                     {CalcRtfKind::kParagraphEnd, ""},
                     {5, "c"}});
    EXPECT_EQ(w.Text().substr(kStart.size()),
              "\\pard\\plain\\f0\\fs24 \\u65?\\u98?\\sub 2\\nosupersub\\super 3\\nosupersub"
              "\\vertalc\\fs16 '\\vertalt\\fs24 {\\f1 p}\\pard\\b \\u60416?\\b0\\par\n"
              "\\u99?\\par\n");
}

MthBracketField* MakeTextRow(GuiObject* parent, int alignment, const char* text) {
    auto* row = MthBracketField::MthBracketFieldAt({0, 80}, {159, 95}, 702, 0);
    parent->Add(row, false);
    row->SetAlignment(alignment);
    row->GetEditor()->SetText(MbString(text), false);
    return row;
}

TEST_F(RtfPictureTest, TextRowAlignmentFollowsTheParagraphStart) {
    // A right-aligned row must stay right-aligned, and a row with neither
    // alignment must not inherit the one before.
    CRtfWriter w(1, 0, 0, 0);
    w.WriteTextRow(*MakeTextRow(pm, MthAlign::kRight, "Hi"));
    w.WriteTextRow(*MakeTextRow(pm, 2, "Lo"));
    EXPECT_EQ(w.Text().substr(kStart.size()),
              "\\pard\\plain\\f0\\fs24 \\pard\\qr\\u72?\\u105?\\par\n"
              "\\pard\\plain\\f0\\fs24 \\u76?\\u111?\\par\n");
    const auto doc = RtfReadDocument(w.Text() + "}");
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->paragraphs.size(), 2u);
    EXPECT_EQ(doc->paragraphs[0].align, RtfAlign::kRight);
    EXPECT_EQ(doc->paragraphs[1].align, RtfAlign::kLeft);
    EXPECT_EQ(RtfPlainText(*doc), u"Hi\nLo\n");
}

TEST_F(RtfPictureTest, TextRowInPictureModeIsAPicture) {
    CRtfWriter w(2, 1, 0, 0);
    w.WriteTextRow(*MakeTextRow(pm, MthAlign::kLeft, "Hello"));
    const auto doc = RtfReadDocument(w.Text() + "}");
    ASSERT_TRUE(doc);
    const auto& p = std::get<RtfPicture>(doc->paragraphs.at(0).items.at(0));
    EXPECT_EQ(p.width, 320);
    EXPECT_EQ(GuiGetScreen(), screen.get());
}

TEST_F(RtfPictureTest, GeometryLinkHasItsLabelOutsidePictureMode) {
    auto* link = new MthEndField({0, 100}, {159, 120}, 703, 0);
    pm->Add(link, false);
    link->GetEditor()->SetText(MbString("g1"), false);
    CRtfWriter text(1, 0, 0, 0);
    text.WriteGeometryLink(*link);
    EXPECT_EQ(text.Text().find(kStart + "\\ql \\pard\\plain\\f0\\fs24 <Geometry link>"), 0u);
    const auto doc = RtfReadDocument(text.Text() + "}");
    ASSERT_TRUE(doc);
    EXPECT_EQ(RtfPlainText(*doc).substr(0, 15), u"<Geometry link>");
    CRtfWriter print(2, 1, 0, 0);
    print.WriteGeometryLink(*link);
    ASSERT_TRUE(RtfReadDocument(print.Text() + "}"));
    EXPECT_EQ(print.Text().find("Geometry"), std::string::npos);
    EXPECT_EQ(GuiGetScreen(), screen.get());
}

TEST(RtfReaderTest, RefusesWhatTheWriterDoesNotWrite) {
    const std::string picture =
        "{\\pict\\dibitmap0\\wbmbitspixel1\\wbmplanes1\\wbmwidthbytes4\\picw8\\pich1 "
        "28000000080000000100000001000100" +
        std::string(48, '0') + "00000000FFFFFF00";
    EXPECT_TRUE(RtfReadDocument(kStart + picture + "7FFFFFFF}\\par\n}"));
    for (const std::string& bad : std::vector<std::string>{
             std::string(""),
             kStart,                                   // never closed
             kStart + "}}",                            // closed twice
             kStart + "\\i hello}",                    // a word it never writes
             kStart + "\\u70000?}",                    // out of range
             kStart + picture + "7FFFFF}}",           // a row short
             kStart + picture + "7FFFFFFF00}}",       // a byte over
             kStart + picture + "7FFFFFFG}}",         // not hex
             std::string("{\\rtf2}"),
         })
        EXPECT_FALSE(RtfReadDocument(bad)) << bad;
}

}  // namespace
}  // namespace tl
