#include "apps/graphfamily/sequence_table_window.h"

#include <memory>

#include "apps/graph/shared/controller/grf_item.h"
#include "apps/graph/shared/controller/grf_records.h"
#include "apps/graph/shared/editor/graph_status_bar.h"
#include "apps/graphfamily/seq_definitions.h"
#include "apps/graphfamily/seq_menus.h"
#include "apps/graphfamily/seq_table_compute.h"
#include "base/mcs_vars.h"
#include "base/os_var_services.h"
#include "base/setup_flags.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_state.h"
#include "os/os_app_view.h"
#include "os/os_application.h"
#include "os/os_boxes.h"
#include "os/os_messages.h"
#include "os/os_tool_panel.h"
#include "os/os_window_factory.h"

namespace tl {

namespace {

constexpr int kFlagSums = 7;
constexpr int kErrNoSequence = 52;
constexpr const char* kSum = "\xEC\x78";

std::string SequenceName(int number, bool isExplicit) {
    std::string name(1, char('a' + number - 1));
    name += "\xEC\xFE";
    if (isExplicit) name += "E";
    return name;
}

int KindOfType(int type) {
    if (type == SeqType::kExplicit) return SequenceTableWindow::kKindExplicit;
    return SeqIsTwoStep(type) ? SequenceTableWindow::kKindTwoStep
                              : SequenceTableWindow::kKindOneStep;
}

}  // namespace

SequenceTableWindow::SequenceTableWindow(const GuiRect& rect, OsApplication* app)
    : TableWindow(rect, app, kWindowType) {
    SetTableName("system", kSeqResultName);
    if (OsTestChanged(kTableObserver) == 1) DeleteTable();
    if (TableExists()) {
        LoadItems();
        generatedBy_ = kRegenerate;
        derived_ = GrfGetSequenceSetting4();
        derivatives_ = OsGetSetupFlag(kFlagSums) != 0;
    }
    BuildGrid();
    DrawCells();
}

void SequenceTableWindow::BarsBuilt() {
    OsAppToolPanel* panel = IconPanel();
    if (!panel) return;
    for (const std::uint16_t command : ToolCommands()) {
        const GuiBitmap* own = SeqToolIcon(command);
        SeqAddToolButton(panel, command, own ? own : GrfTableToolIcon(command));
    }
}

int SequenceTableWindow::GroupWidth() const {
    return SeqGroupWidth(derived_, derivatives_);
}

int SequenceTableWindow::LoadItems() {
    FreeItems();
    const int type = SeqCurrentType();
    for (int s = 1; s <= 3; ++s) {
        std::string text;
        bool selected = false;
        if (SeqReadSettingForCommand(s, text, selected, type) == 0 || !selected) continue;
        auto item = std::make_unique<GraphItem>();
        item->Kind = std::uint8_t(KindOfType(type));
        item->Text = text;
        item->Row = s;
        AddItem(std::move(item));
    }
    return 0;
}

int SequenceTableWindow::Generate() {
    return SeqTableGenerate(derived_, derivatives_);
}

int SequenceTableWindow::ColumnToItem(int column) const {
    return column < 1 ? 0 : (column - 1) / GroupWidth();
}

int SequenceTableWindow::ItemToColumn(int item) const {
    return item * GroupWidth() + 1;
}

std::string SequenceTableWindow::ColumnLabel(int column) const {
    if (column == 0) return "n";
    if (items_.empty())
        return SequenceName(1, OsGetSetupFlag(kFlagRecursionType) == 4 || GrfGetSequenceSetting0());
    const int index = ColumnToItem(column);
    if (index < 0 || index >= int(items_.size())) return {};
    const GraphItem& item = *items_[std::size_t(index)];
    const std::string name = SequenceName(item.Row, item.Kind == kKindExplicit);
    int offset = column - ItemToColumn(index);
    if (offset == 0) return name;
    if (derivatives_) {
        if (offset == 1) return kSum + name;
        --offset;
    }
    auto message = [](int id) -> std::string {
        const char* text = OsGetMessage(id);
        return text ? text : "";
    };
    if (derived_ == 3) return message(offset == 1 ? 798 : 799);
    if (derived_ == 1) return message(798);
    if (derived_ == 2) return message(799);
    if (derived_ == 4) return message(800);
    return {};
}

void SequenceTableWindow::ShowColumnFormula(int column) {
    if (column <= 0 || onArgument_ || items_.empty()) {
        SetPromptText("");
        return;
    }
    const int index = ColumnToItem(column);
    if (index < 0 || index >= int(items_.size()) || column != ItemToColumn(index)) {
        SetPromptText("");
        return;
    }
    const GraphItem& item = *items_[std::size_t(index)];
    std::string name(1, char('a' + item.Row - 1));
    name += "\xEC\xFE";
    if (item.Kind == kKindExplicit)
        name += "E";
    else
        name += item.Kind == kKindTwoStep ? "\xEC\xFA\xEC\xF2" : "\xEC\xFA\xEC\xF1";
    SetPromptText(name + "=" + item.Text);
}

int SequenceTableWindow::Regenerate() {
    derivatives_ = OsGetSetupFlag(kFlagSums) != 0;
    LoadItems();
    return GenerateShown(0, kErrNoSequence, kRegenerate);
}

std::uint16_t SequenceTableWindow::Message(GuiMessage& m) {
    if (m.type == OsMsg::kAfterLoop) {
        if (RegenerateDue(m.data)) {
            PostCommand(kRegenerate);
            TableNotifyGraph();
        }
        return TableWindow::Message(m);
    }
    if (m.type >= GuiMsg::kFirstSignal && (m.type & 0xF) == 8) {
        const int id = m.type / 16 - 8;
        if (id >= kFirstDerivedRequest && id <= kLastDerivedRequest) {
            derived_ = id - kFirstDerivedRequest;
            GrfSetSequenceSetting4(derived_);
            Regenerate();
            return 0;
        }
        switch (id) {
            case kRegenerate:
                TableNotifyGraph();
                Regenerate();
                return 0;
            case 210:
            case 216:
            case 3006:
            case 3111:
            case 3112:
            case 3189:
                OsOpenWindowOfType(std::int16_t(id), 0, 1);
                return 0;
            default:
                break;
        }
    }
    return TableWindow::Message(m);
}

}  // namespace tl
