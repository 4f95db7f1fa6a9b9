#include "algebra/kernel/cas_prime_table.h"

#include <array>

namespace tl {

namespace {

constexpr int kLimit = 32768;

constexpr std::array<std::uint16_t, kCasPrimeCount> Sieve() {
    std::array<bool, kLimit> composite{};
    for (int i = 2; i * i < kLimit; ++i)
        if (!composite[i])
            for (int j = i * i; j < kLimit; j += i) composite[j] = true;
    std::array<std::uint16_t, kCasPrimeCount> primes{};
    int count = 0;
    for (int i = 2; i < kLimit; ++i)
        if (!composite[i]) primes[count++] = static_cast<std::uint16_t>(i);
    return primes;
}

constexpr std::array<std::uint16_t, kCasPrimeCount> kPrimes = Sieve();

static_assert(kPrimes[kCasPrimeCount - 1] == 32749);
static_assert(kPrimes[kCasBytePrimeCount - 1] == 251 && kPrimes[kCasBytePrimeCount] == 257);

}  // namespace

std::span<const std::uint16_t, kCasPrimeCount> CasPrimeTable() {
    return kPrimes;
}

}  // namespace tl
