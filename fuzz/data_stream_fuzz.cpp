// Data in-streams over outside bytes: numbers, strings and their lengths,
// packing-mode bytes and switches, bitmaps, bits, application-data headers
// and object references, in an order that the input chooses.
//
// Input: a count n of steps (up to 64), n step bytes, then the stored bytes
// that the stream reads.
#include <cstdint>
#include <vector>

#include "base/app_data_header.h"
#include "base/data_in_stream.h"
#include "base/gui_bitmap.h"
#include "base/stored_object.h"
#include "base/stream_byte_order.h"
#include "fuzz_support.h"
#include "stream_steps.h"
#include "support/memory_stream_device.h"

namespace {

using namespace tl;

// Objects that hold a number and a reference to another object.
class Node : public StoredObject {
public:
    void WriteTo(DataOutStream&) override {}
    void ReadFrom(DataInStream& in) override {
        value = in.ReadU32();
        next = in.ReadObject();
    }
    std::uint32_t value = 0;
    StoredObject* next = nullptr;
};

class NodeFactory : public ObjectFactory {
public:
    StoredObject* Make(std::uint32_t classId) override {
        return classId == 77 ? new Node : nullptr;
    }
    std::uint32_t TypeId() override { return 77; }
};

void Step(DataInStream& in, std::uint8_t step) {
    switch (step % 16) {
        case 8:
            GuiBitmapDelete(in.ReadBitmap());
            break;
        case 9:
            in.Bits().SetBlockSize(step >> 4);
            break;
        case 10:
            in.Bits().Get(step >> 3);
            break;
        case 11: {
            AppDataHeader header("Application", "Data", 1, 0);
            header.SetChecking(step & 0x10);
            header.ReadFrom(in);
            break;
        }
        case 12:
            in.ReadObject();
            break;
        case 13:
            StreamSetNativeOrder(step & 0x10);
            break;
        case 14:
            in.TotalRead();
            break;
        case 15:
            in.SetError(0);
            break;
        default:
            fuzz::ReadValue(in, step);
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tl::fuzz::FreshBase();
    tl::fuzz::Input input(data, size);
    const std::vector<std::uint8_t> steps = input.Bytes(input.Byte() % 65);
    NodeFactory factory;
    {
        DataInStream in;
        in.SetDevice(new test::MemoryStreamDevice(true, input.Rest()));
        in.SetFactory(&factory);
        for (std::uint8_t step : steps) Step(in, step);
        // The stream's object table holds every object read, once each.
        for (int i = 0; i < in.Objects().Count(); ++i)
            delete static_cast<StoredObject*>(in.Objects().At(i));
    }
    return 0;
}
