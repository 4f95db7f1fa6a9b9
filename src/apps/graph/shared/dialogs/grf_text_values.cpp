#include "apps/graph/shared/dialogs/grf_text_values.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/expr_node.h"
#include "algebra/text/cas_graph_fn.h"
#include "algebra/text/cas_service_frame.h"
#include "algebra/text/cas_stored_services.h"
#include "algebra/text/txt_codes.h"
#include "algebra/text/txt_detokenize.h"
#include "algebra/text/txt_tokenize.h"
#include "algebra/text/txt_tree_copy.h"
#include "base/mb_char.h"
#include "base/mb_string.h"
#include "base/mcs_store.h"
#include "numbers/bcd_complex.h"
#include "numbers/bcd_real.h"
#include "os/os_busy.h"

namespace tl {

namespace {

constexpr int kErrDataType = 32;
constexpr int kErrUndefined = 106;
constexpr int kNoNumberKind = 3;
constexpr int kComplexIsReal = 1;
constexpr int kComplexNotReal = 2;

// The token form in a buffer of its own, NUL-terminated; the code of the
// conversion.
int Tokenize(const char* text, std::vector<char>& tokens) {
    tokens.assign(std::size_t(kTxtLineBytes) + 1, '\0');
    int length = 0, position = 0;
    const int code = TxtToTokens(text ? text : "", tokens.data(), &length, &position);
    if (code != 0) return code;
    tokens[std::size_t(length)] = '\0';
    return 0;
}

}  // namespace

int GrfTextToReal(const char* text, BcdReal& out, bool finiteOnly) {
    BcdMakeError(kNoNumberKind, out);
    std::vector<char> tokens;
    if (Tokenize(text, tokens) != 0) return kCasInvalidSyntax;
    BcdComplex value{};
    std::uint8_t* stored = nullptr;
    int status = 0;
    const int result = CasEvalTextToNumberSafe(tokens.data(), &value, &stored, &status, 1);
    if (result == kCasEvalStored) return kErrDataType;
    if (result == kCasEvalFailed)
        return status == kCasNoSolution || status == kErrUndefined ? kErrDataType : status;
    if (result != kCasEvalNumber) return 0;
    const int real = BcdComplexIsReal(value);
    if (real == kComplexNotReal) return kCasNonReal;
    if (real == kBcdNotComparable) return status;
    if (real != kComplexIsReal) return 0;
    if (finiteOnly && BcdClassify(value.re) != kBcdClassFinite) return kErrDataType;
    out = value.re;
    return 0;
}

int GrfTextToRealResult(BcdReal& out, const char* text) {
    return GrfTextToReal(text, out, false);
}

void GrfStrTokenize(MbString& out, const MbString& text, int* error) {
    std::vector<char> tokens;
    const int code = Tokenize(text.Text(), tokens);
    if (error) *error = code;
    out = MbString(code == 0 ? tokens.data() : "");
}

void GrfStrDetokenize(MbString& out, const MbString& tokens) {
    const char* t = tokens.Text();
    if (!t || !*t) {
        out = MbString("");
        return;
    }
    std::vector<char> text(std::size_t(kTxtLineBytes) + 1, '\0');
    int length = 0;
    out = MbString(TxtTokensToText(t, text.data(), &length) == 0 ? text.data() : "");
}

namespace {

// The dimension of the list text, or -1 when it does not evaluate to a list.
// The evaluated list's own element count: the list functions (dim) are the
// matrix library's, and the count is the same.
int ListDimension(const char* listText) {
    OsSetBusyByte(1);
    CasPrepareVarsXY();
    CasPrepareVarNames("t", "\xED\x6E");
    int code = 0;
    ExprNode* tree = CasEvalTextForApp(listText, std::malloc, std::free, &code);
    CasEndCallHook();
    OsSetBusyByte(0);
    const int n = tree && code == 0 && tree->kind == kExprList ? int(tree->argc) : -1;
    if (tree) CasFreeTreeWith(tree, std::free);
    return n;
}

}  // namespace

void GrfListElementText(MbString& out, const char* listText, int index) {
    out = MbString("");
    if (!listText) return;
    const int n = ListDimension(listText);
    if (index < 0 || index >= n) return;
    // Split after the opening brace at "," and "}" (never inside a two-byte
    // character); nested lists are not looked into.
    const std::size_t length = std::strlen(listText);
    int piece = 0;
    std::size_t start = length > 0 ? 1 : 0;
    for (std::size_t i = start; i < length; i += std::size_t(MbNavCharWidth(listText + i))) {
        if (listText[i] != ',' && listText[i] != '}') continue;
        if (piece == index) {
            out = MbString(std::string(listText + start, i - start).c_str());
            return;
        }
        ++piece;
        start = i + 1;
    }
}

int GrfVarTypeInFolder(const char* folder, const char* name) {
    std::uint8_t type = 0;
    if (McsFindVar(folder, name, &type, nullptr, nullptr, nullptr) != 0) return 0;
    return type;
}

std::string GrfDisplayText(const std::string& tokens) {
    MbString out;
    GrfStrDetokenize(out, MbString(tokens.c_str()));
    return out.Text() ? out.Text() : "";
}

std::string GrfFirstChars(const std::string& text, int n) {
    const MbString s(text.c_str());
    const char* end = s.CharPtrAt(n);
    return *end ? std::string(s.Text(), std::size_t(end - s.Text())) : text;
}

}  // namespace tl
