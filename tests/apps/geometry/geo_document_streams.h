// Geometry sheet streams for tests and fuzz seeds: the stream a document
// saves, its unpacked body, and the older versions made from that body.
#pragma once

#include <cstdint>
#include <vector>

#include "apps/geometry/geo_document.h"
#include "base/data_out_stream.h"
#include "support/stream_test_support.h"

namespace tl::test {

// The object index, type code 206, the version and no members; then the
// packing byte and the packed rest.
inline constexpr std::size_t kGeoHeaderBytes = 14;
// The format settings and the view box, then the labeller record of nine
// generators.
inline constexpr std::size_t kGeoSettingsBytes = 64;
inline constexpr std::size_t kGeoLabellerBytes = 4 + 8 * 13 + 8;
inline constexpr std::size_t kGeoListsAt = kGeoSettingsBytes + kGeoLabellerBytes;
// The animation record of a sheet without animations: steps 20, an empty
// list, no traces.
inline constexpr std::size_t kGeoEmptyAnimationBytes = 13;

inline std::vector<std::uint8_t> GeoSaveBytes(GeoDocument& document) {
    return WriteTwoPass([&](DataOutStream& out) { out.WriteObject(&document); }).bytes;
}

// The bytes after the packing byte, unpacked (empty when they do not unpack).
inline std::vector<std::uint8_t> GeoPayload(const std::vector<std::uint8_t>& saved) {
    if (saved.size() <= kGeoHeaderBytes || saved[kGeoHeaderBytes] != 3) return {};
    const std::vector<std::uint8_t> packed(saved.begin() + kGeoHeaderBytes + 1, saved.end());
    return ReferenceUnpack(packed, true).value_or(std::vector<std::uint8_t>{});
}

// A sheet stream of the version around a body; packing -1 writes no byte.
inline std::vector<std::uint8_t> GeoStream(std::uint16_t version, int packing, const std::vector<std::uint8_t>& body) {
    std::vector<std::uint8_t> b = {0, 0, 0, 1, 0, 0, 0, 206, static_cast<std::uint8_t>(version >> 8),
                                   static_cast<std::uint8_t>(version), 0, 0, 0, 0};
    if (packing >= 0) b.push_back(static_cast<std::uint8_t>(packing));
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

// A version-5 body without the three format settings.
inline std::vector<std::uint8_t> GeoBodyVersion4(std::vector<std::uint8_t> body) {
    if (body.size() < kGeoSettingsBytes) return {};
    body.erase(body.begin() + 8, body.begin() + 16);
    return body;
}

// Further without the ninth generator and the lists' version bytes. Only for
// a sheet whose list 2 and animation are empty.
inline std::vector<std::uint8_t> GeoBodyVersion2(std::vector<std::uint8_t> body) {
    body = GeoBodyVersion4(std::move(body));
    const std::size_t lists = kGeoListsAt - 8;
    if (body.size() < lists + 5 + 5 + kGeoEmptyAnimationBytes) return {};
    // From the back, so that the offsets hold: the animation's list version,
    // list 2's, list 1's, then the ninth generator record.
    body.erase(body.end() - 9);
    body.erase(body.end() - 17);
    body.erase(body.begin() + static_cast<std::ptrdiff_t>(lists));
    body.erase(body.begin() + static_cast<std::ptrdiff_t>(lists) - 8, body.begin() + static_cast<std::ptrdiff_t>(lists));
    return body;
}

}  // namespace tl::test
