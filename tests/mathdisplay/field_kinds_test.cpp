// The arrows' repeat and pressed look, moving and resizing an edit box, the
// dialog view, and the notebook's bracket and end fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "field_fixture.h"
#include "mathdisplay/mth_bracket_field.h"
#include "mathdisplay/mth_dialog_view.h"
#include "support/stream_test_support.h"

namespace tl {
namespace {

using MthFieldKinds = test::FieldFixture;

constexpr GuiRect kRow(10, 20, 69, 31);

// A field whose content runs past its right edge, the caret at the end.
MthLineField* Overflowing(test::FieldFixture& fixture, MthLineField* field) {
    (void)fixture;
    GuiSetFocus(field->GetEditor());
    GuiRunModalLoop(GuiGetMessageQueue());
    EXPECT_TRUE(field->GetEditor()->Editing().TypeText(MbString("abcdefghijklmnopqrst")));
    GuiRunModalLoop(GuiGetMessageQueue());
    return field;
}

// Counts the left arrow's signals as they arrive.
class CountingField : public MthLineField {
public:
    using MthLineField::MthLineField;
    uint16_t HandleMessage(GuiMessage& message) override {
        if (message.type == MthEditBoxMsg::kLeftArrow) ++leftSignals;
        return MthLineField::HandleMessage(message);
    }
    int leftSignals = 0;
};

TEST_F(MthFieldKinds, ArrowSignalsAtOnceThenAfter18AndEvery9Ticks) {
    auto* field = Make<CountingField>(
        owner, GuiPoint{kRow.left, kRow.top}, GuiPoint{kRow.right, kRow.bottom}, MthAlign::kLeft,
        uint16_t(5), uint16_t(0), false, kMthFieldBoxLimit, kMthFieldTextLimit);
    GuiSetFocus(field->GetEditor());
    Drain();
    ASSERT_TRUE(field->GetEditor()->Editing().TypeText(MbString(std::string(80, 'x').c_str())));
    Drain();
    MthArrowButton* arrow = field->LeftArrow();
    ASSERT_NE(arrow, nullptr);
    const int startLeft = field->GetEditor()->Frame().left;
    GuiMessage down;
    down.type = GuiMsg::kPenDown;
    down.target = arrow;
    down.SetWord0(GuiPoint{arrow->Frame().left, arrow->Frame().top}.Packed());
    arrow->Message(down);
    EXPECT_TRUE(arrow->Pressed());
    Drain();
    EXPECT_EQ(field->leftSignals, 1);
    std::vector<int> signalTicks;
    for (int tick = 1; tick <= 36; ++tick) {
        queue->TimerTick();
        Drain();
        if (field->leftSignals > 1 + int(signalTicks.size())) signalTicks.push_back(tick);
    }
    EXPECT_EQ(signalTicks, (std::vector<int>{18, 27, 36}));
    // The signals brought hidden content on the left into view, and some
    // is hidden still (the arrow was there to be pressed throughout).
    EXPECT_GT(field->GetEditor()->Frame().left, startLeft);
    EXPECT_LT(field->GetEditor()->Frame().left, field->VisibleLeft());
    GuiMessage up = down;
    up.type = GuiMsg::kPenUp;
    arrow->Message(up);
    EXPECT_FALSE(arrow->Pressed());
    for (int tick = 0; tick < 20; ++tick) {
        queue->TimerTick();
        Drain();
    }
    EXPECT_EQ(field->leftSignals, 4);
}

TEST_F(MthFieldKinds, AutoScrollGivesTheArrowItsPressedLook) {
    MthLineField* field = Overflowing(*this, NewField(kRow, MthAlign::kLeft));
    MthArrowButton* arrow = field->LeftArrow();
    ASSERT_NE(arrow, nullptr);
    GuiMessage m;
    m.target = field;
    for (const auto& [type, look] : {std::pair{MthEditorMsg::kScrollLeft, true},
                                     std::pair{MthEditorMsg::kScrollStopped, false}}) {
        m.type = type;
        field->Message(m);
        EXPECT_EQ(arrow->PressedLook(), look);
    }
}

TEST_F(MthFieldKinds, ShiftAndResize) {
    MthLineField* field = NewField(kRow, MthAlign::kLeft);
    MthEditor* editor = field->GetEditor();
    ASSERT_TRUE(editor->SetText(MbString("abcdefghijklmnopqrst"), false));
    Drain();
    ASSERT_NE(field->RightArrow(), nullptr);
    field->ShiftBy(-12);
    EXPECT_EQ(field->ScrollOrigin(), kRow.left - 12);
    EXPECT_LT(editor->Frame().left, field->VisibleLeft());
    EXPECT_NE(field->LeftArrow(), nullptr);
    field->ShiftByParentOffset();
    EXPECT_EQ(editor->Frame().left, field->VisibleLeft());
    EXPECT_EQ(field->LeftArrow(), nullptr);

    // Wide enough for all of it: the arrows go.
    field->Resize(GuiRect(kRow.left, kRow.top, 150, kRow.bottom));
    EXPECT_EQ(field->VisibleRight(), 150);
    EXPECT_EQ(field->RightArrow(), nullptr);
    EXPECT_EQ(field->LeftArrow(), nullptr);
    // A right-aligned field moves its content along with the right edge.
    MthLineField* result = NewField(kRow, MthAlign::kRight, true);
    ASSERT_TRUE(result->GetEditor()->SetText(MbString("12"), false));
    Drain();
    result->Resize(GuiRect(kRow.left, kRow.top, 100, kRow.bottom));
    EXPECT_EQ(result->GetEditor()->Frame().right, 100);
}

TEST_F(MthFieldKinds, DialogViewScrollsItsEditor) {
    auto* view =
        Make<MthDialogView>(owner, MthDialogViewRecord{GuiRect(10, 10, 89, 59), 9, 0, false, 0});
    MthEditor* editor = view->GetEditor();
    EXPECT_EQ(view->TypeCode(), 'R');
    EXPECT_EQ(view->HorizontalBar(), nullptr);
    GuiSetFocus(editor);
    Drain();
    ASSERT_TRUE(editor->Editing().TypeText(MbString("abcdefghijklmnopqrstuvwxyz")));
    Drain();
    EXPECT_NE(view->HorizontalBar(), nullptr);
    EXPECT_TRUE(view->Client().ContainsRect(editor->Caret().CursorRect()));
}

TEST_F(MthFieldKinds, BracketFieldRecordAndCopy) {
    auto* field = Make<MthBracketField>(owner, GuiPoint{10, 40}, GuiPoint{149, 51}, uint16_t(6),
                                        uint16_t(0), 0);
    EXPECT_EQ(field->TypeCode(), '[');
    MthEditor* editor = field->GetEditor();
    EXPECT_EQ(editor->Flags1() & MthEditorFlag1::kPlaceholders, 0);
    EXPECT_NE(editor->Flags2() & MthEditorFlag2::kKeepFonts, 0);
    ASSERT_TRUE(editor->SetText(MbString("Some notes"), false));
    const std::vector<uint8_t> bytes =
        test::WriteTwoPass([&](DataOutStream& out) { field->Write(out); }).bytes;
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes[0], MthKind::kText);  // the box alone, no header

