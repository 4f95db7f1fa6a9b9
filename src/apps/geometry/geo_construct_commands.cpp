// The Geometry window's dialogs that read ranges, vectors and matrices, and
// the commands built on them: View Window, Translation, General Transform,
// the function figures and the tangent of a picked curve.
#include <string>

#include "algebra/kernel/cas_modes.h"
#include "apps/geometry/figures/geo_curve_figure.h"
#include "apps/geometry/figures/geo_figure.h"
#include "apps/geometry/figures/geo_figures_state.h"
#include "apps/geometry/figures/geo_function_figure.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/figures/geo_measure_kinds.h"
#include "apps/geometry/figures/geo_transform_figure.h"
#include "apps/geometry/figures/geo_type_codes.h"
#include "apps/geometry/figures/geo_view_window_dialog.h"
#include "apps/geometry/figures/os_ref_object.h"
#include "apps/geometry/geo_construct_tools.h"
#include "apps/geometry/geo_transform_entry.h"
#include "apps/geometry/geo_construct_commands.h"
#include "apps/geometry/geo_window.h"
#include "base/base_state.h"
#include "base/scope_exit.h"
#include "base/setup_flags.h"
#include "numbers/bcd_constants.h"
#include "numbers/bcd_fallback.h"
#include "gui/gui_button.h"
#include "gui/gui_edit_keys.h"
#include "gui/gui_message_queue.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_prompt.h"
#include "gui/gui_state.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_field_state.h"
#include "mathdisplay/mth_scroll_view.h"
#include "os/dialogs/kit/gui_kit_state.h"
#include "os/dialogs/kit/gui_row_fields.h"
#include "os/dialogs/kit/gui_settings_dialog.h"
#include "os/os_messages.h"
#include "plot/views/graph_view.h"

