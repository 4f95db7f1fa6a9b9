#include "desktop/desktop.h"

#include <iterator>
#include <string>

#include "convert/charset/calc_char_text_table.h"
#include "exchange/xch_state.h"
#include "exchange/xch_text.h"
#include "exchange/xtl_file.h"
#include "exchange/xtl_write_back.h"
#include "documents/exported_data_services.h"
#include "link/backends/lnk_register.h"
#include "link/link_state.h"
#include "os/os_write_back.h"

namespace tl {

namespace {

// The conversion library's table, built on first use.
const CalcCharTextTable& TextTable() {
    static const CalcCharTextTable table;
    return table;
}

// Handheld characters in file names become Unicode through the table.
std::u16string HandheldCharToUnicode(const std::string& character) {
    return CalcTextToUnicode(TextTable(), character.data(), static_cast<int>(character.size()));
}

// The Exchange reads the host's exported-data files, takes the handheld's
// saves back into the file they were opened from, and names files through the
// conversion library's character table.
void XchRegisterWithHost() {
    XchRegisterServices();
    OsSetWriteBackOpenedFile(XchWriteBackOpenedFile);
    XchSetTextToUnicode(HandheldCharToUnicode);
}

// The reset takes back what the registration gave the layers below too.
void XchResetWithHost() {
    OsSetWriteBackOpenedFile(nullptr);
    HostSetExportedDataServices({});
    XchResetState();
}

// One line per library, in subsystem order: registrations run down this list,
// resets up it.
constexpr DesktopLibrary kLibraries[] = {
    {"exchange", XchRegisterWithHost, XchResetWithHost},
    {"link", LnkRegisterBackends, LnkResetAll},
};

}  // namespace

std::span<const DesktopLibrary> DesktopLibraries() {
    return kLibraries;
}

void DesktopRegisterAll() {
    for (const DesktopLibrary& library : kLibraries)
        if (library.registerServices) library.registerServices();
}

void DesktopResetAll() {
    for (auto it = std::rbegin(kLibraries); it != std::rend(kLibraries); ++it)
        if (it->reset) it->reset();
}

}  // namespace tl
