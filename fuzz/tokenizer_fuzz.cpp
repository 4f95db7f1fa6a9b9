// Command lines and program text from outside (typed, pasted, or program
// variables read from files) turned into token form, and the token form that
// succeeded turned back into text. Every output stays within its line buffer
// and is terminated; a failure points inside the prepared text; a program is
// read statement by statement without passing its end.
//
// Input: a selector byte (bit 0: program mode), then the text.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "algebra/text/txt_codes.h"
#include "algebra/text/txt_detokenize.h"
#include "algebra/text/txt_prepare.h"
#include "algebra/text/txt_tokenize.h"
#include "fuzz_support.h"

namespace {

using namespace tl;
using fuzz::Expect;

char g_tokens[kTxtLineBytes];
char g_text[kTxtLineBytes];
char g_prepared[kTxtLineBytes];

void CommandLine(const std::string& line) {
    int length = 0, position = 0;
    const int code = TxtToTokens(line.c_str(), g_tokens, &length, &position);
    Expect(length >= 0 && length < kTxtLineBytes, "the token form fits the line");
    Expect(position >= 0 && position <= static_cast<int>(kTxtLineBytes),
           "the error position lies in the line");
    if (code != 0) return;
    Expect(g_tokens[length] == '\0', "the token form ends with its end byte");
    int textLength = 0;
    const int back = TxtTokensToText(g_tokens, g_text, &textLength);
    Expect(back == 0 || back == kTxtErrLineLength,
           "token form turns back into text or is too long");
    Expect(textLength < kTxtLineBytes && g_text[textLength] == '\0',
           "the text is terminated in its buffer");
}

void Program(const std::string& body) {
    if (TxtPrepareStatements(body.c_str(), g_prepared, kTxtLineBytes) != 0) return;
    const char* source = g_prepared;
    const char* const end = g_prepared + std::strlen(g_prepared);
    TxtCompileContext context;
    int position = 0;
    for (;;) {
        char* out = g_tokens;
        int length = 0;
        bool ended = false;
        if (TxtTokenizeLoop(source, out, length, position, kTxtProgram, ended, &context) || ended)
            return;
        Expect(source <= end, "a statement ends inside the program");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t n = size - 1 < kTxtLineBytes - 1 ? size - 1 : kTxtLineBytes - 1;
    std::string text(reinterpret_cast<const char*>(data + 1), n);
    text.resize(std::strlen(text.c_str()));  // the text ends at its first zero byte
    if (data[0] & 1)
        Program(text + "\xFF");
    else
        CommandLine(text);
    return 0;
}