namespace tl {

namespace {

constexpr int kMsgGeometry = 9;
constexpr int kMsgNgon = 1178;
constexpr int kMsgSidesLabel = 1179;
// What a construction asks to have selected.
constexpr int kMsgNeedTwoLines = 1176;
constexpr int kMsgNeedSegment = 1177;
constexpr int kMsgNeedPointAndLine = 2213;

BcdValue HalfPi() {
    BcdReal r;
    BcdMakeHalfPi(r);
    return BcdValue(r);
}
constexpr int kMsgTransform = 1199;
constexpr int kMsgRotationScale = 1193;
constexpr int kMsgTranslation = 1200;
constexpr int kMsgSelectVector = 1382;
constexpr int kMsgDegenerate = 2159;
constexpr int kMsgDomain = 349;
constexpr int kMsgInvalidFunction = 1667;
constexpr int kMsgErrorTitle = 340;
constexpr std::uint16_t kSelectVectorButton = 1006;
constexpr std::uint16_t kButtonStyle = 32896;
// The matrix editors' text and box limits.
constexpr int kEditorLimit = 15360;
constexpr int kDialogWidth = 140;

// The algebra reads entries in the Geometry angle unit while a dialog runs.
class GeometryAngleUnit {
public:
    GeometryAngleUnit() : saved_(CasGetAngleMode()) { CasSetAngleMode(OsGetFlag39Mode()); }
    ~GeometryAngleUnit() { CasSetAngleMode(saved_); }
    GeometryAngleUnit(const GeometryAngleUnit&) = delete;
    GeometryAngleUnit& operator=(const GeometryAngleUnit&) = delete;

private:
    int saved_;
};

// A dialog of math editors.
class GeoMatrixDialog : public GuiSettingsDialog {
public:
    explicit GeoMatrixDialog(int titleId) : GuiSettingsDialog(0, 0, OsMessageText(titleId), 0) {
        KeepOpenOnEditorKeys();
    }
    // Shown, the dialog puts the caret into the first entry of its first
    // editor, so that keys typed at once go there.
    std::uint16_t Message(GuiMessage& m) override {
        const std::uint16_t answer = GuiSettingsDialog::Message(m);
        if (m.type == GuiMsg::kShow && first_ != nullptr && first_->GetEditor() != nullptr) {
            MthEditor* editor = first_->GetEditor();
            if (GuiPresentationManager* pm = GuiGetPresentationManager()) pm->MoveFocusTo(editor);
            GuiMessage right;
            right.type = GuiMsg::kKey;
            right.target = editor;
            right.SetKeyCode(GuiEditKeys::Key::kRight);
            if (GuiMessageQueue* queue = GuiGetMessageQueue()) queue->Push(right);
        }
        return answer;
    }
    void SetFirstEditor(MthScrollView* editor) { first_ = editor; }

private:
    MthScrollView* first_ = nullptr;
};

MthScrollView* MatrixEditor(int left, int top, int right, int bottom, const std::string& text) {
    MthScrollViewRecord record;
    record.topLeft = GuiPoint{static_cast<std::int16_t>(left), static_cast<std::int16_t>(top)};
    record.bottomRight = GuiPoint{static_cast<std::int16_t>(right), static_cast<std::int16_t>(bottom)};
    record.style = 2;
    record.boxLimit = kEditorLimit;
    record.textLimit = kEditorLimit;
    auto* view = new MthScrollView(record);
    // Shown as a matrix when the text converts; as plain text otherwise.
    const MbString linear(text.c_str());
    const auto& lineToBox = MthFieldGlobals().services.lineToBox;
    const RefHandle tree = lineToBox ? lineToBox(linear, 1, 0, 1, nullptr, nullptr) : RefHandle();
    if (!(tree.IsSet() && view->SetExpression(tree, false)))
        if (MthEditor* editor = view->GetEditor()) editor->SetText(linear, false);
    return view;
}

std::string EditorText(const MthScrollView* view) {
    const MthEditor* editor = view != nullptr ? view->GetEditor() : nullptr;
    if (editor == nullptr) return std::string();
    const MbString text = editor->GetText(false);
    return text.Text() != nullptr ? text.Text() : "";
}

GeoEntryEvaluator Evaluator() { return GuiKitGlobals().textToReal; }

void ErrorBox(int message) {
    if (auto box = BaseGlobals().os.messageBox) box(OsMessageText(kMsgErrorTitle), OsMessageText(message), 1);
}

// 0 for a figure the sheet can take; else the message: an expression that
// does not evaluate, or a function of x that is none.
int UnusableMessage(const GeoFigure* figure) {
    const auto* curve = dynamic_cast<const GeoCurveFigure*>(figure);
    if (curve == nullptr || !curve->HasValidExpression()) return kMsgDomain;
    const int type = figure->TypeCode();
    if (type != GeoType::kFunction && type != GeoType::kPolar && type != GeoType::kParametric)
        return kMsgInvalidFunction;
    if (const auto* function = dynamic_cast<const GeoFunctionFigure*>(figure);
        type == GeoType::kFunction && function != nullptr &&
        !GeoIsPlainFunction(function->Expression()))
        return kMsgInvalidFunction;
    return 0;
}

}  // namespace

// --- constructions and transforms of the selection ---------------------------------------------

void GeoConstructCommands::Construct(std::uint16_t command) {
    window_.Runner().StopAnimation();
    GeoDocument& doc = window_.Doc();
    bool made = false;
    int need = kMsgNeedSegment;
    switch (command) {
        case GeoCmd::kPerpBisector:
            made = doc.ConstructPerpBisector();
            break;
        case GeoCmd::kMidpoint:
            made = doc.ConstructMidpoint();
            break;
        case GeoCmd::kParallel:
        case GeoCmd::kPerpendicular:
            made = doc.ConstructLineAtAngle(command == GeoCmd::kParallel ? BcdValue() : HalfPi());
            need = kMsgNeedPointAndLine;
            break;
        case GeoCmd::kAngleBisector:
            made = doc.ConstructAngleBisector();
            need = kMsgNeedTwoLines;
            break;
        default:
            made = doc.ConstructIntersection();
            need = kMsgNeedTwoLines;
            break;
    }
    if (!made) {
        window_.ShowPrompt(need);
        window_.Tools().RestoreTool();
        return;
    }
    window_.DeselectAll();
    window_.AfterEdit();
    window_.Tools().RestoreTool();
}

std::uint16_t GeoConstructCommands::InputValue(int titleId, int labelId, BcdValue& value, const BcdValue* lowest,
                                    const BcdValue* highest) {
    window_.SetDialogOpen(true);
    const MbString title = GeoMessage(titleId);
    auto* dialog = new GuiSettingsDialog(0, 0, title.Text() != nullptr ? title.Text() : "", 0);
    GuiValueField* field = GuiValueField::GuiValueFieldFrom(80, value.Real(), 70);
    if (lowest != nullptr && highest != nullptr) field->SetValueRange(lowest->Real(), highest->Real());
    dialog->Rows()->AddRowById(labelId, field, 0);
    dialog->Rows()->AttachWithButtonsFocus();
    const std::uint16_t result = dialog->Execute(true, false);
    if (result == GuiButtonId::kOk) value = BcdValue(field->Value());
    delete dialog;
    window_.SetDialogOpen(false);
    return result;
}

int GeoConstructCommands::AskSides() {
    BcdValue sides = BcdValue::BcdValFromInt(6);
    const BcdValue lowest = BcdValue::BcdValFromInt(3);
    const BcdValue highest = BcdValue::BcdValFromInt(20);
    if (InputValue(kMsgNgon, kMsgSidesLabel, sides, &lowest, &highest) != GuiButtonId::kOk) return -1;
    return static_cast<int>(BcdFallbackRealToDouble(sides.Real()));
}

void GeoConstructCommands::DilateSelection(GeoFigure* centre, const BcdValue& factor) {
    GeoDocument& doc = window_.Doc();
    doc.TransformSelection(doc.Store().MakeDilation(centre, factor), centre);
    window_.DeselectAll();
    window_.AfterEdit();
}

void GeoConstructCommands::RotateSelection(GeoFigure* centre, const BcdValue& radians) {
    GeoDocument& doc = window_.Doc();
    doc.TransformSelection(doc.Store().MakeRotation(centre, radians), centre);
    window_.DeselectAll();
    window_.AfterEdit();
}

void GeoConstructCommands::ReflectSelection(GeoFigure* axis) {
    GeoDocument& doc = window_.Doc();
    doc.BeginOperation();
    GeoFigure* reflection = doc.MakeReflection(axis);
    doc.TransformSelection(reflection, axis);
    window_.DeselectAll();
    window_.AfterEdit();
}

// --- the dialogs -------------------------------------------------------------------------------

std::uint16_t GeoConstructCommands::TranslationDialog(BcdPoint& vector) {
    window_.SetDialogOpen(true);
    const ScopeExit closed([this] { window_.SetDialogOpen(false); });
    const GeometryAngleUnit unit;
    auto* dialog = new GeoMatrixDialog(kMsgTranslation);
    const BcdValue entries[2] = {vector.x, vector.y};
    MthScrollView* vectorEditor = MatrixEditor(0, 0, kDialogWidth - 5, 40, GeoMatrixText(entries, 2, 1));
    dialog->SetFirstEditor(vectorEditor);
    dialog->Rows()->AddRow(nullptr, vectorEditor, GuiDialogRows::kFixedControl);
    dialog->Rows()->AddRow(nullptr,
                           GuiTextButton::GuiTextButtonSized(0, 0, 80, OsMessageText(kMsgSelectVector),
                                                             kSelectVectorButton, kButtonStyle),
                           GuiDialogRows::kFixedControl);
    dialog->Rows()->AttachWithButtonsFocus();
    std::uint16_t result = dialog->Execute(true, false);
    if (result == GuiButtonId::kOk && !GeoVectorFromText(EditorText(vectorEditor), Evaluator(), vector))
        result = GuiButtonId::kCancel;
    delete dialog;
    return result;
}

std::uint16_t GeoConstructCommands::GeneralTransformDialog(GeoMatrix3& transform) {
    window_.SetDialogOpen(true);
    const ScopeExit closed([this] { window_.SetDialogOpen(false); });
    const GeometryAngleUnit unit;
    auto* dialog = new GeoMatrixDialog(kMsgTransform);
    // The prompts side by side above the two editors.
    auto* heads = new GuiWindow(GuiRect(0, 0, kDialogWidth - 3, 11), 0);
    heads->AddToEnd(GuiPrompt::GuiPromptSized(0, 0, 74, OsMessageText(kMsgRotationScale), 0, 0x2041, nullptr), false);
    heads->AddToEnd(GuiPrompt::GuiPromptSized(79, 0, 58, OsMessageText(kMsgTranslation), 0, 0x2041, nullptr), false);
    dialog->Rows()->AddRow(nullptr, heads, GuiDialogRows::kFixedControl);
    const BcdValue linear[4] = {transform.m[0], transform.m[1], transform.m[3], transform.m[4]};
    const BcdValue shift[2] = {transform.m[2], transform.m[5]};
    // Short enough that the dialog fits the upper half with its title.
    auto* editors = new GuiWindow(GuiRect(0, 0, kDialogWidth - 3, 49), 0);
    MthScrollView* linearEditor = MatrixEditor(0, 0, 77, 49, GeoMatrixText(linear, 2, 2));
    MthScrollView* shiftEditor = MatrixEditor(80, 0, kDialogWidth - 5, 49, GeoMatrixText(shift, 2, 1));
    dialog->SetFirstEditor(linearEditor);
    editors->AddToEnd(linearEditor, false);
    editors->AddToEnd(shiftEditor, false);
    dialog->Rows()->AddRow(nullptr, editors, GuiDialogRows::kFixedControl);
    dialog->Rows()->AttachWithButtonsFocus();
    std::uint16_t result = dialog->Execute(true, false);
    if (result == GuiButtonId::kOk &&
        !GeoTransformFromTexts(EditorText(linearEditor), EditorText(shiftEditor), Evaluator(), transform)) {
        ErrorBox(kMsgDegenerate);
        result = GuiButtonId::kCancel;
    }
    delete dialog;
    return result;
}

// --- the commands --------------------------------------------------------------------------------

void GeoConstructCommands::ViewWindowCommand() {
    window_.ClearPrompt();
    PlotCanvas* canvas = window_.View()->Canvas();
    if (canvas == nullptr) return;
    const GeometryAngleUnit unit;
    const ViewBox old = canvas->GetViewBox();
    const BcdValue two = BcdValue::BcdValFromInt(2);
    BcdValue values[3] = {old.xmin, old.xmax, (old.ymax + old.ymin) / two};
    window_.SetDialogOpen(true);
    auto* dialog = new GeoViewWindowDialog(kMsgGeometry, values);
    const std::uint16_t result = dialog->Execute(true, false);
    for (int i = 0; i < 3 && result == GuiButtonId::kOk; ++i) values[i] = dialog->Value(i);
    delete dialog;
    window_.SetDialogOpen(false);
    if (result != GuiButtonId::kOk) return;
    // The height follows the width, so the sheet keeps its proportions.
    const BcdValue h = (old.ymax - old.ymin) * (values[1] - values[0]) / (old.xmax - old.xmin) / two;
    window_.View()->SetViewBox(ViewBox(values[0], values[2] - h, values[1], values[2] + h));
    window_.StoreViewBox();
    window_.Redraw();
}

int GeoConstructCommands::TranslationCommand() {
    window_.Runner().StopAnimation();
    BcdPoint vector;
    const std::uint16_t result = TranslationDialog(vector);
    if (result == GuiButtonId::kOk) {
        TransformByMatrix(GeoMatrix3::Translation(vector), true);
    } else if (result == kSelectVectorButton) {
        StartVectorPick();
        return result - 1000;
    }
    window_.Tools().RestoreTool();
    return result - 1000;
}

void GeoConstructCommands::GeneralTransformCommand() {
    window_.Runner().StopAnimation();
    GeoMatrix3 transform = GeoMatrix3::Identity();
    if (GeneralTransformDialog(transform) == GuiButtonId::kOk) TransformByMatrix(transform, false);
    window_.Tools().RestoreTool();
}

void GeoConstructCommands::TransformByMatrix(const GeoMatrix3& transform, bool translation) {
    GeoDocument& doc = window_.Doc();
    doc.BeginOperation();
    auto* figure = new GeoTransformFigure(translation ? 1 : 0);
    figure->SetCurrent(transform);
    doc.Store().Insert(figure);
    doc.TransformSelection(figure, nullptr);
    window_.DeselectAll();
    window_.AfterEdit();
}

void GeoConstructCommands::TranslateSelectionByVector(GeoFigure* vector) {
    window_.SetDialogOpen(false);
    GeoDocument& doc = window_.Doc();
    doc.BeginOperation();
    doc.TransformSelection(doc.Store().MakeTranslation(vector), vector);
    window_.DeselectAll();
    window_.AfterEdit();
}

void GeoConstructCommands::StartVectorPick() {
    window_.Services().ClearSnapTargets();
    // Until a vector is picked the focus changes belong to the dialog.
    window_.SetDialogOpen(true);
    window_.Tools().InstallTool(new GeoTranslationTool(&window_), window_.Tools().CurrentToolCommand());
    window_.ShowPrompt(kMsgSelectVector);
}

void GeoConstructCommands::EndVectorPick() { window_.SetDialogOpen(false); }

bool GeoConstructCommands::TakesTangent(int type) { return GeoType::IsCurve(type) || type == GeoType::kOutsideCurve; }

void GeoConstructCommands::AddTangent(GeoFigure* curve, std::uint32_t packed) {
    if (curve == nullptr) return;
    GeoDocument& doc = window_.Doc();
    const GeoPenRecord pen = window_.Services().PenAt(packed);
    const int type = curve->TypeCode();
    // Circles and arcs hold the point and the line themselves; other curves
    // through the tangent relation.
    GeoFigure* line =
        type == GeoType::kArc || type == GeoType::kCircle || type == GeoType::kCircleByPoints
            ? doc.DrawTangentAt(curve, pen)
            : doc.TangentToCurveAt(curve, pen);
    if (line == nullptr) return;
    window_.DeselectAll();
    window_.AfterEdit();
}

bool GeoConstructCommands::FunctionCommand(int type) {
    window_.Runner().StopAnimation();
    window_.ResetInteraction();
    const GeoNewFunctionDialogFn ask = GeoFiguresGlobals().measureHooks.newFunctionDialog;
    if (ask == nullptr) return false;
    lastFunctionKind_ = type;
    window_.SetDialogOpen(true);
    GeoFigure* figure = ask(type);
    window_.SetDialogOpen(false);
    if (figure == nullptr) {
        window_.Tools().RestoreTool();
        return true;
    }
    OsRefHandle hold(figure);
    if (const int message = UnusableMessage(figure); message != 0) {
        ErrorBox(message);
        window_.Tools().RestoreTool();
        return true;
    }
    // The dialog's figure is made hidden; the sheet shows it.
    figure->SetFlagsB(static_cast<std::uint16_t>(figure->FlagsB() | kGeoBVisible));
    GeoDocument& doc = window_.Doc();
    doc.BeginOperation();
    doc.Store().Add(figure);
    lastFunctionKind_ = figure->TypeCode();
    window_.AfterEdit();
    window_.Tools().RestoreTool();
    return true;
}

}  // namespace tl
