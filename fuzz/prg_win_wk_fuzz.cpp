// The output window's kept content ("PrgWinWk") as read from a main-memory
// image: the reader never leaves the bytes, takes no text field past the
// window's text limit, and what it read writes back to bytes that read and
// write again to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "apps/program/prg_win_wk.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tl;
    // A copy of the exact size, so that a read past it is caught.
    const std::vector<std::uint8_t> input(data, data + size);
    PrgOutputContent content;
    if (!PrgDecodeWinWk(input.data(), input.size(), content)) {
        if (!content.items.empty()) std::abort();
        return 0;
    }
    for (const PrgOutputItem& item : content.items)
        if (item.text.size() >= kPrgOutputTextLimit) std::abort();
    const std::vector<std::uint8_t> once = PrgEncodeWinWk(content);
    PrgOutputContent again;
    if (!PrgDecodeWinWk(once.data(), once.size(), again) || !(again == content)) std::abort();
    if (PrgEncodeWinWk(again) != once) std::abort();
    return 0;
}
