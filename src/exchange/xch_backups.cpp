#include "exchange/xch_backups.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <tuple>

#include "exchange/exchange_document.h"
#include "exchange/items/xch_pc_copy.h"
#include "exchange/xch_assistant_options.h"
#include "exchange/xch_edit_commands.h"
#include "exchange/xch_file_commands.h"
#include "exchange/xch_home_folder.h"
#include "exchange/xch_menu_tables.h"
#include "exchange/xch_messages.h"
#include "exchange/xch_paths.h"
#include "exchange/xch_state.h"
#include "exchange/xch_user_services.h"
#include "exchange/xch_wait_dialogs.h"
#include "documents/flash_store.h"
#include "documents/mcs_block_scope.h"

namespace tl {

namespace {

constexpr char kBackupExtension[] = ".vtl";
// " MM-DD-YYYY HHMM"
constexpr std::size_t kStampLength = 16;

// The n digits at text[at...] as a number; -1 when any is not a digit.
int Digits(const std::string& text, std::size_t at, std::size_t n) {
    int value = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

std::optional<XchBackupName> ParseStamp(const std::string& text, int number) {
    if (text.size() < kStampLength) return std::nullopt;
    const std::size_t at = text.size() - kStampLength;
    if (text[at] != ' ' || text[at + 3] != '-' || text[at + 6] != '-' || text[at + 11] != ' ')
        return std::nullopt;
    XchBackupName name;
    name.handheld = text.substr(0, at);
    name.month = Digits(text, at + 1, 2);
    name.day = Digits(text, at + 4, 2);
    name.year = Digits(text, at + 7, 4);
    name.hour = Digits(text, at + 12, 2);
    name.minute = Digits(text, at + 14, 2);
    name.number = number;
    if (name.month < 1 || name.month > 12 || name.day < 1 || name.day > 31 || name.year < 0 ||
        name.hour < 0 || name.hour > 23 || name.minute < 0 || name.minute > 59)
        return std::nullopt;
    return name;
}

}  // namespace

std::tm XchLocalTime() {
    if (XchGlobals().localClock) return XchGlobals().localClock();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

void XchSetLocalClock(std::function<std::tm()> clock) {
    XchGlobals().localClock = std::move(clock);
}

std::string XchBackupFileName(const std::string& displayName, const std::tm& when) {
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%m-%d-%Y %H%M", &when);
    return displayName + " " + stamp + kBackupExtension;
}

std::optional<XchBackupName> XchParseBackupName(const std::string& name) {
    // A numbered variant: "-N" after the time, N from 1.
    const std::size_t dash = name.rfind('-');
    if (dash != std::string::npos && dash + 1 < name.size() && name.size() - dash - 1 <= 9 &&
        name[dash + 1] != '0' && Digits(name, dash + 1, name.size() - dash - 1) > 0)
        if (auto parsed = ParseStamp(name.substr(0, dash), Digits(name, dash + 1, name.size() - dash - 1)))
            return parsed;
    return ParseStamp(name, 0);
}

std::string XchFormatBackupName(const XchBackupName& name) {
    char stamp[40];
    std::snprintf(stamp, sizeof stamp, " %02d-%02d-%04d %02d%02d", name.month, name.day, name.year,
                  name.hour, name.minute);
    std::string text = name.handheld + stamp;
    if (name.number > 0) text += "-" + std::to_string(name.number);
    return text;
}

void XchSortBackupNames(std::vector<std::string>& names) {
    struct Entry {
        std::optional<XchBackupName> parsed;
        std::string text;
    };
    std::vector<Entry> entries;
    entries.reserve(names.size());
    for (std::string& text : names) entries.push_back({XchParseBackupName(text), std::move(text)});
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.parsed.has_value() != b.parsed.has_value()) return a.parsed.has_value();
        if (!a.parsed) return a.text < b.text;
        const XchBackupName& x = *a.parsed;
        const XchBackupName& y = *b.parsed;
        if (x.handheld != y.handheld) return x.handheld < y.handheld;
        // Newest first; a numbered variant came after its plain name.
        return std::tie(x.year, x.month, x.day, x.hour, x.minute, x.number) >
               std::tie(y.year, y.month, y.day, y.hour, y.minute, y.number);
    });
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = std::move(entries[i].text);
}

int XchBackupHandheld(CQExchangeDocument* document, CExchangeItemRef handheld, XchWindow* jobWindow) {
    if (!document || !handheld) return 0;
    // The name becomes part of a path: it must stay in the backups folder.
    const std::string name = XchFileNameOfHandheldName(handheld->GetDisplayName());
    XchCreateBackupsFolder();
    const std::string path = XchMakeUniqueFileName(
        XchJoinPath(XchGetBackupsFolder(), XchBackupFileName(name, XchLocalTime())),
        kBackupExtension);
    return document->CopyIntoBackups(handheld, XchLastComponent(path), jobWindow);
}

