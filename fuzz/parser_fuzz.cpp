// Expression text in token form from outside (typed lines after the tokenizer,
// stored program text, pasted text) parsed into a tree. A parse either fails
// with code 2 at a position inside the text or gives a well-formed tree; a
// raise leaves with one of the kernel's codes. Every tree writes as a stored
// expression that reads back (unless it nests deeper than the reader takes)
// and writes again to the same bytes.
//
// Input: a selector byte (bits 0-1: parse mode 0-2, bit 2: through the
// evaluation entry point), then the text up to its first zero byte.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/text/cas_parser.h"
#include "algebra/text/txt_codes.h"
#include "algebra/text/txt_services.h"
#include "algebra/text/txt_state.h"
#include "algebra/text/txt_stored_expr.h"
#include "fuzz_support.h"

namespace {

using namespace tl;
using Bytes = std::vector<std::uint8_t>;

Bytes Stored(ExprNode* tree) {
    Bytes block(CasStoredSize(tree), 0);
    fuzz::Expect(CasWriteStoredExpr(&tree, block.data(), block.size()) != nullptr,
                 "a parsed tree writes as a stored expression");
    return block;
}

int Depth(const ExprNode* n) {
    if (!CasHasArgs(n)) return 1;
    int deepest = Depth(n->args.first);
    for (const ArgCell* c = n->args.rest; c; c = c->next) {
        const int d = Depth(c->node);
        if (d > deepest) deepest = d;
    }
    return deepest + 1;
}

void CheckStoredRoundTrip(ExprNode* tree) {
    const bool readable = Depth(tree) < kStoredMaxDepth;
    const Bytes first = Stored(tree);
    TxtSetParseMode(kTxtParseStructure);  // read back without new bindings
    ExprNode* again = nullptr;
    const int code =
        CasWithErrorLevel([&] { again = CasReadStoredExpr(first.data(), first.size()); });
    if (code == kCasInsufficientMemory || (!readable && code == kTxtErrDataType)) return;
    fuzz::Expect(code == 0, "the stored tree reads back");
    fuzz::Expect(Stored(again) == first, "and writes to the same bytes");
    // Read in parse mode 0, calculus variables are made local once (the
    // parser may have done it already); from then on the bytes hold.
    TxtSetParseMode(kTxtParseEvaluate);
    ExprNode* bound = nullptr;
    if (CasWithErrorLevel([&] { bound = CasReadStoredExpr(first.data(), first.size()); })) return;
    if (CasStoredSize(bound) == 0) return;  // grew past what a block can state
    const Bytes second = Stored(bound);
    ExprNode* third = nullptr;
    const int thirdCode =
        CasWithErrorLevel([&] { third = CasReadStoredExpr(second.data(), second.size()); });
    if (thirdCode == kCasInsufficientMemory) return;
    if (Depth(bound) >= kStoredMaxDepth && thirdCode == kTxtErrDataType) return;
    fuzz::Expect(thirdCode == 0, "a bound tree reads back");
    fuzz::Expect(Stored(third) == second, "without a new binding");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    fuzz::FreshBase();
    CasResetKernelState();
    TxtResetState();
    TxtRegisterServices();
    const int mode = (data[0] & 3) % 3;
    const bool checked = (data[0] & 4) != 0 && mode != kTxtParseCommandLine;
    const std::size_t n = size - 1 < kTxtLineBytes - 1 ? size - 1 : kTxtLineBytes - 1;
    std::vector<char> text(n + 1, '\0');
    std::memcpy(text.data(), data + 1, n);
    const auto length = static_cast<std::int32_t>(std::strlen(text.data()));

    TxtSetParseMode(mode);
    ExprNode* tree = nullptr;
    std::int32_t position = -1;
    int code = -1;
    const int raised = CasWithErrorLevel([&] {
        tree = !checked ? CasParse(text.data(), &position, &code)
               : mode == kTxtParseEvaluate ? CasParseExpr(text.data(), &position, &code)
                                           : CasParseStructure(text.data(), &position, &code);
    });
    if (raised) {
        // An indirection (#name) fetches the variable while parsing: a missing
        // one raises 65, or 33 when the name is a system variable's.
        fuzz::Expect(raised == kCasInsufficientMemory || raised == 65 || raised == 39 ||
                         raised == kCasNumberError,
                     "a parse raises only memory, a missing variable or a long reference");
        return 0;
    }
    if (code != 0) {
        fuzz::Expect(code == 2 || (checked && code == 35), "a parse reports a known code");
        fuzz::Expect(tree == nullptr, "a failed parse gives no tree");
        fuzz::Expect(position >= 0 && position <= length, "the error position lies in the text");
        return 0;
    }
    fuzz::Expect(position == 0, "a parse without error reports position 0");
    if (tree) CheckStoredRoundTrip(tree);
    return 0;
}
