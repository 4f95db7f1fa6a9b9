// Start-up registration of the text services into the layers below them.
#pragma once

namespace tl {

// Installs the tokenizer, the token name rules and the stored-expression
// format: into the kernel's outside services (stored-expression reader, size
// and writer, display ordering, tree-to-text writer, tokenizer,
// system-variable names, name check), the main
// memory's converter of stored expressions (the in-place byte-order
// conversion), the variable services' name hooks (system-variable names, name
// check, letter symbols, two-byte check, name letter), the number engine's
// text hooks (tokenizer) and its value of an expression text (through the
// expression handle). Entries of those tables that belong to other layers
// are kept.
void TxtRegisterServices();

}  // namespace tl
