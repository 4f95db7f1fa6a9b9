// The byte-wise conversions of the desktop clipboard: handheld text lines
// (a lone CR) against desktop lines (CR LF), text without a code-page
// conversion, and pictures from desktop pixels. No Qt here, so that the
// readers of clipboard bytes can be fuzzed alone. Every byte-wise step keeps
// a lead byte (0xEC to 0xEE) together with the byte after it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tl {

class GuiPicture;
class MbString;

// Pictures from the clipboard larger than this in either direction are
// refused: the handheld's pictures measure themselves in 16-bit values.
inline constexpr int kHostMaxClipboardPictureSide = 32767;

// CR bytes that are characters of their own (not second bytes).
std::size_t HostCountCarriageReturns(std::string_view text);
// An LF after every CR.
std::string HostCrToCrLf(std::string_view text);
// The LF of every CR LF pair dropped, in place.
void HostCrLfToCr(MbString& text);
std::string HostCrLfToCr(std::string_view text);

// Desktop text bytes taken as handheld characters: tabs become blanks, CR LF
// becomes CR, the text ends at its first NUL (a lead byte left without its
// second byte goes too) and is cut after its last whole character that fits
// a handheld string.
std::string HostAnsiToHandheldText(std::string_view bytes);
// The text cut after its last whole character within a handheld string.
std::string HostCutToHandheldString(std::string text);

// A picture of the pixels (0xAARRGGBB, rows of `stride` values): a pixel is
// dark where its colour, laid on white by its alpha, is nearer black than
// white. False, the picture untouched, for a size below 1 or past the limit,
// or when no picture of that size can be had.
bool HostPictureFromArgb(const std::uint32_t* pixels, int width, int height, std::size_t stride,
                         GuiPicture& out);
// Whether the pixel counts as dark.
bool HostArgbIsDark(std::uint32_t pixel);

}  // namespace tl
