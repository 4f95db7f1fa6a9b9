// What a handheld sends about its variables and flash files: the 49-byte
// variable header, the flash header and the records of both listings. A
// payload of the wrong length is refused whole; whatever is accepted is
// written again to the same bytes (headers) or read into as many entries as
// its records (listings).
//
// Input: one byte choosing the reader, then the payload.
#include <cstdint>
#include <vector>

#include "fuzz_support.h"
#include "link/operations/link_records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tl;
    using fuzz::Expect;
    fuzz::Input in(data, size);
    const std::uint8_t which = in.Byte();
    const XchBytes payload = in.Rest();
    switch (which % 4) {
        case 0: {
            LnkVarHeader h;
            const bool ok = LnkParseVarHeader(payload, h);
            Expect(ok == (payload.size() == kLnkVarHeaderBytes), "a variable header is 49 bytes");
            if (ok) {
                LnkVarHeader again;
                Expect(LnkParseVarHeader(LnkMakeVarHeader(h), again), "a written header reads");
                Expect(again.folder == h.folder.substr(0, 16) && again.name == h.name.substr(0, 16) &&
                           again.size == h.size && again.type == h.type && again.lock == h.lock,
                       "variable header round trip");
            }
            break;
        }
        case 1: {
            LnkFlashHeader h;
            if (LnkParseFlashHeader(payload, h)) {
                Expect(payload.size() == kLnkFlashHeaderFixed + payload[7], "the path fills the rest");
                Expect(LnkMakeFlashHeader(h) == payload, "flash header round trip");
            }
            break;
        }
        case 2: {
            std::vector<XchListEntry> entries;
            const bool ok = LnkParseMainList(payload, entries);
            Expect(ok == (payload.size() % kLnkListRecordBytes == 0), "whole records only");
            Expect(!ok || entries.size() == payload.size() / kLnkListRecordBytes, "one entry a record");
            for (const XchListEntry& e : entries) Expect(e.name.size() <= kLnkNameField, "a name fits its field");
            break;
        }
        default: {
            std::vector<XchListEntry> entries;
            if (LnkParseFlashList(payload, entries)) {
                std::size_t bytes = 0;
                for (const XchListEntry& e : entries) bytes += 6 + e.name.size();
                Expect(bytes <= payload.size(), "entries come from the payload");
            }
            break;
        }
    }
    return 0;
}
