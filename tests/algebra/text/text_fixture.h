// A fixture that starts every test of the text services from program start
// with the text services registered, and helpers that write handheld bytes
// readably: "{EDFC}" stands for the bytes ED FC, any other character for itself.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "algebra/text/txt_codes.h"
#include "algebra/text/txt_services.h"
#include "algebra/text/txt_tokenize.h"
#include "handheld/handheld.h"

namespace tl::test {

class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        HandheldResetAll();
        TxtRegisterServices();
    }
    void TearDown() override { HandheldResetAll(); }
};

inline std::string Bytes(std::string_view notation) {
    std::string out;
    for (std::size_t i = 0; i < notation.size(); ++i) {
        if (notation[i] != '{') {
            out += notation[i];
            continue;
        }
        const std::size_t close = notation.find('}', i);
        for (std::size_t j = i + 1; j + 1 < close; j += 2)
            out += static_cast<char>(std::stoi(std::string(notation.substr(j, 2)), nullptr, 16));
        i = close;
    }
    return out;
}

// The bytes of a text in the notation above, for failure messages.
inline std::string Notation(std::string_view bytes) {
    static const char* const hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7F && c != '{') {
            out += static_cast<char>(c);
        } else {
            out += '{';
            out += hex[c >> 4];
            out += hex[c & 15];
            out += '}';
        }
    }
    return out;
}

struct Tokenized {
    int code = 0;
    std::string tokens;  // the output, without the end byte
    int position = 0;
};

inline Tokenized Tokenize(const std::string& text) {
    static char output[kTxtLineBytes];
    Tokenized r;
    int length = 0;
    r.code = TxtToTokens(text.c_str(), output, &length, &r.position);
    r.tokens.assign(output, static_cast<std::size_t>(length));
    return r;
}

}  // namespace tl::test
