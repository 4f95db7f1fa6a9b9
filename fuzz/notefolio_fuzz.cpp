// A notebook document comes from files, variables and the clipboard. Any
// input ends with a document of rows or with a stream error (and then no
// rows, and every stored variable as it was: the notebook folder, the set-up
// and the financial formats included); a document that reads, written, read
// and written again, gives the same bytes; the main memory stays sound.
#include <cstdint>
#include <vector>

#include "apps/geometry/figures/geo_expr_text_link.h"
#include "apps/geometry/figures/geo_expr_text_value.h"
#include "apps/geometry/figures/os_ref_link.h"
#include "apps/geometry/geo_document.h"
#include "apps/geometry/geo_figure_link.h"
#include "apps/notefolio/nfo_document.h"
#include "apps/notefolio/nfo_state.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/mcs_vars.h"
#include "base/setup_flags.h"
#include "fuzz_support.h"
#include "gui_fuzz_world.h"
#include "mathdisplay/mth_services.h"
#include "support/mcs_stored_vars.h"
#include "support/stream_test_support.h"

namespace {

using namespace tl;
using Bytes = std::vector<std::uint8_t>;

struct Read {
    NfoDocument* document = nullptr;
    std::int32_t error = 0;
};

Read Load(const Bytes& bytes) {
    DataInStream in;
    test::ReaderOver(in, bytes);
    Read r;
    r.document = NfoReadDocument(in);
    r.error = in.GetError();
    // Nothing shows the rows: the document takes them along.
    if (r.document != nullptr) r.document->SetOwnsRows(true);
    return r;
}

Bytes Store(NfoDocument& document) {
    return test::WriteTwoPass([&](DataOutStream& out) { out.WriteObject(&document); }).bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        fuzz::GuiWorld world;
        MthRegisterServices();
        NfoResetState();
        // Geometry link rows: their expression texts and the text links.
        NfoRegisterObjectMaker(kGeoExprTextValueKind, &GeoMakeExprTextValue);
        NfoRegisterObjectMaker(kGeoExprTextLinkKind, &GeoMakeExprTextLink);
        NfoRegisterObjectMaker(kGeoFigureLinkKind, &GeoMakeFigureLink);
        NfoRegisterObjectMaker(kOsRefChannelType, []() -> StoredObject* { return new OsRefChannel; });
        // Geometry strips: their sheets.
        NfoRegisterObjectMaker(GeoDocument::kTypeCode, []() -> StoredObject* { return new GeoDocument; });
        // A handheld always has its set-up flags, which a document captures.
        const std::uint8_t flags[kOsSetupFlags1] = {};
        McsStoreVar("system", "StupFLG1", kOsTypeSetupFlags, kOsSetupFlags1, flags);
        OsLoadSetupFlags();
        // A notebook folder of the user's, which only a document read whole replaces.
        McsCreateFolder("Nofo", nullptr);
        const std::uint8_t mine[4] = {1, 2, 3, 4};
        McsStoreVar("Nofo", "mine", 4, 4, mine);
        const test::StoredVariables before = test::EveryStoredVariable();
        Read first = Load(Bytes(data, data + size));
        if (first.error != 0) {
            fuzz::Expect(first.document == nullptr || first.document->RowCount() == 0,
                         "a refused document keeps no rows");
            delete first.document;
            first.document = nullptr;
            fuzz::Expect(test::EveryStoredVariable() == before,
                         "a refused document leaves every stored variable as it was");
        } else {
            fuzz::Expect(first.document != nullptr, "a document without error exists");
            const Bytes once = Store(*first.document);
            Read second = Load(once);
            fuzz::Expect(second.error == 0 && second.document != nullptr,
                         "a written document reads");
            if (second.document != nullptr) {
                fuzz::Expect(second.document->RowCount() == first.document->RowCount(),
                             "a written document keeps its rows");
                fuzz::Expect(Store(*second.document) == once,
                             "written, read and written again it gives the same bytes");
            }
            delete second.document;
        }
        delete first.document;
        fuzz::Expect(fuzz::StoreCheck() == 0, "the main memory stays sound");
    }
    NfoResetState();
    BaseResetAll();
    return 0;
}
