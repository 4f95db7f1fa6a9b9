// The Rich Text copy and print of an application page, and the LCD print:
// what reaches the clipboard, the print file and the printed PDF, checked
// with independent readers (Debian's unrtf and poppler tools) where present.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>
#include <string>

#include "apps/main/main_work_area.h"
#include "convert/rtf/rtf_reader.h"
#include "convert/rtf/rtf_writer.h"
#include "gui/gui_screen.h"
#include "handheld_session.h"
#include "mathdisplay/mth_line_field.h"
#include "host/qt/host_print.h"
#include "host/qt/host_rtf_output.h"
#include "os/os_application.h"
#include "os/os_screen_halves.h"
#include "support/outside_checker.h"
#include "support/file_size_limit.h"

namespace tl {
namespace {

bool HaveTool(const char* name) {
    return !QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty();
}

// The tool's standard output; empty when it failed.
QByteArray RunTool(const QString& program, const QStringList& arguments) {
    // Readers may leave files where they run (unrtf writes the pictures it
    // finds): a folder of their own keeps them out of the working folder.
    static QTemporaryDir scratch;
    QProcess process;
    process.setWorkingDirectory(scratch.path());
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
    return process.readAllStandardOutput();
}

int CountOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Points the printer at a PDF file at 96 dots per inch on Letter paper.
HostPrintDialog PdfDialog(const QString& path, int* shown = nullptr) {
    return [path, shown](QPrinter& printer) {
        if (shown) ++*shown;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setResolution(96);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        return true;
    };
}

class RtfPrintTest : public ::testing::Test {
protected:
    ~RtfPrintTest() override { HostSetPrintDialog(nullptr); }
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir{"/tmp/rtfprint.XXXXXX"};
};

TEST_F(RtfPrintTest, LetterAt96DpiGivesThePageRectangle) {
    EXPECT_EQ(HostRtfPageRect(QSizeF(12240, 15840), 1440, 96, 96), GuiRect(96, 96, 672, 960));
    // Whole inches only: A4 (11906 x 16838 twips) keeps 7 x 10 inches.
    EXPECT_EQ(HostRtfPageRect(QSizeF(11906, 16838), 1440, 120, 100), GuiRect(120, 100, 840, 1000));
}

TEST_F(RtfPrintTest, SinkPutsOneRtfItemOnTheClipboardAndSavesFilesWhole) {
    HostRtfSink sink;
    ASSERT_TRUE(sink.PutOnClipboard("{\\rtf1 x}"));
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->data("text/rtf"), QByteArray("{\\rtf1 x}"));
    EXPECT_FALSE(data->hasText());

