// A view taking the focus hands it to its editor and then delivers what is
// queued: what it delivers may delete the view (a notebook read at its start
// replaces its rows), and the view must not be touched after that.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "field_fixture.h"
#include "gui/gui_object_watch.h"
#include "mathdisplay/mth_edit_box.h"

namespace tl {
namespace {

// Runs its action when its message is delivered: what a handler does when a
// nested loop delivers a message queued ahead of it.
class QueuedAction : public GuiObject {
public:
    static constexpr uint16_t kRun = 1000;

    explicit QueuedAction(std::function<void()> action)
        : GuiObject(GuiRect(0, 0, 0, 0), 0, 0), action_(std::move(action)) {}

    uint16_t Message(GuiMessage& message) override {
        if (message.type != kRun) return GuiObject::Message(message);
        action_();
        return 0;
    }

    void Post() {
        GuiMessage m;
        m.type = kRun;
        m.target = this;
        GuiGetMessageQueue()->Push(m);
    }

private:
    std::function<void()> action_;
};

class MthViewFocusTest : public test::FieldFixture {
protected:
    MthScrollView* NewView(bool editBox, GuiRect frame) {
        if (editBox) return NewField(frame, MthAlign::kLeft);
        MthScrollViewRecord record;
        record.topLeft = {frame.left, frame.top};
        record.bottomRight = {frame.right, frame.bottom};
        record.id = 5;
        return Make<MthScrollView>(owner, record);
    }
};

constexpr GuiRect kRow(10, 20, 69, 31);
constexpr GuiRect kNextRow(10, 40, 69, 51);

enum class Deletion { kNone, kViewAndEditor, kViewButEditorMoved };

struct FocusCase {
    const char* name;
    bool editBox;
    Deletion deletion;
};

TEST_F(MthViewFocusTest, ViewDeletedWhileTakingTheFocusIsNotTouchedAgain) {
    const FocusCase cases[] = {
        {"edit box, nothing deleted", true, Deletion::kNone},
        {"scroll view, nothing deleted", false, Deletion::kNone},
        // The notebook's rows read anew: the next row takes the focus.
        {"edit box replaced with its editor", true, Deletion::kViewAndEditor},
        {"scroll view replaced with its editor", false, Deletion::kViewAndEditor},
        // A new owner for the editor: the focus stays on the same editor.
        {"edit box deleted, its editor moved", true, Deletion::kViewButEditorMoved},
        {"scroll view deleted, its editor moved", false, Deletion::kViewButEditorMoved},
    };
    for (const FocusCase& c : cases) {
        SCOPED_TRACE(c.name);
        MthScrollView* view = NewView(c.editBox, kRow);
        MthEditor* editor = view->GetEditor();
        MthScrollView* next = nullptr;
        auto* action = Make<QueuedAction>(owner, [&] {
            if (c.deletion == Deletion::kNone) return;
            next = NewView(c.editBox, kNextRow);
            if (c.deletion == Deletion::kViewButEditorMoved) {
                next->SetEditor(editor);
                delete view;
                GuiSetFocus(editor);
            } else {
                delete view;
                GuiSetFocus(next);
            }
        });
        // The caret starts out of sight: taking the focus brings it back.
        GuiRect away = editor->Frame();
        away.Shift(-100, 0);
        editor->Resize(away);
        const GuiWatch watch(view);
        action->Post();

        GuiSetFocus(view);
        Drain();

        EXPECT_EQ(bool(watch), c.deletion == Deletion::kNone);
        MthEditor* focused = c.deletion == Deletion::kNone ? editor : next->GetEditor();
        EXPECT_EQ(pm->KeyOwner(), focused);
        EXPECT_TRUE(focused->CaretShown());
        if (watch) EXPECT_TRUE(view->Client().ContainsRect(editor->Caret().CursorRect()));

        delete action;
        delete next;
        if (watch) delete view;
        Drain();
    }
}

}  // namespace
}  // namespace tl
