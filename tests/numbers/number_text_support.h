// Readable spelling of handheld number texts in tests: {E} exponent marker,
// {+} and {-} exponent signs, {i} imaginary unit, {e} polar e, {inf} infinity
// sign, {...} ellipsis, {EXP} the exponent token, {PI} the pi token.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "numbers/bcd_backend.h"
#include "numbers/bcd_chars.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_text_hooks.h"
#include "numbers/bcd_types.h"
#include "support/bcd_build.h"
#include "support/number_fixture.h"

namespace tl::test {

inline const std::pair<std::string_view, std::uint16_t> kTextSpellings[] = {
    {"{E}", kBcdChExponentMarker}, {"{+}", kBcdChPositiveSign},
    {"{-}", kBcdChNegativeSign},   {"{i}", kBcdChImaginaryUnit},
    {"{e}", kBcdChPolarE},         {"{inf}", kBcdChInfinitySign},
    {"{...}", kBcdChEllipsis},     {"{EXP}", kBcdChExponentToken},
    {"{PI}", kBcdChPiToken},       {"{INF}", kBcdChInfinityToken},
    {"{ERR}", kBcdChErrorToken},   {"{UNDEF}", kBcdChUndefinedToken},
};

// "1.5{E}{-}3" -> the handheld bytes.
inline std::string Hh(std::string_view spelled) {
    std::string out;
    for (std::size_t i = 0; i < spelled.size();) {
        bool matched = false;
        for (auto [name, code] : kTextSpellings) {
            if (spelled.substr(i, name.size()) == name) {
                out += static_cast<char>(code >> 8);
                out += static_cast<char>(code & 0xFF);
                i += name.size();
                matched = true;
                break;
            }
        }
        if (!matched) out += spelled[i++];
    }
    return out;
}

// The handheld bytes -> "1.5{E}{-}3" (unknown two-byte characters as {XXXX}).
inline std::string Spell(std::string_view bytes) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        auto b = static_cast<std::uint8_t>(bytes[i]);
        if (!BcdIsLeadByte(b) || i + 1 >= bytes.size()) {
            out += bytes[i];
            continue;
        }
        auto code = static_cast<std::uint16_t>((b << 8) | static_cast<std::uint8_t>(bytes[++i]));
        std::string name;
        for (auto [n, c] : kTextSpellings)
            if (c == code) name = n;
        if (name.empty()) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "{%04X}", code);
            name = hex;
        }
        out += name;
    }
    return out;
}

// Every test starts from the engine's start state: back-end 0, default hooks.
using NumberTextTest = NumberTest;

// Back-end 1 computes with the handheld's 15 digits; 2/3 shows it. Tests of
// those digits assert this first, so broken arithmetic fails them.
inline ::testing::AssertionResult HandheldArithmeticWorks() {
    BcdBackendScope scope;
    BcdReal a = Real(false, "2", 0);
    BcdDiv(a, Real(false, "3", 0));
    if (a == Real(false, "666666666666667", -1)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "back-end 1 computes 2/3 wrongly";
}

}  // namespace tl::test
