#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/base_state.h"
#include "base/mcs_store.h"
#include "documents/flash_store.h"
#include "documents/host_state.h"
#include "documents/mcs_image.h"

namespace {

struct Scratch {
    std::string dir;
    Scratch() {
        char name[] = "/tmp/vtl_fuzz.XXXXXX";
        dir = mkdtemp(name) ? name : "";
    }
    ~Scratch() {
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }
};

const std::string& Dir() {
    static Scratch scratch;
    return scratch.dir;
}

std::vector<char> Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tl;
    const std::string input = Dir() + "/input", first = Dir() + "/first", second = Dir() + "/second";
    std::FILE* f = Dir().empty() ? nullptr : std::fopen(input.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);

    HostResetState();
    BaseResetAll();
    CFlashStore& store = HostGetFlashStore();
    store.Reset();
    if (store.Load(input.c_str())) {
        if (!store.Save(first.c_str())) std::abort();
        CFlashStore again;
        again.Reset();
        if (!again.Load(first.c_str()) || !again.Save(second.c_str())) std::abort();
        if (Bytes(first) != Bytes(second)) std::abort();
    }

    McsStore block(0x00200000);
    McsFormatStore(block);
    McsSetStoreBlock(&block);
    HostImportMcsImage(input.c_str());
    McsSetStoreBlock(nullptr);
    HostResetState();
    BaseResetAll();
    return 0;
}
