// The Rich Text page of the running application on the desktop: copied to
// the clipboard (Copy Special > Notefolio x1, x2) or written to the private
// print file, and the clipboard and file sink that both use.
#pragma once

#include <QString>
#include <cstdint>
#include <string>

#include "convert/rtf/rtf_sink.h"

namespace tl {

class OsAppView;

namespace RtfCmd {
constexpr uint32_t kPrint = 57607;
constexpr uint32_t kCopyPageX1 = 33022;
constexpr uint32_t kCopyPageX2 = 33023;
}  // namespace RtfCmd

// The clipboard gets one item in both names of the format; a file is saved
// whole or not at all.
class HostRtfSink : public RtfSink {
public:
    bool PutOnClipboard(std::string_view document) override;
    bool WriteFile(const std::string& path, std::string_view bytes) override;
};

// The active window of the running application when it is a Notefolio,
// Program Editor or Main window filling the application area; else null (a
// window in a screen half prints as the LCD picture).
OsAppView* HostPrintableWindow();

// Copy Special > Notefolio: the page at scale 1 or 2 with the frame's screen
// resolution. Nothing without an active handheld or a printable window; a
// clipboard failure shows the error box.
void HostCopyPageAsRtf(int scale);

// "printout.rtf" in a temporary folder of this process alone (empty when none
// can be made).
QString HostPrintFilePath();

// The three commands and their update handlers; false for other ids.
bool HostRtfCommand(uint32_t id);
struct HostCommandUi;
bool HostRtfUpdateCommand(uint32_t id, HostCommandUi& ui);

}  // namespace tl