    auto* back = Make<MthBracketField>(owner, GuiPoint{10, 60}, GuiPoint{149, 71}, uint16_t(6),
                                       uint16_t(0), 0);
    DataInStream in;
    test::ReaderOver(in, bytes);
    back->Read(in);
    EXPECT_EQ(in.GetError(), 0);
    EXPECT_EQ(Text(back), "Some notes");

    MthBracketField* copy = MthBracketField::Create(*field);
    ASSERT_NE(copy, nullptr);
    owner->Add(copy, false);
    EXPECT_EQ(copy->Frame(), field->Frame());
    EXPECT_EQ(Text(copy), "Some notes");
    EXPECT_EQ(copy->GetEditor()->Id(), MthBracketField::kCopiedEditorId);
}

TEST_F(MthFieldKinds, EndFieldHostsABracketFieldBesideItsPicture) {
    std::vector<uint16_t> made;
    MthEndFieldEditorMaker() = [&made](const GuiRect& frame, uint16_t id) {
        made.push_back(id);
        return new MthEditor(frame, true, id, false, 0, kMthFieldBoxLimit, kMthFieldTextLimit);
    };
    auto* end =
        Make<MthEndField>(owner, GuiPoint{10, 80}, GuiPoint{149, 91}, uint16_t(7), uint16_t(0));
    MthEndFieldEditorMaker() = nullptr;
    EXPECT_EQ(end->TypeCode(), ']');
    EXPECT_EQ(made, std::vector<uint16_t>{7});
    const GuiBitmap& picture = MthEndFieldPicture();
    EXPECT_EQ(end->Button()->Frame(),
              GuiRect(10, 79, int16_t(10 + picture.width - 1), int16_t(79 + picture.height - 1)));
    EXPECT_EQ(end->Field()->Frame().left, 10 + picture.width);
    EXPECT_EQ(end->GetEditor(), end->Field()->GetEditor());

    // A taller content: the row grows with its field and tells its owner.
    Drain();
    RefHandle tall(new test::TestStructBox({test::TextRun("a"), test::TextRun("b")}));
    ASSERT_TRUE(end->GetEditor()->SetExpression(tall, false));
    Drain();
    EXPECT_EQ(end->Frame().bottom - end->Frame().top,
              end->Field()->Frame().bottom - end->Field()->Frame().top);

    MthBracketField* copy = MthBracketField::CreateInParent(*end);
    ASSERT_NE(copy, nullptr);
    owner->Add(copy, false);
    EXPECT_EQ(copy->Frame().left, end->Frame().left);
}

}  // namespace
}  // namespace tl
