#include "host/qt/host_print.h"

#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <QWidget>
#include <algorithm>

#include "convert/rtf/rtf_reader.h"
#include "convert/rtf/rtf_writer.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "host/qt/host_frame.h"
#include "host/qt/host_rtf_output.h"
#include "host/qt/host_ui.h"
#include "os/os_app_view.h"
#include "os/os_application.h"
#include "os/os_screen_halves.h"

namespace tl {

namespace {

constexpr int kTwipsPerInch = 1440;
// The units the printed document is laid out in: pixels of a 96 dpi screen.
constexpr double kLayoutDpi = 96.0;

HostPrintDialog& Dialog() {
    static HostPrintDialog dialog;
    return dialog;
}

bool RunDialog(QPrinter& printer) {
    if (Dialog()) return Dialog()(printer);
    CHostFrame* frame = HostMainFrame();
    QPrintDialog dialog(&printer, frame ? frame->Widget() : nullptr);
    return dialog.exec() == QDialog::Accepted;
}

int ScreenDpi(bool vertical) {
    CHostFrame* frame = HostMainFrame();
    if (frame == nullptr || frame->Widget() == nullptr) return 96;
    return vertical ? frame->Widget()->logicalDpiY() : frame->Widget()->logicalDpiX();
}

QImage PictureImage(const RtfPicture& picture) {
    QImage image(picture.width, picture.height, QImage::Format_Mono);
    image.setColor(0, qRgb(255, 255, 255));
    image.setColor(1, qRgb(0, 0, 0));
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) image.setPixel(x, y, picture.Dark(x, y) ? 1 : 0);
    return image;
}

}  // namespace

void HostSetPrintDialog(HostPrintDialog dialog) {
    Dialog() = std::move(dialog);
}

GuiRect HostRtfPageRect(QSizeF paperTwips, int marginTwips, int dpiX, int dpiY) {
    const auto inches = [](double twips) { return int(twips) / kTwipsPerInch; };
    return GuiRect(int16_t(inches(marginTwips) * dpiX), int16_t(inches(marginTwips) * dpiY),
                   int16_t(inches(paperTwips.width() - marginTwips) * dpiX),
                   int16_t(inches(paperTwips.height() - marginTwips) * dpiY));
}

void HostRtfToTextDocument(const RtfDocument& rtf, QTextDocument& document, int screenDpi) {
    document.clear();
    document.setDocumentMargin(0);
    QTextCursor cursor(&document);
    int pictures = 0;
    bool first = true;
    for (const RtfParagraph& paragraph : rtf.paragraphs) {
        QTextBlockFormat block;
        block.setAlignment(paragraph.align == RtfAlign::kRight ? Qt::AlignRight : Qt::AlignLeft);
        if (first) {
            cursor.setBlockFormat(block);
            first = false;
        } else {
            cursor.insertBlock(block);
        }
        for (const auto& item : paragraph.items) {
            if (const auto* run = std::get_if<RtfTextRun>(&item)) {
                QTextCharFormat look;
                look.setFontPointSize(run->small ? 8 : 12);
                if (run->bold) look.setFontWeight(QFont::Bold);
                if (run->subscript) look.setVerticalAlignment(QTextCharFormat::AlignSubScript);
                if (run->superscript || run->small)
                    look.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
                if (run->symbol) look.setFontFamilies({QStringLiteral("Symbol")});
                cursor.insertText(QString::fromUtf16(run->text.data(), qsizetype(run->text.size())),
                                  look);
                continue;
            }
            const auto& picture = std::get<RtfPicture>(item);
            const QUrl name(QStringLiteral("rtfpicture:%1").arg(++pictures));
            document.addResource(QTextDocument::ImageResource, name, PictureImage(picture));
            QTextImageFormat image;
            image.setName(name.toString());
            // The goal size where one is given, else the screen's size.
            image.setWidth(picture.goalWidth ? picture.goalWidth * kLayoutDpi / kTwipsPerInch
                                             : picture.width * kLayoutDpi / screenDpi);
            image.setHeight(picture.goalHeight ? picture.goalHeight * kLayoutDpi / kTwipsPerInch
                                               : picture.height * kLayoutDpi / screenDpi);
            cursor.insertImage(image);
        }
    }
}

