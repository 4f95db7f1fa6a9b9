#include "algebra/text/cas_line_convert.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_result_text.h"
#include "algebra/text/cas_app_text_services.h"
#include "algebra/text/cas_command_line.h"
#include "algebra/text/cas_math_box.h"
#include "algebra/text/txt_tree_copy.h"
#include "base/base_state.h"
#include "base/setup_snapshot.h"

namespace tl {

namespace {

// A line that begins with the first characters of the algebra's error prefix
// is a result that failed, shown as it is and never parsed again.
constexpr std::uint16_t kErrorPrefixMessage = 341;
constexpr int kErrorPrefixChars = 5;
constexpr char kDefinePrefix[] = "define ";
constexpr int kDefineChars = 7;
constexpr char kDefineShown[] = "Define ";
// A code that is never reported to the user.
constexpr int kSilentCode = 134;
// The error box's answer after which the failure counts as dealt with.
constexpr std::uint16_t kErrorHandled = 1000;
constexpr std::size_t kResultTextBytes = 15360;

bool IsErrorText(const MbString& line) {
    if (line.CharCount() < kErrorPrefixChars) return false;
    const char* message = nullptr;
    if (auto get = BaseGlobals().os.getMessage) message = get(kErrorPrefixMessage);
    const MbString prefix = MbString(message ? message : "ERROR:").LeftChars(kErrorPrefixChars);
    return std::strncmp(line.Text(), prefix.Text(),
                        static_cast<std::size_t>(prefix.ByteLength())) == 0;
}

RefHandle TextRun(const MbString& text) {
    CasMathBoxMaker* maker = CasGetMathBoxMaker();
    return maker ? maker->Text(text) : RefHandle();
}

// The command-line service clears the first byte of the line it fails on,
// so it always gets a copy and the caller's line stays as given.
int EvalCopy(const char* text, ExprNode** tree, std::int32_t* errorPos, int fresh) {
    std::vector<char> copy(text, text + std::strlen(text) + 1);
    return CasEvalCommandLine(copy.data(), tree, CasCAllocator(), kCasLineHeldDisplay, errorPos,
                              fresh);
}

void FreeResult(ExprNode* tree) {
    if (tree) CasFreeTreeWith(tree, CasCAllocator().release);
}

// The boxes of a successful line; a raise while they are made becomes the
// code, with the boxes made so far released.
int BoxesOf(ExprNode* tree, bool define, RefHandle& result) {
    RefHandle boxes;
    const int raised = CasWithErrorLevel([&] { CasTreeToMathBox(boxes, tree); });
    FreeResult(tree);
    if (raised != 0) return raised;
    if (define)
        if (CasMathBoxMaker* maker = CasGetMathBoxMaker())
            boxes = maker->InsertTextAt(boxes, MbString(kDefineShown));
    result = boxes;
    return 0;
}

int Convert(RefHandle& result, const MbString& line, bool show, int fresh, std::int32_t* position) {
    if (line.CharCount() == 0 || IsErrorText(line)) {
        result = TextRun(line);
        return 1;
    }
    MbString lower(line);
    lower.ToLower();
    const bool define = lower.CharCount() >= kDefineChars &&
                        std::strncmp(lower.Text(), kDefinePrefix, kDefineChars) == 0;
    ExprNode* tree = nullptr;
    int code = EvalCopy(line.Text() + (define ? kDefineChars : 0), &tree, position, fresh);
    // A parse failure after a statement comes back as an error node with its
    // code in the position.
    if (code == 0 && *position != 0 && tree && tree->kind == kExprError) {
        code = *position;
        FreeResult(tree);
        tree = nullptr;
    }
    if (code == 0) {
        if (!tree) {
            result = RefHandle();
            return 0;
        }
        if (tree->kind == kExprError) {
            FreeResult(tree);
            result = TextRun(line);
            return 0;
        }
        code = BoxesOf(tree, define, result);
        if (code == 0) return 0;
    }
    if (!show) {
        result = TextRun(line);
        return code;
    }
    if (code == kSilentCode) {
        code = 0;
    } else if (CasShowError(code) == kErrorHandled) {
        code = 0;
    }
    if (code == kCasInsufficientMemory || code == kCasOverflow || code == kCasNonReal) {
        std::vector<char> text(kResultTextBytes);
        result = TextRun(MbString(CasResultText(text.data(), code)));
    } else {
        result = RefHandle();
    }
    return code;
}

}  // namespace

RefHandle& CasEvalLineToMathBox(RefHandle& out, const MbString& line, std::uint8_t plain,
                                std::uint8_t show, std::uint8_t fresh, int* errorPos, int* code) {
    if (plain) CasSetPlainNumberText(1);
    std::int32_t position = 0;
    RefHandle result;
    const int status = Convert(result, line, show != 0, fresh, &position);
    if (plain) CasSetPlainNumberText(0);
    if (errorPos) *errorPos = position;
    if (code) *code = status;
    out = result;
    return out;
}

RefHandle& CasEvalLineExact(RefHandle& out, const MbString& line, std::uint8_t plain,
                            std::uint8_t show, std::uint8_t fresh, int* errorPos, int* code) {
    // Switching decimal results off for one conversion is no change the
    // user made, so the main memory's change bits are put back after it.
    const McsChangeGuard guard;
    const bool decimal = CasGetDecimalMode() == 1;
    if (decimal) CasSetDecimalMode(0);
    CasEvalLineToMathBox(out, line, plain, show, fresh, errorPos, code);
    if (decimal) CasSetDecimalMode(1);
    guard.Restore();
    return out;
}

ExprNode* CasEvalMbString(const MbString& line, std::uint8_t plain) {
    if (line.CharCount() == 0 || IsErrorText(line)) return nullptr;
    if (plain) CasSetPlainNumberText(1);
    ExprNode* tree = nullptr;
    std::int32_t position = 0;
    const int code = EvalCopy(line.Text(), &tree, &position, 1);
    if (plain) CasSetPlainNumberText(0);
    return code == 0 ? tree : nullptr;
}

int CasEvalToMbString(MbString& line) {
    ExprNode* tree = CasEvalMbString(line, 0);
    if (!tree) return 0;
    if (tree->kind == kExprError) {
        FreeResult(tree);
        return 0;
    }
    CasSetPlainNumberText(1);
    std::int32_t code = 0;
    if (char* text = CasTreeToText2(tree, std::malloc, 1, &code)) {
        line = MbString(text);
        std::free(text);
    }
    CasSetPlainNumberText(0);
    FreeResult(tree);
    return 1;
}

}  // namespace tl
