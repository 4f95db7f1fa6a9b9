// Program and function variables (types 71 and 72, from a transfer, an .xtl
// file or an old memory image) as the Program Editor opens them, is left and
// closes. A variable the editor refuses, an editor closed without a change,
// and a program too long for the body area (changed, closed or suspended
// without the user's save) leave main memory as it was. What the editor
// writes (on closing a change, or the user's Save) opens again with the same
// parameter and body texts (an expression function once the algebra has read
// it), and saving those again gives the same bytes.
//
// Input: a selector byte (bit 0: type 72, else 71; bits 1-2: 0 open and
// close, 1 change and close, 2 change and suspend, 3 change and Save), then
// the variable's data.
#include <cstdint>
#include <string>
#include <vector>

#include "app_window_world.h"
#include "apps/program/prg_editor_window.h"
#include "apps/program/prg_program.h"
#include "apps/program/prg_writer.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "fuzz_support.h"
#include "gui/gui_edit_box.h"
#include "gui/gui_edit_line.h"
#include "gui/gui_message.h"
#include "os/os_screen_halves.h"
#include "support/mcs_stored_vars.h"

namespace {

using namespace tl;

constexpr const char* kFolder = "main";
constexpr const char* kName = "prog";

enum Action { kOpenClose, kChangeClose, kChangeSuspend, kChangeSave };

struct Texts {
    std::string params;
    std::string body;
    bool operator==(const Texts&) const = default;
};

PrgEditorWindow* Open() {
    return new PrgEditorWindow(OsUpperHalfRect(), nullptr, kFolder, kName, 0, false, 1);
}

Texts Shown(const PrgEditorWindow& editor) {
    Texts t;
    if (editor.Parameters() && editor.Parameters()->Text()) t.params = editor.Parameters()->Text();
    if (editor.Body() && editor.Body()->Text()) t.body = editor.Body()->Text();
    return t;
}

void Send(PrgEditorWindow& editor, std::uint16_t type) {
    GuiMessage m;
    m.type = type;
    m.target = &editor;
    editor.Message(m);
}

std::vector<std::uint8_t> Stored() {
    McsAddr data = 0;
    std::uint32_t size = 0;
    if (McsFindVar(kFolder, kName, nullptr, nullptr, &data, &size) != 0) return {};
    const std::uint8_t* p = McsPtr(data, size);
    return std::vector<std::uint8_t>(p, p + size);
}

// The texts shown, written from an editor (changed, then Save); false when
// the save is refused (a compile error, a full memory).
bool SaveFromEditor(PrgEditorWindow& editor) {
    Send(editor, PrgEditorMsg::kBodyChanged);
    Send(editor, PrgEditorMsg::kSave);
    return !editor.Modified();
}

// What was written opens with the texts shown before, and written again from
// a second editor gives the same bytes. An expression function is kept as
// the algebra reads it ("x(y" comes back as "x·(y)", a control byte in it is
// dropped): it is compared from its second writing on.
void ExpectReadsBack(Texts shown) {
    PrgEditorWindow* again = Open();
    fuzz::Expect(again->FileOpen(), "what the editor wrote opens");
    if (again->Mode() == kPrgModeFunctionExpr) {
        shown = Shown(*again);
        const bool saved = SaveFromEditor(*again);
        delete again;
        if (!saved) return;
        again = Open();
        fuzz::Expect(again->FileOpen(), "what the editor wrote opens");
    }
    const std::vector<std::uint8_t> written = Stored();
    fuzz::Expect(Shown(*again) == shown, "what the editor wrote reads back the same");
    const bool saved = SaveFromEditor(*again);
    delete again;
    if (saved) fuzz::Expect(Stored() == written, "saved again it gives the same bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    {
        fuzz::AppWindowWorld world;
        const std::uint8_t type = (data[0] & 1) ? kPrgFunctionType : kPrgProgramType;
        const auto action = static_cast<Action>((data[0] >> 1) & 3);
        const std::vector<std::uint8_t> bytes = fuzz::VariableData({data + 1, data + size});
        if (McsStoreVar(kFolder, kName, type, static_cast<std::uint32_t>(bytes.size()),
                        bytes.data()) != 0)
            return 0;
        const test::StoredVariables before = test::EveryStoredVariable();
        PrgEditorWindow* editor = Open();
        const bool open = editor->FileOpen();
        const bool cut = editor->ShowsCutProgram();
        const Texts shown = Shown(*editor);
        if (open && action != kOpenClose) Send(*editor, PrgEditorMsg::kBodyChanged);
        if (open && action == kChangeSuspend) Send(*editor, GuiMsg::kPowerOff);
        bool saved = false;
        if (open && action == kChangeSave) {
            Send(*editor, PrgEditorMsg::kSave);
            saved = !editor->Modified();
        }
        delete editor;
        if (!open) {
            fuzz::Expect(test::EveryStoredVariable() == before,
                         "a refused variable leaves main memory as it was");
        } else if (action == kOpenClose || (cut && action != kChangeSave)) {
            fuzz::Expect(
                test::EveryStoredVariable() == before,
                "an editor closed without the user's change or save leaves main memory as it was");
        } else if (action == kChangeClose || saved) {
            ExpectReadsBack(shown);
        }
        fuzz::Expect(fuzz::StoreCheck() == 0, "the main memory stays sound");
    }
    return 0;
}
