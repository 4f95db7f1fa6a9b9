#include "host/qt/host_char_map.h"

#include "host/qt/cp1252_table.h"

namespace tl {

namespace {

struct Pair {
    uint16_t pc;
    uint16_t handheld;
};

constexpr Pair kPairs[] = {
    {159, 0xEC20}, {255, 0xED20}, {223, 0xED1F}, {185, 0xEDF1}, {178, 0xEDF2}, {179, 0xEDF3},
    {162, 0xEE59}, {163, 0xEE5A}, {167, 0xEE70}, {181, 0xED72}, {176, 0xEE06}, {164, 0xEE73},
    {128, 0xEE5E}, {161, 0xEE58}, {191, 0xEE57}, {168, 0xEE38}, {180, 0xEE09}, {188, 0xEE6D},
    {189, 0xEE6E}, {190, 0xEE6F}, {186, 0xEE3F}, {170, 0xEE3E}, {183, 0xEE92}, {215, 0xEE10},
    {177, 0xEE14}, {247, 0xEE15}, {171, 0xEE17}, {187, 0xEE18}, {182, 0xEE72}, {165, 0xEE5B},
    {131, 0xEE5F}, {133, 0xEE8F}, {136, 0xEE3B}, {138, 0xEC50}, {140, 0xEC49}, {142, 0xEC5E},
    {145, 0xEE2C}, {146, 0xEE2D}, {147, 0xEE2F}, {148, 0xEE2E}, {149, 0xEE9B}, {152, 0xEE3C},
    {154, 0xED50}, {156, 0xED49}, {158, 0xED5E}, {166, 0xEE75}, {169, 0xEE8D}, {173, 0xEE32},
    {174, 0xEE8E},
};

struct Range {
    uint16_t first, last, start;
};

// Laid over the pairs: 223 ends as 0xEC1F.
constexpr Range kRanges[] = {
    {224, 246, 0xED01}, {248, 254, 0xED18}, {192, 214, 0xEC01}, {216, 223, 0xEC18}};

}  // namespace

HostCharMap::HostCharMap() {
    for (const Pair& p : kPairs) toHandheld_[p.pc] = p.handheld;
    for (const Range& r : kRanges)
        for (uint16_t pc = r.first; pc <= r.last; ++pc)
            toHandheld_[pc] = uint16_t(r.start + (pc - r.first));
    for (const auto& [pc, handheld] : toHandheld_) toPc_[handheld] = pc;
}

uint16_t HostCharMap::ToHandheld(uint16_t pc) const {
    const auto it = toHandheld_.find(pc);
    return it == toHandheld_.end() ? pc : it->second;
}

std::optional<uint16_t> HostCharMap::ToPc(uint16_t handheld) const {
    const auto it = toPc_.find(handheld);
    if (it == toPc_.end()) return std::nullopt;
    return it->second;
}

const HostCharMap& HostGetCharMap() {
    static const HostCharMap map;
    return map;
}

uint8_t HostCp1252Of(char16_t c) {
    if (c == 0) return 0;
    for (int b = 1; b < 256; ++b)
        if (kCp1252ToUnicode[size_t(b)] == c) return uint8_t(b);
    return 0;
}

}  // namespace tl
