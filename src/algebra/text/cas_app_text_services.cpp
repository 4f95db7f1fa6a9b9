#include "algebra/text/cas_app_text_services.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_modes.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_result_codes.h"
#include "algebra/kernel/cas_result_text.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/text/cas_check_result.h"
#include "algebra/text/cas_display_form.h"
#include "algebra/text/cas_service_frame.h"
#include "algebra/text/cas_tree_text.h"
#include "algebra/text/txt_find_replace.h"
#include "base/base_state.h"
#include "base/os_busy_guard.h"

namespace tl {

namespace {

// Result texts are written through the kernel's output counter, which allows
// a full text buffer.
constexpr std::size_t kResultTextBytes = 15360;
// The error text shown by CasShowError keeps to the original's buffer.
constexpr std::size_t kShownErrorBytes = 52;
// Codes below this one have an OS error box of their own.
constexpr int kFirstAlgebraOnlyCode = 150;

constexpr std::uint16_t kErrorTitleMessage = 340;
constexpr std::uint16_t kClearAllMessage = 160;
constexpr std::uint16_t kAreYouSureMessage = 161;

const char* Message(std::uint16_t id, const char* english) {
    if (auto get = BaseGlobals().os.getMessage)
        if (const char* text = get(id)) return text;
    return english;
}

char* CopyText(const char* text, CasAllocFn allocate) {
    const std::size_t size = std::strlen(text) + 1;
    char* out = static_cast<char*>(allocate(size));
    if (out) std::memcpy(out, text, size);
    return out;
}

void RenameIn(ExprNode* node, const char* from, const char* to, CasTreeAllocator allocator) {
    if (!node || node->kind <= kExprName || node->kind == kExprText) return;
    if (node->kind == kExprString) {
        if (node->text)
            if (char* text =
                    TxtReplaceAllWith(node->text, from, to, allocator.allocate, allocator.release))
                node->text = text;
        return;
    }
    if (node->argc == 0) return;
    RenameIn(node->args.first, from, to, allocator);
    for (ArgCell* cell = node->args.rest; cell; cell = cell->next)
        RenameIn(cell->node, from, to, allocator);
}

}  // namespace

char* CasTreeToText2(const ExprNode* tree, CasAllocFn allocate, int raw, std::int32_t* code) {
    if (code) *code = 0;
    OsBusyGuard busy;
    CasResetAllIdle();
    if (!tree) return CopyText("", allocate);
    const char* written = nullptr;
    const int failed = CasRunFrame({.resetModes = true}, [&]() -> int {
        const int assistant = CasGetAssistantMode();
        CasSetAssistantDisplay(raw || assistant ? 1 : 0);
        ExprNode* work = CasCopyTree(tree);
        work = raw ? CasHeldDisplayForm(work)
                   : CasPrepareForOutput(work, !assistant && CasGetDisplayHeld() == 0);
        std::uint16_t status = 0;
        work = CasCheckResult(work, &status);
        if (status != 0) return status;
        const std::int32_t length = CasTextLength(work);
        if (length >= kCasAppTextLimit) return kCasInsufficientMemory;
        char* text = static_cast<char*>(CasAlloc(static_cast<std::size_t>(length) + 1));
        CasNodeText(work, text);
        written = text;
        return 0;
    });
    if (failed == 0) {
        // The text is in algebra memory, which the reset to idle empties.
        char* out = CopyText(written, allocate);
        CasResetAllIdle();
        return out;
    }
    CasPropagating(failed, CasResetAll);
    std::vector<char> text(kResultTextBytes);
    CasResultText(text.data(), failed);
    if (code) *code = failed;
    return CopyText(text.data(), allocate);
}

void CasRenameInStrings(ExprNode** tree, const char* from, const char* to) {
    CasRenameInStrings(tree, from, to, {CasAlloc, CasFree});
}

void CasRenameInStrings(ExprNode** tree, const char* from, const char* to,
                        CasTreeAllocator allocator) {
    if (tree) RenameIn(*tree, from, to, allocator);
}

std::uint16_t CasShowError(int code) {
    const BaseOsHooks& os = BaseGlobals().os;
    if (code < kFirstAlgebraOnlyCode) return os.errorBox ? os.errorBox(code, false) : 0;
    std::vector<char> text(kResultTextBytes);
    CasResultText(text.data(), code);
    text[kShownErrorBytes - 1] = '\0';
    const char* shown = text.data();
    if (const char* colon = std::strchr(shown, ':')) {
        shown = colon + 1;
        if (*shown == ' ') ++shown;
    }
    return os.messageBox ? os.messageBox(Message(kErrorTitleMessage, "ERROR!"), shown, 0) : 0;
}

std::uint16_t CasConfirmClearAll() {
    const BaseOsHooks& os = BaseGlobals().os;
    if (!os.confirmBox) return 0;
    return os.confirmBox(Message(kClearAllMessage, "Clear All"),
                         Message(kAreYouSureMessage, "Are you sure?"));
}

}  // namespace tl
