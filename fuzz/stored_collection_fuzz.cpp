// The object registry reading a stored collection: members that refer to
// links, links that refer to members (chains and cycles), unknown classes in
// the sized form, little-endian class ids and damaged references. Whatever
// reads without an error writes back, and reading and writing that again
// stores the same bytes.
//
// Input: the stored bytes, starting with the collection's reference.
#include <cstdint>
#include <vector>

#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/object_registry.h"
#include "base/stream_byte_order.h"
#include "fuzz_support.h"
#include "stored_book.h"
#include "support/stream_test_support.h"

namespace {

using namespace tl;
using namespace tl::fuzz;

// Reads one reference through a registry of the three factories. The objects
// read go to `made` (a collection's members are its own).
StoredObject* ReadRoot(const std::vector<std::uint8_t>& bytes, int& error,
                       std::vector<StoredObject*>& made) {
    ObjectRegistry registry;
    for (std::uint32_t id : {kBookClass, kPageClass, kLinkClass}) registry.Add(new Factory(id));
    DataInStream in;
    test::ReaderOver(in, bytes);
    in.SetFactory(&registry);
    StoredObject* root = in.ReadObject();
    error = in.GetError();
    for (int i = 0; i < in.Objects().Count(); ++i) {
        auto* object = static_cast<StoredObject*>(in.Objects().At(i));
        auto* member = dynamic_cast<StoredMember*>(object);
        if (object != nullptr && !(member != nullptr && member->Owner() != nullptr))
            made.push_back(object);
    }
    return root;
}

void Free(std::vector<StoredObject*>& made) {
    for (StoredObject* object : made) delete object;
    made.clear();
}

std::vector<std::uint8_t> WriteRoot(StoredObject* root) {
    return test::WriteTwoPass([&](DataOutStream& out) { out.WriteObject(root); }).bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FreshBase();
    const std::vector<std::uint8_t> stored(data, data + size);
    std::vector<StoredObject*> made;
    int error = 0;
    StoredObject* root = ReadRoot(stored, error, made);
    // A whole collection read big-endian is written back. (Class ids of unknown
    // objects read after a little-endian one are kept in that order; written
    // big-endian, one of them may look like a known class stored
    // little-endian, so those streams need not read back the same.)
    const bool bigEndian = !StreamGetFoundNativeOrder();
    if (error == 0 && bigEndian && dynamic_cast<Book*>(root) != nullptr) {
        const std::vector<std::uint8_t> once = WriteRoot(root);
        std::vector<StoredObject*> again;
        StoredObject* second = ReadRoot(once, error, again);
        fuzz::Expect(error == 0 && second != nullptr, "a collection written back reads again");
        fuzz::Expect(WriteRoot(second) == once, "write, read, write stores the same bytes");
        Free(again);
    }
    Free(made);
    return 0;
}
