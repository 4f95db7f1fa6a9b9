#include "algebra/text/txt_prepare.h"

#include <algorithm>
#include <cstring>

#include "algebra/text/txt_chars.h"
#include "algebra/text/txt_codes.h"

namespace tl {

namespace {

bool EndsLine(char c) {
    return c == '\0' || c == '\r' || static_cast<unsigned char>(c) == 0xFF;
}

// Index behind the string that starts at i: behind its closing quote, or at
// the end of its line when it has none. Escapes as the tokenizer reads them.
int SkipString(const char* s, int i) {
    ++i;
    while (!EndsLine(s[i]) && s[i] != '"') {
        if (s[i] == '\\' && (s[i + 1] == '"' || s[i + 1] == '\\'))
            i += 2;
        else
            i = static_cast<int>(TxtNextChar(s + i) - s);
    }
    return s[i] == '"' ? i + 1 : i;
}

int Next(const char* s, int i) {
    return s[i] == '"' ? SkipString(s, i) : static_cast<int>(TxtNextChar(s + i) - s);
}

}  // namespace

int TxtPrepareStatements(const char* text, char* prepared, int capacity) {
    const std::size_t n = strnlen(text, static_cast<std::size_t>(capacity));
    if (n + 1 > static_cast<std::size_t>(capacity)) return kTxtErrLineLength;
    std::memcpy(prepared, text, n + 1);
    int length = static_cast<int>(n);
    // Before `from` no ":=" remains; `statement` is where the statement at
    // `from` began (behind the last ":" or carriage return).
    int from = 0, statement = 0;
    for (;;) {
        int at = from;
        while (prepared[at] && !(prepared[at] == ':' && prepared[at + 1] == '=')) {
            if (prepared[at] == ':' || prepared[at] == '\r') statement = at + 1;
            at = Next(prepared, at);
        }
        if (!prepared[at]) return 0;
        // The right side runs to the end of the statement; its unclosed "("
        // are closed before the arrow.
        int end = at + 2, open = 0;
        while (prepared[end] && prepared[end] != ':' && prepared[end] != '\r') {
            open += prepared[end] == '(' ? 1 : prepared[end] == ')' ? -1 : 0;
            end = Next(prepared, end);
        }
        const int fills = std::max(open, 0);
        if (length + fills + 1 > capacity) return kTxtErrLineLength;
        // left := right  ->  right ")"... EE0F left
        const int left = at - statement, right = end - at - 2;
        std::memmove(prepared + end + fills, prepared + end,
                     static_cast<std::size_t>(length - end + 1));
        std::rotate(prepared + statement, prepared + at + 2, prepared + end);
        char* tail = prepared + statement + right;
        std::memmove(tail + fills + 2, tail, static_cast<std::size_t>(left));
        std::memset(tail, ')', static_cast<std::size_t>(fills));
        tail[fills] = '\xEE';
        tail[fills + 1] = '\x0F';
        length += fills;
        // The rewritten part holds no ":=" and no separator.
        from = statement + right + fills + 2 + left;
    }
}

}  // namespace tl
