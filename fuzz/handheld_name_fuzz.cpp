// A real handheld's own name, read from the bytes of its flash file
// "resources\tlname" (outside data), and the file name made from it for
// backups and new documents. The name is at most 90 bytes and holds no NUL;
// the file name holds no separator and no control byte and does not start
// with "."; writing a name that passes the rename checks and reading it back
// gives the same name.
//
// Input: the file's data bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "exchange/items/xch_handheld_items.h"
#include "exchange/items/xch_pc_copy.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tl;
    using fuzz::Expect;
    const std::vector<std::uint8_t> bytes(data, data + size);
    const std::string name = XchHandheldNameOfData(bytes);
    Expect(name.size() <= kXchHandheldNameBytes, "a name is at most 90 bytes");
    Expect(name.find('\0') == std::string::npos, "a name ends at its first NUL");

    const std::string file = XchFileNameOfHandheldName(name);
    Expect(!file.empty() && file[0] != '.', "a file name neither is empty nor starts with a dot");
    for (const char c : file)
        Expect(c != '/' && c != '\\' && static_cast<unsigned char>(c) >= 0x20 && c != 0x7F,
               "a file name holds no separator and no control byte");

    const std::vector<std::uint8_t> written = XchHandheldNameData(name);
    Expect(XchHandheldNameOfData(written) == name, "a name read back is the name written");
    const std::vector<std::uint8_t> header = XchHandheldNameHeader(name);
    Expect(header.size() == 24 && header[3] == static_cast<std::uint8_t>(name.size() + 1),
           "the header gives the data's size");
    return 0;
}
