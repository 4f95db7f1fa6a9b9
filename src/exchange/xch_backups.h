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

// The "Recent Backups" chooser: the backups found in a folder, the newest
// few offered first.
class CBackupListDialog {
public:
    static constexpr int kRecentCount = 7;
    static constexpr char kNoBackups[] = "no backups found";
    static constexpr char kShowAll[] = "Show all backups...";

    explicit CBackupListDialog(std::string folder);
    // Looks through the folder and fills the entries.
    void Initialize();
    // The entries of the drop-down list and the selected one.
    const std::vector<std::string>& Entries() const { return entries_; }
    int Selected() const { return selected_; }
    bool OkEnabled() const { return !names_.empty(); }
    // Every backup found, in the order offered.
    const std::vector<std::string>& AllNames() const { return names_; }
    // The user picked an entry: "Show all backups..." lists every backup
    // and selects the first. True when the list was expanded (the drop-down
    // opens again).
    bool Select(int index);
    // OK: the selected entry becomes the chosen name.
    void Accept();
    const std::string& ChosenName() const { return chosen_; }

private:
    std::string folder_;
    std::vector<std::string> names_;
    std::vector<std::string> entries_;
    int selected_ = -1;
    bool expanded_ = false;
    std::string chosen_;
};

// Backs the handheld up under a new dated name in the backups folder
// (made when missing); what the copy answers.
int XchBackupHandheld(CQExchangeDocument* document, CExchangeItemRef handheld, XchWindow* jobWindow);

// Offers the backups and restores the chosen one into the target; with the
// confirm flag a handheld of the present version is first asked whether
// to erase it. A backup that does not load is refused before anything is
// erased; 1 when a backup was chosen and copied, else 0 (a failed copy is
// reported).
int XchRestoreFromBackup(CQExchangeDocument* document, CExchangeItemRef target, int confirm);

// Installs the Backup and Restore commands.
void XchAddBackupCommands(CQExchangeDocument& document);

}  // namespace tl
