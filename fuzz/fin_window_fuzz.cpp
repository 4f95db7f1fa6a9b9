// The Financial window's data ("finance" in "system", type 78) as the window
// opens and closes on it. A history the window refuses leaves main memory as
// it was, the closing included; one it takes is written back when it closes,
// and what it wrote opens as the same history and is written again to the
// same bytes.
#include <cstdint>
#include <vector>

#include "app_window_world.h"
#include "apps/financial/fin_app_window.h"
#include "apps/financial/fin_page.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "fuzz_support.h"
#include "os/os_fin_settings.h"
#include "os/os_screen_halves.h"
#include "support/mcs_stored_vars.h"

namespace {

using namespace tl;

struct History {
    int current = 0;
    std::vector<std::int32_t> pages;
    bool operator==(const History&) const = default;
};

std::vector<std::uint8_t> Stored() {
    McsAddr data = 0;
    std::uint32_t size = 0;
    if (McsFindVar(kFinDocumentFolder, kFinDocumentName, nullptr, nullptr, &data, &size) != 0)
        return {};
    const std::uint8_t* p = McsPtr(data, size);
    return std::vector<std::uint8_t>(p, p + size);
}

// Opens a window on the stored history, notes what it shows and closes it.
History OpenAndClose(fuzz::AppWindowWorld& world, bool& kept) {
    auto* window = new FinAppWindow(OsFullAppRect(), nullptr, nullptr, nullptr);
    world.Pm().GuiObject::Add(window, false);
    window->BuildBars();
    kept = window->KeepsStoredData();
    History shown;
    shown.current = window->Doc().CurrentIndex();
    for (int i = 0; i < window->Doc().Count(); ++i) shown.pages.push_back(window->Doc().PageAt(i));
    fuzz::Expect(window->CurrentPage() != nullptr &&
                     window->CurrentPage()->PageNumber() == window->Doc().CurrentPage(),
                 "the window shows the current record's page");
    delete window;
    return shown;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        fuzz::AppWindowWorld world;
        // A handheld has its financial settings, which every window writes
        // back when it closes.
        { const FinSettings settings; }
        const std::vector<std::uint8_t> bytes = fuzz::VariableData({data, data + size});
        if (McsStoreVar(kFinDocumentFolder, kFinDocumentName, kFinDocumentType,
                        static_cast<std::uint32_t>(bytes.size()), bytes.data()) != 0)
            return 0;
        bool refused = false;
        {
            FinDocument probe;
            refused = FinDocumentLoad(probe) != 0;
        }
        const test::StoredVariables before = test::EveryStoredVariable();
        bool kept = false;
        const History first = OpenAndClose(world, kept);
        fuzz::Expect(kept == refused, "the window keeps what it cannot read, and only that");
        if (kept) {
            fuzz::Expect(first.pages == std::vector<std::int32_t>{kFinTopicListPage},
                         "a refused history opens on the topic list");
            fuzz::Expect(test::EveryStoredVariable() == before,
                         "a refused history leaves main memory as it was");
        } else {
            const std::vector<std::uint8_t> written = Stored();
            fuzz::Expect(!written.empty(), "a history taken is written back");
            const History second = OpenAndClose(world, kept);
            fuzz::Expect(!kept && second == first, "what was written opens as the same history");
            fuzz::Expect(Stored() == written, "written again it gives the same bytes");
        }
        fuzz::Expect(fuzz::StoreCheck() == 0, "the main memory stays sound");
    }
    return 0;
}
