// Shared pieces of the arithmetic machine's tests: the fixture, register
// access by name, and the assembler's table of the hand-written words.
#pragma once

#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "numbers/sh_cpu.h"
#include "support/number_fixture.h"

namespace tl::test {

// The engine's reset also resets the machine: no image, every register 0.
class ShTest : public NumberTest {
protected:
    ShMachine& m = ShGetMachine();
    ShCpu& cpu = m.cpu;
};

// Registers by number: R0 to R15, then T and the other registers.
enum ShReg : int {
    kT = 16,
    kSr,
    kGbr,
    kVbr,
    kSsr,
    kSpc,
    kMach,
    kMacl,
    kPr,
    kBank0,  // to kBank0 + 7
};

struct ShSet {
    int reg;
    std::uint32_t value;
};

inline std::uint32_t* ShRegister(ShCpu& c, int reg) {
    if (reg < 16) return &c.r[reg];
    if (reg >= kBank0) return &c.bank[reg - kBank0];
    switch (reg) {
        case kSr:
            return &c.sr;
        case kGbr:
            return &c.gbr;
        case kVbr:
            return &c.vbr;
        case kSsr:
            return &c.ssr;
        case kSpc:
            return &c.spc;
        case kMach:
            return &c.mach;
        case kMacl:
            return &c.macl;
        case kPr:
            return &c.pr;
        default:
            return nullptr;
    }
}

inline void ShSetRegisters(ShCpu& c, const std::vector<ShSet>& sets) {
    for (const ShSet& s : sets) {
        if (s.reg == kT)
            c.SetT(s.value != 0);
        else
            *ShRegister(c, s.reg) = s.value;
    }
}

inline void ShExpectRegisters(ShCpu& c, const std::vector<ShSet>& sets, const std::string& what) {
    for (const ShSet& s : sets) {
        std::uint32_t got = s.reg == kT ? c.T() : *ShRegister(c, s.reg);
        EXPECT_EQ(got, s.value) << what << ": register " << s.reg;
    }
}

// The words the cross-assembler made of each program, by name.
inline const std::map<std::string, std::vector<std::uint16_t>>& ShAssembledWords() {
    static const std::map<std::string, std::vector<std::uint16_t>> table = [] {
        std::map<std::string, std::vector<std::uint16_t>> t;
        std::ifstream in(std::string(TL_TEST_DATA_DIR) + "/sh_program_words.txt");
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            auto tab = line.find('\t');
            if (tab == std::string::npos) continue;
            std::istringstream words(line.substr(tab + 1));
            std::vector<std::uint16_t>& w = t[line.substr(0, tab)];
            unsigned v;
            while (words >> std::hex >> v) w.push_back(static_cast<std::uint16_t>(v));
        }
        return t;
    }();
    return table;
}

inline void ShExpectAssembled(const std::string& name, const std::vector<std::uint16_t>& words) {
    const auto& table = ShAssembledWords();
    auto it = table.find(name);
    ASSERT_NE(it, table.end()) << name << " is not in the assembler's table";
    EXPECT_EQ(it->second, words) << name;
}

}  // namespace tl::test
