// The table of the shared fuzz program's targets (fuzz_dispatch.cpp), written
// by the build into fuzz_targets.cpp from the list in CMakeLists.txt.
#pragma once

#include <cstddef>
#include <cstdint>

using TlFuzzOne = int (*)(const std::uint8_t* data, std::size_t size);

struct TlFuzzEntry {
    const char* name;
    TlFuzzOne run;
};

extern const TlFuzzEntry kTlFuzzEntries[];
extern const std::size_t kTlFuzzEntryCount;
