// The clipboard bridge: handheld clipboard objects out to the desktop as
// text, MathML and pictures, Paste Special in from it, the clipboard
// commands with their export, and the Applications menu. A fake port stands
// for the desktop clipboard (it also offers the byte text and drawings that
// the Qt one never has); the DesktopClipboard tests use the real one, and
// run again under Xvfb (scripts/test-clipboard-xvfb).
#include "host/qt/host_clipboard.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

#include "algebra/text/cas_line_convert.h"
#include "base/host_bridge.h"
#include "base/mb_string.h"
#include "convert/mathml/mml_converter.h"
#include "frames_fixture.h"
#include "gui/gui_clipboard_picture.h"
#include "gui/gui_message.h"
#include "gui/gui_os_services.h"
#include "gui/gui_picture.h"
#include "gui/gui_presentation_manager.h"
#include "handheld/handheld.h"
#include "documents/host_state.h"
#include "host/qt/calculator_window.h"
#include "host/qt/host_applications_menu.h"
#include "host/qt/host_clipboard_commands.h"
#include "host/qt/host_clipboard_port.h"
#include "host/qt/host_clipboard_text.h"
#include "host/qt/host_commands.h"
#include "host/qt/host_frame.h"
#include "host/qt/host_startup.h"
#include "host/qt/host_ui.h"
#include "host/qt/tallimor_document.h"
#include "mathdisplay/mth_box.h"
#include "mathdisplay/os_clip_expr.h"
#include "os/os_app_table.h"
#include "os/os_launcher.h"

namespace tl {
namespace {

// ---- the byte-wise conversions ----

TEST(HostClipboardText, LineEndsBetweenHandheldAndDesktop) {
    const std::string twoByteCr = "\xEE\x0D";  // its second byte is no CR
    struct Case {
        std::string handheld, desktop;
    } cases[] = {
        {"a\rb", "a\r\nb"},
        {"\r\r", "\r\n\r\n"},
        {"x" + twoByteCr + "\ry", "x" + twoByteCr + "\r\ny"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HostCrToCrLf(c.handheld), c.desktop) << c.handheld;
        EXPECT_EQ(HostCrLfToCr(c.desktop), c.handheld) << c.handheld;
    }
    EXPECT_EQ(HostCountCarriageReturns("a\rb" + twoByteCr + "\r"), 2u);
    // Only the LF of a CR LF pair goes; the spreadsheet's in-place form agrees.
    MbString text("a\r\nb\nc\n\r");
    HostCrLfToCr(text);
    EXPECT_STREQ(text.Text(), "a\rb\nc\n\r");
}

TEST(HostClipboardText, ByteTextBecomesHandheldText) {
    struct Case {
        std::string bytes, handheld;
    } cases[] = {
        {"a\r\nb\nc", "a\rb\nc"},
        {"1\t2", "1 2"},
        // A lead byte keeps its second byte, whatever that is.
        {std::string("\xEE\x09\xEE\x0D\n", 5), std::string("\xEE\x09\xEE\x0D\n", 5)},
        {std::string("ab\0cd", 5), "ab"},
        {"ab\xEE", "ab"},
    };
    for (const Case& c : cases) EXPECT_EQ(HostAnsiToHandheldText(c.bytes), c.handheld);
    // Past a handheld string's length the text is cut at a whole character.
    std::string longText(std::size_t(MbString::kMaxBytes - 1), 'x');
    longText += "\xEE\x12tail";
    EXPECT_EQ(HostAnsiToHandheldText(longText), std::string(std::size_t(MbString::kMaxBytes - 1), 'x'));
}

// ---- a desktop clipboard of the test's own ----

class FakeClipboard final : public ClipboardPort {
public:
    bool Open() override {
        ++opens;
        return openable;
    }
    void Close() override {}
    void Empty() override {
        ++empties;
        unicode.reset();
        ansi.reset();
        image = QImage();
    }
    bool PutUnicodeText(const std::u16string& text) override {
        ++puts;
        unicode = text;
        return true;
    }
    bool PutImage(const QImage& i) override {
        ++puts;
        image = i;
        return true;
    }
    bool HasUnicodeText() const override { return unicode.has_value(); }
    std::u16string UnicodeText() const override { return unicode.value_or(u""); }
    bool HasAnsiText() const override { return ansi.has_value(); }
    std::string AnsiText() const override { return ansi.value_or(""); }
    bool HasImage() const override { return !image.isNull(); }
    QImage Image() const override { return image; }
    bool HasMetafile() const override { return metafileMm.isValid(); }
    QSizeF MetafileSizeMm() const override { return metafileMm; }
    bool PlayMetafile(QPainter& painter, const QRectF& into) const override {
        // Its left half is black.
        painter.fillRect(QRectF(into.left(), into.top(), into.width() / 2, into.height()), Qt::black);
        return true;
    }

