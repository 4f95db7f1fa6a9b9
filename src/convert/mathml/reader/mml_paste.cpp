#include <string_view>

#include "convert/mathml/mml_converter.h"
#include "convert/mathml/reader/mml_content_reader.h"
#include "convert/mathml/reader/mml_presentation_reader.h"

namespace tl {

std::uint8_t CMathMLConverter::MmlPasteContent(const char16_t* text, RefHandle& out) {
    if (text == nullptr) return 0;
    CMmlContentReader reader;
    return reader.MmlParseText(std::u16string_view(text), out);
}

std::uint8_t CMathMLConverter::MmlPastePresentation(const char16_t* text, RefHandle& out) {
    if (text == nullptr) return 0;
    CMmlPresentationReader reader;
    return reader.MmlParseText(std::u16string_view(text), out);
}

}  // namespace tl
