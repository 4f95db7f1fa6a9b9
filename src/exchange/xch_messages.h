// What the Exchange window says when a copy or move meets trouble at its
// destination: memory errors of the store, and prompts for the conditions of
// an item already there, whose "&Apply to all" answers hold for the rest of
// one operation.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

#include "exchange/items/xch_item.h"
#include "exchange/xch_state.h"

namespace tl {

class XchWindow;

// The pattern with each "%s" replaced by the next argument; the arguments are
// names and never read as patterns.
std::string XchFormat(const char* pattern, std::initializer_list<std::string> args);

// Remembers prompt answers while it (or an outer scope) is open; the answers
// are cleared when the outermost scope ends. A preset scope answers without
// asking: overwrite what can be overwritten, skip locked items and reserved
// names.
class AnswerScope {
public:
    explicit AnswerScope(int preset = 0);
    ~AnswerScope();
    AnswerScope(const AnswerScope&) = delete;
    AnswerScope& operator=(const AnswerScope&) = delete;
};

// Asks what to do with the source item arriving in the destination under
// the condition flags; the answer code (0 when there is no condition or no
// source).
int XchAskVariableCondition(CExchangeItemRef destination, XchWindow* parent, CExchangeItemRef source,
                            std::uint8_t flags);

// The text of a store's memory-error code.
std::string XchMemoryErrorText(std::uint8_t code);
// Modal "Error" box with that text.
void XchShowMemoryError(XchWindow* parent, std::uint8_t code);
// Modal message box; with token 1 the text is in the handheld's token form.
void XchShowError(const std::string& title, const std::string& text, int token);
// A plain message box of the program (the host's, once start-up connected
// it; else the "Error" box); the text is handheld display text.
void XchShowHostMessage(const std::string& text, XchMessageIcon icon);
void XchSetHostMessageBox(std::function<void(const std::string& text, XchMessageIcon icon)> show);

}  // namespace tl
