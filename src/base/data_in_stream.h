// DataInStream: reads values from the handheld's big-endian stored form.
//
// The device opens on the first read. Everything read is untrusted: a read the
// device cannot supply leaves 0 in the value and an error in the device
// (95 unless the packing layer latched a message of its own), and every later
// read gives 0.
#pragma once

#include <cstdint>

#include "base/bit_stream.h"
#include "base/data_stream.h"
#include "base/ptr_array.h"

namespace tl {

struct BcdReal;
struct GuiBitmap;
class ObjectFactory;
class StoredObject;

class DataInStream : public DataStream, public ByteSource {
public:
    // Largest object number a stream may carry.
    static constexpr std::uint32_t kMaxObjectIndex = 32000;
    // Deepest nesting of objects read inside objects being read (1509 beyond).
    static constexpr int kMaxObjectDepth = 1000;

    DataInStream() = default;
    explicit DataInStream(StreamDevice* device) : DataStream(device) {}
    ~DataInStream() override = default;

    // n bytes into the buffer: n on success; 0 (and a zeroed buffer) on failure.
    int Read(void* buffer, int n);
    std::uint8_t ReadByte() override;
    std::uint16_t ReadU16();
    std::uint32_t ReadU32();
    void ReadBcd(BcdReal& out);
    int SetPacking(int mode);
    // Follows a stored mode byte; returns the previous mode.
    int ReadPackingMode();
    std::uint32_t TotalRead() const;
    // A new bitmap record with its rows (free it with GuiBitmapDelete), or null
    // on any error. The packing mode in force before is restored.
    GuiBitmap* ReadBitmap();

    // An object reference: null for 0, the object already read for its number,
    // else a new object made by the factory and read. The number is read in the
    // order that the object's class id shows (a little-endian writer's too).
    virtual StoredObject* ReadObject();
    // The factory that makes objects from class ids (not owned).
    void SetFactory(ObjectFactory* factory) { factory_ = factory; }
    ObjectFactory* Factory() const { return factory_; }
    PtrArray& Objects() { return objects_; }

    // The mode word is free for the reader's owner: stores and returns the old.
    std::uint16_t SwapMode(std::uint16_t mode) {
        const std::uint16_t old = modeWord_;
        modeWord_ = mode;
        return old;
    }
    BitReader& Bits() { return bits_; }

private:
    std::uint32_t GetWord(const std::uint8_t* b, int bytes) const;

    PtrArray objects_;
    ObjectFactory* factory_ = nullptr;
    std::uint32_t total_ = 0;
    BitReader bits_{this};
    std::uint16_t modeWord_ = 0;
    int depth_ = 0;
};

}  // namespace tl
