// Variable values as a main-memory image brings them: any type and any bytes.
// The kernel's conversion of a variable into a stored expression stays inside
// the variable's data and gives a block that reads back, or one of its codes.
//
// Input: the type byte, then the data (padded with zeros to a multiple of 4).
#include <cstdint>
#include <vector>

#include "algebra/kernel/cas_error_level.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/kernel/cas_variables.h"
#include "algebra/text/txt_codes.h"
#include "algebra/text/txt_services.h"
#include "base/mcs_vars.h"
#include "fuzz_support.h"

namespace {

using namespace tl;

bool KnownCode(int code) {
    return code == kCasKeepName || code == kCasUnreadableVariable || code == kCasNumberError ||
           code == kCasUnknownVarType || code == kCasInsufficientMemory ||
           code == kTxtErrDataType || (code > 0 && code < 256);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FreshBase();
    CasMemoryReset();
    TxtRegisterServices();
    fuzz::Input input(data, size);
    const std::uint8_t type = input.Byte();
    std::vector<std::uint8_t> bytes = input.Rest();
    if (bytes.size() > 0x8000) return 0;
    bytes.resize((bytes.size() + 4) & ~std::size_t{3}, 0);
    if (McsStoreVar("main", "v", type, static_cast<std::uint32_t>(bytes.size()), bytes.data()))
        return 0;

    int code = -1, local = -1;
    std::size_t stored = 0;
    std::uint8_t* block = nullptr;
    const int raised =
        CasWithErrorLevel([&] { block = CasResolveVariable("v", nullptr, &code, &local, &stored); });
    fuzz::Expect(raised == 0 || KnownCode(raised), "a conversion succeeds or is refused");
    if (raised) return 0;
    fuzz::Expect(local == 0, "main is no local folder");
    if (!block) {
        fuzz::Expect(code != 0 && KnownCode(code), "a refusal names its code");
        return 0;
    }
    fuzz::Expect(code == 0 && stored > 0, "a block comes with its size");
    ExprNode* tree = nullptr;
    const int read = CasWithErrorLevel(
        [&] { tree = CasGetServices().text.readStoredExpr(block, stored); });
    // Expression variables are copied as they stand; everything converted by
    // the kernel itself must read back.
    fuzz::Expect(read == 0 || read == kCasInsufficientMemory || type == kCasVarTypeExpr,
                 "a converted value reads back");
    (void)tree;
    return 0;
}
