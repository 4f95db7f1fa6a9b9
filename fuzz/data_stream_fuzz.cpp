// Data in-streams over outside bytes: numbers, strings and their lengths,
// packing-mode bytes and switches, bitmaps, bits, application-data headers
// and object references, in an order that the input chooses.
//
// Input: a count n of steps (up to 64), n step bytes, then the stored bytes
// that the stream reads.
#include <cstdint>
#include <cstring>
#include <vector>

#include "base/app_data_header.h"
#include "base/data_in_stream.h"
#include "base/gui_bitmap.h"
#include "base/mb_string.h"
#include "base/stored_object.h"
#include "base/stored_real.h"
#include "base/stream_byte_order.h"
#include "fuzz_support.h"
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
    StoredObject* Make(std::uint32_t classId) override { return classId == 77 ? new Node : nullptr; }
    std::uint32_t TypeId() override { return 77; }
};

void Step(DataInStream& in, std::uint8_t step) {
    switch (step % 16) {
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
            fuzz::Expect(s.ByteLength() >= 0 &&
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
        case 7:
            GuiBitmapDelete(in.ReadBitmap());
            break;
        case 8:
            in.Bits().SetBlockSize(step >> 4);
            break;
        case 9:
            in.Bits().Get(step >> 3);
            break;
        case 10: {
            AppDataHeader header("Application", "Data", 1, 0);
            header.SetChecking(step & 0x10);
            header.ReadFrom(in);
            break;
        }
        case 11:
            in.ReadObject();
            break;
        case 12: {
            std::vector<std::uint8_t> buffer(step);
            in.Read(buffer.data(), step);
            break;
        }
        case 13:
            StreamSetNativeOrder(step & 0x10);
            break;
        case 14:
            in.TotalRead();
            break;
        default:
            in.SetError(0);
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
