// What a handheld sends about its variables and flash files: the 49-byte
// variable header, the flash header and the records of both listings. A
// payload of the wrong length is refused whole, leaving what the caller held
// as it was; whatever is accepted is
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
            LnkVarHeader h{"kept", "kept", 7, 5, 'U'};
            const bool ok = LnkParseVarHeader(payload, h);
            Expect(ok == (payload.size() == kLnkVarHeaderBytes), "a variable header is 49 bytes");
            Expect(ok || (h.folder == "kept" && h.size == 7), "a refused header changes nothing");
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
            h.size = 7;
            h.path = "kept";
            if (LnkParseFlashHeader(payload, h)) {
                Expect(payload.size() == kLnkFlashHeaderFixed + payload[7], "the path fills the rest");
                Expect(LnkMakeFlashHeader(h) == payload, "flash header round trip");
            } else {
                Expect(h.size == 7 && h.path == "kept", "a refused header changes nothing");
            }
            break;
        }
        case 2: {
            std::vector<XchListEntry> entries{LnkEntry("kept", 1, "b", 0)};
            const bool ok = LnkParseMainList(payload, entries);
            Expect(ok == (payload.size() % kLnkListRecordBytes == 0), "whole records only");
            Expect(entries.size() == 1 + (ok ? payload.size() / kLnkListRecordBytes : 0),
                   "one entry a record, none from a refused list");
            Expect(entries[0].name == "kept", "the entries before stay");
            for (const XchListEntry& e : entries) Expect(e.name.size() <= kLnkNameField, "a name fits its field");
            break;
        }
        default: {
            std::vector<XchListEntry> entries{LnkEntry("kept", 1, "b", 0)};
            if (LnkParseFlashList(payload, entries)) {
                std::size_t bytes = 0;
                for (std::size_t i = 1; i < entries.size(); ++i) bytes += 6 + entries[i].name.size();
                Expect(bytes <= payload.size(), "entries come from the payload");
            } else {
                Expect(entries.size() == 1, "a refused list adds no entry");
            }
            Expect(entries[0].name == "kept", "the entries before stay");
            break;
        }
    }
    return 0;
}
