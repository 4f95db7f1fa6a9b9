// A 1000-row notebook for the benchmarks: calculation pairs and text rows, in
// turn, with short contents; and the handheld they run in.
#pragma once

#include <string>

#include "algebra/kernel/cas_memory.h"
#include "apps/notefolio/nfo_document.h"
#include "apps/notefolio/nfo_row_fields.h"
#include "base/headless_host.h"
#include "base/host_services.h"
#include "base/mcs_store.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "handheld/handheld.h"
#include "mathdisplay/mth_editor.h"

namespace tl::bench {

inline constexpr int kNotebookRows = 1000;

// Every library registered over a fresh main memory, with a queue, a screen
// and a presentation manager of the handheld's size.
struct NotebookWorld {
    NotebookWorld() {
        HandheldResetAll();
        HostSetCurrent(&host);
        McsInit();
        HandheldRegisterAll();
        CasMemoryReset();
        GuiSetMessageQueue(&queue);
        GuiSetScreen(&screen);
        GuiSetPresentation(&root);
    }
    ~NotebookWorld() {
        while (GuiObject* child = root.FirstChild()) delete child;
        GuiSetPresentation(nullptr);
        GuiSetScreen(nullptr);
        GuiSetMessageQueue(nullptr);
        HandheldResetAll();
        HostSetCurrent(nullptr);
    }
    HeadlessHost host;
    GuiMessageQueue queue;
    GuiScreen screen{nullptr, GuiRect(0, 0, 159, 239)};
    GuiPresentationManager root{GuiRect(0, 0, 159, 239)};
};

// Rows: an entry, its result, a text row, and so on.
inline NfoDocument* MakeNotebook(int rows = kNotebookRows) {
    auto* document = new NfoDocument();
    for (int i = 0; i < rows; ++i) {
        GuiObject* row = nullptr;
        if (i % 3 == 2) {
            auto* text = new NfoTextField({1, 0}, {158, 14}, 0, 0);
            text->GetEditor()->SetId(kNfoTextEditorId);
            text->GetEditor()->SetText(MbString(("note " + std::to_string(i)).c_str()), false);
            row = text;
        } else {
            const bool result = i % 3 == 1;
            auto* calc = new NfoCalcField({1, 0}, {158, 14}, result ? 1 : 0, 0, 0, result,
                                          kNfoRowFieldLimit, kNfoRowFieldLimit);
            calc->GetEditor()->SetId(kNfoCalcEditorId);
            calc->GetEditor()->SetText(MbString(result ? std::to_string(i).c_str() : "x^2+1/3"), false);
            if (result) calc->GetEditor()->SetReadOnly(true);
            row = calc;
        }
        document->AppendRow(row);
    }
    return document;
}

}  // namespace tl::bench
