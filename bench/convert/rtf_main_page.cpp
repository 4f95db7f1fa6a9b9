// A 100-row Main page written as Rich Text (each row copied, two drains of
// the queue and one render into an off-screen screen, then its picture in
// hexadecimal), beside drawing the same 100 rows once into a frame buffer
// (vs_render; target at most 3). The page's time is reported too: the
// release build must write it within 2 seconds.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "../host/paired_timing.h"
#include "base/headless_host.h"
#include "base/host_services.h"
#include "base/mcs_store.h"
#include "convert/rtf/rtf_writer.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_screen.h"
#include "gui/gui_state.h"
#include "handheld/handheld.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_edit_box.h"
#include "mathdisplay/mth_line_field.h"

namespace tl {
namespace {

void BM_MainPageVsRender(benchmark::State& state) {
    HeadlessHost host;
    HandheldResetAll();
    HostSetCurrent(&host);
    McsInit();
    HandheldRegisterAll();
    {
        GuiMessageQueue queue;
        GuiSetMessageQueue(&queue);
        GuiScreen screen(nullptr, GuiRect(0, 0, 159, 239));
        GuiSetScreen(&screen);
        GuiPresentationManager root(GuiRect(0, 0, 159, 239));
        GuiSetPresentation(&root);
        std::vector<MthLineField*> rows;
        for (int i = 0; i < 100; ++i) {
            const bool result = i % 2 == 1;
            auto* row = new MthLineField({0, 20}, {159, 35}, result ? MthAlign::kRight : MthAlign::kLeft,
                                         700, 0, result, kMthFieldBoxLimit, kMthFieldTextLimit);
            root.GuiObject::Add(row, false);
            const std::string text = result ? std::to_string(i) + "/7" : "x^2+" + std::to_string(i);
            row->GetEditor()->SetText(MbString(text.c_str()), false);
            rows.push_back(row);
        }
        GuiRunModalLoop(&queue);
        size_t bytes = 0;
        bench::MeasurePaired(
            state, "vs_render",
            [&] {
                CRtfWriter writer(1, 0, 96, 96);
                for (MthLineField* row : rows) writer.WriteMathRow(*row);
                bytes = writer.Text().size();
                benchmark::DoNotOptimize(bytes);
            },
            [&] {
                for (MthLineField* row : rows) {
                    screen.Invalidate(row->Frame());
                    screen.BeginDraw(row);
                    row->Draw();
                    screen.EndDraw();
                }
                benchmark::DoNotOptimize(screen.FrameBuffer().Row(20)[0]);
            });
        state.counters["bytes"] = static_cast<double>(bytes);
        while (GuiObject* child = root.FirstChild()) delete child;
    }
    HandheldResetAll();
    HostSetCurrent(nullptr);
}
BENCHMARK(BM_MainPageVsRender)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tl