    bool openable = true;
    int opens = 0, empties = 0, puts = 0;
    std::optional<std::u16string> unicode;
    std::optional<std::string> ansi;
    QImage image;
    QSizeF metafileMm;
};

// A focus object that copies what it holds and records what it is asked
// to paste: an expression when the clipboard offers one, else, unless it
// takes expressions only, text.
class FakeField final : public GuiObject {
public:
    FakeField() : GuiObject(GuiRect(0, 0, 159, 239), 0, 0) {}
    uint16_t Message(GuiMessage& m) override {
        if (m.type == GuiMsg::kCopy) {
            if (copies) GuiGetPresentationManager()->SetClipboard(copies(), true);
            return 0;
        }
        if (m.type == GuiMsg::kPaste) {
            const OsClipData* clip = GuiGetPresentationManager()->GetClipboard();
            if (clip && clip->IsKind(OsClipKind::kExpr)) {
                RefHandle box;
                clip->GetExpr(box);
                if (MthBox* b = MthBoxOf(box)) pasted = "expr:" + std::string(b->GetLinearText(nullptr).Text());
            } else if (clip && clip->IsKind(OsClipKind::kText) && !expressionsOnly) {
                MbString text;
                clip->GetText(text);
                pasted = "text:" + std::string(text.Text());
            }
            return 0;
        }
        return GuiObject::Message(m);
    }
    std::function<std::unique_ptr<OsClipData>()> copies;
    bool expressionsOnly = false;
    std::string pasted;
};

constexpr const char16_t* kSquareMathML = u"<math><msup><mi>x</mi><mn>2</mn></msup></math>";

// The box of x^2, read from presentation MathML.
RefHandle SquareBox() {
    RefHandle box;
    EXPECT_EQ(CMathMLConverter::MmlPastePresentation(kSquareMathML, box), 1);
    return box;
}

// Pixels as rows of '#' (dark) and '.'.
std::vector<std::string> Rows(const GuiPicture& picture) {
    std::vector<std::string> rows;
    const GuiBitmap* b = picture.Bitmap();
    if (!b) return rows;
    for (int y = 0; y < b->height; ++y) {
        std::string row;
        for (int x = 0; x < b->width; ++x)
            row += (b->data[y * ((b->width + 7) / 8) + x / 8] >> (7 - x % 8)) & 1 ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> Rows(const QImage& image) {
    std::vector<std::string> rows;
    for (int y = 0; y < image.height(); ++y) {
        std::string row;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            row += c == qRgb(0, 0, 0) ? '#' : c == qRgb(255, 255, 255) ? '.' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

GuiPicture PictureOf(const std::vector<std::string>& rows) {
    GuiPicture picture(int(rows[0].size()), int(rows.size()));
    GuiBitmap* b = picture.Bitmap();
    std::memset(b->data, 0, GuiBitmapDataSize(*b));
    for (int y = 0; y < b->height; ++y)
        for (int x = 0; x < b->width; ++x)
            if (rows[y][x] == '#') b->data[y * ((b->width + 7) / 8) + x / 8] |= std::uint8_t(0x80 >> (x % 8));
    return picture;
}

class ClipboardBridgeTest : public test::FramesFixture {
protected:
    ClipboardBridgeTest() : pm(GuiRect(0, 0, 159, 239)) {
        HandheldRegisterAll();
        HostRegisterTextConverters();
        HostClipboardResetState();
        HostSetClipboardPort(&fake);
        HostBridgeGlobals().handheldActive = 1;
        pm.SetClipboardText("user");
        // That reached the desktop too: the tests count from here.
        fake = FakeClipboard();
    }
    ~ClipboardBridgeTest() override {
        if (focused) pm.Remove(&field, false);
        HostClipboardResetState();
    }

    void Focus() {
        pm.Add(&field, false);
        pm.SetKeyOwner(&field);
        focused = true;
    }
    std::string HandheldClipboardText() {
        MbString text;
        pm.GetClipboardText(text);
        return text.Text();
    }

    FakeClipboard fake;
    GuiPresentationManager pm;
    FakeField field;
    bool focused = false;
};

// ---- outwards ----

TEST_F(ClipboardBridgeTest, HandheldTextGoesOutWithDesktopLineEnds) {
    EXPECT_TRUE(HostCopyTextToClipboard("a\rb"));
    EXPECT_EQ(fake.unicode, u"a\r\nb");
    EXPECT_EQ(fake.empties, 1);
    EXPECT_TRUE(HostCopyTextToClipboard(nullptr));
    EXPECT_EQ(fake.unicode, u"");
    // What the handheld copies itself is mirrored as text (no picture: a
    // text object has none).
    pm.SetClipboardText("1\r2");
    EXPECT_EQ(fake.unicode, u"1\r\n2");
    EXPECT_TRUE(fake.image.isNull());
}

TEST_F(ClipboardBridgeTest, AClipboardThatCannotBeOpenedIsNeitherWrittenNorRead) {
    fake.openable = false;
    fake.unicode = u"kept";
    OsClipText text("new");
    EXPECT_FALSE(HostWriteClipboard(&text, HostMarkup::kUnicode));
    EXPECT_FALSE(HostCopyTextToClipboard("new"));
    EXPECT_EQ(fake.puts, 0);
    EXPECT_EQ(HostReadUnicodeText(fake), nullptr);
    EXPECT_FALSE(HostCanPasteSpecial());
    EXPECT_FALSE(HostWriteClipboard(nullptr, HostMarkup::kUnicode));
}

TEST_F(ClipboardBridgeTest, ContentCopyOfTextFallsBackToUnicodeText) {
    Focus();
    field.copies = [] { return std::make_unique<OsClipText>("a+b"); };
    HostCopyClipboardAs(HostMarkup::kContent);
    EXPECT_EQ(fake.unicode, u"a+b");
    // The handheld's own clipboard is what it was.
    EXPECT_EQ(HandheldClipboardText(), "user");
}

TEST_F(ClipboardBridgeTest, PresentationCopyOfASquarePutsItsMathMLOnce) {
    Focus();
    field.copies = [] { return std::make_unique<OsClipExpr>(SquareBox()); };
    HostCopyClipboardAs(HostMarkup::kPresentation);
    ASSERT_TRUE(fake.unicode.has_value());
    const QString math = QString::fromStdU16String(*fake.unicode);
    EXPECT_TRUE(math.startsWith("<math")) << math.toStdString();
    // The superscript's base and exponent, whatever rows the writer puts around them.
    EXPECT_TRUE(math.contains(QRegularExpression("<msup>.*x.*2.*</msup>",
                                                 QRegularExpression::DotMatchesEverythingOption)))
        << math.toStdString();
    EXPECT_FALSE(math.contains("<apply>"));
    // The field's own copy was not mirrored as text first: one emptying.
    EXPECT_EQ(fake.empties, 1);
    EXPECT_EQ(HandheldClipboardText(), "user");
    // Content markup of the same: the content elements instead.
    HostCopyClipboardAs(HostMarkup::kContent);
    EXPECT_TRUE(QString::fromStdU16String(*fake.unicode).contains("<apply>"));
}

TEST_F(ClipboardBridgeTest, CopySpecialWithoutAFocusedObjectPutsNothing) {
    EXPECT_FALSE(HostCopyClipboardAs(HostMarkup::kPresentation));
    EXPECT_EQ(fake.puts, 0);
}

TEST_F(ClipboardBridgeTest, APictureGoesOutAsAnImageWithDarkPixelsBlack) {
    const std::vector<std::string> rows = {"#.#......#", ".#.#####.."};
    GuiClipboardPicture clip(PictureOf(rows));
    HostWriteClipboard(&clip, HostMarkup::kUnicode);
    ASSERT_FALSE(fake.image.isNull());
    EXPECT_EQ(fake.image.size(), QSize(10, 2));
    EXPECT_EQ(Rows(fake.image), rows);
    EXPECT_FALSE(fake.unicode.has_value());
}

// ---- inwards ----

TEST_F(ClipboardBridgeTest, DesktopTextComesInWithHandheldLineEnds) {
    HostClipboardSource source(fake);
    MbString text;
    fake.unicode = u"a\r\nb\nc";
    source.GetText(text);
    EXPECT_STREQ(text.Text(), "a\rbc");
    fake.unicode.reset();
    fake.ansi = "a\r\nb\nc";
    source.GetText(text);
    EXPECT_STREQ(text.Text(), "a\rb\nc");
    EXPECT_TRUE(source.IsKind(OsClipKind::kText));
    EXPECT_TRUE(source.IsKind(OsClipKind::kTextWithLineBreak));
    fake.ansi = "one line";
    EXPECT_FALSE(source.IsKind(OsClipKind::kTextWithLineBreak));
    fake.ansi.reset();
    EXPECT_FALSE(source.IsKind(OsClipKind::kText));
    source.GetText(text);
    EXPECT_STREQ(text.Text(), "");
}

TEST_F(ClipboardBridgeTest, AColouredImageComesInDarkWhereNearerBlack) {
    QImage image(6, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgb(100, 0, 0));         // dark red
    image.setPixel(1, 0, qRgb(255, 255, 100));     // light yellow
    image.setPixel(2, 0, qRgb(127, 127, 127));     // just below the middle
    image.setPixel(3, 0, qRgb(128, 128, 128));     // just above
    image.setPixel(4, 0, qRgba(0, 0, 0, 0));       // transparent: paper
    image.setPixel(5, 0, qRgb(0, 0, 200));         // blue
    fake.image = image;
    HostClipboardSource source(fake);
    EXPECT_TRUE(source.IsKind(OsClipKind::kPicture));
    GuiPicture picture;
    source.Dispatch(&picture, OsClipKind::kPicture);
    EXPECT_EQ(Rows(picture), std::vector<std::string>{"#.#..#"});
}

TEST_F(ClipboardBridgeTest, ImagesPastTheSizeLimitAreRefused) {
    GuiPicture picture(3, 3);
    EXPECT_FALSE(HostImageToPicture(QImage(kHostMaxClipboardPictureSide + 1, 1, QImage::Format_Mono), picture));
    EXPECT_EQ(picture.Width(), 3);
    fake.image = QImage(1, kHostMaxClipboardPictureSide + 1, QImage::Format_Mono);
    HostClipboardSource(fake).Dispatch(&picture, OsClipKind::kPicture);
    EXPECT_EQ(picture.Bitmap(), nullptr);
    // At the limit it still comes in.
    QImage wide(kHostMaxClipboardPictureSide, 1, QImage::Format_Mono);
    wide.fill(1);
    EXPECT_TRUE(HostImageToPicture(wide, picture));
    EXPECT_EQ(picture.Width(), kHostMaxClipboardPictureSide);
}

TEST_F(ClipboardBridgeTest, ADrawingIsPlayedIntoAPicture) {
    fake.metafileMm = QSizeF(20, 10);
    HostClipboardSource source(fake);
    EXPECT_TRUE(source.IsKind(OsClipKind::kPicture));
    GuiPicture picture;
    source.Dispatch(&picture, OsClipKind::kPicture);
    const std::vector<std::string> rows = Rows(picture);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].front(), '#');
    EXPECT_EQ(rows[0].back(), '.');
}

TEST_F(ClipboardBridgeTest, PasteSpecialOfMathMLPastesTheExpressionAndKeepsTheHandheldClipboard) {
    Focus();
    fake.unicode = kSquareMathML;
    EXPECT_TRUE(HostCanPasteSpecial());
    HostPasteSpecial();
    EXPECT_EQ(field.pasted, "expr:" + std::string(MthBoxOf(SquareBox())->GetLinearText(nullptr).Text()));
    EXPECT_EQ(HandheldClipboardText(), "user");
    // MathML that does not read is no expression: a field that takes only
    // expressions gets nothing.
    field.pasted.clear();
    field.expressionsOnly = true;
    fake.unicode = u"<math><msup><mi>x</mi></math>";
    HostPasteSpecial();
    EXPECT_EQ(field.pasted, "");
    // Plain text pastes as text.
    field.expressionsOnly = false;
    fake.unicode = u"12\r\n3";
    HostPasteSpecial();
    EXPECT_EQ(field.pasted, "text:12\r3");
    EXPECT_EQ(HandheldClipboardText(), "user");
}

// Copied out in each markup and pasted back through Paste Special: a list
// keeps every element, a derivative stays a derivative and a limit a limit.
TEST_F(ClipboardBridgeTest, ListsDerivativesAndLimitsCopiedAsMathMLPasteBackWhole) {
    Focus();
    for (const char* line : {"{1,2.5}", "diff(y,x)", "diff(x^2,x,2)", "lim(f,x,0,1)"}) {
        RefHandle box;
        int code = -1;
        CasEvalLineToMathBox(box, MbString(line), 0, 0, 1, nullptr, &code);
        ASSERT_EQ(code, 0) << line;
        const std::string expected = "expr:" + std::string(MthBoxOf(box)->GetLinearText(nullptr).Text());
        field.copies = [box] { return std::make_unique<OsClipExpr>(box); };
        for (const int markup : {HostMarkup::kContent, HostMarkup::kPresentation, HostMarkup::kCombined}) {
            ASSERT_TRUE(HostCopyClipboardAs(markup)) << line;
            field.pasted.clear();
            HostPasteSpecial();
            EXPECT_EQ(field.pasted, expected) << line << " in markup " << markup;
        }
    }
}

TEST_F(ClipboardBridgeTest, PasteSpecialWithoutAFocusedObjectPastesNothing) {
    fake.unicode = u"x";
    HostPasteSpecial();
    EXPECT_EQ(field.pasted, "");
    EXPECT_EQ(HandheldClipboardText(), "user");
}

TEST_F(ClipboardBridgeTest, PasteSpecialIsOfferedForTextPicturesAndDrawings) {
    HostCommandUi ui;
    EXPECT_TRUE(HostClipboardUpdateCommand(ClipCmd::kPasteSpecial, ui));
    EXPECT_FALSE(ui.enabled);
    fake.ansi = "a";
    EXPECT_TRUE(HostCanPasteSpecial());
    fake.ansi.reset();
    fake.image = QImage(1, 1, QImage::Format_Mono);
    EXPECT_TRUE(HostCanPasteSpecial());
    fake.image = QImage();
    fake.metafileMm = QSizeF(1, 1);
    EXPECT_TRUE(HostCanPasteSpecial());
    HostClipboardUpdateCommand(ClipCmd::kPasteSpecial, ui);
    EXPECT_TRUE(ui.enabled);
}

TEST_F(ClipboardBridgeTest, TheCommandsDoNothingWhileTheHandheldComputes) {
    Focus();
    field.copies = [] { return std::make_unique<OsClipText>("a"); };
    fake.unicode = u"b";
    HostBridgeGlobals().handheldActive = 0;
    for (std::uint32_t id : {ClipCmd::kPasteSpecial, ClipCmd::kCopyContent, ClipCmd::kCopyPresentation,
                             ClipCmd::kCopyCombined, ClipCmd::kCopyUnicode, ClipCmd::kExportMathML}) {
        EXPECT_TRUE(HostClipboardCommand(id)) << id;
        HostCommandUi ui;
        HostClipboardUpdateCommand(id, ui);
        EXPECT_FALSE(ui.enabled) << id;
    }
    EXPECT_EQ(fake.puts, 0);
    EXPECT_EQ(field.pasted, "");
    EXPECT_TRUE(Drain().empty());
    EXPECT_FALSE(HostClipboardCommand(33000));
}

// ---- Export MathML ----

class ExportUi final : public HostUi {
public:
    int MessageBox(const std::string& text, HostIcon, HostButtons) override {
        boxes.push_back(text);
        return kHostAnswerOk;
    }
    std::string FileDialog(const HostFileDialogRequest& request) override {
        requests.push_back(request);
        return chosen;
    }
    std::string FolderDialog(const std::string&) override { return {}; }
    void ErrorBox(const std::string& text) override { boxes.push_back("error: " + text); }

    std::string chosen;
    std::vector<HostFileDialogRequest> requests;
    std::vector<std::string> boxes;
};

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(ClipboardBridgeTest, ExportWritesTheFormItsExtensionAsksFor) {
    ExportUi ui;
    HostSetUi(&ui);
    Focus();
    field.copies = [] { return std::make_unique<OsClipExpr>(SquareBox()); };
    struct Case {
        std::string name, starts;
        bool page;
    } cases[] = {
        {"x.XHTML", "<?xml", true},
        {"x.xml", "<?xml", false},
        {"x.txt", "<math", false},
        {"x.mml", "<math", false},
    };
    for (const Case& c : cases) {
        ui.chosen = dir + "/" + c.name;
        HostClipboardCommand(ClipCmd::kExportMathML);
        const std::string text = FileText(ui.chosen);
        EXPECT_EQ(text.rfind(c.starts, 0), 0u) << c.name << ": " << text;
        EXPECT_EQ(text.find("<html") != std::string::npos, c.page) << c.name;
        EXPECT_NE(text.find("<msup>"), std::string::npos) << c.name;
    }
    ASSERT_FALSE(ui.requests.empty());
    const HostFileDialogRequest& request = ui.requests[0];
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.defaultExtension, "mml");
    EXPECT_EQ(request.filter, "MathML (*.mml)|*.mml|XHTML (*.xhtml)|*.xhtml|XML (*.xml)|*.xml|All Files|*.*||");
    EXPECT_EQ(request.flags, kFileHideReadOnly | kFileOverwritePrompt);
    EXPECT_TRUE(ui.boxes.empty());

    // Cancel writes nothing.
    ui.chosen.clear();
    const std::size_t before = ui.requests.size();
    HostExportMathML();
    EXPECT_EQ(ui.requests.size(), before + 1);
    EXPECT_TRUE(ui.boxes.empty());

    // A folder that is not there: the error box, and no file.
    ui.chosen = dir + "/missing/x.mml";
    HostExportMathML();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].rfind("error: ", 0), 0u);
    EXPECT_FALSE(std::filesystem::exists(ui.chosen));
    HostSetUi(nullptr);
}

// ---- the Applications menu ----

class AppsMenuTest : public test::FramesFixture {
protected:
    AppsMenuTest() {
        HandheldRegisterAll();
        HostGlobals().workAreas = {{0, 0, 4096, 4096}};
        document = std::make_unique<CQTallimorDocument>();
        HostClearRestartPosted();
        frame = std::make_unique<CQCalculatorWindow>();
        frame->LoadHostFrame();
    }
    ~AppsMenuTest() override {
        frame.reset();
        document.reset();
    }

