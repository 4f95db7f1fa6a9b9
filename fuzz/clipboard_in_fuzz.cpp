// What Paste Special reads off the desktop clipboard comes from any other
// program. The first byte chooses the reader:
//   even: the rest is byte text taken as handheld characters. It fits a
//     handheld string, ends on a whole character, holds no tab or NUL, and
//     survives the way out and back (CR to CR LF to CR).
//   odd: two bytes give a width and a height of up to 64, the rest ARGB
//     pixels (missing ones white). The picture has that size, and drawn out
//     again in black and white it reads back to the same bits.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/gui_bitmap.h"
#include "base/mb_char.h"
#include "base/mb_string.h"
#include "fuzz_support.h"
#include "gui/gui_picture.h"
#include "host/qt/host_clipboard_text.h"

namespace {

using namespace tl;

void Text(const std::vector<std::uint8_t>& bytes) {
    const std::string text =
        HostAnsiToHandheldText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    fuzz::Expect(text.size() <= std::size_t(MbString::kMaxBytes), "the text fits a handheld string");
    std::size_t i = 0;
    while (i < text.size()) {
        const bool two = GuiIsLeadByte(std::uint8_t(text[i]));
        if (!two) {
            fuzz::Expect(text[i] != '\t', "no tab is left");
            fuzz::Expect(text[i] != '\0', "no NUL is left");
        }
        i += two ? 2 : 1;
    }
    fuzz::Expect(i == text.size(), "the text ends on a whole character");
    fuzz::Expect(HostCrLfToCr(HostCrToCrLf(text)) == text, "out and back again gives the text");
}

std::vector<std::uint32_t> BlackOnWhite(const GuiBitmap& b) {
    std::vector<std::uint32_t> pixels(std::size_t(b.width) * b.height);
    const std::size_t rowBytes = (std::size_t(b.width) + 7) / 8;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) {
            const bool dark = (b.data[y * rowBytes + x / 8] >> (7 - x % 8)) & 1;
            pixels[std::size_t(y) * b.width + x] = dark ? 0xFF000000u : 0xFFFFFFFFu;
        }
    return pixels;
}

void Picture(fuzz::Input& in) {
    const int width = 1 + in.Byte() % 64;
    const int height = 1 + in.Byte() % 64;
    std::vector<std::uint32_t> pixels(std::size_t(width) * height, 0xFFFFFFFFu);
    for (std::uint32_t& p : pixels)
        if (!in.Empty()) p = in.U32();
    GuiPicture picture;
    fuzz::Expect(HostPictureFromArgb(pixels.data(), width, height, std::size_t(width), picture),
                 "a picture within the limits comes in");
    const GuiBitmap* b = picture.Bitmap();
    fuzz::Expect(b && b->width == width && b->height == height, "the picture has the image's size");
    const std::vector<std::uint32_t> again = BlackOnWhite(*b);
    GuiPicture second;
    HostPictureFromArgb(again.data(), width, height, std::size_t(width), second);
    fuzz::Expect(second.Bitmap() && std::memcmp(second.Bitmap()->data, b->data, GuiBitmapDataSize(*b)) == 0,
                 "black and white reads back to the same bits");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    if (in.Byte() % 2 == 0)
        Text(in.Rest());
    else
        Picture(in);
    return 0;
}
