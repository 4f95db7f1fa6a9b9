// The Spreadsheet's start-up registration: its window maker (type 228).
#pragma once

namespace tl {

void SheetRegisterServices();

}  // namespace tl
