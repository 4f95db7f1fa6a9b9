// Number text from outside (typed, pasted or stored) read into decimal reals,
// and stored reals and complex numbers of any bytes shown in every display
// format. The reader writes its value whether or not it accepts the text;
// every text written fits its buffer and is terminated; a finite value read
// from text and shown with 15 digits reads back as the same value.
//
// Input: a selector byte, then either the text (which may hold zero bytes) or
// the bytes of a complex number and the format arguments.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "numbers/bcd_backend.h"
#include "numbers/bcd_chars.h"
#include "numbers/bcd_complex_text.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_text.h"

namespace {

using namespace tl;

void ExpectTerminated(const char* out) {
    fuzz::Expect(std::memchr(out, 0, kBcdTextCapacity) != nullptr, "a text fits its buffer");
}

void ShowReal(const BcdReal& x, int a) {
    char out[kBcdTextCapacity];
    BcdDisplayDigits d;
    BcdToTextStd(x, out, kBcdNormal1 + (a & 1), d, a & 2);
    ExpectTerminated(out);
    BcdToTextStyled(x, out, a % 12, d, a & 4);
    ExpectTerminated(out);
    BcdToTextSci(x, out, a % 11, d, a & 8);
    ExpectTerminated(out);
    BcdToTextNormal(x, out, d, 0);
    ExpectTerminated(out);
    BcdFormatSpecial(x, out, 0);
    ExpectTerminated(out);
    BcdSplitForDisplay(x, d);
}

void ShowComplex(const BcdComplex& z, int a, int b) {
    char out[kBcdTextCapacity];
    BcdComplexToTextZ(z, out, kBcdNormal1 + (a & 1));
    ExpectTerminated(out);
    BcdComplexToTextBZ(z, out, a % 12);
    ExpectTerminated(out);
    BcdComplexToTextCZ(z, out, a % 11);
    ExpectTerminated(out);
    BcdComplexToTextNormalZ(z, out);
    ExpectTerminated(out);
    BcdComplexToTextDigitsZ(z, out, a % 40, b % 16, (a >> 4) % 5);
    ExpectTerminated(out);
    BcdComplexToTextPolarZ(z, out, a % 40, b % 16, (a >> 4) % 5, b % 3);
    ExpectTerminated(out);
}

// The 15-digit text with its display exponent marker turned into the
// reader's exponent token.
std::string AsReaderText(const char* shown) {
    std::string text;
    for (const char* p = shown; *p; ++p) {
        const auto b = static_cast<std::uint8_t>(*p);
        if (BcdIsLeadByte(b) && p[1] &&
            ((b << 8) | static_cast<std::uint8_t>(p[1])) == kBcdChExponentMarker) {
            text += static_cast<char>(kBcdChExponentToken >> 8);
            text += static_cast<char>(kBcdChExponentToken & 0xFF);
            ++p;
        } else {
            text += *p;
        }
    }
    return text;
}

void ReadText(std::string_view text, int a) {
    BcdReal x;
    std::memset(&x, 0xAB, sizeof x);
    const int accepted = BcdFromText(text, x);
    ShowReal(x, a);
    if (!accepted || BcdClassify(x) != kBcdClassFinite) return;
    char shown[kBcdTextCapacity];
    BcdDisplayDigits d;
    BcdToTextNormal(x, shown, d, 0);
    BcdReal back;
    fuzz::Expect(BcdFromText(AsReaderText(shown).c_str(), back) == 1 &&
                     std::memcmp(&back, &x, sizeof x) == 0,
                 "a value shown with 15 digits reads back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    BcdResetEngineState();
    fuzz::Input input(data, size);
    const std::uint8_t selector = input.Byte();
    if (selector & 1) {
        const std::vector<std::uint8_t> rest = input.Rest();
        const std::string_view text(reinterpret_cast<const char*>(rest.data()), rest.size());
        ReadText(text, selector >> 1);
        ReadText(std::string(text).c_str(), selector >> 1);  // up to the first zero byte
    } else {
        const int a = input.Byte(), b = input.Byte();
        const std::vector<std::uint8_t> bytes = input.Bytes(sizeof(BcdComplex));
        BcdComplex z{};
        if (!bytes.empty()) std::memcpy(&z, bytes.data(), bytes.size());
        ShowReal(z.re, a);
        ShowComplex(z, a, b);
    }
    return 0;
}
