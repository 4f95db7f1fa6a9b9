// Fuzz target for code images on the arithmetic machine: runs random code
// through the entry-stub table under a small instruction budget.
//
// Input: one byte choosing the slot, 28 bytes of two operand records, two
// bytes of the integer argument (low byte first), then code that is placed at
// the slot's entry address in an otherwise empty image. Each record lives in its own
// allocation, so a stray access past a window reaches the sanitizer. After
// each call no window may still point at a record, and a faulted call must
// have left its result record Undefined.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <tuple>
#include <type_traits>
#include <vector>

#include "fuzz_support.h"
#include "numbers/bcd_backend.h"
#include "numbers/bcd_types.h"
#include "numbers/sh_cpu.h"
#include "numbers/sh_stub_table.h"

namespace {

using namespace tl;

struct Operands {
    std::unique_ptr<BcdWork> work[2] = {std::make_unique<BcdWork>(), std::make_unique<BcdWork>()};
    std::unique_ptr<BcdReal> real[2] = {std::make_unique<BcdReal>(), std::make_unique<BcdReal>()};
    std::unique_ptr<std::uint16_t> word = std::make_unique<std::uint16_t>();
    std::unique_ptr<std::int32_t> integer = std::make_unique<std::int32_t>();
    int n = 0;
    int works = 0, reals = 0;
    std::uint8_t* record = nullptr;  // the first record the slot may change
};

template <typename T>
T Arg(Operands& o) {
    if constexpr (std::is_pointer_v<T>) {
        using Record = std::remove_const_t<std::remove_pointer_t<T>>;
        Record* p;
        if constexpr (std::is_same_v<Record, BcdWork>)
            p = o.work[o.works++].get();
        else if constexpr (std::is_same_v<Record, BcdReal>)
            p = o.real[o.reals++].get();
        else if constexpr (sizeof(Record) == 2)
            p = reinterpret_cast<Record*>(o.word.get());  // the exponent word or a 16-bit result
        else
            p = o.integer.get();
        if constexpr (!std::is_const_v<std::remove_pointer_t<T>> &&
                      (std::is_same_v<Record, BcdWork> || std::is_same_v<Record, BcdReal>)) {
            if (!o.record) o.record = reinterpret_cast<std::uint8_t*>(p);
        }
        return p;
    } else {
        return static_cast<T>(o.n);
    }
}

template <typename R, typename... A>
void Call(R (*entry)(A...), Operands& o) {
    std::tuple<A...> args{Arg<A>(o)...};  // left to right: R4's record first
    std::apply(entry, args);
}

#define TL_SLOT(name) [](Operands& o) { Call(ShStubTable.name, o); }
const std::array<void (*)(Operands&), kBcdSlotCount> kCalls = {
    TL_SLOT(unpack),
    TL_SLOT(pack),
    TL_SLOT(tidy),
    TL_SLOT(errorCode),
    TL_SLOT(workErrorCode),
    TL_SLOT(classify),
    TL_SLOT(workClassify),
    TL_SLOT(add),
    TL_SLOT(sub),
    TL_SLOT(mul),
    TL_SLOT(div),
    TL_SLOT(sqrt),
    TL_SLOT(absWord),
    TL_SLOT(signInt),
    TL_SLOT(intPart),
    TL_SLOT(fracPart),
    TL_SLOT(compare),
    TL_SLOT(signFlags),
    TL_SLOT(workSignFlags),
    TL_SLOT(equalTest),
    TL_SLOT(zeroTest),
    TL_SLOT(zeroTest2),
    TL_SLOT(negateWord),
    TL_SLOT(floor),
    TL_SLOT(roundInt),
    TL_SLOT(roundDigits),
    TL_SLOT(roundUpDigits),
    TL_SLOT(finish),
    TL_SLOT(exponentOfWord),
    TL_SLOT(exponentAsNumber),
    TL_SLOT(scaleReal),
    TL_SLOT(scaleWork),
    TL_SLOT(fromShort),
    TL_SLOT(toShort),
    TL_SLOT(fromInt),
    TL_SLOT(toInt),
    TL_SLOT(fallingProduct),
    TL_SLOT(binomial),
    TL_SLOT(log10),
    TL_SLOT(ln),
    TL_SLOT(log10OnePlus),
    TL_SLOT(lnOnePlus),
    TL_SLOT(pow10),
    TL_SLOT(pow10MinusOne),
    TL_SLOT(exp),
    TL_SLOT(pow),
    TL_SLOT(root),
    TL_SLOT(sin),
    TL_SLOT(cos),
    TL_SLOT(tan),
    TL_SLOT(asin),
    TL_SLOT(acos),
    TL_SLOT(atan),
    TL_SLOT(sinh),
    TL_SLOT(cosh),
    TL_SLOT(tanh),
    TL_SLOT(asinh),
    TL_SLOT(acosh),
    TL_SLOT(atanh),
    TL_SLOT(sinhSmall),
    TL_SLOT(tanhSmall),
    TL_SLOT(asinhSmall),
    TL_SLOT(atanhSmall),
    TL_SLOT(binaryToBcd),
    TL_SLOT(bcdToBinary),
    TL_SLOT(addExact),
    TL_SLOT(subExact),
};
#undef TL_SLOT
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    BcdResetEngineState();
    ShSetInstructionBudget(100000);

    const int slot = in.Byte() % kBcdSlotCount;
    Operands o;
    for (int i = 0; i < 2; ++i) {
        std::vector<std::uint8_t> record = in.Bytes(sizeof(BcdWork));
        record.resize(sizeof(BcdWork));
        std::memcpy(o.work[i].get(), record.data(), sizeof(BcdWork));
        std::memcpy(o.real[i].get(), record.data(), sizeof(BcdReal));
    }
    o.n = static_cast<std::int16_t>(in.U16());

    std::vector<std::uint8_t> image(kShImageSize);
    const std::uint32_t at = ShEntryAddress(slot) - kShImageBase;
    const std::vector<std::uint8_t> code = in.Bytes(image.size() - at);
    std::copy(code.begin(), code.end(), image.begin() + at);
    fuzz::Expect(ShLoadCodeImage(image.data(), image.size()), "a full-size image loads");
    fuzz::Expect(ShInstallStubTable() == 1, "the stubs install once an image is loaded");

    kCalls[slot](o);

    for (const ShOperandWindow& w : ShGetMachine().windows)
        fuzz::Expect(w.base == nullptr, "no window outlives its call");
    if (ShGetMachine().fault != ShFault::None && o.record)
        fuzz::Expect(o.record[0] >> 4 == kBcdKindUndefined, "a faulted call leaves Undefined");
    BcdResetEngineState();
    return 0;
}
