// Settings files from outside: any bytes parse, and the text written from
// what was read reads back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "documents/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    tl::HostIniFile ini;
    ini.Parse(text);
    ini.GetString("App", "LastDocumentPath");
    ini.GetInt("Resizing", "placement.flags", 0);
    const std::string first = ini.Serialize();
    tl::HostIniFile again;
    again.Parse(first);
    if (again.Serialize() != first) std::abort();
    ini.Set("App", "Language", "2");
    if (ini.GetInt("app", "LANGUAGE", 0) != 2) std::abort();
    return 0;
}
