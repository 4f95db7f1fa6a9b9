#include "prg_disasm.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "algebra/text/txt_token_table.h"

namespace tl::test {

namespace {

struct Unit {
    std::size_t at;
    std::string text;
    bool control = false;
    std::size_t target = 0;  // a jump's target position in the area
    bool jump = false;
};

const char* ControlName(std::uint8_t code) {
    static const char* const kNames[] = {"",     "cond", "jt",     "jf",   "jmp", "for",
                                         "step", "switch", "case", "init", "nop"};
    return code >= 1 && code <= 10 ? kNames[code] : nullptr;
}

std::string Hex(unsigned value, int digits) {
    char text[8];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

}  // namespace

std::string PrgDisasm(const std::string& area) {
    const auto* d = reinterpret_cast<const std::uint8_t*>(area.data());
    const std::size_t n = area.size();
    std::size_t at = 0;
    while (at < n && d[at] != 0) ++at;
    ++at;  // past the parameter list
    struct Statement {
        std::size_t start;
        std::vector<Unit> units;
        std::size_t end = 0;  // its terminator
    };
    std::vector<Statement> statements{{at, {}}};
    bool forTest = false;
    while (at < n) {
        const std::uint8_t b = d[at];
        if (b == 0xFF) {
            // The end byte ends the last statement; it is listed as a line.
            if (!statements.back().units.empty()) statements.push_back({at, {}});
            statements.back().start = at;
            statements.back().units.push_back({at, "end"});
            break;
        }
        std::vector<Unit>& s = statements.back().units;
        if (b == 0x00 && forTest) {
            s.push_back({at, "|"});
            forTest = false;
            ++at;
            continue;
        }
        if (b == 0x00 || b == 0x01) {
            statements.back().end = at;
            at += b == 0x01 ? 2 : 1;
            statements.push_back({at, {}});
            continue;
        }
        if (b == 0x02 && at + 2 < n && d[at + 1] == 0xE0 && d[at + 2] == 0x09) {
            s.push_back({at, "->"});
            at += 3;
            continue;
        }
        if (b >= 0x80 && b <= 0xFE && at + 1 < n) {
            const std::uint8_t second = d[at + 1];
            if (b == 0xE8 && ControlName(second)) {
                Unit u{at, ControlName(second), true};
                if (second >= 2 && second <= 4 && at + 6 <= n) {
                    const std::uint32_t offset = static_cast<std::uint32_t>(d[at + 2]) << 24 |
                                                 static_cast<std::uint32_t>(d[at + 3]) << 16 |
                                                 static_cast<std::uint32_t>(d[at + 4]) << 8 | d[at + 5];
                    u.jump = true;
                    u.target = offset >= 12 ? offset - 12 : 0;
                    at += 6;
                } else {
                    at += 2;
                }
                if (second == 5) forTest = true;
                s.push_back(u);
                continue;
            }
            const auto code = static_cast<std::uint16_t>(b << 8 | second);
            char name[kTxtTokenNameBytes];
            const bool token = b >= 0xE0 && b <= 0xEB && TxtTokenName(code, name);
            s.push_back({at, token ? "{" + std::string(name) + "}" : "{" + Hex(code, 4) + "}"});
            at += 2;
            continue;
        }
        s.push_back({at, b >= 0x20 && b < 0x7F ? std::string(1, static_cast<char>(b)) : "{" + Hex(b, 2) + "}"});
        ++at;
    }
    // Where each statement starts, for the jump targets.
    const auto place = [&](std::size_t target) {
        for (std::size_t i = 0; i < statements.size(); ++i) {
            const std::string number = std::to_string(i + 1);
            if (statements[i].start == target) return number;
            // A jump to a statement's terminator goes on with the next one.
            if (statements[i].end == target && i + 1 < statements.size()) return std::to_string(i + 2);
            for (const Unit& u : statements[i].units)
                if (u.at == target) return number + ":" + (u.control ? u.text : "+");
        }
        return std::string("?");
    };
    std::string out;
    for (std::size_t i = 0; i < statements.size(); ++i) {
        std::string line;
        for (const Unit& u : statements[i].units) {
            std::string text = u.text;
            if (u.jump) text += ">" + place(u.target);
            const bool spaced = u.control || u.text == "end";
            if (spaced && !line.empty() && line.back() != ' ') line += ' ';
            line += text;
            if (spaced) line += ' ';
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += std::to_string(i + 1) + ": " + line + "\n";
    }
    return out;
}

}  // namespace tl::test
