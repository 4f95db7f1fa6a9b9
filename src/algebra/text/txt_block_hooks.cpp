#include "algebra/text/txt_block_hooks.h"

#include <cstring>

#include "algebra/text/txt_codes.h"
#include "algebra/text/txt_state.h"

namespace tl {

namespace {

int NoBlockCommand(TxtCompileContext&, std::uint16_t, TxtHookOutput) {
    return kTxtErrSyntax;
}
int NoBlockClause(TxtCompileContext&, std::uint16_t, TxtHookOutput) {
    return kTxtErrSyntax;
}
int NoLabel(TxtCompileContext&, std::uint16_t, const TxtToken&, TxtHookOutput) {
    return kTxtErrSyntax;
}

}  // namespace

int TxtHookAppend(TxtHookOutput out, const char* bytes, int n) {
    if (*out.length + n > kTxtLineBytes) return kTxtErrLineLength;
    std::memcpy(out.start + *out.length, bytes, static_cast<std::size_t>(n));
    *out.length += n;
    return 0;
}

TxtBlockHooks TxtDefaultBlockHooks() {
    return TxtBlockHooks{NoBlockCommand, NoBlockClause, NoLabel};
}

const TxtBlockHooks& TxtGetBlockHooks() {
    return TxtGlobals().blockHooks;
}

void TxtSetBlockHooks(const TxtBlockHooks& hooks) {
    const TxtBlockHooks d = TxtDefaultBlockHooks();
    TxtBlockHooks& h = TxtGlobals().blockHooks;
    h.blockCommand = hooks.blockCommand ? hooks.blockCommand : d.blockCommand;
    h.blockClause = hooks.blockClause ? hooks.blockClause : d.blockClause;
    h.label = hooks.label ? hooks.label : d.label;
}

}  // namespace tl
