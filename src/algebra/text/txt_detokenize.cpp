#include "algebra/text/txt_detokenize.h"

#include <cstring>

#include "algebra/text/txt_codes.h"
#include "algebra/text/txt_token_table.h"

namespace tl {

int TxtTokensToText(const char* tokens, char* output, int* length) {
    output[kTxtLineBytes - 2] = '\0';
    output[kTxtLineBytes - 1] = '\0';
    int n = 0;
    int rc = 0;
    for (const char* p = tokens; *p;) {
        const auto b = static_cast<unsigned char>(*p);
        char name[kTxtTokenNameBytes];
        const char* piece = p;
        int size = 1;
        if (b <= 0x1F || b == 0x7F || b == 0xF8) {  // fill and control bytes
            ++p;
            continue;
        }
        if (b == '*') {
            piece = "\xEE\x92";
            size = 2;
        } else if (b >= 0x80 && b <= 0xFE) {
            if (p[1] == '\0') break;  // a lead byte cut off by the end
            size = 2;
            if (b >= 0xE0 && b <= 0xEB) {
                piece = TxtTokenName(TxtReadCharCode(p), name) ? name : "\xEE\x93";
                size = static_cast<int>(std::strlen(piece));
            }
            ++p;
        }
        ++p;
        if (n + size >= kTxtLineBytes) {
            rc = kTxtErrLineLength;
            break;
        }
        std::memcpy(output + n, piece, static_cast<std::size_t>(size));
        n += size;
    }
    output[n] = '\0';
    *length = n;
    return rc;
}

}  // namespace tl
