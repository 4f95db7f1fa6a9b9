// Converting a stored expression in place between PC order and handheld
// order: the whole tree is read in one order before anything is written in
// the other, and the write-back polls no break key, so a block is always
// wholly in one order or the other.
#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_stored_swap.h"
#include "algebra/text/txt_codes.h"
#include "algebra/text/txt_state.h"
#include "algebra/text/txt_stored_expr.h"
#include "algebra/text/txt_stored_records.h"
#include "base/scope_exit.h"

namespace tl {

using namespace detail;

int CasStoredSwapOrder(std::uint8_t* block, std::size_t available, int direction) {
    const int savedSwap = CasSetSwapBytes(direction == 1 ? 1 : 0);
    const int savedOrder = CasGetFlagOrder();
    // On the way out, and before a failure travels on to an outer level.
    auto restore = [&] {
        CasSetSwapBytes(savedSwap);
        CasSetFlagOrder(savedOrder);
        TxtGlobals().storedBindingOff = false;
    };
    const ScopeExit restoreOnExit(restore);
    return CasTry(
        [&] {
            CasSetFlagOrder(direction);
            if (available < 2) CasRaise(kTxtErrDataType);
            const std::uint16_t length = CasStoredLength(block);
            TxtGlobals().storedBindingOff = true;
            std::size_t streamBytes = 0;
            ExprNode* tree = StoredReadBlock(block, available, &streamBytes);
            TxtGlobals().storedBindingOff = false;
            // A tree that would write back longer than it read (a reader's
            // leniency, such as zero padding for the root) is not written.
            const std::size_t written = CasStreamLength(tree);
            if (written != streamBytes && streamBytes >= 3) CasRaise(kTxtErrDataType);

            CasSetSwapBytes(direction == 1 ? 0 : 1);
            StoredPutWord(block, length);
            if (length > 2 && tree && streamBytes >= 3)
                StoredWriteStream(tree, block + 2, block + 2 + written, false);
            CasFreeTree(tree);
        },
        restore);
}

}  // namespace tl
