// The number engine returns what it returned before its speed work: every case
// of number_equality_cases.h (100,000 operands per operation, 10,000 arguments
// per function, on back-end 1) is hashed in blocks and held against the table
// recorded from the earlier engine.
#include <gtest/gtest.h>

#include <cinttypes>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "numbers/number_equality_cases.h"

namespace tl {
namespace {

using Table = std::map<std::string, std::vector<std::uint64_t>>;

const Table& Recorded() {
    static const Table table = [] {
        Table t;
        std::ifstream in(TL_TEST_DATA_DIR "/number_equality_digests.txt");
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream fields(line);
            std::string name, digest;
            std::size_t block = 0;
            fields >> name >> block >> digest;
            auto& blocks = t[name];
            blocks.resize(std::max(blocks.size(), block + 1));
            blocks[block] = std::stoull(digest, nullptr, 16);
        }
        return t;
    }();
    return table;
}

class NumberEquality : public testing::TestWithParam<equality::Case> {};

TEST_P(NumberEquality, ResultsAreThoseOfTheEarlierEngine) {
    const equality::Case& c = GetParam();
    auto recorded = Recorded().find(c.name);
    ASSERT_NE(recorded, Recorded().end()) << c.name << " is not in the table";
    std::vector<std::uint64_t> now = equality::BlockDigests(c);
    ASSERT_EQ(recorded->second.size(), now.size());
    for (std::size_t b = 0; b < now.size(); ++b) {
        EXPECT_EQ(now[b], recorded->second[b])
            << c.name << " differs in block " << b << "; tools/gen_number_equality_table.py"
            << " <commit> --dump " << c.name << " " << b << " shows its inputs and results";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, NumberEquality, testing::ValuesIn(equality::Cases()),
                         [](const testing::TestParamInfo<equality::Case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace tl
