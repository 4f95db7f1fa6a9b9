#include "apps/statistics/stat_wizard_results.h"

#include <algorithm>

#include "algebra/text/expr_ref.h"
#include "apps/statistics/stat_command_table.h"
#include "apps/statistics/stat_wizard_fields.h"
#include "apps/statistics/stat_wizard_window.h"
#include "base/gui_rect_of.h"
#include "base/mb_string.h"
#include "gui/gui_message.h"
#include "gui/gui_prompt.h"
#include "numbers/bcd_real.h"
#include "numbers/bcd_text.h"
#include "os/os_application.h"
#include "os/os_boxes.h"
#include "os/os_messages.h"
#include "stats/stat_result_vars.h"
#include "stats/stat_sys_vars.h"

namespace tl {

namespace {

constexpr int kFieldLeft = 77;
constexpr int kFieldRight = 144;
constexpr int kValueRight = kFieldLeft + 68;
constexpr int kListBelow = 55;
constexpr int kMatrixLeft = 3;
constexpr int kMatrixRight = 71;
constexpr int kMatrixBelow = 40;
constexpr int kListRowStep = 13;
constexpr int kRowGap = 3;
constexpr int kCodeSyntax = 2;
constexpr unsigned kSelectionChanged = 13;
constexpr std::uint16_t kCaptionStyle = 32;
constexpr int kObservedMessage = 2068;
constexpr int kExpectedMessage = 2069;
constexpr int kHelpEitherBoundary = 2054;
constexpr int kHelpLowerBoundary = 2055;
constexpr int kTailLeftText = 52;
constexpr const char* kSeparatorName = "----------";
constexpr const char* kReducedName = "prob-";
constexpr const char* kSecondXInvName = "*xInv";
constexpr const char* kContribName = "Contrib";
constexpr std::uint8_t kGraphWindow = 204;
constexpr int kInvBinomialCD = StatCmd::kInvBinomialCD;
constexpr int kInvPoissonCD = 36;
constexpr int kInvGeoCD = 37;
constexpr int kInvHypergeoCD = 55;

bool IsNamed(const StatFieldDesc& row, const char* name) {
    return row.caption == 0 && row.name && std::string(row.name) == name;
}

// A row that is only its caption, right-aligned before the value column.
class StatCaptionField : public StatWizardField {
public:
    StatCaptionField(const GuiRect& row, const char* caption) {
        MakeCaption(row, caption, kCaptionStyle);
    }
};

// The whole extent of a field: caption and widget.
GuiRect FieldExtent(const StatWizardField* f) {
    GuiRect r = f->Bounds();
    if (const GuiPrompt* c = f->Caption()) {
        r.top = std::min(r.top, c->Frame().top);
        r.bottom = std::max(r.bottom, c->Frame().bottom);
    }
    return r;
}

// The cell of a cell text; error 2 shown when it is none.
bool ParseCell(const std::string& cellText, StatCellRange& at) {
    StatSheetLink* link = StatGetSheetLink();
    if (link && link->ParseRange(cellText, at)) return true;
    OsErrorBox(kCodeSyntax, false);
    return false;
}

std::string CellText(int column, int row) {
    return StatCellRangeText({column, row, column, row});
}

}  // namespace

std::string StatApproxDisplayText(const std::string& text) {
    ExprRef e = ExprRef::ExprRefFromString(StatApproxText(text).c_str(), 0);
    MbString out;
    if (e.IsEmpty() || !e.IsValid() || e.GetDisplayText(out) != 0) return {};
    return out.Text() ? out.Text() : "";
}

int StatCountOpenBrackets(const std::string& text) {
    return int(std::count(text.begin(), text.end(), '['));
}

// ---- the ordinary page ----

StatWizardResultPage::StatWizardResultPage(const GuiRect& rect, int command, int form,
                                           const StatSetups* setups, int runs, int flag,
                                           StatInputPage* source, int variant)
    : StatWizardPage(rect),
      command_(command),
      form_(form),
      variant_(variant),
      runs_(std::max(runs, 1)),
      source_(source) {
    SetScrollMode(GuiScrollMode::kAutoVertical);
    nextRow_ = std::int16_t(Client().top + 5);
    const StatCommandRecord& c = StatCommand(command_);
    const bool have = setups && !setups->empty();
    if (have) runs_ = std::min<int>(runs_, int(setups->size()));
    for (int p = 0; p < c.outputCount && p < kSlots; ++p) {
        const int row = StatOutputOrder(command_, p);
        if (row < 0 || row >= c.outputCount || row >= kSlots) continue;
        const StatFieldDesc& r = c.outputs[row];
        if (r.group != StatGroup::kEcho) {
            if (form_ == kStatListForm && r.group == StatGroup::kVariableForm) continue;
            if (form_ == kStatVariableForm && r.group == StatGroup::kListForm) continue;
            if (r.group == StatGroup::kOptional && !flag) continue;
        }
        const int offset = StatOutputOffset(command_, row);
        if (runs_ > 1 && have)
            AddMultiRunRow(row, runs_, *setups, offset);
        else
            AddOutputRow(row, have ? (*setups)[0]->values.Bytes() + offset : nullptr, row);
    }
    if (runs_ > 1)
        Add(GuiPrompt::GuiPromptAt(Client().left + 5, nextRow_, "", 0, GuiPromptStyle::kOwnText,
                                   nullptr),
            false);
    focused_ = 0;
    for (int s = 0; s < kSlots; ++s)
        if (fields_[std::size_t(s)]) {
            focused_ = s;
            break;
        }
}

StatWizardResultPage::~StatWizardResultPage() {
    for (StatWizardField*& f : fields_) {
        if (!f) continue;
        f->RemoveFrom(this);
        delete f;
        f = nullptr;
    }
}

StatWizardField* StatWizardResultPage::FieldAt(int slot) const {
    return slot >= 0 && slot < kSlots ? fields_[std::size_t(slot)] : nullptr;
}

void StatWizardResultPage::Advance(StatWizardField* field) {
    nextRow_ = std::int16_t(FieldExtent(field).bottom + 1 + kRowGap);
}

StatWizardField* StatWizardResultPage::AddFieldWidget(int row, const std::uint8_t* values,
                                                      int slot) {
    const StatFieldDesc& r = StatCommand(command_).outputs[row];
    std::string caption = StatFieldCaption(r);
    std::string value;
    if (values && r.group != StatGroup::kOwnPage && r.group != StatGroup::kEcho) {
        const std::uint8_t* cursor = values;
        StatFormatOutputLine(r.kind, cursor, caption, value);
    }
    if (r.group == StatGroup::kEcho && source_) value = source_->FieldTextByCaption(caption, 0);
    texts_[std::size_t(slot)] = {value};
    captions_[std::size_t(slot)] = caption;
    const char* shown = captions_[std::size_t(slot)].c_str();
    const int left = Client().left;
    const int y = nextRow_;
    const auto id = std::uint16_t(slot + 1);
    switch (r.kind) {
        case StatOutKind::kCondPair:
        case StatOutKind::kCondFormat:
            return new StatCaptionField(GuiRectOf(left + kFieldLeft, y, left + kFieldRight, y + 10),
                                        shown);
        case StatOutKind::kSeparator:
            return new StatCaptionField(
                GuiRectOf(left + kFieldLeft, y - 2, left + kFieldRight, y + 8), shown);
        case StatOutKind::kMatrix:
            return new StatMathField(
                GuiRectOf(left + kMatrixLeft, y, left + kMatrixRight, y + kMatrixBelow),
                shown, "", id);
        default:
            // A blank row shows the value the page gives it later.
            return new StatValueField(GuiRectOf(left + kFieldLeft, y, left + kValueRight, y + 10),
                                      shown, value.c_str(), id, true, true);
    }
}

void StatWizardResultPage::AddOutputRow(int row, const std::uint8_t* values, int slot) {
    StatWizardField* f = AddFieldWidget(row, values, slot);
    if (!f) return;
    fields_[std::size_t(slot)] = f;
    highest_ = std::max(highest_, slot);
    const StatFieldDesc& r = StatCommand(command_).outputs[row];
    if (r.group == 4) return;
    f->AddTo(this);
    Advance(f);
    if (r.kind == StatOutKind::kSeparator) nextRow_ = std::int16_t(nextRow_ - 3);
}

void StatWizardResultPage::AddMultiRunRow(int slot, int runs, const StatSetups& setups,
                                          int offset) {
    const StatFieldDesc& r = StatCommand(command_).outputs[slot];
    const std::string caption0 = StatFieldCaption(r);
    bool single = r.kind == StatOutKind::kCondPair || r.kind == StatOutKind::kBlank ||
                  r.kind == StatOutKind::kSeparator || IsNamed(r, kSecondXInvName);
    std::vector<std::string> texts;
    if (r.group == StatGroup::kEcho) {
        for (int k = 0; k < runs; ++k)
            texts.push_back(source_ ? source_->FieldTextByCaption(caption0, k) : std::string());
        single = std::all_of(texts.begin(), texts.end(),
                             [&](const std::string& t) { return t == texts.front(); });
    }
    if (single) {
        AddOutputRow(slot, setups[0]->values.Bytes() + offset, slot);
        return;
    }
    std::vector<std::string> entries;
    std::string caption = caption0;
    if (r.group != StatGroup::kEcho) {
        texts.clear();
        for (int k = 0; k < runs; ++k) {
            std::string c = caption0, v;
            if (r.group != StatGroup::kOwnPage) {
                const std::uint8_t* cursor = setups[std::size_t(k)]->values.Bytes() + offset;
                StatFormatOutputLine(r.kind, cursor, c, v);
            }
            if (k == 0) caption = c;
            texts.push_back(v);
            if (r.kind == StatOutKind::kCondValue)
                entries.push_back(c + v);
            else if (r.kind == StatOutKind::kCondFormat || r.kind == StatOutKind::kMatrix)
                entries.push_back(c);
            else
                entries.push_back(v);
        }
    } else {
        entries = texts;
    }
    const int left = Client().left;
    const int y = nextRow_;
    captions_[std::size_t(slot)] = caption;
    auto* f = new StatChoiceField(GuiRectOf(left + kFieldLeft, y, left + kFieldRight, y + kListBelow),
                                  entries, std::uint16_t(slot + 1),
                                  captions_[std::size_t(slot)].c_str());
    texts_[std::size_t(slot)] = texts;
    listed_[std::size_t(slot)] = 1;
    fields_[std::size_t(slot)] = f;
    highest_ = std::max(highest_, slot);
    f->AddTo(this);
    nextRow_ = std::int16_t(nextRow_ + kListRowStep);
}

std::string StatWizardResultPage::ValueText(int slot, int run) const {
    if (slot < 0 || slot >= kSlots || texts_[std::size_t(slot)].empty()) return {};
    const std::vector<std::string>& t = texts_[std::size_t(slot)];
    return t[std::size_t(std::clamp(run, 0, int(t.size()) - 1))];
}

void StatWizardResultPage::ShowSlot(int slot, bool show) {
    if (StatWizardField* f = FieldAt(slot)) {
        if (show)
            f->AddTo(this);
        else
            f->RemoveFrom(this);
        if (IsShown()) {
            InvalidateClient();
            Draw();
        }
    }
}

int StatWizardResultPage::SlotOfName(const std::string& name, std::size_t length) const {
    for (int s = 0; s <= highest_; ++s) {
        StatWizardField* f = FieldAt(s);
        if (f && f->CaptionText().compare(0, length, name, 0, length) == 0) return s;
    }
    return -1;
}

std::string StatWizardResultPage::RunCommand(int run) const {
    if (!source_ || source_->CommandTexts().empty()) return {};
    const auto& lines = source_->CommandTexts();
    return lines[std::size_t(std::clamp(run, 0, int(lines.size()) - 1))];
}

int StatWizardResultPage::OutputCount() const {
    int n = 0;
    for (int s = 0; s <= highest_; ++s)
        if (FieldAt(s) && FieldAt(s)->Added()) ++n;
    return n;
}

// Positions count the shown fields in the page's order; the ANOVA pages
// show their rows in another order than the table's.
static int SlotAtPosition(const StatWizardResultPage& page, int position) {
    const StatCommandRecord& c = StatCommand(page.Command());
    int n = 0;
    for (int p = 0; p < c.outputCount; ++p) {
        const int slot = StatOutputOrder(page.Command(), p);
        StatWizardField* f = page.FieldAt(slot);
        if (!f || !f->Added()) continue;
        if (n++ == position) return slot;
    }
    return -1;
}

std::string StatWizardResultPage::OutputCaption(int position) const {
    const int slot = SlotAtPosition(*this, position);
    return slot < 0 ? std::string() : FieldAt(slot)->CaptionText();
}

std::string StatWizardResultPage::OutputValue(int position, int run) const {
    const int slot = SlotAtPosition(*this, position);
    return slot < 0 ? std::string() : ValueText(slot, run);
}

std::string StatWizardResultPage::ProbText() const {
    if (!source_) return {};
    if (source_->CellMode()) {
        const std::string t = source_->FieldTextByCaption("prob", selected_);
        if (!t.empty()) return t;
    }
    return source_->FieldTextByCaption("prob");
}

int StatWizardResultPage::PasteHeader(const std::string& cellText, int runs) {
    (void)runs;
    StatCellRange at;
    if (!ParseCell(cellText, at)) return -1;
    std::string list;
    for (int p = 0, n = OutputCount(); p < n; ++p) StatAppendItem(list, OutputCaption(p), true);
    return StatPasteIntoSheet("{" + list + "}", cellText) == 0 ? 0 : -1;
}

int StatWizardResultPage::PasteRows(const std::string& cellText, int runs) {
    StatCellRange at;
    if (!ParseCell(cellText, at)) return -1;
    // One column a run, from the cell on.
    for (int k = 0; k < std::max(runs, 1); ++k) {
        std::string list;
        for (int p = 0, n = OutputCount(); p < n; ++p)
            StatAppendItem(list, OutputValue(p, k), true);
        if (StatPasteIntoSheet("{" + list + "}", CellText(at.firstColumn + k, at.firstRow)) != 0)
            return -1;
    }
    return 0;
}

void StatWizardResultPage::SelectRun(int run) {
    selected_ = std::clamp(run, 0, runs_ - 1);
    for (int s = 0; s <= highest_; ++s) {
        StatWizardField* f = FieldAt(s);
        if (!f || !listed_[std::size_t(s)] || f->SelectionIndex() == selected_) continue;
        f->SelectItem(selected_);
        if (f->Added() && IsShown() && f->Control()) f->Control()->Draw();
    }
}

void StatWizardResultPage::RedrawGraph() {
    // Only a graph already on screen follows the run.
    OsApplication* app = OsCurrentApplication();
    const auto& draw = StatWizardGlobals().drawGraph;
    if (!app || !draw) return;
    for (const OsAppView* v : {app->MainWindow(), app->UpperWindow(), app->LowerWindow()})
        if (v && v->TypeCode() == kGraphWindow) {
            draw(command_, source_, this);
            return;
        }
}

std::string StatWizardResultPage::HelpText() const {
    return StatOutputHelp(command_, focused_);
}

void StatWizardResultPage::FocusCurrent() {
    StatWizardField* f = FieldAt(focused_);
    if (f && f->FocusWidget() && IsShown()) f->Focus();
}

std::uint16_t StatWizardResultPage::Message(GuiMessage& message) {
    std::uint16_t id = 0, n = 0;
    if (GuiDecodeSignal(message.type, &id, &n) && n == kSelectionChanged && id >= 1 &&
        id <= kSlots && listed_[std::size_t(id - 1)]) {
        const int run = FieldAt(id - 1)->SelectionIndex();
        if (run >= 0 && run != selected_) {
            SelectRun(run);
            RedrawGraph();
            TellChanged();
        }
        return 0;
    }
    if (message.type == GuiMsg::kMayTakeFocus) {
        const std::uint16_t answer = StatWizardPage::Message(message);
        for (int s = 0; s <= highest_; ++s) {
            StatWizardField* f = FieldAt(s);
            GuiObject* w = f ? f->FocusWidget() : nullptr;
            if (w && message.target && (w == message.target || w->Contains(message.target))) {
                focused_ = s;
                break;
            }
        }
        TellChanged();
        return answer;
    }
    return StatWizardPage::Message(message);
}

// ---- ChiTest ----

StatChiMatrixPage::StatChiMatrixPage(const GuiRect& rect, int form, const StatSetups* setups,
                                     int runs, StatInputPage* source)
    : StatWizardResultPage(rect, StatCmd::kChiTest, form, setups, runs, 0, source,
                           kPlainVariant) {
    observed_ = StatApproxDisplayText(OsMessageText(kObservedMessage));
    expected_ = StatApproxDisplayText(OsMessageText(kExpectedMessage));
    StatWizardField* observed = StatFindFieldByCaption(*this, OsMessageText(kObservedMessage));
    StatWizardField* expected = StatFindFieldByCaption(*this, OsMessageText(kExpectedMessage));
    if (observed) observed->SetText(observed_);
    if (expected) expected->SetText(expected_);
    // The boxes grow with their matrices: Expected goes below Observed's.
    if (observed && expected) {
        expected->MoveTo(FieldExtent(observed).bottom + 1 + kRowGap);
        nextRow_ = std::int16_t(FieldExtent(expected).bottom + 1 + kRowGap);
    }
    Relayout();
}

void StatChiMatrixPage::Relayout() {
    for (int s = 0; s <= highest_; ++s)
        if (auto* f = dynamic_cast<StatMathField*>(FieldAt(s))) f->FitInto(Client());
}

int StatChiMatrixPage::PasteHeader(const std::string& cellText, int runs) {
    (void)runs;
    StatCellRange at;
    if (!ParseCell(cellText, at)) return -1;
    std::string list;
    for (int p = 0, n = OutputCount(); p < n; ++p) StatAppendItem(list, OutputCaption(p), true);
    // The Observed matrix takes one line a row: a blank caption for each
    // row beyond two (its text opens one bracket more than it has rows),
    // one more to part the matrices, then Expected's.
    for (int i = 0; i < StatCountOpenBrackets(observed_) - 1 - 2; ++i)
        StatAppendItem(list, "", true);
    StatAppendItem(list, "", true);
    // Quoted like the other captions: bare, the cell would take the
    // variable's matrix for the word.
    StatAppendItem(list, OsMessageText(kExpectedMessage), true);
    return StatPasteIntoSheet("{" + list + "}", cellText) == 0 ? 0 : -1;
}

int StatChiMatrixPage::PasteRows(const std::string& cellText, int runs) {
    StatCellRange at;
    if (!ParseCell(cellText, at)) return -1;
    int observedLine = 0;
    for (int p = 0, n = OutputCount(); p < n; ++p)
        if (OutputCaption(p) == OsMessageText(kObservedMessage)) observedLine = p;
    for (int k = 0; k < std::max(runs, 1); ++k) {
        const int column = at.firstColumn + k;
        std::string list;
        for (int p = 0, n = OutputCount(); p < n; ++p)
            StatAppendItem(list, OutputValue(p, k), true);
        if (StatPasteIntoSheet("{" + list + "}", CellText(column, at.firstRow)) != 0) return -1;
        if (StatPasteIntoSheet(observed_, CellText(column, at.firstRow + observedLine)) != 0)
            return -1;
        const int below = StatNextFreeRow(column) + 1;
        if (StatPasteIntoSheet(expected_, CellText(column, below)) != 0) return -1;
    }
    return 0;
}

// ---- ChiGOFTest ----

StatChiContribPage::StatChiContribPage(const GuiRect& rect, int form, const StatSetups* setups,
                                       int runs, StatInputPage* source)
    : StatWizardResultPage(rect, StatCmd::kChiGofTest, form, setups, runs, 0, source,
                           kPlainVariant) {
    contrib_ = StatApproxDisplayText(kContribName);
    if (StatWizardField* f = StatFindFieldByCaption(*this, kContribName)) f->SetText(contrib_);
    Relayout();
}

void StatChiContribPage::Relayout() {
    if (auto* f = dynamic_cast<StatMathField*>(StatFindFieldByCaption(*this, kContribName)))
        f->FitInto(Client());
}

int StatChiContribPage::PasteHeader(const std::string& cellText, int runs) {
    (void)runs;
    StatCellRange at;
    if (!ParseCell(cellText, at)) return -1;
    std::string list;
    for (int p = 0, n = OutputCount(); p < n; ++p) StatAppendItem(list, OutputCaption(p), true);
    StatAppendItem(list, kContribName, true);
    return StatPasteIntoSheet("{" + list + "}", cellText) == 0 ? 0 : -1;
}

int StatChiContribPage::PasteRows(const std::string& cellText, int runs) {
    StatCellRange at;
    if (!ParseCell(cellText, at)) return -1;
    for (int k = 0; k < std::max(runs, 1); ++k) {
        std::string list;
        for (int p = 0, n = OutputCount(); p < n; ++p)
            StatAppendItem(list, OutputValue(p, k), true);
        // The list of contributions stays a list in its cell.
        std::string contrib = contrib_;
        if (contrib.empty() || contrib.front() != '{') contrib = "{" + contrib + "}";
        StatAppendItem(list, contrib, false);
        if (StatPasteIntoSheet("{" + list + "}", CellText(at.firstColumn + k, at.firstRow)) != 0)
            return -1;
    }
    return 0;
}

// ---- the discrete inverse distributions ----

StatInvDiscretePage::StatInvDiscretePage(const GuiRect& rect, int command, int form,
                                         const StatSetups* setups, int runs,
                                         StatInputPage* source)
    : StatWizardResultPage(rect, command, form, setups, runs, 0, source, kPlainVariant) {
    CheckInverse(RunCommand(0));
}

void StatInvDiscretePage::CheckInverse(const std::string& commandText) {
    const std::uint16_t code = StatResultCode(StatResult::kXInv);
    BcdReal held{};
    const bool had = StatReadResultVar(code, held);
    const std::string probText = ProbText();
    const std::string stepText =
        probText == "1" ? std::string("0.1") : StatStepText(probText);
    BcdReal reduced{};
    std::string reducedText;
    const bool stepped = StatPreviousValue(probText, reduced, reducedText) == 0;
    probability_ = BcdReal{};
    BcdFromText(probText.c_str(), probability_);
    const bool zero = BcdIsZeroTest(probability_) == 1;
    bool differ = false;
    BcdReal first{}, second{};
    if (source_ && !commandText.empty() && stepped && !zero &&
        source_->EvaluateWithXInv(commandText, first) == 0 &&
        source_->EvaluateWithXInv(StatReplaceFirstArgument(commandText, reducedText), second) ==
            0)
        differ = StatFormatResultReal(first) != StatFormatResultReal(second);
    const int separator = SlotOfName(kSeparatorName);
    const int blank = SlotOfName(kReducedName, std::string(kReducedName).size());
    const int star = SlotOfName(kSecondXInvName);
    if (differ) {
        if (StatWizardField* f = FieldAt(blank)) {
            captions_[std::size_t(blank)] = std::string(kReducedName) + stepText;
            f->SetCaptionText(captions_[std::size_t(blank)]);
            f->SetText(reducedText);
            texts_[std::size_t(blank)] = {reducedText};
        }
        if (StatWizardField* f = FieldAt(star)) {
            f->SetText(StatFormatResultReal(second));
            texts_[std::size_t(star)] = {StatFormatResultReal(second)};
        }
    }
    for (int s : {separator, blank, star}) ShowSlot(s, differ);
    extraShown_ = differ;
    if (had) StatWriteResultVar(code, held);
}

std::uint16_t StatInvDiscretePage::Message(GuiMessage& message) {
    std::uint16_t id = 0, n = 0;
    if (GuiDecodeSignal(message.type, &id, &n) && n == kSelectionChanged && id >= 1 &&
        id <= kSlots && listed_[std::size_t(id - 1)]) {
        const int run = FieldAt(id - 1)->SelectionIndex();
        if (run >= 0 && run != selected_) {
            SelectRun(run);
            CheckInverse(RunCommand(run));
            RedrawGraph();
            TellChanged();
        }
        return 0;
    }
    return StatWizardResultPage::Message(message);
}

// ---- InvNormCD ----

StatInvNormPage::StatInvNormPage(const GuiRect& rect, int form, const StatSetups* setups,
                                 int runs, int flag, StatInputPage* source, int variant)
    : StatWizardResultPage(rect, StatCmd::kInvNormCD, form, setups, runs, flag, source,
                           variant) {}

std::string StatInvNormPage::HelpText() const {
    return OsMessageText(focused_ != 0 || variant_ == kTailLeftText ? kHelpEitherBoundary
                                                                  : kHelpLowerBoundary);
}

// ---- by command ----

StatWizardResultPage* StatCreateWizardResultPage(const GuiRect& rect,
                                                 const StatWizardResultArgs& a) {
    switch (a.command) {
        case StatCmd::kChiTest:
            return new StatChiMatrixPage(rect, a.form, a.setups, a.count, a.input);
        case StatCmd::kInvNormCD:
            return new StatInvNormPage(rect, a.form, a.setups, a.count, a.optional, a.input,
                                       a.choice);
        case kInvBinomialCD:
        case kInvPoissonCD:
        case kInvGeoCD:
        case kInvHypergeoCD:
            return new StatInvDiscretePage(rect, a.command, a.form, a.setups, a.count, a.input);
        case StatCmd::kChiGofTest:
            return new StatChiContribPage(rect, a.form, a.setups, a.count, a.input);
        default:
            return new StatWizardResultPage(rect, a.command, a.form, a.setups, a.count,
                                            a.optional, a.input,
                                            StatWizardResultPage::kPlainVariant);
    }
}

}  // namespace tl
