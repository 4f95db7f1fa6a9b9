// The Main window's history comes with a stored document. Any variable either
// reads whole or is refused whole and left as it was; a history that reads,
// written again, reads back whole to the same rows. (The bytes may differ
// once: a box tree read from outside is normalised by the editor in steps.)
#include <cstdint>
#include <string>
#include <vector>

#include "apps/main/main_history.h"
#include "apps/main/main_work_area.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "fuzz_support.h"
#include "gui_fuzz_world.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_field_state.h"
#include "mathdisplay/mth_line_field.h"
#include "mathdisplay/mth_services.h"

namespace {

using namespace tl;

const GuiRect kArea{0, 30, 159, 220};

std::vector<std::uint8_t> Stored() {
    McsAddr data = 0;
    std::uint32_t size = 0;
    if (McsFindVar(kMainHistoryFolder, kMainHistoryName, nullptr, nullptr, &data, &size)) return {};
    const std::uint8_t* p = McsPtr(data, size);
    return std::vector<std::uint8_t>(p, p + size);
}

std::vector<std::string> Rows(const MainWorkArea& area) {
    std::vector<std::string> rows;
    for (int i = 0; i < area.RowCount(); ++i)
        rows.push_back(area.Row(i)->GetEditor()->GetText(false).Text());
    return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::GuiWorld world;
    MthResetFieldState();
    MthRegisterServices();
    // Variables hold whole words.
    std::vector<std::uint8_t> bytes(data, data + size);
    bytes.resize((bytes.size() + 3) & ~std::size_t{3});
    if (bytes.empty()) bytes.assign(4, 0);
    if (McsStoreVar(kMainHistoryFolder, kMainHistoryName, kMainHistoryType,
                    std::uint32_t(bytes.size()), bytes.data()) != 0)
        return 0;
    std::vector<std::string> rows;
    bool damaged = false;
    {
        MainWorkArea area(kArea, nullptr);
        damaged = area.HistoryDamaged();
        fuzz::Expect(area.RowCount() >= 2 && area.RowCount() % 2 == 0, "whole pairs are shown");
        if (damaged) {
            fuzz::Expect(Rows(area) == std::vector<std::string>{"", ""},
                         "a damaged history gives one empty pair");
        } else {
            fuzz::Expect(area.SaveHistory(), "a history that read is written again");
            rows = Rows(area);
        }
    }
    if (damaged) {
        fuzz::Expect(Stored() == bytes, "a damaged history is left as it was");
    } else {
        MainWorkArea again(kArea, nullptr);
        fuzz::Expect(!again.HistoryDamaged(), "what was written reads");
        fuzz::Expect(Rows(again) == rows, "what was written reads as the same rows");
    }
    fuzz::Expect(fuzz::StoreCheck() == 0, "the main memory stays sound");
    return 0;
}
