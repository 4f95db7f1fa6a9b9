// The two fields of a toolkit object that the application framework changes
// on objects it did not make: the class code (a bitmap button becoming a tool
// icon) and the client rectangle.
#pragma once

#include "gui/gui_object.h"

namespace tl {

class OsObjectAccess : private GuiObject {
public:
    static void SetTypeCode(GuiObject& object, uint8_t type) {
        object.*(&OsObjectAccess::type_) = type;
    }
    static void SetClient(GuiObject& object, const GuiRect& rect) {
        object.*(&OsObjectAccess::client_) = rect;
    }
};

}  // namespace tl
