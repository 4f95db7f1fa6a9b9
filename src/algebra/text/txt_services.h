// Start-up registration of the text services into the layers below them.
#pragma once

namespace tl {

// Installs the tokenizer and the token name rules: into the kernel's outside
// services (tokenizer, system-variable names, name check), the variable
// services' name hooks (system-variable names, name check, letter symbols,
// two-byte check, name letter) and the number engine's text hooks (tokenizer).
// Entries of those tables that belong to other layers are kept.
void TxtRegisterServices();

}  // namespace tl