bool HostPrintView(QTextDocument& document) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("TLManagerDoc"));
    printer.setPageMargins(QMarginsF(1, 1, 1, 1), QPageLayout::Inch);
    if (!RunDialog(printer)) return false;
    // The dialog may have changed the paper; the margins stay one inch.
    printer.setPageMargins(QMarginsF(1, 1, 1, 1), QPageLayout::Inch);
    const QRectF area = printer.pageRect(QPrinter::Inch);
    const QSizeF page(area.width() * kLayoutDpi, area.height() * kLayoutDpi);
    document.setPageSize(page);
    const int count = std::max(1, document.pageCount());
    int from = printer.fromPage() > 0 ? printer.fromPage() : 1;
    int to = printer.toPage() > 0 ? printer.toPage() : count;
    from = std::clamp(from, 1, count);
    to = std::clamp(to, 1, count);
    const int step = to >= from ? 1 : -1;

    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const double sx = printer.logicalDpiX() / kLayoutDpi;
    const double sy = printer.logicalDpiY() / kLayoutDpi;
    for (int p = from;; p += step) {
        if (p != from && !printer.newPage()) {
            printer.abort();
            return false;
        }
        painter.save();
        painter.scale(sx, sy);
        painter.translate(0, -(p - 1) * page.height());
        document.drawContents(&painter, QRectF(0, (p - 1) * page.height(), page.width(),
                                               page.height()));
        painter.restore();
        if (p == to) break;
    }
    return painter.end();
}

QImage HostLcdToBitmap(GuiScreen& screen, const GuiRect& source) {
    const GuiFrameBuffer& buffer = screen.FrameBuffer();
    const int left = std::max<int>(source.left, 0);
    const int top = std::max<int>(source.top, 0);
    const int right = std::min<int>(source.right, buffer.Width());
    const int bottom = std::min<int>(source.bottom, buffer.Height());
    QImage image(std::max(source.right - source.left, 0), std::max(source.bottom - source.top, 0),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = top; y < bottom; ++y) {
        const uint8_t* row = buffer.Row(y);
        for (int x = left; x < right; ++x)
            if ((row[x / 8] >> (7 - x % 8)) & 1)
                image.setPixel(x - source.left, y - source.top, qRgb(0, 0, 0));
    }
    return image;
}

void HostPrintLcdBitmap(QPainter& painter, QPrinter& printer, const QImage& picture,
                        int screenDpi) {
    const int dpiX = printer.logicalDpiX();
    const int dpiY = printer.logicalDpiY();
    const QRect target(dpiX, dpiY, picture.width() * dpiX / screenDpi,
                       picture.height() * dpiY / screenDpi);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(target, picture);
}

bool PrintLcdPage(GuiScreen& screen, int screenDpi) {
    GuiRect source(0, 0, int16_t(OsLcdWidth()), int16_t(OsLcdHeight() - 10));
    if (OsCurrentApplication() != nullptr) {
        const GuiRect app = OsFullAppRect();
        source = GuiRect(int16_t(app.left - 1), app.top, int16_t(app.right + 1),
                         int16_t(app.bottom + 1));
    }
    const QImage picture = HostLcdToBitmap(screen, source);
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("TLManagerDoc"));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    if (!RunDialog(printer)) return false;
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    HostPrintLcdBitmap(painter, printer, picture, screenDpi);
    return painter.end();
}

void HostPrintApplicationPage() {
    OsAppView* window = OsCurrentApplication() ? HostPrintableWindow() : nullptr;
    if (window == nullptr) {
        if (GuiScreen* screen = GuiGetScreen()) PrintLcdPage(*screen, ScreenDpi(false));
        return;
    }
    CRtfWriter writer(2, 1, 0, 0);
    {
        const QPrinter defaults;
        const QRectF paper = defaults.pageLayout().fullRect(QPageLayout::Point);
        writer.SetCellSize(HostRtfPageRect(paper.size() * 20, kTwipsPerInch, ScreenDpi(false),
                                           ScreenDpi(true)));
    }
    window->WriteRtf(writer);
    const QString path = HostPrintFilePath();
    HostRtfSink sink;
    if (!writer.SaveToFile(sink, path.toStdString())) {
        HostErrorBox("The page could not be written for printing.");
        return;
    }
    QFile file(path);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    const auto rtf = RtfReadDocument(std::string_view(bytes.constData(), size_t(bytes.size())));
    if (!rtf) {
        HostErrorBox("The page could not be read back for printing.");
        return;
    }
    QTextDocument document;
    HostRtfToTextDocument(*rtf, document, ScreenDpi(false));
    HostPrintView(document);
}

}  // namespace tl
