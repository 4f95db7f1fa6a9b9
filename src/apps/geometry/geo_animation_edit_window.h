// The Edit Animations window: the number of steps, each animation's start and
// end texts with a Remove button, and a Remove button for each trace. It opens
// in the other half beside the sheet; what was typed is applied when the
// other window becomes the active one.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "os/os_app_view.h"

namespace tl {

class GeoDocument;
class GuiEditLine;
class MbString;

class GeoAnimationEditWindow : public OsAppView {
public:
    // A type of its own: no other window answers to it.
    static constexpr std::uint8_t kWindowType = 221;
    static constexpr std::uint16_t kStepsId = 2001;
    static constexpr std::uint16_t kFirstAnimationId = 2002;

    // The window shares the sheet's document.
    GeoAnimationEditWindow(const GuiRect& rect, OsApplication* app, GeoDocument* document);

    std::uint16_t Message(GuiMessage& message) override;
    // Leaving the window applies what was typed.
    void MarkInactive() override;

    GeoDocument& Doc() const;
    // The steps, then each animation's start and end texts, through the
    // animation; refused values are shown again as they are stored.
    void Apply();
    // The rows made again when the animations or traces changed.
    void Refresh();
    // A tap on a row's Remove button; false for other ids.
    bool RowCommand(std::uint16_t id);

    GuiEditLine* StepsField() const { return steps_; }
    GuiEditLine* StartField(int animation) const;
    GuiEditLine* EndField(int animation) const;
    std::uint16_t FirstTraceId() const { return firstTraceId_; }
    std::uint16_t LastId() const { return lastId_; }

private:
    void BuildRows();
    void RemoveRows();
    // After a removal: the sheet shown again and the rows rebuilt.
    void AfterRemoval();
    // The prompts point at their texts: the names live as long as the rows.
    const char* KeepName(const MbString& name);

    std::list<std::string> names_;
    GuiEditLine* steps_ = nullptr;
    std::vector<GuiEditLine*> ranges_;
    // The trace list's index of each trace row.
    std::vector<int> traceEntries_;
    std::uint16_t firstTraceId_ = 0;
    std::uint16_t lastId_ = 0;
};

}  // namespace tl
