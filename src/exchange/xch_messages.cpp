#include "exchange/xch_messages.h"

#include <cstdio>
#include <initializer_list>

#include "exchange/items/xch_backend.h"
#include "exchange/xch_dialogs.h"
#include "exchange/xch_state.h"

namespace tl {

namespace {

std::string Hex2(std::uint8_t value) {
    char digits[3];
    std::snprintf(digits, sizeof digits, "%.2x", value);
    return digits;
}

bool Remembered(int answer) {
    return answer == kXchAnswerOverwrite + kXchApplyToAll || answer == kXchAnswerSkip + kXchApplyToAll;
}

// Answers live only inside an operation's scope.
void Remember(int& slot, int answer) {
    if (XchGlobals().answers.nesting > 0) slot = answer;
}

int Ask(CPromptDialog& prompt, const char* title, const std::string& text, int token) {
    prompt.SetTitle(title);
    prompt.SetText(text, token);
    return prompt.Run();
}

struct OverwriteRow {
    std::uint8_t flag;
    int XchAnswerMemoryRecord::*slot;
    const char* title;
    const char* text;
};

constexpr OverwriteRow kOverwriteRows[] = {
    {kXchConditionInUse, &XchAnswerMemoryRecord::inUse, "Overwrite File In Use?",
     "Overwrite file \"%s\" in use in \"%s\"?"},
    {kXchConditionUsed, &XchAnswerMemoryRecord::used, "Overwrite Used File?", "Overwrite used file \"%s\" in \"%s\"?"},
    {kXchConditionExists, &XchAnswerMemoryRecord::exists, "Overwrite Existing File?",
     "Overwrite file \"%s\" in \"%s\"?"},
};

}  // namespace

std::string XchFormat(const char* pattern, std::initializer_list<std::string> args) {
    std::string out;
    auto arg = args.begin();
    for (const char* p = pattern; *p; ++p) {
        if (p[0] == '%' && p[1] == 's' && arg != args.end()) {
            out += *arg++;
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

AnswerScope::AnswerScope(int preset) {
    XchAnswerMemoryRecord& answers = XchGlobals().answers;
    ++answers.nesting;
    if (preset == 1) {
        answers.exists = kXchAnswerOverwrite + kXchApplyToAll;
        answers.locked = kXchAnswerSkip + kXchApplyToAll;
        answers.inUse = kXchAnswerOverwrite + kXchApplyToAll;
        answers.used = kXchAnswerOverwrite + kXchApplyToAll;
        answers.reserved = kXchAnswerSkip + kXchApplyToAll;
    }
}

AnswerScope::~AnswerScope() {
    XchAnswerMemoryRecord& answers = XchGlobals().answers;
    if (--answers.nesting == 0) answers = XchAnswerMemoryRecord{};
}

int XchAskVariableCondition(CExchangeItemRef destination, XchWindow* parent, CExchangeItemRef source,
                            std::uint8_t flags) {
    if (!source || flags == 0) return kXchAnswerGoOn;
    XchAnswerMemoryRecord& answers = XchGlobals().answers;
    const std::string item = source->GetDisplayName();
    const std::string folder = destination ? destination->GetDisplayName() : std::string();

    if (flags & kXchConditionLocked) {
        if (Remembered(answers.locked)) return answers.locked;
        CLockedFilePromptDialog prompt(parent);
        const int answer = Ask(prompt, "Locked File", XchFormat("Can't overwrite locked file \"%s\" in \"%s\"", {item, folder}), 1);
        Remember(answers.locked, answer);
        return answer;
    }
    for (const OverwriteRow& row : kOverwriteRows) {
        if (!(flags & row.flag)) continue;
        if (Remembered(answers.*row.slot)) return answers.*row.slot;
        COverwritePromptDialog prompt(parent);
        const int answer = Ask(prompt, row.title, XchFormat(row.text, {item, folder}), 0);
        if (Remembered(answer)) Remember(answers.*row.slot, answer);
        return answer;
    }
    if (flags & kXchConditionReserved) {
        if (answers.reserved == kXchAnswerSkip + kXchApplyToAll) return answers.reserved;
        CReservedNamePromptDialog prompt(parent);
        const int answer = Ask(prompt, "Reserved Name", XchFormat("\"%s\" is a reserved name", {item}), 0);
        Remember(answers.reserved, answer);
        return answer;
    }
    // An unknown condition is asked every time; its caption stays empty.
    COverwritePromptDialog prompt(parent);
    return Ask(prompt, nullptr, "Unknown variable condition " + Hex2(flags), 0);
}

std::string XchMemoryErrorText(std::uint8_t code) {
    switch (code) {
        case 1:
            return "Insufficient space";
        case 2:
            return "File limit reached";
        case 4:
            return "Invalid folder name or folder limit reached";
        default:
            return "Unknown memory error " + Hex2(code);
    }
}

void XchShowMemoryError(XchWindow* parent, std::uint8_t code) {
    CMessageDialog dialog(parent);
    dialog.SetTitle("Error");
    dialog.SetText(XchMemoryErrorText(code), 1);
    dialog.Run();
}

void XchShowHostMessage(const std::string& text, XchMessageIcon icon) {
    if (const auto& show = XchGlobals().host.messageBox) {
        show(text, icon);
        return;
    }
    XchShowError(icon == XchMessageIcon::kInformation ? "Tallimor Manager" : "Error", text, 0);
}

void XchSetHostMessageBox(std::function<void(const std::string& text, XchMessageIcon icon)> show) {
    XchGlobals().host.messageBox = std::move(show);
}

void XchShowError(const std::string& title, const std::string& text, int token) {
    CMessageDialog dialog;
    dialog.SetTitle(title.c_str());
    dialog.SetText(text, token);
    dialog.Run();
}

}  // namespace tl
