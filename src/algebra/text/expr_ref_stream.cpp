// The expression handle in data streams: a big-endian u16 length, then the
// stored expression in the handheld's byte order.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_stored_swap.h"
#include "algebra/text/cas_service_frame.h"
#include "algebra/text/expr_ref.h"
#include "algebra/text/expr_ref_heap.h"
#include "algebra/text/txt_stored_expr.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/os_busy_guard.h"

namespace tl {

namespace {

// The stored-format switches set to the handheld's order for a scope.
class HandheldOrderScope {
public:
    explicit HandheldOrderScope(bool reading)
        : order_(CasSetFlagOrder(reading ? 1 : 0)), swap_(CasSetSwapBytes(1)) {}
    ~HandheldOrderScope() {
        CasSetSwapBytes(swap_);
        CasSetFlagOrder(order_);
    }
    HandheldOrderScope(const HandheldOrderScope&) = delete;
    HandheldOrderScope& operator=(const HandheldOrderScope&) = delete;

private:
    int order_;
    int swap_;
};

// The block read by the bounded reader into a C-heap tree; null when it is
// malformed (or holds no tree), so that bad data never becomes an error node
// that looks like content.
ExprNode* ReadBlock(const std::uint8_t* block, std::size_t size) {
    ExprNode* read = nullptr;
    const int code =
        CasRunFrame({.resetModes = true}, [&] { read = CasReadStoredExpr(block, size); });
    if (code != 0) {
        CasPropagating(code, CasResetAll);
        return nullptr;
    }
    ExprNode* out = ExprRefCopyToHeap(read);
    CasResetAllIdle();
    return out;
}

}  // namespace

void ExprRef::WriteTo(DataOutStream& out) const {
    OsBusyGuard busy;
    // The writer settles the counts of function nodes in place; that changes
    // no expression, so a shared tree may be written.
    ExprNode* tree = const_cast<ExprNode*>(MainTree());
    std::size_t size = tree ? CasStoredSize(tree) : 0;
    std::unique_ptr<std::uint8_t, ExprRefFreeDeleter> block;
    if (size > 0) {
        block.reset(static_cast<std::uint8_t*>(std::calloc(size, 1)));
        bool written = false;
        if (block) {
            HandheldOrderScope order(false);
            const int code = CasWithErrorLevel(
                [&] { written = CasWriteStoredExpr(&tree, block.get(), size) != nullptr; });
            if (code != 0) written = false;
        }
        // What cannot be written goes out as an empty handle, never half.
        if (!written) size = 0;
    }
    out.WriteU16(static_cast<std::uint16_t>(size));
    if (size > 0) out.Write(block.get(), static_cast<int>(size));
}

void ExprRef::ReadFrom(DataInStream& in) {
    OsBusyGuard busy;
    Release();
    const std::uint16_t size = in.ReadU16();
    if (size == 0 || in.HasError()) return;
    std::unique_ptr<std::uint8_t, ExprRefFreeDeleter> block(
        static_cast<std::uint8_t*>(std::calloc(size, 1)));
    if (!block) return;
    in.Read(block.get(), size);
    if (!in.IsGood()) return;
    ExprNode* tree = nullptr;
    {
        HandheldOrderScope order(true);
        tree = ReadBlock(block.get(), size);
    }
    SetTree(tree);
}

}  // namespace tl
