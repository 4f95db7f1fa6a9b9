// The object-format version of the figure stream being read.
//
// The reading list keeps it in the stream's mode word for the records it
// reads, as the other object readers do.
#pragma once

#include "base/data_in_stream.h"

namespace tl {

inline int GeoStreamVersion(DataInStream& in) {
    const std::uint16_t version = in.SwapMode(0);
    in.SwapMode(version);
    return version;
}

}  // namespace tl
