// Backups of whole handhelds: .vtl documents in the backups folder named
// after the handheld and the local time, and the order they are offered in.
#pragma once

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "exchange/items/xch_item.h"

namespace tl {

class CQExchangeDocument;
class XchWindow;

// The local date and time (the registered clock's, else the system's).
std::tm XchLocalTime();
void XchSetLocalClock(std::function<std::tm()> clock);

// "name MM-DD-YYYY HHMM.vtl".
std::string XchBackupFileName(const std::string& displayName, const std::tm& when);

// A backup name without its extension, taken apart: "name MM-DD-YYYY HHMM"
// with an optional "-N" of a second backup in the same minute.
struct XchBackupName {
    std::string handheld;
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int number = 0;  // 0: none
};
std::optional<XchBackupName> XchParseBackupName(const std::string& name);
// The name again (without extension).
std::string XchFormatBackupName(const XchBackupName& name);

// By handheld name, then newest first; names that do not parse follow in
// text order. (The dates' text order is not their time order across years.)
void XchSortBackupNames(std::vector<std::string>& names);

// Backs the handheld up under a new dated name in the backups folder
// (made when missing); what the copy answers.
int XchBackupHandheld(CQExchangeDocument* document, CExchangeItemRef handheld, XchWindow* jobWindow);

// Installs the Backup commands.
void XchAddBackupCommands(CQExchangeDocument& document);

}  // namespace tl
