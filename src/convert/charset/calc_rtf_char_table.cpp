#include "convert/charset/calc_rtf_char_table.h"

namespace tl {

namespace {

std::string Key(std::uint8_t lead, std::uint8_t trail) {
    return std::string{static_cast<char>(lead), static_cast<char>(trail)};
}

std::string Digit(int n) {
    return std::string(1, static_cast<char>('0' + n));
}

}  // namespace

CalcRtfCharTable::CalcRtfCharTable() {
    using namespace CalcRtfKind;
    AddRun(Key(0xEF, 0x01), kBoldOn, "");
    AddRun(Key(0xEF, 0x02), kBoldOff, "");
    for (int n = 0; n < 10; ++n) {
        AddRun(Key(0xEC, static_cast<std::uint8_t>(0xE0 + n)), kSmallRaised, Digit(n));
        AddRun(Key(0xEC, static_cast<std::uint8_t>(0xF0 + n)), kSubscript, Digit(n));
        AddRun(Key(0xED, static_cast<std::uint8_t>(0xF0 + n)), kSuperscript, Digit(n));
    }
    AddRun(Key(0xEC, 0xEA), kSmallRaised, "+");
    AddRun(Key(0xEC, 0xEB), kSmallRaised, "-");
    AddRun(Key(0xEC, 0xFA), kSubscript, "+");
    AddRun(Key(0xEC, 0xFB), kSubscript, "-");
    AddRun(Key(0xEC, 0xFC), kSubscript, "-1");
    AddRun(Key(0xEC, 0xFD), kSubscript, "m");
    AddRun(Key(0xEC, 0xFE), kSubscript, "n");
    AddRun(Key(0xED, 0xE1), kSuperscript, "'");
    AddRun(Key(0xED, 0xE2), kSuperscript, "''");
    AddRun(Key(0xED, 0xE3), kSuperscript, "'''");
    AddRun(Key(0xED, 0xE4), kSuperscript, "(");
    AddRun(Key(0xED, 0xE5), kSuperscript, ")");
    AddRun(Key(0xED, 0xE6), kSubscript, "x");
    AddRun(Key(0xED, 0xE7), kSubscript, "y");
    AddRun(Key(0xED, 0xE8), kSubscript, "i");
    AddRun(Key(0xED, 0xE9), kSubscript, "j");
    AddRun(Key(0xED, 0xEA), kSubscript, "k");
    AddRun(Key(0xED, 0xFA), kSuperscript, "+");
    AddRun(Key(0xED, 0xFB), kSuperscript, "-");
    AddRun(Key(0xED, 0xFC), kSuperscript, "-1");
    AddRun(Key(0xED, 0xFD), kSuperscript, "x");
    AddRun(Key(0xED, 0xFE), kSuperscript, "y");
    AddRun(Key(0xEE, 0x04), kSymbolFont, "p");  // pi in the Symbol font
    AddRun(Key(0xEE, 0x07), kSuperscript, "r");
    AddRun(Key(0xEE, 0x08), kSuperscript, "T");
    AddRun(Key(0xEE, 0x9F), kPlain, "\xD7" "10");  // the multiplication sign and 10
    AddRun(Key(0xEE, 0x9F), kSuperscript, "x");
    AddRun(Key(0xEE, 0x7B), kPlain, "(lock)");
    AddRun(Key(0xEE, 0x7C), kPlain, "(open lock)");
    AddRun(Key(0xEE, 0x97), kPlain, "(up arrow)");
    AddRun(Key(0xEE, 0x9C), kPlain, "(CAP)");
    AddRun(Key(0xEE, 0xA0), kPlain, "(TL Symbol)");
    AddRun(Key(0xEE, 0xAD), kPlain, "(4 Dots)");
    AddRun(Key(0xEE, 0x99), kPlain, "(Bell)");
    AddRun(Key(0xEE, 0x0A), kPlain, "n");
    AddRun(Key(0xEE, 0x01), kPlain, "i");
    AddRun(Key(0xEE, 0x02), kPlain, "e");
    AddRun(Key(0xEE, 0x03), kPlain, "E");
    AddRun(Key(0xEE, 0xAF), kPlain, "j");
}

void CalcRtfCharTable::AddRun(std::string_view key, std::int32_t kind, std::string_view text) {
    runs_[std::string(key)].push_back(CalcRtfRun{kind, std::string(text)});
}

std::vector<CalcRtfRun> CalcTextToRtfText(const CalcRtfCharTable& table, std::string_view text) {
    std::vector<CalcRtfRun> runs;
    if (!text.empty()) runs.push_back(CalcRtfRun{CalcRtfKind::kPlain, std::string(text)});
    for (const auto& [key, replacement] : table.Runs()) {
        std::vector<CalcRtfRun> next;
        for (CalcRtfRun& run : runs) {
            if (run.kind != CalcRtfKind::kPlain) {
                next.push_back(std::move(run));
                continue;
            }
            const std::string_view bytes = run.bytes;
            std::size_t from = 0;
            for (std::size_t at = bytes.find(key); at != std::string_view::npos;
                 at = bytes.find(key, from)) {
                if (at > from) next.push_back(CalcRtfRun{CalcRtfKind::kPlain, std::string(bytes.substr(from, at - from))});
                next.insert(next.end(), replacement.begin(), replacement.end());
                from = at + key.size();
            }
            if (from < bytes.size()) next.push_back(CalcRtfRun{CalcRtfKind::kPlain, std::string(bytes.substr(from))});
        }
        runs = std::move(next);
    }
    return runs;
}

}  // namespace tl
