// The print path reads back Rich Text from a file on disk, so the reader gets
// any bytes. Properties of a document it accepts:
//   - its CR LF form (the print file's) reads the same;
//   - every picture, written again by the writer from its pixels, reads back
//     with the same size and pixels.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "convert/rtf/offscreen_screen.h"
#include "convert/rtf/rtf_reader.h"
#include "convert/rtf/rtf_writer.h"
#include "fuzz_support.h"

namespace {

using namespace tl;

std::string WithCrLf(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out.push_back('\r');
        out.push_back(c);
    }
    return out;
}

bool SameLayout(const RtfDocument& a, const RtfDocument& b) {
    if (a.paragraphs.size() != b.paragraphs.size()) return false;
    for (size_t i = 0; i < a.paragraphs.size(); ++i)
        if (a.paragraphs[i].align != b.paragraphs[i].align ||
            a.paragraphs[i].items.size() != b.paragraphs[i].items.size())
            return false;
    return RtfPlainText(a) == RtfPlainText(b);
}

void RewritePicture(const RtfPicture& picture) {
    if (picture.width > 512 || picture.height > 512) return;
    OffscreenScreen screen(
        GuiRect(0, 0, int16_t((picture.width + 31) / 32 * 32 - 1), int16_t(picture.height - 1)));
    GuiFrameBuffer& buffer = screen.FrameBuffer();
    buffer.Fill(0);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (picture.Dark(x, y)) buffer.Row(y)[x / 8] |= uint8_t(0x80 >> (x % 8));
    CRtfWriter writer(1, 0, 0, 0);
    writer.WritePicture(screen, {picture.width, picture.height});
    const auto again = RtfReadDocument(writer.Text() + "}");
    fuzz::Expect(again.has_value(), "a rewritten picture reads");
    const auto& back = std::get<RtfPicture>(again->paragraphs.at(0).items.at(0));
    fuzz::Expect(back.width == picture.width && back.height == picture.height,
                 "a rewritten picture keeps its size");
    fuzz::Expect(back.dark == picture.dark, "a rewritten picture keeps its pixels");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto document = RtfReadDocument(input);
    if (!document) return 0;
    const auto crlf = RtfReadDocument(WithCrLf(input));
    fuzz::Expect(crlf.has_value() && SameLayout(*document, *crlf), "the CR LF form reads the same");
    for (const RtfParagraph& paragraph : document->paragraphs)
        for (const auto& item : paragraph.items)
            if (const auto* picture = std::get_if<RtfPicture>(&item)) RewritePicture(*picture);
    return 0;
}
