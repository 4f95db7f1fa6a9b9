// Backup names as the chooser reads them from the backups folder (outside
// data): a name that parses formats back to the same text, and sorting any
// list of names keeps every name.
//
// Input: names separated by newlines.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "exchange/xch_backups.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tl;
    using fuzz::Expect;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        names.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    for (const std::string& name : names)
        if (const auto parsed = XchParseBackupName(name))
            Expect(XchFormatBackupName(*parsed) == name, "a parsed name formats back to itself");
    std::vector<std::string> sorted = names;
    XchSortBackupNames(sorted);
    std::sort(names.begin(), names.end());
    std::vector<std::string> again = sorted;
    std::sort(again.begin(), again.end());
    Expect(again == names, "sorting keeps every name");
    return 0;
}
