#include "prg_program_run_script.h"

#include <gtest/gtest.h>

#include "apps/program/prg_loader_window.h"
#include "apps/program/prg_writer.h"
#include "gui/gui_bitmap_button.h"
#include "gui/gui_edit_line.h"
#include "gui/gui_list_box.h"
#include "gui/gui_message_window.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_prompt.h"
#include "gui/gui_state.h"
#include "gui/gui_window.h"
#include "os/os_application.h"

namespace tl::test {

namespace {

PrgLoaderWindow* Loader() {
    OsApplication* app = OsCurrentApplication();
    return app ? dynamic_cast<PrgLoaderWindow*>(app->MainWindow()) : nullptr;
}

void TapCentre(PrgRunDriver& d, const GuiRect& f) {
    d.Tap((f.left + f.right) / 2, (f.top + f.bottom) / 2);
}

}  // namespace

void PrgStoreRunScriptPrograms() {
    struct Stored {
        const char* name;
        const char* params;
        const char* body;  // "\r" ends a line, EE 0F is the store arrow
    };
    static constexpr Stored kPrograms[] = {
        {"alpha", "", "1\xEE\x0F" "a"},
        {"show", "n", "ClrText\rPrint n*10\rPrint \"text\"\rPrint {1,2}\rLocate 40,50,n+1"},
        {"zeta", "", "2\xEE\x0F" "a"},
    };
    for (const Stored& p : kPrograms) {
        int position = 0;
        EXPECT_EQ(PrgWriteProgramText("main", p.name, kPrgModeProgramText, p.body, p.params, &position), 0)
            << p.name << " at " << position;
    }
}

void PrgScriptProgramRun(PrgRunDriver& d, std::function<void()> open, const std::string& program,
                         const std::string& parameter) {
    d.Then(std::move(open));
    // The name list opens from its drop button; the program is tapped in it.
    d.Then([&d] {
        PrgLoaderWindow* loader = Loader();
        ASSERT_NE(loader, nullptr) << "no Program Loader";
        TapCentre(d, loader->NameList()->DropButton()->Frame());
    });
    d.Then([&d, program] {
        PrgLoaderWindow* loader = Loader();
        ASSERT_NE(loader, nullptr);
        ASSERT_TRUE(loader->NameList()->IsOpen()) << "the name list did not open";
        const GuiObject* item = nullptr;
        for (GuiObject* c = loader->NameList()->FirstChild(); c && !item; c = c->NextSibling())
            if (c->TypeCode() == GuiType::kPrompt) {
                const char* text = static_cast<GuiPrompt*>(c)->Text();
                if (text && program == text) item = c;
            }
        ASSERT_NE(item, nullptr) << program << " is not listed";
        TapCentre(d, item->Frame());
    });
    d.Then([&d, parameter] {
        PrgLoaderWindow* loader = Loader();
        ASSERT_NE(loader, nullptr);
        TapCentre(d, loader->ParameterLine()->Frame());
        for (unsigned char c : parameter) d.Key(c);
        d.Key(13);
    });
    // The run ends with "Done", closed with its OK button.
    d.Then([&d] {
        GuiMessageWindow* box = nullptr;
        for (GuiObject* c = GuiGetPresentationManager()->FirstChild(); c && !box; c = c->NextSibling())
            if (c->TypeCode() == GuiType::kMessageWindow) box = static_cast<GuiMessageWindow*>(c);
        ASSERT_NE(box, nullptr) << "the run showed no box";
        GuiObject* ok = box->Find(GuiButtonId::kOk, true);
        ASSERT_NE(ok, nullptr);
        TapCentre(d, ok->Frame());
    });
}

}  // namespace tl::test
