#include "exchange/items/xch_root_items.h"

namespace tl {

int XchSessionIsVersionCompatible(CExchangeSession* session) {
    return !session || (session->MajorVersion() > 2 && session->MinorVersion() >= 0) ? 1 : 0;
}

int XchSessionIsOlderVersion(CExchangeSession* session) {
    return session && session->MajorVersion() < 3 ? 1 : 0;
}

}  // namespace tl
