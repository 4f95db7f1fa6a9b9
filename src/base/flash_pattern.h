// Wildcard matching of flash names, as the flash-store searches do it.
#pragma once

namespace tl {

// True when name matches pattern: '*' stands for any run of bytes, '?' for
// any one byte, and letters match either case (A to Z only). Null texts
// count as empty.
bool FlashMatchPattern(const char* pattern, const char* name);

}  // namespace tl
