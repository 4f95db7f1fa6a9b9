// The reads that the stream fuzz targets share, chosen by a step byte.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "base/data_in_stream.h"
#include "base/mb_string.h"
#include "base/stored_real.h"
#include "fuzz_support.h"

namespace tl::fuzz {

// Steps 0 to 7 (the low three bits): a byte, 16 and 32 bits, a decimal real,
// a string, a packing-mode byte, a switch to the mode in the high four bits,
// and a read of as many bytes as the step byte says.
inline void ReadValue(DataInStream& in, std::uint8_t step) {
    switch (step % 8) {
        case 0:
            in.ReadByte();
            break;
        case 1:
            in.ReadU16();
            break;
        case 2:
            in.ReadU32();
            break;
        case 3: {
            BcdReal r;
            in.ReadBcd(r);
            break;
        }
        case 4: {
            MbString s;
            s.ReadFrom(in);
            Expect(s.ByteLength() >= 0 &&
                       static_cast<std::size_t>(s.ByteLength()) == std::strlen(s.Text()),
                   "a string read counts its own bytes");
            break;
        }
        case 5:
            in.ReadPackingMode();
            break;
        case 6:
            in.SetPacking(step >> 4);
            break;
        default: {
            std::vector<std::uint8_t> buffer(step);
            in.Read(buffer.data(), step);
            break;
        }
    }
}

}  // namespace tl::fuzz