    EXPECT_TRUE(sink.WriteFile(Path("a.rtf").toStdString(), "one\r\n"));
    QFile file(Path("a.rtf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("one\r\n"));
    EXPECT_FALSE(sink.WriteFile(Path("missing/a.rtf").toStdString(), "x"));
    EXPECT_FALSE(sink.WriteFile("", "x"));
    // A write that breaks off leaves the old file whole and no temporary.
    {
        test::FileSizeLimit limit(3);
        EXPECT_FALSE(sink.WriteFile(Path("a.rtf").toStdString(), "longer text"));
    }
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("one\r\n"));
    const QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(files, QStringList{"a.rtf"});
}

TEST_F(RtfPrintTest, PrintFileLivesInAPrivateFolder) {
    const QString path = HostPrintFilePath();
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(path.endsWith("/printout.rtf"));
    EXPECT_EQ(HostPrintFilePath(), path);
    EXPECT_EQ(QFileInfo(QFileInfo(path).path()).permissions() &
                  (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
              QFile::Permissions());
}

// A page of text rows as Notefolio writes them: bold, a subscript and a
// character above U+7FFF.
std::string TextRowPage() {
    CRtfWriter writer(1, 0, 96, 96);
    writer.WriteRichText({{CalcRtfKind::kBoldOn, ""},
                          {CalcRtfKind::kPlain, "Heading"},
                          {CalcRtfKind::kBoldOff, ""}});
    writer.WriteRichText({{CalcRtfKind::kPlain, "Water is H"},
                          {CalcRtfKind::kSubscript, "2"},
                          {CalcRtfKind::kPlain, "O and \xEC\x00"}});
    struct Keep : RtfSink {
        bool PutOnClipboard(std::string_view d) override {
            text = d;
            return true;
        }
        bool WriteFile(const std::string&, std::string_view) override { return false; }
        std::string text;
    } keep;
    writer.CopyToClipboard(keep);
    return keep.text;
}

TEST_F(RtfPrintTest, TextRowPagePrintsItsWords) {
    const auto rtf = RtfReadDocument(TextRowPage());
    ASSERT_TRUE(rtf);
    QTextDocument document;
    HostRtfToTextDocument(*rtf, document, 96);
    EXPECT_EQ(document.toPlainText(), QString::fromUtf16(u"Heading\nWater is H2O and \uEC00"));
    HostSetPrintDialog(PdfDialog(Path("text.pdf")));
    ASSERT_TRUE(HostPrintView(document));
    TL_REQUIRE_CHECKER(HaveTool("pdftotext"), "pdftotext (poppler-utils) is not installed");
    const QString text = QString::fromUtf8(RunTool("pdftotext", {Path("text.pdf"), "-"}));
    EXPECT_TRUE(text.contains("Heading")) << text.toStdString();
    EXPECT_TRUE(text.contains("Water is H")) << text.toStdString();
}

TEST_F(RtfPrintTest, CancelledDialogPrintsNothing) {
    QTextDocument document("words");
    int shown = 0;
    HostSetPrintDialog([&shown](QPrinter&) {
        ++shown;
        return false;
    });
    EXPECT_FALSE(HostPrintView(document));
    GuiScreen screen(nullptr, GuiRect(0, 0, 159, 239));
    EXPECT_FALSE(PrintLcdPage(screen, 96));
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(RtfPrintTest, RealReaderOpensTheTextPage) {
    TL_REQUIRE_CHECKER(HaveTool("unrtf"), "unrtf is not installed");
    QFile file(Path("page.rtf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(TextRowPage()));
    file.close();
    // Its HTML output keeps every character (as a numeric reference).
    QTextDocument html;
    html.setHtml(QString::fromUtf8(RunTool("unrtf", {"--html", Path("page.rtf")})));
    const QString text = html.toPlainText();
    EXPECT_TRUE(text.contains("Heading")) << text.toStdString();
    EXPECT_TRUE(text.contains("Water is H")) << text.toStdString();
    EXPECT_TRUE(text.contains("2O and")) << text.toStdString();
    // The character above U+7FFF, written unsigned, comes out as itself.
    EXPECT_TRUE(text.contains(QChar(0xEC00))) << text.toStdString();
}

// The PDF's first page at 96 dots per inch (cairo: pixels of an image drawn
// at its own size stay as they are).
QImage RenderPdf(const QString& pdf, const QString& prefix) {
    RunTool("pdftocairo", {"-r", "96", "-antialias", "none", "-png", "-singlefile", pdf, prefix});
    return QImage(prefix + ".png");
}

TEST_F(RtfPrintTest, LcdWithoutApplicationPrints160By230OneInchFromTheCorner) {
    GuiScreen screen(nullptr, GuiRect(0, 0, 159, 239));
    // A pattern to find again, and ink in the 10 rows that are left out.
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 160; ++x)
            if ((x * 7 + y * 3) % 11 == 0 || y >= 230) screen.FrameBuffer().Row(y)[x / 8] |= uint8_t(0x80 >> (x % 8));
    const QImage picture = HostLcdToBitmap(screen, GuiRect(0, 0, 160, 230));
    ASSERT_EQ(picture.size(), QSize(160, 230));
    HostSetPrintDialog(PdfDialog(Path("lcd.pdf")));
    ASSERT_TRUE(PrintLcdPage(screen, 96));
    TL_REQUIRE_CHECKER(HaveTool("pdftocairo"), "pdftocairo (poppler-utils) is not installed");
    const QImage page = RenderPdf(Path("lcd.pdf"), Path("lcd")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(page.isNull());
    int differ = 0;
    for (int y = 90; y < 96 + 240; ++y)
        for (int x = 90; x < 96 + 170; ++x) {
            const bool inside = x >= 96 && x < 256 && y >= 96 && y < 326;
            const QRgb want = inside ? picture.pixel(x - 96, y - 96) : qRgb(255, 255, 255);
            if (qGray(page.pixel(x, y)) / 128 != qGray(want) / 128 && ++differ < 8)
                ADD_FAILURE() << x << "," << y << " page " << qGray(page.pixel(x, y)) << " want " << qGray(want);
        }
    EXPECT_EQ(differ, 0);
}

class RtfPageEndToEnd : public test::HandheldSession {
protected:
    ~RtfPageEndToEnd() override { HostSetPrintDialog(nullptr); }
    void TypeHistory() {
        StartIn(1);
        Type("1+2");
        Key(Qt::Key_Return);
        Type("x^2");
        Key(Qt::Key_Return);
    }
    QTemporaryDir out;
};

// Pictures in row order, each result right-aligned.
void ExpectFourRowPictures(const std::string& text, const std::string& lineEnd) {
    EXPECT_EQ(CountOf(text, "{\\pict"), 4);
    EXPECT_EQ(CountOf(text, "\\pard\\qr{\\pict"), 2);
    EXPECT_EQ(CountOf(text, "\\ql {\\pict"), 2);
    EXPECT_EQ(CountOf(text, "}\\par" + lineEnd), 4);
    const auto doc = RtfReadDocument(text);
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->paragraphs.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(doc->paragraphs[size_t(i)].align, i % 2 ? RtfAlign::kRight : RtfAlign::kLeft);
}

TEST_F(RtfPageEndToEnd, CopySpecialX1PutsMainsRowsOnTheClipboardAndLeavesTheLcd) {
    TypeHistory();
    Then([this] {
        QGuiApplication::clipboard()->clear();
        const GuiRaster before = LcdRaster();
        const std::vector<uint8_t> bytes(before.rows[0], before.rows[0] + before.stride * before.height);
        ASSERT_TRUE(Frame()->OnCommand(RtfCmd::kCopyPageX1));
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        ASSERT_NE(data, nullptr);
        const QByteArray rtf = data->data("text/rtf");
        ExpectFourRowPictures(rtf.toStdString(), "\n");
        // Scale 1 at the frame's resolution: goal sizes are written.
        EXPECT_NE(rtf.indexOf("\\picwgoal"), -1);
        if (HaveTool("unrtf")) {
            QFile copied(out.filePath("copied.rtf"));
            ASSERT_TRUE(copied.open(QIODevice::WriteOnly));
            copied.write(rtf);
            copied.close();
            EXPECT_FALSE(RunTool("unrtf", {"--html", out.filePath("copied.rtf")}).isEmpty());
        }
        const GuiRaster after = LcdRaster();
        EXPECT_EQ(std::vector<uint8_t>(after.rows[0], after.rows[0] + after.stride * after.height), bytes);
    });
    ASSERT_TRUE(Run());
}

TEST_F(RtfPageEndToEnd, PrintWritesThePrintFileWithCrLfAndPrintsIt) {
    TypeHistory();
    Then([this] {
        HostSetPrintDialog(PdfDialog(out.filePath("main.pdf")));
        ASSERT_TRUE(Frame()->OnCommand(RtfCmd::kPrint));
        QFile file(HostPrintFilePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const std::string text = file.readAll().toStdString();
        ExpectFourRowPictures(text, "\r\n");
        // Scale 2, no resolution: no goal sizes.
        EXPECT_EQ(text.find("goal"), std::string::npos);
        EXPECT_EQ(CountOf(text, "\n"), CountOf(text, "\r\n"));
        ASSERT_TRUE(QFileInfo::exists(out.filePath("main.pdf")));
        if (HaveTool("unrtf")) EXPECT_FALSE(RunTool("unrtf", {"--text", HostPrintFilePath()}).isEmpty());
        if (!HaveTool("pdftocairo")) return;
        // The rows print inside the one-inch margins of the Letter page
        // (6.5 inches, 624 pixels across at 96 dpi): the entries from the left
        // margin, the results, right-aligned, ending at the right margin.
        const QImage page = RenderPdf(out.filePath("main.pdf"), out.filePath("main"));
        ASSERT_FALSE(page.isNull());
        int left = page.width(), right = -1, top = page.height();
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (qGray(page.pixel(x, y)) < 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                }
        EXPECT_GE(left, 96);
        EXPECT_LT(left, 96 + 40);
        EXPECT_GE(top, 96);
        EXPECT_LT(right, 96 + 624);
        EXPECT_GT(right, 96 + 624 - 40);
    });
    ASSERT_TRUE(Run());
}

TEST_F(RtfPageEndToEnd, MainInAScreenHalfPrintsTheLcdPicture) {
    TypeHistory();
    Then([this] {
        OsAppView* main = OsCurrentApplication()->MainWindow();
        ASSERT_EQ(HostPrintableWindow(), main);
        main->Resize(OsUpperHalfRect());
        EXPECT_EQ(HostPrintableWindow(), nullptr);
        QFile::remove(HostPrintFilePath());
        HostSetPrintDialog(PdfDialog(out.filePath("half.pdf")));
        ASSERT_TRUE(Frame()->OnCommand(RtfCmd::kPrint));
        EXPECT_FALSE(QFileInfo::exists(HostPrintFilePath()));
        EXPECT_TRUE(QFileInfo::exists(out.filePath("half.pdf")));
        // Nothing to copy either.
        QGuiApplication::clipboard()->clear();
        Frame()->OnCommand(RtfCmd::kCopyPageX2);
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        EXPECT_TRUE(data == nullptr || data->formats().isEmpty());
        main->Resize(OsFullAppRect());
    });
    ASSERT_TRUE(Run());
}

// Each row's picture is the row as the LCD shows it: a fraction keeps its
// denominator, whether the row was typed or pasted, on the clipboard and in
// the printout.
class RtfFractionRows : public RtfPageEndToEnd {
protected:
    void TypeAndPasteHalf() {
        StartIn(1);
        Type("1/3+1/6");
        Key(Qt::Key_Return);
        Then([this] {
            // The result row: copy it and paste it into the entry line.
            const MthLineField* result = Rows()->Row(1);
            ASSERT_NE(result, nullptr);
            resultTapX = (result->Frame().left + result->Frame().right) / 2 + 50;
            resultTapY = (result->Frame().top + result->Frame().bottom) / 2;
        });
        Then([this] { Tap(resultTapX, resultTapY); });
        Key(Qt::Key_C, Qt::ControlModifier);
        Then([this] {
            const MthLineField* entry = Rows()->Row(2);
            ASSERT_NE(entry, nullptr);
            Tap(entry->Frame().left + 4, entry->Frame().top + 3);
        });
        Key(Qt::Key_V, Qt::ControlModifier);
        Key(Qt::Key_Return);
    }
    static MainWorkArea* Rows() {
        return dynamic_cast<MainWorkArea*>(OsCurrentApplication()->MainWindow());
    }
    // Every picture of the page against the LCD pixels of its row.
    static void ExpectPicturesAreTheRows(const RtfDocument& doc, int rows) {
        const GuiRaster lcd = LcdRaster();
        ASSERT_EQ(int(doc.paragraphs.size()), rows);
        for (int row = 0; row < rows; ++row) {
            SCOPED_TRACE(row);
            const MthLineField* field = Rows()->Row(row);
            ASSERT_NE(field, nullptr);
            ASSERT_EQ(doc.paragraphs[size_t(row)].items.size(), 1u);
            const auto* picture = std::get_if<RtfPicture>(&doc.paragraphs[size_t(row)].items[0]);
            ASSERT_NE(picture, nullptr);
            const GuiRect f = field->Frame();
            ASSERT_EQ(picture->height, f.Height());
            int differ = 0;
            for (int y = 0; y < picture->height; ++y)
                for (int x = 0; x < std::min<int>(picture->width, f.Width()); ++x) {
                    const int lx = f.left + x, ly = f.top + y;
                    const bool dark = (lcd.rows[ly][lx / 8] & (0x80 >> (lx % 8))) != 0;
                    differ += dark != picture->Dark(x, y);
                }
            EXPECT_EQ(differ, 0);
        }
    }
    int resultTapX = 0, resultTapY = 0;
};

TEST_F(RtfFractionRows, TypedAndPastedFractionsCopyAndPrintAsShown) {
    TypeAndPasteHalf();
    Then([this] {
        // Four rows: the typed entry, its result 1/2, the pasted 1/2, its result.
        ASSERT_GE(Rows()->RowCount(), 4);
        for (int row : {1, 2, 3}) EXPECT_GT(Rows()->Row(row)->Frame().Height(), 15) << row;
        QGuiApplication::clipboard()->clear();
        ASSERT_TRUE(Frame()->OnCommand(RtfCmd::kCopyPageX1));
        const auto copied =
            RtfReadDocument(QGuiApplication::clipboard()->mimeData()->data("text/rtf").toStdString());
        ASSERT_TRUE(copied);
        ExpectPicturesAreTheRows(*copied, 4);

        HostSetPrintDialog(PdfDialog(out.filePath("half.pdf")));
        ASSERT_TRUE(Frame()->OnCommand(RtfCmd::kPrint));
        QFile file(HostPrintFilePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const auto printed = RtfReadDocument(file.readAll().toStdString());
        ASSERT_TRUE(printed);
        // The printout is drawn at scale 2: each picture is its row doubled.
        ASSERT_EQ(printed->paragraphs.size(), 4u);
        for (int row = 0; row < 4; ++row) {
            const auto& picture = std::get<RtfPicture>(printed->paragraphs[size_t(row)].items[0]);
            EXPECT_EQ(picture.height, 2 * Rows()->Row(row)->Frame().Height()) << row;
        }
        if (!HaveTool("pdftocairo")) return;
        // The printed page holds the fraction's bar and denominator: ink in
        // more than one band of rows for each fraction row.
        const QImage page = RenderPdf(out.filePath("half.pdf"), out.filePath("half"));
        ASSERT_FALSE(page.isNull());
        int inkRows = 0;
        for (int y = 0; y < page.height(); ++y) {
            bool ink = false;
            for (int x = 0; x < page.width() && !ink; ++x) ink = qGray(page.pixel(x, y)) < 128;
            inkRows += ink;
        }
        // A line of digits is 6 ink rows, 12 at scale 2; a fraction is two
        // lines and its bar, 13 rows, 26 printed: cut to one line, the page
        // would hold 48.
        EXPECT_GE(inkRows, 12 + 3 * 26);
    });
    ASSERT_TRUE(Run());
}

}  // namespace
}  // namespace tl
