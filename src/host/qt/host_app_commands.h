// The application's own commands, which every frame passes on when neither
// it nor its view nor the document handles them: recent files, the Exchange
// Window command, the window-kind switch, the manuals, the licence, About
// and the bitmap import. Also the open request that a second start (or the
// desktop) sends to the running program.
#pragma once

#include <cstdint>
#include <string>

namespace tl {

struct HostCommandUi;

namespace AppCmd {
constexpr uint32_t kExchangeWindow = 32771;
constexpr uint32_t kResizableMode = 32865;
constexpr uint32_t kSearchManual = 32869;
constexpr uint32_t kImportBitmap = 32870;
constexpr uint32_t kSearchManagerManual = 33075;
constexpr uint32_t kLicense = 33097;
constexpr uint32_t kRecentFirst = 57616;
constexpr uint32_t kRecentLast = 57631;
constexpr uint32_t kAbout = 57664;
}  // namespace AppCmd

// False for other ids.
bool HostAppCommand(uint32_t id);
void HostAppUpdateCommand(uint32_t id, HostCommandUi& ui);

// The shell's open command, "[open(\"path\")]": a .vtl, .fls or .mcs file
// becomes the handheld's document at a restart, an .xtl file is imported.
// False (not handled) in Exchange mode and for a command of another form.
bool HostOnDdeCommand(const std::string& command);
// The open command for a path (double quotes dropped).
std::string HostOpenCommandFor(const std::string& path);

struct HostManualInfo {
    const char* fileName;     // beside the executable
    const char* displayName;  // for the message when it is missing
    const char* search;       // what the reader is asked to find
};
void HostOpenManual(const HostManualInfo& manual);
void HostOpenLicense();

// Opens entry index of the recent-file list for the running handheld; an
// entry whose file has gone leaves the list.
void HostOpenRecentFile(int index);
void HostExchangeWindowCommand();

}  // namespace tl
