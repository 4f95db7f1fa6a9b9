// A folder refresh's glyph work: 1000 names change in one batch (their old
// characters released, the new ones counted), and the end of the batch loads
// the glyphs now used and frees those no longer used, beside a plain loop
// that walks the same names counting their characters (time_vs_plain). The
// refresh should take under 10 ms.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "../host/paired_timing.h"
#include "exchange/xch_glyph_cache.h"
#include "exchange/xch_glyph_library.h"

namespace tl {
namespace {

constexpr int kNames = 1000;

// Names of 8 characters, one or two bytes each, drawn from an alphabet; two
// sets with different alphabets, so every refresh loads and frees glyphs.
std::vector<std::string> MakeNames(const std::vector<std::string>& alphabet, unsigned seed) {
    std::vector<std::string> names;
    unsigned state = seed;
    for (int i = 0; i < kNames; ++i) {
        std::string name;
        for (int c = 0; c < 8; ++c) {
            state = state * 1103515245u + 12345u;
            name += alphabet[(state >> 16) % alphabet.size()];
        }
        names.push_back(name);
    }
    return names;
}

std::vector<std::string> Alphabet(char first, char last, unsigned char lead) {
    std::vector<std::string> letters;
    for (char c = first; c <= last; ++c) letters.emplace_back(1, c);
    for (int low = 0x41; low < 0x61; ++low) letters.push_back({char(lead), char(low)});
    return letters;
}

void BM_GlyphRefresh(benchmark::State& state) {
    CGlyphCache cache;
    cache.SetFontLibrary(XchOpenGlyphLibrary(kXchBasicFontLibrary));
    const std::array<std::vector<std::string>, 2> sets = {MakeNames(Alphabet('a', 'z', 0xEC), 1),
                                                          MakeNames(Alphabet('A', 'Z', 0xED), 2)};
    for (const std::string& name : sets[0]) cache.AddTextRefs(name.c_str());
    cache.LoadNeeded();
    int shown = 0;
    std::array<int, 4 * 256> counts{};
    bench::MeasurePaired(
        state, "time_vs_plain",
        [&] {
            const std::vector<std::string>& from = sets[shown];
            const std::vector<std::string>& to = sets[1 - shown];
            CGlyphBatch batch(&cache);
            for (int i = 0; i < kNames; ++i) {
                cache.ReleaseTextRefs(from[i].c_str());
                cache.AddTextRefs(to[i].c_str());
            }
            shown = 1 - shown;
        },
        [&] {
            // The same names walked and counted, nothing loaded.
            for (const std::string& name : sets[shown]) {
                for (std::size_t i = 0; i < name.size(); ++i) {
                    const auto b = static_cast<unsigned char>(name[i]);
                    if (b >= 0xEC && b <= 0xEE && i + 1 < name.size())
                        ++counts[(b - 0xEB) * 256 + static_cast<unsigned char>(name[++i])];
                    else
                        ++counts[b];
                }
            }
            benchmark::DoNotOptimize(counts.data());
        });
    state.counters["names"] = kNames;
}
BENCHMARK(BM_GlyphRefresh)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tl
