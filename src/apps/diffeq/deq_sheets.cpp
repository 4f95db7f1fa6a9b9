#include "apps/diffeq/deq_sheets.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "algebra/text/cas_app_text_services.h"
#include "apps/diffeq/deq_editor_rows.h"
#include "apps/diffeq/deq_function_texts.h"
#include "apps/diffeq/deq_graph_figures.h"
#include "apps/diffeq/deq_solver.h"
#include "apps/geometry/figures/geo_figure.h"
#include "apps/geometry/figures/geo_figure_factory.h"
#include "apps/graph/shared/dialogs/grf_dialog_rows.h"
#include "base/app_data_header.h"
#include "base/data_in_stream.h"
#include "base/data_out_stream.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/stream_errors.h"
#include "base/var_stream.h"
#include "os/os_messages.h"

namespace tl {

namespace {

constexpr int kExprStringKind = 4;
constexpr std::uint16_t kCodeMask = 0x7FFF;

AppDataHeader DeqHeader() { return AppDataHeader("DiffEqGraph", "Graph", 1, 0); }

bool IsNumber(const BcdValue& v) { return !DeqIsNonFinite(v); }

std::string Text(const MbString& s) { return s.Text() ? std::string(s.Text()) : std::string(); }

// An object registry for one stored sheet: the sheet itself first, then
// figures only where the document keeps them (its figure list). A sheet
// inside the sheet, or a figure among the collection's members, is damaged
// data, refused before anything is made.
class DeqReadRegistry : public ObjectFactory {
public:
    explicit DeqReadRegistry(OsApplication* app) : sheets_(app) {}
    StoredObject* Make(std::uint32_t classId) override {
        if (!sheetMade_ && sheets_.Handles(classId)) {
            sheetMade_ = true;
            return sheets_.Make(classId);
        }
        return figures_ ? GeoFigureStreamFactory().Make(classId) : nullptr;
    }
    bool Handles(std::uint32_t classId) override {
        return (!sheetMade_ && sheets_.Handles(classId)) ||
               (figures_ && GeoFigureStreamFactory().Handles(classId));
    }
    void AllowFigures() { figures_ = true; }

private:
    DeqSheetFactory sheets_;
    bool sheetMade_ = false;
    bool figures_ = false;
};

}  // namespace

std::string DeqValueText(const BcdValue& v) {
    if (!IsNumber(v)) return {};
    return GrfNormalText(v.Real());
}

std::string DeqEquationText(const DeqEquation& e) {
    // The entry as typed, not its approximation.
    const ExprRef main(e.Expression());
    if (main.GetKind() == kExprStringKind) {
        MbString out;
        main.GetDisplayText(out);
        return Text(out);
    }
    const ExprNode* tree = main.GetTree();
    if (!main.IsValid() || !tree) return {};
    // An entry as parsed keeps the user's structure; an evaluated one (a
    // drop's rewrite) is shown as the algebra prints its results.
    if (!main.Body() || main.Body()->evaluated != 0) {
        MbString out;
        main.FormatText(out);
        return Text(out);
    }
    std::int32_t code = 0;
    std::unique_ptr<char, decltype(&std::free)> text(CasTreeToText2(tree, std::malloc, 1, &code), std::free);
    return text && code == 0 ? std::string(text.get()) : std::string();
}

// ---- figures and their texts ----

GeoFigure* DeqMakeGraphFigure(int type, const std::string& text) {
    DeqFigureTexts texts;
    texts[0] = text;
    return DeqFigureFromTexts(type, texts);
}

std::string DeqGraphFigureText(const GeoFigure* figure) {
    return DeqFigureTextsOf(figure)[0];
}

// ---- the base ----

void DeqSheet::WriteData(DataOutStream& out) {
    Document().DeqWriteData(out);
}

// ---- factory ----

bool DeqSheetFactory::Handles(std::uint32_t classId) {
    const std::uint32_t code = classId & kCodeMask;
    return code == 235 || code == 239;
}

StoredObject* DeqSheetFactory::Make(std::uint32_t classId) {
    if (!Handles(classId)) return nullptr;
    return new DeqEquationSheet(app_);
}

// ---- the primary sheet ----

DeqEquationSheet::DeqEquationSheet(OsApplication* app)
    : DeqSheet(app), document_(std::make_unique<DeqDocument>()) {}

DeqEquationSheet::~DeqEquationSheet() = default;

void DeqEquationSheet::Bind(const char* name, const char* folder) {
    name_ = name ? name : "";
    folder_ = folder ? folder : "";
}

void DeqEquationSheet::ReadFrom(DataInStream& in) {
    StoredCollection::ReadFrom(in);
    if (!in.IsGood()) return;
    if (auto* registry = dynamic_cast<DeqReadRegistry*>(in.Factory())) registry->AllowFigures();
    const std::uint16_t before = in.SwapMode(StoredVersion());
    document_->DeqReadData(in);
    in.SwapMode(before);
}

namespace {

// Shows a main-memory code in the stream's error box.
void ShowCode(DataStream& stream, std::int32_t code) {
    stream.SetError(code);
    stream.ShowError();
}

bool DataVarExists(const char* folder, const char* name) {
    return McsFindVar(folder, name, nullptr, nullptr, nullptr, nullptr) == 0;
}

}  // namespace

DeqEquationSheet* DeqEquationSheet::DeqLoad() {
    if (name_.empty() || folder_.empty()) return nullptr;
    VarInStream in(name_.c_str(), folder_.c_str(), kDeqDataVarType);
    if (!in.TargetExists()) {
        in.Close();
        return nullptr;
    }
    const bool standAlone = standAlone_ != 0;
    // The data is read from a name of its own, so that a crash while reading
    // leaves it where the next start finds it. Data that cannot be moved
    // there (memory is short) is not read: it stays as it is.
    if (standAlone) {
        const std::int32_t moved = StreamMoveTargetOver(in, kDeqLoadName, kDeqDataFolder);
        if (moved != 0) {
            ShowCode(in, moved);
            in.Close();
            keepStored_ = 1;
            return nullptr;
        }
    }
    DeqReadRegistry registry(App());
    ObjectFactory* previous = in.Factory();
    in.SetFactory(&registry);
    if (standAlone && in.IsGood()) {
        AppDataHeader header = DeqHeader();
        header.ReadFrom(in);
    }
    StoredObject* object = in.IsGood() ? in.ReadObject() : nullptr;
    in.SetFactory(previous);
    auto* sheet = dynamic_cast<DeqEquationSheet*>(object);
    if (object != nullptr && sheet == nullptr) delete object;
    if (sheet != nullptr && !in.IsGood()) {
        delete sheet;
        sheet = nullptr;
    }
    if (sheet == nullptr) {
        // Damaged data, or data of a newer version: it is kept under its own
        // name, the user is told, and this empty sheet does not replace it.
        // A read that ran short is damaged data, not a lack of memory.
        if (!in.IsLatched()) in.LatchError(kStreamErrUnknownData);
        in.ShowError();
        keepStored_ = 1;
    } else {
        sheet->SetStandAlone(standAlone);
        sheet->Bind(name_.c_str(), folder_.c_str());
    }
    if (standAlone && sheet != nullptr && sheet->StoredVersion() < kDeqSheetVersion) {
        // Older data is written in the new form before the old goes; when
        // the new form does not fit, the old stays as it was.
        if (const std::int32_t code = sheet->Save()) {
            McsDeleteVar(folder_.c_str(), name_.c_str());
            delete sheet;
            sheet = nullptr;
            ShowCode(in, code);
            keepStored_ = 1;
        }
    }
    if (standAlone) {
        if (sheet != nullptr)
            in.DeleteTarget();
        else if (!DataVarExists(folder_.c_str(), name_.c_str()))
            StreamMoveTargetOver(in, name_.c_str(), folder_.c_str());
    }
    in.Close();
    return sheet;
}

std::int32_t DeqEquationSheet::Save() {
    if (name_.empty() || folder_.empty()) return 0;
    // Data that could not be read stays until something is entered here.
    if (keepStored_ != 0 && !HoldsEntries()) return 0;
    VarOutStream out(name_.c_str(), folder_.c_str(), kDeqDataVarType);
    const auto write = [&] {
        if (standAlone_ != 0) DeqHeader().WriteTo(out);
        out.WriteObject(this);
    };
    write();
    out.Finish();
    if (out.IsWritingPass()) write();
    const std::int32_t error = out.GetError();
    out.Close();
    return error;
}

bool DeqEquationSheet::HoldsEntries() {
    DeqDocument& doc = Document();
    if (doc.InitialConditionCount() > 0 || doc.Figures().Count() > 0) return true;
    const DeqEquationList& list = doc.CurrentList();
    for (int slot = 0; slot < list.Count(); ++slot) {
        const DeqEquation* e = list.EntryAtSlot(slot);
        if (e != nullptr && e->Expression().IsValid()) return true;
    }
    return false;
}

DeqEditorRow* DeqEquationSheet::MakeRow(const GuiRect& rect, int r) {
    if (r <= 0) return nullptr;
    const int slot = r - 1;
    DeqDocument& doc = Document();
    std::string text;
    if (slot < doc.CurrentList().Count()) {
        const DeqEquation* e = doc.CurrentList().EntryAtSlot(slot);
        if (e != nullptr) {
            text = DeqEquationText(*e);
        }
    }
    auto* row = new DeqEditorRow(rect, "", r);
    const std::string label = Text(doc.CurrentList().DependentName(slot));
    row->AddField(0, label.c_str(), "'", text.c_str(), true, false);
    const int type = doc.EquationKind();
    if (type == 1 || type == 2) {
        row->SetCheckBox(false);
    } else {
        row->SetCheckBox(true);
        const DeqEquation* e = doc.CurrentList().EntryAtSlot(slot);
        row->SetChecked(e != nullptr && e->IsOn());
    }
    return row;
}

bool DeqEquationSheet::SetRowChecked(bool on, int r) {
    Document().SelectEquation(r - 1, on);
    return on;
}

bool DeqEquationSheet::ClearField(int r, int f) {
    (void)f;
    DeqDocument& doc = Document();
    const int slot = r - 1;
    if (slot < 0 || slot >= doc.CurrentList().Count()) return false;
    const DeqEquation* e = doc.CurrentList().EntryAtSlot(slot);
    if (e == nullptr || e->Expression().IsEmpty()) return false;
    doc.RemoveEquation(slot);
    return true;
}

bool DeqEquationSheet::CommitField(const ExprRef& e, int r, int f, bool evaluated) {
    (void)f;
    if (r <= 0) return false;
    const int slot = r - 1;
    if (slot >= kDeqMaxEquations) return false;
    DeqDocument& doc = Document();
    if (e.IsValid()) {
        doc.SetEquation(slot, e);
        doc.SelectEquation(slot, true);
        // The tenth equation is the last: no row follows it.
        return slot != kDeqMaxEquations - 1;
    }
    if (evaluated) doc.SetEquation(slot, ExprRef());
    return false;
}

int DeqEquationSheet::RowType(int r) {
    (void)r;
    return Document().EquationKind();
}

bool DeqEquationSheet::SetRowType(int r, int type) {
    (void)r;
    if (Document().EquationKind() != type) Document().SetEquationType(type);
    return true;
}

bool DeqEquationSheet::IsRowEmpty(int r) {
    if (r == 0) return false;
    const DeqEquationList& list = Document().CurrentList();
    const int slot = r - 1;
    if (slot >= 0 && slot < list.Count()) {
        const DeqEquation* e = list.EntryAtSlot(slot);
        if (e != nullptr && e->Expression().IsValid()) return false;
    }
    return true;
}

int DeqEquationSheet::RowCount() {
    const int n = Document().CurrentList().Count();
    return n < kDeqMaxEquations ? n : kDeqMaxEquations;
}

bool DeqEquationSheet::CanAddRow() {
    return Document().CurrentList().Count() < kDeqMaxEquations;
}

// ---- the view sheets ----

DeqViewSheet::DeqViewSheet(OsApplication* app, DeqEquationSheet* primary)
    : DeqSheet(app), primary_(primary), hold_(primary) {}

DeqViewSheet::~DeqViewSheet() = default;

// ---- initial conditions ----

bool DeqInitialSheet::ShowsHeader() {
    return Document().EquationKind() == 0 && Document().CurrentList().IndependentOnNoAxis();
}

int DeqInitialSheet::ValueIndexOfField(int r, int f) {
    DeqDocument& doc = Document();
    const int type = doc.EquationKind();
    if (r <= 0 || f < 0) return -1;
    if (type == 2) return f + 1;
    if (type == 1) return f;
    // Nth order: field f shows the value of the f-th shown field, so an
    // entry changes the value the user sees in it.
    int shown = 0;
    if (!ShowsHeader()) {
        if (f == 0) return 0;
        shown = 1;
    }
    const DeqEquationList& list = doc.CurrentList();
    for (int k = 1; k <= list.Count(); ++k) {
        const DeqEquation* e = list.EntryAtSlot(k - 1);
        if (e == nullptr || !e->IsUsable()) continue;
        if (shown == f) return k;
        ++shown;
    }
    return -1;
}

DeqEditorRow* DeqInitialSheet::MakeRow(const GuiRect& rect, int r) {
    DeqDocument& doc = Document();
    DeqEquationList& list = doc.CurrentList();
    const std::string t = Text(list.IndependentName());
    if (r == 0) {
        if (!ShowsHeader()) return nullptr;
        auto* row = new DeqEditorRow(rect, OsMessageText(1718), 0);
        row->SetCheckBox(false);
        row->AddField(0, (t + "0").c_str(), "", DeqValueText(list.T0()).c_str(), true, true);
        const bool isX = !t.empty() && t[0] == 'x';
        const int direction = doc.Direction();
        int field = 1;
        if (direction != 1)
            row->AddField(field++, OsMessageText(isX ? 1721 : 1725), "",
                          DeqValueText(list.TLow()).c_str(), true, true);
        if (direction != 2)
            row->AddField(field, OsMessageText(isX ? 1722 : 1726), "",
                          DeqValueText(list.THigh()).c_str(), true, true);
        return row;
    }
    const int i = r - 1;
    BcdValue px, py;
    int state = doc.GetInitialPoint(i, px, py);
    if (!IsNumber(px) || !IsNumber(py)) state = 0;
    auto* row = new DeqEditorRow(rect, OsMessageText(1703), r);
    row->SetShowIndex(true);
    const int type = doc.EquationKind();
    const auto value = [&](int j) {
        BcdValue v;
        if (doc.GetInitialValue(i, j, v) < 0) return std::string();
        return DeqValueText(v);
    };
    if (type == 1) {
        row->AddField(0, (t + "i").c_str(), "", DeqValueText(px).c_str(), true, true);
        row->AddField(1, (Text(list.DependentName(0)) + "i").c_str(), "", DeqValueText(py).c_str(),
                      true, true);
    } else if (type == 2) {
        row->AddField(0, (Text(list.DependentName(0)) + "i").c_str(), "", DeqValueText(px).c_str(),
                      true, true);
        row->AddField(1, (Text(list.DependentName(1)) + "i").c_str(), "", DeqValueText(py).c_str(),
                      true, true);
    } else {
        int field = 0;
        if (!ShowsHeader()) row->AddField(field++, (t + "i").c_str(), "", value(0).c_str(), true, true);
        for (int k = 1; k <= list.Count(); ++k) {
            const DeqEquation* e = list.EntryAtSlot(k - 1);
            if (e == nullptr || !e->IsUsable()) continue;
            row->AddField(field++, (Text(list.DependentName(k - 1)) + "i").c_str(), "",
                          value(k).c_str(), true, true);
        }
    }
    row->SetCheckBox(true);
    row->SetChecked(state != 0 && state != 0xFF && state != -1);
    return row;
}

bool DeqInitialSheet::SetRowChecked(bool on, int r) {
    DeqDocument& doc = Document();
    doc.SetInitialConditionSelected(r - 1, on);
    const DeqInitialCondition* c = doc.GetInitialCondition(r - 1);
    return c != nullptr && c->IsDrawable();
}

bool DeqInitialSheet::ClearField(int r, int f) {
    DeqDocument& doc = Document();
    if (r <= 0) return false;
    if (f == -1) return doc.RemoveInitialCondition(r - 1);
    StoreValue(r, f, BcdValue());
    return true;
}

bool DeqInitialSheet::CommitField(const ExprRef& e, int r, int f, bool evaluated) {
    (void)evaluated;
    const BcdValue v(e.ToBcd());
    if (IsNumber(v)) StoreValue(r, f, v);
    return true;
}

void DeqInitialSheet::StoreValue(int r, int f, const BcdValue& v) {
    DeqDocument& doc = Document();
    if (r == 0) {
        DeqEquationList& list = doc.CurrentList();
        BcdValue t0 = list.T0(), low = list.TLow(), high = list.THigh();
        // The fields shown: start, then lower and upper unless the
        // direction hides one; an entry replaces the value its field shows.
        const int direction = doc.Direction();
        if (f == 0) {
            t0 = v;
        } else if (f == 1 && direction != 1) {
            low = v;
        } else {
            high = v;
        }
        doc.SetIndependentRange(t0, low, high);
        return;
    }
    const int j = ValueIndexOfField(r, f);
    if (j < 0) return;
    // A new first-order or phase-plane row shows 0 in both fields: the
    // condition it makes holds 0 in the field not typed, as shown.
    const int type = doc.EquationKind();
    if ((type == 1 || type == 2) && r - 1 == doc.InitialConditionCount() && IsNumber(v)) {
        const int other = ValueIndexOfField(r, f == 0 ? 1 : 0);
        doc.SetInitialValue(r - 1, other, BcdValue::BcdValFromInt(0));
    }
    doc.SetInitialValue(r - 1, j, v);
    if (!IsNumber(v)) doc.SetInitialConditionSelected(r - 1, false);
}

int DeqInitialSheet::RowType(int r) {
    (void)r;
    return Document().EquationKind();
}

bool DeqInitialSheet::SetRowType(int r, int type) {
    (void)r;
    if (Document().EquationKind() != type) Document().SetEquationType(type);
    return true;
}

int DeqInitialSheet::RowStyle(int r) {
    return Document().GetInitialConditionStyle(r - 1);
}

void DeqInitialSheet::SetRowStyle(int r, int style) {
    Document().SetInitialConditionStyle(r - 1, style);
}

bool DeqInitialSheet::IsRowEmpty(int r) {
    if (r == 0) return false;
    DeqDocument& doc = Document();
    if (r > RowCount()) return true;
    const int n = doc.CurrentList().Count();
    for (int j = 1; j <= n; ++j) {
        BcdValue v;
        if (doc.GetInitialValue(r - 1, j, v) >= 0 && IsNumber(v)) return false;
    }
    return true;
}

int DeqInitialSheet::RowCount() {
    return Document().InitialConditionCount();
}

// ---- graphs ----

DeqEditorRow* DeqGraphSheet::MakeRow(const GuiRect& rect, int r) {
    if (r <= 0) return nullptr;
    const GeoFigure* figure = r <= RowCount() ? Document().GraphFigureAt(r - 1) : nullptr;
    const int type = figure ? figure->TypeCode() : kDeqGraphFunction;
    auto* row = new DeqEditorRow(rect, OsMessageText(DeqFigureTitle(type)), r);
    row->SetShowIndex(true);
    const DeqFigureTexts texts = DeqFigureTextsOf(figure);
    for (int f = 0; f < DeqFigureFieldCount(type); ++f) {
        const DeqFigureField field = DeqFigureFieldAt(type, f);
        row->AddField(f, field.label.c_str(), "", texts[std::size_t(field.text)].c_str(), true, false);
    }
    row->SetCheckBox(true);
    row->SetChecked(figure != nullptr && figure->IsVisible());
    return row;
}

bool DeqGraphSheet::SetRowChecked(bool on, int r) {
    GeoFigure* figure = Document().GraphFigureAt(r - 1);
    if (figure == nullptr) return false;
    const std::uint16_t before = figure->FlagsB();
    const std::uint16_t after =
        static_cast<std::uint16_t>(on ? before | kGeoBVisible : before & ~kGeoBVisible);
    if (after != before) {
        figure->SetFlagsB(after);
        Document().Changed(false);
    }
    return on;
}

bool DeqGraphSheet::ClearField(int r, int f) {
    (void)f;
    DeqDocument& doc = Document();
    GeoFigure* figure = doc.GraphFigureAt(r - 1);
    if (figure == nullptr) return false;
    // One empty field leaves no graph: the whole figure goes.
    doc.Figures().Remove(figure);
    doc.Changed(false);
    return true;
}

bool DeqGraphSheet::CommitField(const ExprRef& e, int r, int f, bool evaluated) {
    (void)evaluated;
    DeqDocument& doc = Document();
    MbString text;
    e.GetDisplayText(text);
    GeoFigure* old = doc.GraphFigureAt(r - 1);
    if (old != nullptr) {
        const int type = old->TypeCode();
        if (f < 0 || f >= DeqFigureFieldCount(type)) return true;
        DeqFigureTexts texts = DeqFigureTextsOf(old);
        texts[std::size_t(DeqFigureFieldAt(type, f).text)] = Text(text);
        GeoFigure* made = DeqFigureFromTexts(type, texts);
        if (made == nullptr) return true;
        if (old->IsVisible() && DeqIsGraphFigureValid(made))
            made->SetFlagsB(static_cast<std::uint16_t>(made->FlagsB() | kGeoBVisible));
        doc.Figures().ReplaceItem(old, made);
    } else if (r - 1 == RowCount() && CanAddRow()) {
        GeoFigure* made = DeqMakeGraphFigure(kDeqGraphFunction, Text(text));
        if (made == nullptr) return true;
        doc.Figures().Append(made);
    }
    doc.Changed(false);
    return true;
}

int DeqGraphSheet::RowType(int r) {
    const GeoFigure* figure = Document().GraphFigureAt(r - 1);
    return figure ? figure->TypeCode() : kDeqGraphFunction;
}

bool DeqGraphSheet::SetRowType(int r, int type) {
    DeqDocument& doc = Document();
    GeoFigure* old = doc.GraphFigureAt(r - 1);
    GeoFigure* made = nullptr;
    if (old == nullptr) {
        if (r - 1 != RowCount() || !CanAddRow()) return false;
        made = DeqFigureFromTexts(type, DeqFigureTexts{});
        if (made) doc.Figures().Append(made);
    } else if (old->TypeCode() != type) {
        made = DeqFigureFromTexts(type, DeqConvertTexts(type, DeqFigureTextsOf(old)));
        if (made) doc.Figures().ReplaceItem(old, made);
    }
    if (made) doc.Changed(false);
    return made != nullptr;
}

int DeqGraphSheet::RowStyle(int r) {
    const GeoFigure* figure = Document().GraphFigureAt(r - 1);
    if (figure == nullptr) return 1;
    return ((figure->FlagsB() & kGeoBPenMask) >> kGeoBPenShift) > 1 ? 2 : 1;
}

void DeqGraphSheet::SetRowStyle(int r, int style) {
    GeoFigure* figure = Document().GraphFigureAt(r - 1);
    if (figure == nullptr) return;
    const auto bits = static_cast<std::uint16_t>((style << kGeoBPenShift) & kGeoBPenMask);
    figure->SetFlagsB(static_cast<std::uint16_t>((figure->FlagsB() & ~kGeoBPenMask) | bits));
}

bool DeqGraphSheet::IsRowEmpty(int r) {
    if (r == 0) return false;
    if (r > RowCount()) return true;
    return DeqIsGraphFigureEmpty(Document().GraphFigureAt(r - 1));
}

int DeqGraphSheet::RowCount() {
    return Document().Figures().Count();
}

}  // namespace tl
