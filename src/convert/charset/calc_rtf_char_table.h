// Handheld text as the formatted runs of the Rich Text writer: subscripts,
// superscripts, small raised text, the Symbol font and bold switches are cut
// out of the text by byte keys; what remains is plain text that the writer
// converts with CalcTextToUnicode.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tl {

// Kinds of a run.
namespace CalcRtfKind {
constexpr std::int32_t kPlain = 0;
constexpr std::int32_t kSubscript = 1;
constexpr std::int32_t kSuperscript = 2;
constexpr std::int32_t kSmallRaised = 3;
constexpr std::int32_t kSymbolFont = 4;
constexpr std::int32_t kParagraphEnd = 6;
constexpr std::int32_t kBoldOn = 7;
constexpr std::int32_t kBoldOff = 8;
}  // namespace CalcRtfKind

struct CalcRtfRun {
    std::int32_t kind;
    std::string bytes;
    bool operator==(const CalcRtfRun&) const = default;
};

class CalcRtfCharTable {
public:
    CalcRtfCharTable();
    virtual ~CalcRtfCharTable() = default;

    // A key not yet in the table gets this run; a key already there gets it
    // appended to its runs.
    void AddRun(std::string_view key, std::int32_t kind, std::string_view text);

    // Keys in ascending order of their bytes compared as unsigned values.
    const std::map<std::string, std::vector<CalcRtfRun>>& Runs() const { return runs_; }

private:
    std::map<std::string, std::vector<CalcRtfRun>> runs_;
};

// Every key, in ascending order, replaces its occurrences in the plain runs
// by its own runs; an empty text gives no runs.
std::vector<CalcRtfRun> CalcTextToRtfText(const CalcRtfCharTable& table, std::string_view text);

}  // namespace tl
