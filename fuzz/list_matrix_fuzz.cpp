// Lists and matrices whose data comes from outside (a variable loaded from an
// image or sent over the link): every element operation, with arguments from
// the input, on a list or matrix variable holding the input's bytes. The
// block must stay sound and the variable stored after it untouched.
//
// Input: the type (bit 0: matrix), a count n of steps (up to 32), n steps of
// four bytes (operation, index or row, column or length, kind), then the
// variable's data.
#include <cstdint>
#include <vector>

#include "base/mcs_list.h"
#include "base/mcs_vars.h"
#include "fuzz_support.h"

namespace {

using namespace tl;

constexpr int kKinds[] = {kMcsKindReal,  kMcsKindComplex,    kMcsKindString,
                          kMcsKindBytes, kMcsKindStoredExpr, 7};

void Step(const char* n, const std::uint8_t s[4]) {
    const int a = s[1] % 16, b = s[2] % 16;
    const std::uint32_t length = 4u * (s[2] % 12);
    const int kind = kKinds[s[3] % 6];
    std::uint8_t bytes[64] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    std::uint32_t size = 0;
    McsAddr address = 0;
    int count = 0, rows = 0, cols = 0, k = 0;
    std::uint8_t masks = 0;
    switch (s[0] % 14) {
        case 0:
            OsGetListCount("main", n, &size, &address, &address, &count);
            break;
        case 1:
            OsGetMatrixSize("main", n, &size, &address, &address, &rows, &cols);
            break;
        case 2:
            OsGetListElement("main", n, a, &size, &address, &k);
            break;
        case 3:
            OsGetMatrixElement("main", n, a, b, &size, &address, &k);
            break;
        case 4:
            OsReadListElement("main", n, length, a, &k, bytes);
            break;
        case 5:
            OsSetListElement("main", n, length, a, kind, bytes);
            break;
        case 6:
            OsSetMatrixElement("main", n, length, a, b & 3, kind, bytes);
            break;
        case 7:
            OsResizeListElement("main", n, length, a, kind);
            break;
        case 8:
            OsResizeMatrixElement("main", n, length, a, b & 3, kind);
            break;
        case 9:
            OsInsertListElement("main", n, length, a, kind);
            break;
        case 10:
            OsDeleteListElement("main", n, a);
            break;
        case 11:
            OsInsertMatrixRow("main", n, length, a, kind);
            break;
        case 12:
            OsDeleteMatrixRow("main", n, a);
            break;
        default:
            OsGetListKinds("main", n, &masks);
            OsGetMatrixKinds("main", n, &masks);
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FreshBase();
    fuzz::Input input(data, size);
    const std::uint8_t type = (input.Byte() & 1) ? kMcsTypeMatrix : kMcsTypeList;
    const std::vector<std::uint8_t> steps = input.Bytes(4u * (input.Byte() % 33));
    std::vector<std::uint8_t> bytes = input.Bytes(0x10000);
    bytes.resize(bytes.size() / 4 * 4 + 4);
    if (McsStoreVar("main", "data", type, static_cast<std::uint32_t>(bytes.size()), bytes.data()))
        return 0;
    const std::vector<std::uint8_t> after(64, 0xA5);
    McsStoreVar("main", "zafter", 6, 64, after.data());
    for (std::size_t i = 0; i + 4 <= steps.size(); i += 4) {
        Step("data", &steps[i]);
        fuzz::Expect(fuzz::StoreCheck() == 0, "the block stays sound");
        McsAddr at = 0;
        std::uint32_t n = 0;
        fuzz::Expect(McsFindVar("main", "zafter", nullptr, nullptr, &at, &n) == 0 && n == 64 &&
                         std::vector<std::uint8_t>(McsPtr(at, n), McsPtr(at, n) + n) == after,
                     "the variable after the list is untouched");
    }
    return 0;
}
