// Ctrl+M: the focus goes to the first math field of the running notebook
// window. What a notebook window holds is the notebook application's to say,
// through a port it installs; with none installed the command does nothing.
#pragma once

#include <cstdint>

namespace tl {

class GuiObject;

inline constexpr uint32_t kHostCmdMathFieldFocus = 33109;
// The toolkit type code of a notebook field.
inline constexpr uint8_t kNotebookFieldType = 30;

class HostNotebookPort {
public:
    virtual ~HostNotebookPort() = default;
    // A notebook window (window type 201).
    virtual bool IsNotebookWindow(GuiObject* window) = 0;
    virtual GuiObject* RowContainer(GuiObject* window) = 0;
    // The kind character of a notebook field ('[' bracket, 'R' line, ...).
    virtual char FieldKind(GuiObject* field) = 0;
    // Bit 0 of the field's second flag byte.
    virtual bool FieldWantsSignal(GuiObject* field) = 0;
    // Bit 0 of the flags of a field's first child.
    virtual bool ChildFlagSet(GuiObject* child) = 0;
};

void HostSetNotebookPort(HostNotebookPort* port);

// The first '[' or 'R' field of the active notebook window gets the focus
// (or its first focusable descendant) and, when its flags ask, signal 8.
void HostMathFieldFocus();

}  // namespace tl