    std::unique_ptr<CQTallimorDocument> document;
    std::unique_ptr<CQCalculatorWindow> frame;
};

TEST_F(AppsMenuTest, ListsMenuAndTheApplicationsInCaseInsensitiveOrder) {
    QMenu menu;
    menu.addAction("Applications")->setData(AppsMenu::kPlaceholder);
    // Rebuilt at every opening: the second time changes nothing.
    HostRebuildAppsMenu(&menu, frame.get());
    HostRebuildAppsMenu(&menu, frame.get());
    const QList<QAction*> actions = menu.actions();
    ASSERT_EQ(actions.size(), 19);
    EXPECT_EQ(actions[0]->text(), "Menu");
    EXPECT_EQ(actions[0]->data().toUInt(), AppsMenu::kIconMenu);
    EXPECT_TRUE(actions[1]->isSeparator());
    std::vector<std::pair<std::string, std::uint32_t>> got;
    for (int i = 2; i < actions.size(); ++i)
        got.emplace_back(actions[i]->text().toStdString(), actions[i]->data().toUInt());
    const std::vector<std::pair<std::string, std::uint32_t>> want = {
        {"3D Graph", 32923},     {"Communication", 32933}, {"Conics", 32925},
        {"DiffEqGraph", 32926}, {"Financial", 32929},     {"Geometry", 32924},
        {"Graph&&Table", 32922}, {"Main", 32918},          {"Notefolio", 32919},
        {"NumSolve", 32927},     {"Picture", 32930},       {"Presentation", 32932},
        {"Program", 32931},      {"Sequence", 32928},      {"Spreadsheet", 32921},
        {"Statistics", 32920},   {"System", 32934},
    };
    EXPECT_EQ(got, want);
}

TEST_F(AppsMenuTest, NamesShowTheirAmpersandsAndPcCharacters) {
    EXPECT_EQ(HostAppsMenuText("Graph&Table"), "Graph&&Table");
    // A two-byte character through the PC map; an unlisted one as its second byte.
    EXPECT_EQ(HostAppsMenuText("\xEC\x1F"
                               "t\xED\x1F"),
              QString::fromUtf16(u"\u00DFt\u001F"));
}

TEST_F(AppsMenuTest, ChoosingAnApplicationRestartsIntoItOnlyWhileTheHandheldWaits) {
    HostBridgeGlobals().handheldActive = 0;
    GuiOsSetCurrentAppNumber(1);
    EXPECT_TRUE(frame->OnCommand(AppsMenu::kIconMenu + 5));
    EXPECT_EQ(OsCurrentAppNumber(), 1);
    EXPECT_TRUE(Drain().empty());

    HostBridgeGlobals().handheldActive = 1;
    EXPECT_TRUE(frame->OnCommand(AppsMenu::kIconMenu + 5));
    EXPECT_EQ(OsCurrentAppNumber(), 5);
    const std::vector<GuiMessage> posted = Drain();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].type, GuiMsg::kCloseApplication);
    HostCommandUi ui;
    frame->UpdateCommand(AppsMenu::kIconMenu + 17, ui);
    EXPECT_TRUE(ui.handled && ui.enabled);
}

