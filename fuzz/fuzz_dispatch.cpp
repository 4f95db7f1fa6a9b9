// The shared fuzz program of the targets on the whole handheld: each target's
// harness is compiled in under a name of its own (tl_fuzz_target in
// CMakeLists.txt renames its LLVMFuzzerTestOneInput) and the program runs the
// one it is called as. The build places a link named <name>_fuzz to it for
// each of those targets, so `fuzz/<name>_fuzz CORPUS...` runs that target alone,
// as a program of its own would; TL_FUZZ_TARGET=<name> picks one when the
// program is started under another name.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fuzz_targets.h"

namespace {

TlFuzzOne gTarget = nullptr;

const TlFuzzEntry* Find(const char* name, std::size_t length) {
    for (std::size_t i = 0; i < kTlFuzzEntryCount; ++i) {
        const TlFuzzEntry& e = kTlFuzzEntries[i];
        if (std::strlen(e.name) == length && std::strncmp(e.name, name, length) == 0) return &e;
    }
    return nullptr;
}

// The target named by the program's own name: "<dir>/parser_fuzz" gives "parser".
const TlFuzzEntry* FromProgramName(const char* path) {
    const char* slash = std::strrchr(path, '/');
    const char* base = slash ? slash + 1 : path;
    std::size_t length = std::strlen(base);
    static const char kSuffix[] = "_fuzz";
    const std::size_t suffix = sizeof kSuffix - 1;
    if (length > suffix && std::strcmp(base + length - suffix, kSuffix) == 0) length -= suffix;
    return Find(base, length);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    const TlFuzzEntry* entry = nullptr;
    if (const char* chosen = std::getenv("TL_FUZZ_TARGET"); chosen && *chosen) {
        entry = Find(chosen, std::strlen(chosen));
    } else if (*argc > 0) {
        entry = FromProgramName((*argv)[0]);
    }
    if (!entry) {
        std::fprintf(stderr, "no fuzz target of that name; start the program as <name>_fuzz "
                             "or set TL_FUZZ_TARGET to one of:\n");
        for (std::size_t i = 0; i < kTlFuzzEntryCount; ++i) std::fprintf(stderr, "  %s\n", kTlFuzzEntries[i].name);
        std::exit(2);
    }
    gTarget = entry->run;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return gTarget(data, size);
}
