// The Financial window's history comes with a stored document. Whatever the
// variable holds, reading either takes it whole or leaves the topic list with
// the variable as it was; a history that reads, written and read again,
// writes the same bytes.
#include <cstdint>
#include <vector>

#include "apps/financial/fin_document.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "fuzz_support.h"

namespace {

using namespace tl;

std::vector<std::uint8_t> Stored(const char* name) {
    McsAddr data = 0;
    std::uint32_t size = 0;
    if (McsFindVar(kFinDocumentFolder, name, nullptr, nullptr, &data, &size)) return {};
    const std::uint8_t* p = McsPtr(data, size);
    return std::vector<std::uint8_t>(p, p + size);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FreshBase();
    // Variables hold whole words.
    std::vector<std::uint8_t> bytes(data, data + size);
    bytes.resize((bytes.size() + 3) & ~std::size_t{3});
    if (bytes.empty()) bytes.assign(4, 0);
    if (McsStoreVar(kFinDocumentFolder, kFinDocumentName, kFinDocumentType,
                    static_cast<std::uint32_t>(bytes.size()), bytes.data()) != 0)
        return 0;
    const std::vector<std::uint8_t> before = Stored(kFinDocumentName);
    FinDocument doc;
    const std::int32_t error = FinDocumentLoad(doc);
    fuzz::Expect(Stored(kFinDocumentName) == before, "reading leaves the variable");
    fuzz::Expect(doc.CurrentIndex() >= 0 && doc.CurrentIndex() < doc.Count(),
                 "the current record exists");
    if (error != 0) {
        fuzz::Expect(doc.Count() == 1 && doc.CurrentPage() == kFinTopicListPage,
                     "a refused document opens on the topic list");
    } else if (FinDocumentSave(doc, "fina") == 0) {
        FinDocument again;
        fuzz::Expect(FinDocumentLoad(again, "fina") == 0, "a written history reads");
        fuzz::Expect(FinDocumentSave(again, "finb") == 0 && Stored("fina") == Stored("finb"),
                     "written again it gives the same bytes");
    }
    fuzz::Expect(fuzz::StoreCheck() == 0, "the main memory stays sound");
    return 0;
}
