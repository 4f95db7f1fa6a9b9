#include "mathdisplay/mth_services.h"

#include "base/base_state.h"
#include "base/ref_counted.h"
#include "mathdisplay/mth_box_maker.h"
#include "mathdisplay/mth_text_box.h"

namespace tl {

namespace {

RefObject* MakeEmptyRun() {
    return MthTextBox::FromString(MbString());
}

}  // namespace

void MthRegisterServices() {
    BaseGlobals().nullObjectFactory = MakeEmptyRun;
    RefHandle::CreateNullObject();
    CasSetMathBoxMaker(&MthTheBoxMaker());
}

}  // namespace tl
