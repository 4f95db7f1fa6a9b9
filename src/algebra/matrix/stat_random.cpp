#include "algebra/matrix/stat_random.h"

#include <cstring>
#include <utility>

#include "algebra/matrix/cas_matrix_state.h"
#include "base/busy_hooks.h"
#include "base/host_services.h"
#include "base/mcs_store.h"
#include "base/os_var_services.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_rounding.h"
#include "numbers/os_real_bytes.h"

namespace tl {

namespace {

// Park and Miller's constants with Schrage's split of the modulus, and the
// mask that spreads small integer seeds.
constexpr std::int32_t kModulus = 2147483647;
constexpr std::int32_t kMultiplier = 16807;
constexpr std::int32_t kQuotient = 127773;
constexpr std::int32_t kRemainder = 2836;
constexpr std::int32_t kMask = 123459876;
constexpr std::uint16_t kNameMultiplier = 15987;

StatRandomState& State() {
    return CasMatrixGlobals().random;
}

StatClockTime HostUtcTimeNow() {
    const HostUtcTime now = HostUtcNow();
    return {now.second, now.minute, now.hour, now.day};
}

BcdReal Int(std::int32_t n) {
    BcdReal r{};
    BcdFromInt(n, r);
    return r;
}

bool IsFinite(const BcdReal& x) {
    return BcdClassify(x) == kBcdClassFinite;
}

bool Equal(const BcdReal& a, std::int32_t n) {
    BcdReal c = a;
    return IsFinite(a) && BcdCompare(c, Int(n)) == kBcdEqual;
}

bool IsZero(const BcdReal& x) {
    return Equal(x, 0);
}

bool IsInteger(const BcdReal& x) {
    return IsFinite(x) && BcdHasFraction(x) == 0;
}

bool IsNegative(const BcdReal& x) {
    return IsFinite(x) && !IsZero(x) && BcdExpWordIsNegative(x.exp);
}

// Digit n (1 to 15) and everything after it cleared.
void KeepDigits(BcdReal& x, int n) {
    for (int d = n + 1; d <= kBcdDigits; ++d) {
        std::uint8_t& byte = x.b[d / 2];
        byte &= (d % 2) ? 0xF0 : 0x0F;
    }
}

std::uint8_t Bcd(int n) {
    return static_cast<std::uint8_t>(((n / 10) << 4) | (n % 10));
}

// The clock's digits laid into a fraction below 1. The clock hands its fields
// as BCD bytes, and a units digit of 0 is replaced so that the value has a
// leading digit; 9 stands in there because only decimal digits may appear in
// a decimal real.
BcdReal TimeValue(const StatClockTime& t) {
    const std::uint8_t sec = Bcd(t.second % 60), min = Bcd(t.minute % 60);
    const std::uint8_t hour = Bcd(t.hour % 24), day = Bcd(t.day % 100);
    const std::uint8_t units = (sec & 0x0F) ? (sec & 0x0F) : 9;
    BcdReal v{};
    const std::uint8_t bytes[10] = {units, min, hour, day, (sec & 0x0F) ? sec : std::uint8_t{9},
                                    min,   hour, day, 0, 0};
    std::memcpy(v.b, bytes, sizeof bytes);
    v.exp = BcdEncodeExpWord(false, -1);
    return v;
}

// The state stirred by the time and the busy counter, keeping its magnitude.
void Perturb(BcdReal& state, BcdReal time) {
    std::int32_t count = BaseBusyCount();
    if (count == 0) count = 7;
    BcdReal p = Int(1);
    BcdDiv(p, Int(count));
    p.b[1] = p.b[7];
    p.exp = state.exp;
    BcdAdd(time, p);
    time.exp = state.exp;
    KeepDigits(time, 5);
    const std::uint16_t exp = state.exp;
    BcdAdd(state, time);
    state.exp = exp;
}

void CodeName(std::uint16_t code, char name[9]) {
    std::memset(name, 0, 9);
    OsCodeName(code, name);
}

// 0 with the value; a variable that does not exist reads as its value after
// a reset (seed 0, state -1), as a fresh memory has it.
int ReadVar(std::uint16_t code, std::int32_t absent, BcdReal& out) {
    char folder[9] = "system";
    char name[9];
    CodeName(code, name);
    if (McsFindVar(folder, name, nullptr, nullptr, nullptr, nullptr) == kMcsErrNoVar) {
        out = Int(absent);
        return 0;
    }
    std::uint8_t bytes[kOsRealBytes];
    if (OsReadRealVar(folder, name, bytes) != 0) return kStatRandomMemory;
    out = OsRealFromBytes(bytes);
    return 0;
}

int StoreVar(std::uint16_t code, const BcdReal& value) {
    char name[9];
    CodeName(code, name);
    std::uint8_t bytes[kOsRealBytes];
    OsRealToBytes(value, bytes);
    return OsStoreSystemNumber(name, bytes) == 0 ? 0 : kStatRandomMemory;
}

}  // namespace

void StatSetRandomClock(StatClock clock) {
    State().clock = std::move(clock);
}

int StatRandomToBits(const BcdReal& value, std::uint8_t bits[32]) {
    BcdReal low = value, high = value;
    if (!IsFinite(value) || BcdCompare(low, Int(-2147483647 - 1)) == kBcdLess ||
        BcdCompare(high, Int(2147483647)) == kBcdGreater)
        return kStatRandomRange;
    std::int32_t n = 0;
    if (BcdToIntChecked(value, n) != 0) return kStatRandomRange;
    const auto word = static_cast<std::uint32_t>(n);
    for (int i = 0; i < 32; ++i) bits[i] = static_cast<std::uint8_t>((word >> (31 - i)) & 1);
    return 0;
}

void StatRandomFromBits(const std::uint8_t bits[32], BcdReal& out) {
    std::uint32_t word = 0;
    for (int i = 0; i < 32; ++i) word = (word << 1) | (bits[i] & 1);
    out = Int(static_cast<std::int32_t>(word));
}

int StatRandomXor32(BcdReal& a, const BcdReal& b) {
    std::uint8_t x[32], y[32];
    if (int code = StatRandomToBits(a, x)) return code;
    if (int code = StatRandomToBits(b, y)) return code;
    for (int i = 0; i < 32; ++i) x[i] ^= y[i];
    StatRandomFromBits(x, a);
    return 0;
}

int StatRandomStep(const BcdReal& seed, BcdReal& state, BcdReal& out) {
    if (IsZero(seed)) {
        BcdMakeZero(out);
        BcdMakeZero(state);
        return 0;
    }
    BcdReal x{};
    if (Equal(state, -1) || IsInteger(state)) {
        x = Equal(state, -1) ? seed : state;
        if (int code = StatRandomXor32(x, Int(kMask))) return code;
    } else {
        x = state;
        if (!IsFinite(x)) return kStatRandomBadValue;
        if (int code = BcdMul(x, Int(kModulus))) return code;
    }
    if (IsNegative(x)) return kStatRandomBadValue;
    // Schrage: 16807 x mod (2^31 - 1) without leaving the digits.
    BcdReal k = x;
    BcdDiv(k, Int(kQuotient));
    BcdIntPart(k);
    BcdReal kq = k;
    BcdMul(kq, Int(kQuotient));
    BcdSub(x, kq);
    BcdMul(x, Int(kMultiplier));
    BcdReal kr = k;
    BcdMul(kr, Int(kRemainder));
    BcdSub(x, kr);
    if (IsNegative(x)) BcdAdd(x, Int(kModulus));
    BcdReal reciprocal = Int(1);
    BcdDiv(reciprocal, Int(kModulus));
    if (int code = BcdMul(x, reciprocal)) return code;
    out = x;
    state = x;
    return 0;
}

int StatReadRandomSeed(BcdReal& out) {
    BcdReal seed{}, state{};
    if (ReadVar(kStatSeedVarCode, 0, seed) != 0 || ReadVar(kStatStateVarCode, -1, state) != 0)
        return kStatRandomMemory;
    if (int code = BcdGetErrorCode(seed)) {
        out = seed;
        return code;
    }
    if (!IsZero(seed)) {
        if (Equal(state, -1))
            if (int code = StatRandomStep(seed, state, out)) return code;
    } else {
        const StatClockTime now = State().clock ? State().clock() : HostUtcTimeNow();
        seed = Int(now.second | now.minute);
        const BcdReal time = TimeValue(now);
        // A zero or unusable state starts afresh from the time, as -1 does.
        if (Equal(state, -1) || IsZero(state) || !IsFinite(state)) {
            state = time;
            if (int code = StatRandomStep(seed, state, out)) return code;
        } else {
            Perturb(state, time);
        }
    }
    if (int code = StatRandomStep(seed, state, out)) return code;
    KeepDigits(out, 10);
    return StoreVar(kStatStateVarCode, state);
}

int StatRandomValue(BcdReal& out) {
    return StatReadRandomSeed(out);
}

int StatRandomSeedSet(const BcdReal& value) {
    if (!IsInteger(value) || IsNegative(value)) return kStatRandomBadValue;
    BcdReal nine = value;
    if (BcdCompare(nine, Int(9)) == kBcdGreater) return kStatRandomBadValue;
    if (StoreVar(kStatSeedVarCode, value) != 0) return kStatRandomMemory;
    return StoreVar(kStatStateVarCode, Int(-1));
}

int CasSetRandomSeed(const BcdReal& value) {
    return StatRandomSeedSet(value);
}

int CasRandom15Next() {
    std::uint16_t& word = State().nameWord;
    word = static_cast<std::uint16_t>((word * kNameMultiplier) & 0x7FFF);
    return word;
}

int CasRandomStep() {
    return CasRandom15Next();
}

void StatReadRandomSeedService(BcdReal* out) {
    if (int code = StatReadRandomSeed(*out)) BcdMakeError(code, *out);
}

void StatResetRandomState() {
    State() = StatRandomState{};
}

}  // namespace tl
