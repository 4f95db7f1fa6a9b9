#include "algebra/text/cas_text_session.h"

#include "algebra/kernel/cas_memory.h"

namespace tl {

CasTextSession& CasTextSession::Acquire() {
    if (count_ == 0) CasTextBufferOpen();
    ++count_;
    return *this;
}

void CasTextSession::Release() {
    if (count_ == 0) return;
    if (--count_ == 0) CasTextBufferClose();
}

}  // namespace tl
