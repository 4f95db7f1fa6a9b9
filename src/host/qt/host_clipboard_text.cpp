#include "host/qt/host_clipboard_text.h"

#include <cstring>

#include "base/gui_bitmap.h"
#include "base/mb_char.h"
#include "base/mb_string.h"
#include "gui/gui_picture.h"

namespace tl {

namespace {

// The byte count of the character at i: a lead byte takes the next byte
// with it when there is one.
std::size_t CharWidth(std::string_view text, std::size_t i) {
    return GuiIsLeadByte(std::uint8_t(text[i])) && i + 1 < text.size() ? 2 : 1;
}

}  // namespace

std::size_t HostCountCarriageReturns(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); i += CharWidth(text, i))
        if (text[i] == '\r') ++count;
    return count;
}

std::string HostCrToCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + HostCountCarriageReturns(text));
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t width = CharWidth(text, i);
        out.append(text.substr(i, width));
        if (width == 1 && text[i] == '\r') out += '\n';
        i += width;
    }
    return out;
}

std::string HostCrLfToCr(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t width = CharWidth(text, i);
        out.append(text.substr(i, width));
        if (width == 1 && text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        i += width;
    }
    return out;
}

void HostCrLfToCr(MbString& text) {
    const std::string shorter = HostCrLfToCr(std::string_view(text.Text(), std::size_t(text.ByteLength())));
    if (shorter.size() != std::size_t(text.ByteLength())) text = MbString(shorter.c_str());
}

std::string HostCutToHandheldString(std::string text) {
    if (text.size() <= std::size_t(MbString::kMaxBytes)) return text;
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t width = GuiIsLeadByte(std::uint8_t(text[end])) ? 2 : 1;
        if (end + width > std::size_t(MbString::kMaxBytes)) break;
        end += width;
    }
    text.resize(end);
    return text;
}

std::string HostAnsiToHandheldText(std::string_view bytes) {
    const std::size_t nul = bytes.find('\0');
    if (nul != std::string_view::npos) bytes = bytes.substr(0, nul);
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t width = CharWidth(bytes, i);
        // A lead byte without its second byte is no character.
        if (width == 1 && GuiIsLeadByte(std::uint8_t(bytes[i]))) break;
        if (width == 2) {
            out.append(bytes.substr(i, 2));
        } else if (bytes[i] == '\t') {
            out += ' ';
        } else {
            out += bytes[i];
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        }
        i += width;
        if (out.size() > std::size_t(MbString::kMaxBytes) + 1) break;
    }
    return HostCutToHandheldString(std::move(out));
}

bool HostArgbIsDark(std::uint32_t pixel) {
    const int alpha = int(pixel >> 24);
    // Laid on white: a transparent pixel is paper.
    const auto onWhite = [alpha](int c) { return (c * alpha + 255 * (255 - alpha)) / 255; };
    const int r = onWhite(int(pixel >> 16) & 0xFF);
    const int g = onWhite(int(pixel >> 8) & 0xFF);
    const int b = onWhite(int(pixel) & 0xFF);
    // Nearer black than white by the distance in colour space; a tie is white.
    const int toBlack = r * r + g * g + b * b;
    const int toWhite = (255 - r) * (255 - r) + (255 - g) * (255 - g) + (255 - b) * (255 - b);
    return toBlack < toWhite;
}

bool HostPictureFromArgb(const std::uint32_t* pixels, int width, int height, std::size_t stride,
                         GuiPicture& out) {
    if (pixels == nullptr || width < 1 || height < 1 || width > kHostMaxClipboardPictureSide ||
        height > kHostMaxClipboardPictureSide || stride < std::size_t(width))
        return false;
    GuiPicture picture(width, height);
    GuiBitmap* bitmap = picture.Bitmap();
    if (bitmap == nullptr || bitmap->width != width || bitmap->height != height) return false;
    const std::size_t rowBytes = (std::size_t(width) + 7) / 8;
    std::memset(bitmap->data, 0, rowBytes * std::size_t(height));
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = pixels + std::size_t(y) * stride;
        std::uint8_t* bits = bitmap->data + std::size_t(y) * rowBytes;
        for (int x = 0; x < width; ++x)
            if (HostArgbIsDark(row[x])) bits[x >> 3] |= std::uint8_t(0x80 >> (x & 7));
    }
    out.SetBitmap(picture.TakeBitmap());
    return true;
}

}  // namespace tl