// ---- the desktop's own clipboard ----

class DesktopClipboard : public ClipboardBridgeTest {
protected:
    DesktopClipboard() { HostSetClipboardPort(nullptr); }
    static QClipboard* Clipboard() { return QGuiApplication::clipboard(); }
};

TEST_F(DesktopClipboard, TextAndPicturesGoOutAndComeBack) {
    EXPECT_TRUE(HostCopyTextToClipboard("a\rb"));
    EXPECT_EQ(Clipboard()->text(), "a\r\nb");

    const std::vector<std::string> rows = {"#.#......#", ".#.#####.."};
    GuiClipboardPicture clip(PictureOf(rows));
    HostWriteClipboard(&clip, HostMarkup::kUnicode);
    const QImage image = Clipboard()->image();
    EXPECT_EQ(Rows(image.convertToFormat(QImage::Format_RGB32)), rows);

    HostClipboardSource source(HostClipboardPort());
    EXPECT_TRUE(source.IsKind(OsClipKind::kPicture));
    GuiPicture picture;
    source.Dispatch(&picture, OsClipKind::kPicture);
    EXPECT_EQ(Rows(picture), rows);

    Clipboard()->setText("a\r\nb\nc");
    MbString text;
    source.GetText(text);
    EXPECT_STREQ(text.Text(), "a\rbc");
    EXPECT_FALSE(source.IsKind(OsClipKind::kPicture));
}

TEST_F(DesktopClipboard, MathMLCopiedOutPastesBackIntoAField) {
    Focus();
    field.copies = [] { return std::make_unique<OsClipExpr>(SquareBox()); };
    HostClipboardCommand(ClipCmd::kCopyPresentation);
    EXPECT_TRUE(Clipboard()->text().startsWith("<math"));
    HostClipboardCommand(ClipCmd::kPasteSpecial);
    EXPECT_EQ(field.pasted, "expr:" + std::string(MthBoxOf(SquareBox())->GetLinearText(nullptr).Text()));
    EXPECT_EQ(HandheldClipboardText(), "user");
}

}  // namespace
}  // namespace tl
