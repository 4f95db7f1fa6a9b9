#include "numbers/sh_stub_table.h"

#include <cstddef>
#include <type_traits>

#include "numbers/bcd_backend.h"
#include "numbers/sh_cpu.h"
#include "numbers/sh_cpu_ops.h"

namespace tl {
namespace {

constexpr std::uint32_t kEntries[kBcdSlotCount] = {
    0xA0010000, 0xA001001A, 0xA0010046, 0xA0010140, 0xA0010160,  // 0-4
    0xA0010180, 0xA00101D0, 0xA0010264, 0xA001023E, 0xA00109A0,  // 5-9
    0xA0010B68, 0xA0010D58, 0xA0010F9C, 0xA0010FAC, 0xA0010FE4,  // 10-14
    0xA001108E, 0xA001114A, 0xA00111B4, 0xA00111D0, 0xA00111EC,  // 15-19
    0xA0011218, 0xA001122A, 0xA0010220, 0xA0011250, 0xA00112D8,  // 20-24
    0xA0011324, 0xA0011404, 0xA0011394, 0xA0011420, 0xA0011488,  // 25-29
    0xA001151E, 0xA00115F2, 0xA00116D2, 0xA0011780, 0xA0011B48,  // 30-34
    0xA0011A80, 0xA001180C, 0xA00118BA, 0xA0011F22, 0xA0011D10,  // 35-39
    0xA0011D54, 0xA0011CF0, 0xA0012330, 0xA00121BC, 0xA0012678,  // 40-44
    0xA0012882, 0xA0012876, 0xA0012910, 0xA0012DE4, 0xA0013244,  // 45-49
    0xA0013750, 0xA00137EC, 0xA001383C, 0xA0013A84, 0xA0013BAA,  // 50-54
    0xA0013C10, 0xA0013CCC, 0xA0013DCA, 0xA0013E80, 0xA0013F38,  // 55-59
    0xA0013FC8, 0xA001405C, 0xA00140F0, 0xA0010640, 0xA00105E4,  // 60-64
    0xA0010260, 0xA001023A,                                      // 65-66
};

// How a slot's integer argument reaches its register: counts of scaling
// and 16-bit integers are signed, the 32-bit integer is whole, and the digit
// counts, angle units and BCD values are unsigned 16-bit.
std::uint32_t Widen(int slot, int value) {
    auto v = static_cast<std::uint32_t>(value);
    switch (slot) {
        case 30:
        case 31:
        case 32:
            return ShSignExtend16(v);
        case 34:
            return v;
        default:
            return v & 0xFFFF;
    }
}

// The registers a stub passes and the record it writes.
struct Binding {
    std::uint32_t reg[2] = {};
    std::uint8_t* record = nullptr;
    int works = 0, reals = 0;
};

// Reals and work values become windows, R4's the first of its size; other
// pointers (exponent words, integer results) go through the pointer window.
// The first record the slot may change is the one a fault marks Undefined.
template <int kSlot, typename T>
void Bind(Binding& b, int i, T arg) {
    if constexpr (std::is_pointer_v<T>) {
        using Record = std::remove_const_t<std::remove_pointer_t<T>>;
        auto* bytes = reinterpret_cast<std::uint8_t*>(const_cast<Record*>(arg));
        if constexpr (std::is_same_v<Record, BcdWork>) {
            b.reg[i] =
                ShMapWindow(b.works++ ? kShWorkWindow2 : kShWorkWindow1, bytes, sizeof(BcdWork));
        } else if constexpr (std::is_same_v<Record, BcdReal>) {
            b.reg[i] =
                ShMapWindow(b.reals++ ? kShRealWindow2 : kShRealWindow1, bytes, sizeof(BcdReal));
        } else {
            b.reg[i] = ShMapWindow(kShPointerWindow, bytes, sizeof(Record));
            return;
        }
        if (!std::is_const_v<std::remove_pointer_t<T>> && !b.record) b.record = bytes;
    } else {
        b.reg[i] = Widen(kSlot, arg);
    }
}

template <int kSlot, typename R, typename... A>
R ShEntryStub(A... args) {
    static_assert(sizeof...(A) == 1 || sizeof...(A) == 2);
    ShMachine& m = ShGetMachine();
    ShClearWindows();
    Binding b;
    int i = 0;
    (Bind<kSlot>(b, i++, args), ...);
    m.cpu.r[4] = b.reg[0];
    if constexpr (sizeof...(A) == 2) m.cpu.r[5] = b.reg[1];
    ShRun(kEntries[kSlot]);
    bool failed = m.fault != ShFault::None;
    // A broken image must not pass for a result: the record reads Undefined.
    if (failed && b.record) b.record[0] = kBcdKindUndefined << 4;
    ShClearWindows();  // no host address outlives the call
    if constexpr (!std::is_void_v<R>) return failed ? 0 : static_cast<R>(m.cpu.r[0] & 0xFFFF);
}

template <std::size_t kOffset, typename R, typename... A>
constexpr auto StubAt(R (*BcdOps::*)(A...)) -> R (*)(A...) {
    constexpr int slot = static_cast<int>(kOffset / sizeof(void (*)()));
    return &ShEntryStub<slot, R, A...>;
}

// The slot is the entry's place in the table.
#define TL_SH_STUB(entry) StubAt<offsetof(BcdOps, entry)>(&BcdOps::entry)

}  // namespace

// clang-format off
const BcdOps ShStubTable = {
    TL_SH_STUB(unpack),         TL_SH_STUB(pack),          TL_SH_STUB(tidy),
    TL_SH_STUB(errorCode),      TL_SH_STUB(workErrorCode), TL_SH_STUB(classify),
    TL_SH_STUB(workClassify),   TL_SH_STUB(add),           TL_SH_STUB(sub),
    TL_SH_STUB(mul),            TL_SH_STUB(div),           TL_SH_STUB(sqrt),
    TL_SH_STUB(absWord),        TL_SH_STUB(signInt),       TL_SH_STUB(intPart),
    TL_SH_STUB(fracPart),       TL_SH_STUB(compare),       TL_SH_STUB(signFlags),
    TL_SH_STUB(workSignFlags),  TL_SH_STUB(equalTest),     TL_SH_STUB(zeroTest),
    TL_SH_STUB(zeroTest2),      TL_SH_STUB(negateWord),    TL_SH_STUB(floor),
    TL_SH_STUB(roundInt),       TL_SH_STUB(roundDigits),   TL_SH_STUB(roundUpDigits),
    TL_SH_STUB(finish),         TL_SH_STUB(exponentOfWord), TL_SH_STUB(exponentAsNumber),
    TL_SH_STUB(scaleReal),      TL_SH_STUB(scaleWork),     TL_SH_STUB(fromShort),
    TL_SH_STUB(toShort),        TL_SH_STUB(fromInt),       TL_SH_STUB(toInt),
    TL_SH_STUB(fallingProduct), TL_SH_STUB(binomial),      TL_SH_STUB(log10),
    TL_SH_STUB(ln),             TL_SH_STUB(log10OnePlus),  TL_SH_STUB(lnOnePlus),
    TL_SH_STUB(pow10),          TL_SH_STUB(pow10MinusOne), TL_SH_STUB(exp),
    TL_SH_STUB(pow),            TL_SH_STUB(root),          TL_SH_STUB(sin),
    TL_SH_STUB(cos),            TL_SH_STUB(tan),           TL_SH_STUB(asin),
    TL_SH_STUB(acos),           TL_SH_STUB(atan),          TL_SH_STUB(sinh),
    TL_SH_STUB(cosh),           TL_SH_STUB(tanh),          TL_SH_STUB(asinh),
    TL_SH_STUB(acosh),          TL_SH_STUB(atanh),         TL_SH_STUB(sinhSmall),
    TL_SH_STUB(tanhSmall),      TL_SH_STUB(asinhSmall),    TL_SH_STUB(atanhSmall),
    TL_SH_STUB(binaryToBcd),    TL_SH_STUB(bcdToBinary),   TL_SH_STUB(addExact),
    TL_SH_STUB(subExact),
};
// clang-format on

#undef TL_SH_STUB

std::uint32_t ShEntryAddress(int slot) {
    return slot >= 0 && slot < kBcdSlotCount ? kEntries[slot] : 0;
}

int ShInstallStubTable() {
    if (!ShImageLoaded()) return 0;
    BcdInstallOps(&ShStubTable);
    return 1;
}

}  // namespace tl