void CQExchangeDocument::OnBackup() {
    XchBackupHandheld(this, CurrentDevice(), nullptr);
}

namespace {

// Whether the file is a virtual handheld document that loads, read on a
// store of its own.
bool BackupLoads(const std::string& path) {
    McsBlockScope keep(McsGetStoreBlock());
    CFlashStore store;
    const bool loads = store.Load(path.c_str()) == 1;
    store.Clear();
    return loads;
}

}  // namespace

int XchRestoreFromBackup(CQExchangeDocument* document, CExchangeItemRef target, int confirm) {
    if (!document || !target) return 0;
    CBackupListDialog chooser(XchGetBackupsFolder());
    chooser.Initialize();
    if (!XchPrompter().RunBackupList(chooser) || chooser.ChosenName().empty()) return 0;
    const std::string file = chooser.ChosenName() + ".vtl";
    // Checked first: a handheld is erased only for a backup that can replace its data.
    if (!BackupLoads(XchGetBackupsFolder() + "/" + file)) {
        XchShowError("Error", XchFormat("%s is not a valid Virtual Tallimor file", {file}), 0);
        return 0;
    }
    if (confirm && !target->IsOlderVersion()) {
        CAssistantOptionsDialog options(0);
        if (!XchPrompter().RunAssistantOptions(options)) return 0;
        if (options.Choice() == CAssistantOptionsDialog::kErase) target->ResetAll();
    }
    // The backup's data replaces what the handheld holds under the same names.
    if (!document->CopyFromBackup(target, file, 1)) {
        XchShowError("Error", XchFormat("%s could not be restored", {chooser.ChosenName()}), 0);
        return 0;
    }
    target->Populate();
    return 1;
}

void CQExchangeDocument::OnRestoreTo() {
    const CExchangeItemRef target = CurrentDevice();
    if (!target) return;
    if (target->GetKind() == kXchKindRealHandheld)
        XchRestoreFromBackup(this, target, 1);
    else if (target->GetKind() == kXchKindAssistantFolder)
        XchRestoreFromBackup(this, target, 0);
}

void XchAddBackupCommands(CQExchangeDocument& document) {
    CQExchangeDocument* doc = &document;
    CommandRouter& commands = document.Commands();
    // "Backup \"name\"" shares the handler; Restore to... shares the rule.
    commands.SetHandler(kXchCmdBackup, [doc] { doc->OnBackup(); });
    commands.SetUpdate(kXchCmdBackup, [doc](XchCommandState& state) {
        const CExchangeItemRef current = doc->CurrentItem();
        state.enabled = current && current->GetKind() == kXchKindRealHandheld && current->IsConnected();
    });
    // "Restore to \"name\"..." shares the handler.
    commands.SetHandler(kXchCmdRestore, [doc] { doc->OnRestoreTo(); });
    commands.SetHandler(kXchCmdStartAutoBackup, [doc] { doc->OnStartAutoBackup(); });
}

CBackupListDialog::CBackupListDialog(std::string folder) : folder_(std::move(folder)) {}

void CBackupListDialog::Initialize() {
    names_.clear();
    entries_.clear();
    expanded_ = false;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (XchMatchesPattern(name, "*.vtl") && it->is_regular_file(error))
            names_.push_back(name.substr(0, name.size() - 4));
    }
    if (names_.empty()) {
        entries_.push_back(kNoBackups);
        selected_ = 0;
        return;
    }
    XchSortBackupNames(names_);
    const std::size_t shown = std::min<std::size_t>(names_.size(), kRecentCount);
    entries_.assign(names_.begin(), names_.begin() + static_cast<std::ptrdiff_t>(shown));
    if (names_.size() >= static_cast<std::size_t>(kRecentCount)) entries_.push_back(kShowAll);
    selected_ = 0;
}

bool CBackupListDialog::Select(int index) {
    if (index < 0 || index >= static_cast<int>(entries_.size())) return false;
    selected_ = index;
    // By place, not by text: a backup may carry any name.
    if (expanded_ || names_.size() < static_cast<std::size_t>(kRecentCount) || index != kRecentCount) return false;
    expanded_ = true;
    entries_ = names_;
    selected_ = 0;
    return true;
}

void CBackupListDialog::Accept() {
    if (OkEnabled() && selected_ >= 0 && selected_ < static_cast<int>(entries_.size()))
        chosen_ = entries_[static_cast<std::size_t>(selected_)];
}

}  // namespace tl
