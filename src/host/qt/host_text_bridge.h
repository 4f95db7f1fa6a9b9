// Text between the handheld and other programs (drag and drop, palettes):
// handheld strings one way, Unicode the other. The character tables live in
// the conversion library, which start-up registers here; until then only
// ASCII passes.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tl {

// Unicode to handheld bytes (a result past a handheld string's length is
// cut here), and handheld bytes to Unicode.
using HostUnicodeToCalcBytes = std::function<std::string(std::u16string_view)>;
using HostCalcBytesToUnicode = std::function<std::u16string(std::string_view)>;
void HostSetTextConverters(HostUnicodeToCalcBytes in, HostCalcBytesToUnicode out);

// Dropped or pasted Unicode text as handheld text: every LF removed (CR LF
// becomes the handheld's CR), then the characters converted. A text longer
// than a handheld string is cut after its last whole character that fits.
std::string HostUnicodeToHandheldText(std::u16string_view text);
std::u16string HostHandheldTextToUnicode(std::string_view text);

// Handheld text as the text dragged out to other programs: a matrix
// ("[[1,2][3,4]]") becomes one line per row with tabs between the elements,
// the exponent character becomes "E", and a lead byte that ends the text
// without its second byte is dropped.
std::string HostDragOutText(std::string_view text);

}  // namespace tl
