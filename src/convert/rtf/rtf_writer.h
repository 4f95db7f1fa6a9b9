// CRtfWriter: one Rich Text document built in memory from the rows of an
// application page, for the desktop clipboard (Copy Special) or the print
// file. Text leaves it as Unicode escapes; everything the handheld draws
// leaves it as one-bit device-independent bitmaps in hexadecimal.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/gui_rect.h"
#include "convert/charset/calc_rtf_char_table.h"
#include "os/os_rtf_writer.h"

namespace tl {

class GuiObject;
class GuiScreen;
class RtfSink;

namespace RtfText {
inline constexpr std::string_view kHeader = "{\\rtf1\\ansi\\ansicpg1252";
inline constexpr std::string_view kFontTable =
    "{\\fonttbl{\\f0 Arial Unicode MS;\\f1\\fcharset2 Symbol;}}\\uc1 ";
inline constexpr std::string_view kParagraphEnd = "\\par\n";
inline constexpr std::string_view kPlainParagraph = "\\pard\\plain\\f0\\fs24 ";
inline constexpr std::string_view kAlignLeft = "\\ql ";
inline constexpr std::string_view kAlignRight = "\\pard\\qr";
inline constexpr std::string_view kBoldOn = "\\pard\\b ";
inline constexpr std::string_view kBoldOff = "\\b0";
inline constexpr std::string_view kPictureStart =
    "{\\pict\\dibitmap0\\wbmbitspixel1\\wbmplanes1\\wbmwidthbytes";
inline constexpr std::string_view kGeometryLabel = "<Geometry link>";
}  // namespace RtfText

struct RtfPictureSize {
    int width = 0;
    int height = 0;
};

class CRtfWriter : public OsRtfWriter {
public:
    // Scale 1 or 2; a resolution of 0 on either axis writes no goal size.
    CRtfWriter(int32_t scale, int32_t pictureMode, int32_t resolutionX, int32_t resolutionY);
    ~CRtfWriter() override;

    // From the printable area in screen pixels.
    void SetCellSize(const GuiRect& rect);

    // Closes the document and hands it on; false when the sink failed.
    bool CopyToClipboard(RtfSink& sink);
    // The file gets CR LF for every line feed.
    bool SaveToFile(RtfSink& sink, const std::string& path);

    // ---- fragments ----
    void AlignLeft();
    void AlignRight();
    void BeginParagraph(std::string_view text);
    void EndParagraph();
    void BoldOn();
    void BoldOff();
    void WriteSubscript(std::string_view text);
    void WriteSuperscript(std::string_view text);
    void WriteSmall(std::string_view text);
    void WriteSymbolFont(std::string_view text);
    // Every code unit as an unsigned decimal escape.
    void WriteUnicode(std::u16string_view units);

    // ---- pictures and rows ----
    void FitToCellWidth(GuiObject* window);
    // The top-left size.width x size.height pixels of the screen's frame buffer.
    void WritePicture(GuiScreen& screen, RtfPictureSize size);
    void RenderWindow(GuiObject* window) override;
    void WriteMathRow(const MthLineField& row) override;
    void WriteTextRow(const MthBracketField& row) override;
    void WriteGeometryLink(const MthEndField& row) override;
    void WriteText(const char* text) override;
    void WriteRichText(const std::vector<CalcRtfRun>& runs);

    int32_t PictureMode() const override { return pictureMode_; }
    int32_t CellWidth() const override { return cellWidth_; }
    int32_t CellHeight() const override { return cellHeight_; }
    int32_t Scale() const { return scale_; }
    const std::string& Text() const { return text_; }

private:
    void Append(std::string_view text) { text_.append(text); }
    void AppendNumber(long long value);
    // The alignment fragment of a row's alignment bits.
    void AlignAs(int alignment);
    // The runs of a paragraph already begun, and its end.
    void WriteRuns(const std::vector<CalcRtfRun>& runs);

    std::string text_;
    int32_t scale_;
    int32_t pictureMode_;
    int32_t cellWidth_ = 0;
    int32_t cellHeight_ = 0;
    int32_t resolutionX_;
    int32_t resolutionY_;
};

}  // namespace tl
