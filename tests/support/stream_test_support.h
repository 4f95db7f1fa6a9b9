// Helpers for data-stream tests: the two-pass writing protocol over a memory
// device, reading back from stored bytes, and an independent decoder of the
// packed format.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "support/memory_stream_device.h"

namespace tl::test {

struct TwoPassResult {
    std::vector<std::uint8_t> bytes;  // what the writing pass stored
    std::uint32_t sizedAs = 0;        // the size the device was opened with
    std::size_t written = 0;          // bytes the writing pass stored
    std::int32_t error = 0;
};

// Runs the writer's calls twice around Finish, as every writer does.
template <class Body>
TwoPassResult WriteTwoPass(Body&& body) {
    auto* device = new MemoryStreamDevice(false);
    DataOutStream out(device);
    body(out);
    out.Finish();
    body(out);
    return {device->Bytes(), device->openedSize, device->Position(), out.GetError()};
}

// A reading stream over stored bytes; the stream owns its device.
inline MemoryStreamDevice* ReaderOver(DataInStream& in, std::vector<std::uint8_t> bytes) {
    auto* device = new MemoryStreamDevice(true, std::move(bytes));
    in.SetDevice(device);
    return device;
}

// Decodes a packed region straight from the format's definition. With
// writerRules, also requires what a writer of the format produces: copies of 3
// to 63 bytes from 4 to 448 back, never overlapping their own output.
inline std::optional<std::vector<std::uint8_t>> ReferenceUnpack(
    const std::vector<std::uint8_t>& packed, bool writerRules) {
    std::vector<std::uint8_t> out;
    std::size_t i = 0;
    while (i < packed.size()) {
        const std::uint8_t first = packed[i++];
        if (first == 0) return std::nullopt;
        if (first < 0x80) {
            if (i + first > packed.size()) return std::nullopt;
            out.insert(out.end(), packed.begin() + static_cast<std::ptrdiff_t>(i),
                       packed.begin() + static_cast<std::ptrdiff_t>(i + first));
            i += first;
            continue;
        }
        if (i >= packed.size()) return std::nullopt;
        const std::size_t length = (first >> 1) & 0x3F;
        const std::size_t distance = (first & 1u) * 256u + packed[i++];
        if (distance == 0 || distance > out.size()) return std::nullopt;
        if (writerRules && (length < 3 || distance < 4 || distance > 448 || length >= distance)) {
            return std::nullopt;
        }
        for (std::size_t k = 0; k < length; ++k) out.push_back(out[out.size() - distance]);
    }
    return out;
}

}  // namespace tl::test
