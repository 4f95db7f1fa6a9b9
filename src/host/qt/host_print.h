// Printing what the handheld shows: a full-size Main, Notefolio or Program
// Editor page as Rich Text with one-inch margins, otherwise the LCD picture.
#pragma once

#include <QImage>
#include <QSizeF>
#include <functional>

#include "base/gui_rect.h"

class QPainter;
class QPrinter;
class QTextDocument;

namespace tl {

class GuiScreen;
struct RtfDocument;

// Shows the print dialog; false when cancelled. Tests put in a dialog that
// points the printer at a PDF file.
using HostPrintDialog = std::function<bool(QPrinter& printer)>;
void HostSetPrintDialog(HostPrintDialog dialog);

// The printable part of a page in screen pixels: the paper less the margins,
// in twips, cut to whole inches, at the screen's pixels per inch.
GuiRect HostRtfPageRect(QSizeF paperTwips, int marginTwips, int dpiX, int dpiY);

// The document as the printer's text: paragraphs with their alignment, runs
// with their looks, pictures at their goal size or at screenDpi.
void HostRtfToTextDocument(const RtfDocument& rtf, QTextDocument& document, int screenDpi);

// The print dialog, then the pages from the chosen start to end page with
// one-inch margins. False when cancelled or when no page could be printed.
bool HostPrintView(QTextDocument& document);

// The screen's rectangle (right and bottom exclusive) as a one-bit picture,
// ink black on white paper.
QImage HostLcdToBitmap(GuiScreen& screen, const GuiRect& source);
// The picture one inch right and down from the printable area's origin, at
// the size it has on a screen of screenDpi at zoom 1.
void HostPrintLcdBitmap(QPainter& painter, QPrinter& printer, const QImage& picture,
                        int screenDpi);
// The LCD road: the print dialog, then the application area (or the LCD
// without its bottom 10 rows when no application runs) on one page.
bool PrintLcdPage(GuiScreen& screen, int screenDpi);

// The Print command: Rich Text for a printable window, else the LCD.
void HostPrintApplicationPage();

}  // namespace tl
