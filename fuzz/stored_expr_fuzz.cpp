// Stored expressions as files and main memory bring them: any bytes. The
// reader stays inside the block, refuses what does not hold together with 32,
// and what it reads writes back the same way every time; the in-place order
// conversion either converts the whole block or leaves it as it was.
//
// Input: a selector byte (bit 0: the block is in handheld order), then the
// block.
#include <cstdint>
#include <vector>

#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_stored_swap.h"
#include "algebra/text/txt_codes.h"
#include "algebra/text/txt_state.h"
#include "algebra/text/txt_stored_expr.h"
#include "fuzz_support.h"

namespace {

using namespace tl;
using Bytes = std::vector<std::uint8_t>;

// The tree's block in the current order, or empty when it cannot be stored.
Bytes Store(ExprNode* tree) {
    Bytes block(CasStoredSize(tree), 0);
    if (block.empty()) return block;
    fuzz::Expect(CasWriteStoredExpr(&tree, block.data(), block.size()) != nullptr,
                 "a tree fits the size measured for it");
    return block;
}

bool Readable(int code) {
    return code == 0 || code == kTxtErrDataType || code == kCasInsufficientMemory;
}

void CheckReadWrite(const Bytes& block, bool handheld, int mode) {
    CasSetSwapBytes(handheld ? 1 : 0);
    CasSetFlagOrder(handheld ? 1 : 0);
    // Parse mode 0 makes calculus variables local while reading, once: what
    // the first read wrote reads back without a new binding. Structure mode
    // keeps the tree as stored.
    TxtSetParseMode(mode);
    ExprNode* tree = nullptr;
    int code = CasWithErrorLevel([&] { tree = CasReadStoredExpr(block.data(), block.size()); });
    fuzz::Expect(Readable(code), "a read succeeds or is refused");
    if (code != 0 || !tree) return;
    CasSetFlagOrder(handheld ? 0 : 1);
    const Bytes first = Store(tree);
    if (first.empty()) return;
    CasSetFlagOrder(handheld ? 1 : 0);
    ExprNode* again = nullptr;
    code = CasWithErrorLevel([&] { again = CasReadStoredExpr(first.data(), first.size()); });
    fuzz::Expect(code == 0 || code == kCasInsufficientMemory, "a written block reads back");
    if (code != 0) return;
    CasSetFlagOrder(handheld ? 0 : 1);
    fuzz::Expect(Store(again) == first, "write, read, write gives the same bytes");
}

void CheckSwap(const Bytes& block, bool handheld) {
    const int to = handheld ? 1 : 0;
    const int swap = CasGetSwapBytes();
    Bytes copy = block;
    const int code = CasStoredSwapOrder(copy.data(), copy.size(), to);
    fuzz::Expect(Readable(code), "a conversion succeeds or is refused");
    if (code != 0) {
        fuzz::Expect(copy == block, "a refused conversion writes nothing");
        return;
    }
    // Once converted, the block goes back and forth unchanged.
    fuzz::Expect(CasStoredSwapOrder(copy.data(), copy.size(), 1 - to) == 0, "it converts back");
    const Bytes settled = copy;
    fuzz::Expect(CasStoredSwapOrder(copy.data(), copy.size(), to) == 0, "and again");
    fuzz::Expect(CasStoredSwapOrder(copy.data(), copy.size(), 1 - to) == 0, "and back");
    fuzz::Expect(copy == settled, "a round of conversions restores the block");
    fuzz::Expect(CasGetSwapBytes() == swap, "the swap switch is restored");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Emptying the algebra memory is enough between runs (a full kernel reset
    // would build its heap anew every time).
    CasMemoryReset();
    CasSetSwapBytes(0);
    TxtResetState();
    fuzz::Input input(data, size);
    const bool handheld = (input.Byte() & 1) != 0;
    // An exact-size copy, so that a read past the block is seen at once.
    const Bytes block = input.Rest();
    if (block.size() > 0x10000) return 0;
    for (const int mode : {kTxtParseEvaluate, kTxtParseStructure}) {
        CheckReadWrite(block, handheld, mode);
        CasMemoryReset();
    }
    CheckSwap(block, handheld);
    return 0;
}
