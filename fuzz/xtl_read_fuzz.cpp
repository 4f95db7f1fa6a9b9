// Exported-data (.xtl) files from outside: the reader, a round trip (what is
// read is written, read again to the same record, and written again to the
// same bytes), and the import of what was read into a fresh handheld, whose
// main memory must stay consistent.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/memory_flash_store.h"
#include "exchange/xch_state.h"
#include "exchange/xtl_file.h"
#include "fuzz_support.h"

namespace {

struct Scratch {
    std::string dir;
    Scratch() {
        char name[] = "/tmp/xtl_fuzz.XXXXXX";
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

bool Write(const tl::CExportedData& record, const std::string& path) {
    tl::XchBytes header, data;
    record.GetHeader(header);
    record.GetData(data);
    return tl::XchWriteXtl(path, record.Kind(), record.FolderName(), record.VariableName(), header, data) == 1;
}

bool Same(const tl::CExportedData& a, const tl::CExportedData& b) {
    tl::XchBytes ha, hb, da, db;
    a.GetHeader(ha);
    b.GetHeader(hb);
    a.GetData(da);
    b.GetData(db);
    return a.Kind() == b.Kind() && a.FolderName() == b.FolderName() && a.VariableName() == b.VariableName() &&
           ha == hb && da == db;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tl;
    using fuzz::Expect;
    const std::string input = Dir() + "/input.xtl", first = Dir() + "/first.xtl", second = Dir() + "/second.xtl";
    std::FILE* f = Dir().empty() ? nullptr : std::fopen(input.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);

    CExportedData record;
    if (!record.Read(input)) {
        Expect(record.Kind() == 0, "a refused file leaves the record empty");
        return 0;
    }
    Expect(Write(record, first), "what was read can be written");
    CExportedData again;
    Expect(again.Read(first) == 1, "what was written can be read");
    Expect(Same(record, again), "the record survives the round trip");
    Expect(Write(again, second) && Bytes(first) == Bytes(second), "the second write gives the same bytes");

    fuzz::FreshBase();
    XchResetState();
    MemoryFlashStore flash;
    HostFlashSetCurrent(&flash);
    flash.CreateFolder("main.NFQ");
    if (record.Import()) record.ReportImport();
    Expect(fuzz::StoreCheck() == 0, "the main memory stays consistent");
    HostFlashResetCurrent();
    XchResetState();
    return 0;
}
