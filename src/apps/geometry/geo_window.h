// GeoWindow: the Geometry application's window. A graph view shows the
// sheet's figures; the tool bar offers the stylus tools, the axes and the
// measurement box; the menus File, Edit, View and Draw route every command to
// the document, a new stylus tool or the view.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "apps/geometry/figures/geo_measurement.h"
#include "apps/geometry/figures/geo_type_codes.h"
#include "apps/geometry/geo_document.h"
#include "gui/gui_menu_table.h"
#include "gui/gui_tool.h"
#include "gui/os_client_hook.h"
#include "os/os_app_view.h"
#include "os/os_window_command.h"
#include "plot/geo_matrix3.h"

namespace tl {

class GeoFigure;
class OsClipData;
class GeoMeasurePolygon;
class GraphView;
class GuiBitmapButton;
class GuiCheckBox;
class GuiEditLine;
class GuiIconButton;
class GuiPrompt;
class GeoTextFigure;
class PlotCanvas;
class GuiSlider;
class GeoValueTable;
class GuiTool;
class DataInStream;
class DataOutStream;

namespace GeoCmd {
constexpr std::uint16_t kLoadSheet = 52;
constexpr std::uint16_t kNew = 1039;
constexpr std::uint16_t kOpen = 1040;
constexpr std::uint16_t kSave = 1041;
constexpr std::uint16_t kUndo = OsMsg::kActivateInputHandler;
constexpr std::uint16_t kCut = GuiEditCommand::kCut;
constexpr std::uint16_t kCopy = GuiEditCommand::kCopy;
constexpr std::uint16_t kPaste = GuiEditCommand::kPaste;
constexpr std::uint16_t kDelete = GuiEditCommand::kDelete;
constexpr std::uint16_t kSelectAll = 1030;
constexpr std::uint16_t kClearAll = 1914;
constexpr std::uint16_t kClearConstraints = 2017;
constexpr std::uint16_t kReflection = 2127;
constexpr std::uint16_t kRegularPolygon = 2119;
constexpr std::uint16_t kDilation = 2125;
constexpr std::uint16_t kRotation = 2128;
constexpr std::uint16_t kAngleBisector = 2019;
constexpr std::uint16_t kPerpBisector = 2020;
constexpr std::uint16_t kIntersection = 2021;
constexpr std::uint16_t kMidpoint = 2022;
constexpr std::uint16_t kParallel = 2024;
constexpr std::uint16_t kPerpendicular = 2025;
constexpr std::uint16_t kShowAll = 2036;
constexpr std::uint16_t kShade = 2123;
constexpr std::uint16_t kHide = 2105;
constexpr std::uint16_t kShowName = 2098;
constexpr std::uint16_t kHideName = 2099;
constexpr std::uint16_t kThicker = 2102;
constexpr std::uint16_t kThinner = 2103;
constexpr std::uint16_t kNumberFormat = 2100;
constexpr std::uint16_t kPin = 2101;
constexpr std::uint16_t kUnpin = 2104;
constexpr std::uint16_t kAttachedAngle = 2271;
// The Measurement menu: each item stands for the measure code 137 lower.
constexpr std::uint16_t kFirstMeasureItem = 2194;
constexpr std::uint16_t kLastMeasureItem = 2214;
constexpr std::uint16_t kMeasureItemOffset = 137;
constexpr std::uint16_t kFirstMeasureCode = 2057;
constexpr std::uint16_t kLastMeasureCode = 2081;
constexpr std::uint16_t kZoomIn = 900;
constexpr std::uint16_t kZoomOut = 901;
constexpr std::uint16_t kZoomBox = 902;
constexpr std::uint16_t kPan = 914;
constexpr std::uint16_t kViewWindow = OsSettingsCommand::kViewWindow;
constexpr std::uint16_t kToggleAxes = 2016;
constexpr std::uint16_t kValueBox = 2018;
constexpr std::uint16_t kValueWidget = 2056;
constexpr std::uint16_t kArc = 2027;
constexpr std::uint16_t kCircle = 2028;
constexpr std::uint16_t kEllipseAxes = 2030;
constexpr std::uint16_t kEllipseFoci = 2031;
constexpr std::uint16_t kHyperbola = 2032;
constexpr std::uint16_t kParabola = 2033;
constexpr std::uint16_t kFunction = 2034;
constexpr std::uint16_t kExpression = 2037;
constexpr std::uint16_t kPolygon = 2038;
constexpr std::uint16_t kText = 2040;
constexpr std::uint16_t kInfiniteLine = 2047;
constexpr std::uint16_t kPoint = 2048;
constexpr std::uint16_t kSegment = 2049;
constexpr std::uint16_t kVector = 2050;
constexpr std::uint16_t kRay = 2051;
constexpr std::uint16_t kTable = 2052;
constexpr std::uint16_t kLockBox = 2097;
constexpr std::uint16_t kToggleSelect = 2112;
constexpr std::uint16_t kSelectMoving = 2113;
constexpr std::uint16_t kSelect = 2114;
constexpr std::uint16_t kIntegerGrid = 2116;
constexpr std::uint16_t kToolBar = 2121;
constexpr std::uint16_t kAnimationUi = 2122;
constexpr std::uint16_t kAnimationSlider = 2015;
constexpr std::uint16_t kEditAnimations = 2041;
constexpr std::uint16_t kZoomToFit = 2134;
constexpr std::uint16_t kDrawnIgnored = 2086;
constexpr std::uint16_t kTangent = 2026;
constexpr std::uint16_t kGeneralTransform = 2126;
constexpr std::uint16_t kTranslation = 2129;
constexpr std::uint16_t kFunctionParametric = 2135;
constexpr std::uint16_t kFunctionPolar = 2136;
constexpr std::uint16_t kFunctionXY = 2137;
}  // namespace GeoCmd

class GeoWindow;

// What the application's Undo/Redo reaches while the window holds its input
// handler: the sheet's last operation, exchanged with the state before it.
class GeoUndoHook : public OsClientHook {
public:
    explicit GeoUndoHook(GeoWindow* window) : window_(window) {}
    void Run() override;

private:
    GeoWindow* window_;
};

class GeoWindow : public OsAppView {
public:
    static constexpr std::uint8_t kWindowType = 206;
    static constexpr std::uint16_t kAnimationTimer = 1001;
    static constexpr int kHitTolerance = 6;
    static constexpr std::uint32_t kSheetType = 84;
    static constexpr const char* kSheetName = "GSave";
    static constexpr const char* kSheetFolder = "system";

    // A null document makes a new one. Without the sheet flag the window
    // neither loads nor saves the sheet variable.
    GeoWindow(const GuiRect& rect, OsApplication* app, GeoDocument* document, bool useSheet);
    ~GeoWindow() override;

    std::uint16_t Message(GuiMessage& message) override;
    const GuiMenuEntry* MenuDescription() override;
    void BarsBuilt() override;
    void ReleaseBars() override;
    void BuildBars() override;
    void SetDocument(StoredCollection* document) override;

    GeoDocument& Doc() const;
    GraphView* View() const { return view_; }
    bool NoSheet() const { return noSheet_; }
    bool SheetSaved() const { return sheetSaved_; }
    std::uint16_t CurrentToolCommand() const { return toolCommand_; }
    bool AnimationRunning() const { return animationRunning_; }

    // ---- the window's own steps ----
    void ResetSheet();
    void ClearPrompt();
    void ShowPrompt(int messageId);
    void ShowPromptText(const MbString& text);
    const std::string& PromptText() const { return prompt_; }
    void DeselectAll();
    void Redraw();
    void StopAnimation();
    // Starts a run by the play mode (0 once, 1 repeat, 2 to and fro); with
    // no animation nothing starts.
    void GoAnimation(std::int32_t playMode);
    // The selected point driven along the selected curve; Replace removes
    // every other animation first.
    void AddAnimation(bool replace);
    // Every selected point leaves a trace in the next run, in place of the
    // traces there were.
    void TraceSelectedPoints();
    // One timer message of a run.
    void AnimationStep();
    // ---- the animation bar (geo_window_animation_bar.cpp) ----
    // Animation UI: the bar in place of the measurement bar, or back.
    void ToggleAnimationBar();
    void ShowAnimationBar();
    void HideAnimationBar();
    // The slider follows the animation's step (mirrored while it runs
    // backwards).
    void UpdateSlider();
    // The slider was moved: the sheet shows its step.
    void SliderMoved();
    bool AnimationBarShown() const { return animationBarShown_; }
    // Edit Animations: its window in the other half, sharing the document.
    void EditAnimations();
    // ---- the animation table (geo_window_table.cpp) ----
    // The current measurement along a run of the animations, in the table
    // window of the other half (reused when it is there).
    void ShowValueTable();
    // One run from the start through every step, measuring at each; two
    // columns "x" and "y" for a pair of values, else one named after the
    // measurement. The run is settled afterwards.
    void FillTableColumns(GeoValueTable& table);
    GuiSlider* Slider() const { return slider_; }
    GuiIconButton* AnimationCommandsButton() const { return animationCommands_; }
    GuiBitmapButton* AnimationCloseButton() const { return animationClose_; }
    void RestoreTool();
    void ResetInteraction();
    void ToggleAxes();
    void SetIntegerGrid(bool on);
    void DeleteSelection();
    void SelectAll();
    // ---- the sheet and files ----
    // Writes the document into "GSave" unless the window has no sheet, the
    // sheet is saved already, or a sheet that failed to read waits there
    // and the user has not changed the empty one shown. Answers the
    // stream's error.
    std::int32_t SaveSheet();
    // Reads the chosen file, or "GSave", which goes only after a good read.
    void LoadSheet();
    void WriteDocument(DataOutStream& out);
    // Answers whether a document was read and shown. Either way the
    // application then gets message 3914 from the window.
    bool ReadDocument(DataInStream& in);
    void TellApplicationRead(DataInStream& in);
    void ClearSheet();
    void NewSheet();
    void OpenFile();
    void SaveFile();
    // The file dialog for the sheet in the mode (open or save); its answer.
    std::uint16_t RunFileDialog(std::int32_t mode, MbString& name, MbString& folder);
    // 39 for a folder\name past 18 characters, else the name check's
    // status for the folder, then for the name.
    static int CheckFileName(const std::string& folder, const std::string& name);
    bool KeepsFailedSheet() const { return keepFailedSheet_; }
    // The user changed the sheet: the next close saves it.
    void NoteSheetChanged();
    // ---- moving the selection (pen points packed, view-relative) ----
    // The figures under the drag follow the pen, constraints and all.
    void DragFigures(std::uint32_t from, std::uint32_t to);
    void MoveSelectionBy(std::uint32_t from, std::uint32_t to);
    // The sheet vector of the drag, rounded, in the status line.
    void ShowMoveVector(std::uint32_t from, std::uint32_t to);
    // A construction from the selection; without a fitting selection the
    // status line says what it needs.
    void Construct(std::uint16_t command);
    // A one-value dialog; the value is copied out when it is confirmed.
    // With both limits the field refuses values outside them.
    std::uint16_t InputValue(int titleId, int labelId, BcdValue& value, const BcdValue* lowest = nullptr,
                             const BcdValue* highest = nullptr);
    // The n-gon's side count, 3 to 20; -1 when cancelled.
    int AskSides();
    // ---- text figures (geo_window_text.cpp) ----
    // The Text dialog on the box, which takes the typed content on OK.
    std::uint16_t TextDialog(RefHandle& box);
    // A math text typed in the dialog, placed in the first free row.
    void TextCommand();
    // The sheet point of the first row of text places at the view's top left
    // that no text, expression or measurement figure covers.
    BcdPoint FreeTextPosition() const;
    // ---- expression figures (geo_window_expression.cpp) ----
    // A new expression in the first free row, selected, its text in the
    // value box.
    void ExpressionCommand();
    // A text typed in the value box for an expression figure's text: kept,
    // or refused with its fault in the error box. False for any other entry.
    bool ApplyExpressionText(const MbString& text, bool begin);
    void DilateSelection(GeoFigure* centre, const BcdValue& factor);
    void RotateSelection(GeoFigure* centre, const BcdValue& radians);
    // The images of the selection in the axis, kept with it.
    void ReflectSelection(GeoFigure* axis);
    // ---- the clipboard commands ----
    void CopySelection();
    void CutSelection();
    void PasteClipboard();
    // The view box the graph view shows, kept in the document.
    void StoreViewBox();
    // ---- dialogs and the commands on them (geo_window_dialogs.cpp) ----
    // View Window on xmin, xmax and ymid; the height follows the width.
    void ViewWindowCommand();
    // 1002 with the vector entered, 1006 for Select Vector, else 1003.
    std::uint16_t TranslationDialog(BcdPoint& vector);
    // 1002 with the transform entered; 1003 after "Degenerate Transform".
    std::uint16_t GeneralTransformDialog(GeoMatrix3& transform);
    // The dialog's result less 1000.
    int TranslationCommand();
    void GeneralTransformCommand();
    // Images of the selection (of every figure without one) under a
    // transformation figure holding the matrix, in translation mode or not.
    void TransformByMatrix(const GeoMatrix3& transform, bool translation);
    void TranslateSelectionByVector(GeoFigure* vector);
    // The pick tool of "Select Vector".
    void StartVectorPick();
    // The vector pick ended without a vector.
    void EndVectorPick();
    static bool TakesTangent(int type);
    void AddTangent(GeoFigure* curve, std::uint32_t packed);
    // A new function figure of the type through the function dialog; false
    // when no dialog is registered.
    bool FunctionCommand(int type);
    int LastFunctionKind() const { return lastFunctionKind_; }
    bool DialogOpen() const { return dialogOpen_; }

    // ---- tool bar ----
    GuiIconButton* ToolButton(int index) const { return index >= 0 && index < 4 ? toolButtons_[index] : nullptr; }
    GuiBitmapButton* AxesButton() const { return axesButton_; }
    GuiEditLine* ValueBox() const { return valueBox_; }
    GuiCheckBox* LockBox() const { return lockBox_; }
    GuiBitmapButton* TableButton() const { return tableButton_; }
    // The value box and the table button by whether the sheet has
    // animations; the lock box stays.
    void LayOutToolBarRight();

    // ---- services for the tools (pen points are packed, relative to the
    // graph view) ----
    BcdPoint PixelToWorld(std::uint32_t packed) const;
    std::uint32_t WorldToPixel(const BcdPoint& p) const;
    GeoPenRecord PenAt(std::uint32_t packed) const;
    BcdValue WorldTolerance() const;
    BcdValue WorldPrecision() const;
    // The figure under the pen (out); with select, it is selected, and no
    // figure deselects all. Answers whether the figure was selected before.
    bool PickFigure(std::uint32_t packed, bool select, GeoFigure** out);
    void TrackSnapTarget(std::uint32_t packed);
    void ClearSnapHighlight();
    void ClearSnapTargets();
    void ShowPenStatus(std::uint32_t packed);
    GeoFigure* PlacePoint(std::uint32_t packed, bool refresh);
    GeoFigure* AddTwoPointFigure(std::uint32_t first, std::uint32_t second, int type);
    GeoFigure* AddCircle(std::uint32_t centre, std::uint32_t on);
    GeoFigure* AddArc(std::uint32_t centre, std::uint32_t start, std::uint32_t end);
    GeoFigure* AddEllipseByAxes(std::uint32_t centre, std::uint32_t first, std::uint32_t second);
    GeoFigure* AddConicByPoints(std::uint32_t a, std::uint32_t b, std::uint32_t c, int variant);
    // The screen rectangle of the selected figures, relative to the window;
    // the graph view's rectangle without a selection.
    GuiRect SelectionScreenRect() const;
    void SetPickFilter(std::int32_t mask) { Doc().SetSelectableKinds(mask); }
    void RestoreCurrentTool() { RestoreTool(); }
    void PrepareDocument() { Doc().BeginOperation(); }
    // Redraw; the window takes the application's input handler, so that
    // Undo/Redo reaches the sheet.
    void Refresh();
    // The sheet's last operation undone (or redone), and shown.
    void UndoLastOperation();
    void TakeInputHandler() { undoHook_.OsSetInputHandlerToApp(); }
    GeoFigure* HoverFigure() const { return hover_; }
    // ---- data dragged onto the window (geo_window_drop.cpp) ----
    // Whether the object the drag began in hands over data.
    bool IsDragOffered();
    // What a drag out of the sheet hands over: the selected figures, and with
    // one selected figure that has a measured value, a port to that value.
    std::unique_ptr<OsClipData> AnswerDragRequest();
    // Dropped figures of another sheet with a port to one of them: they are
    // copied in, the dragged figure's copy centred at the pen (view pixels,
    // packed), and linked to the figure as it was dropped. False when the
    // data is no such thing.
    bool DropLinkedFigure(std::unique_ptr<OsClipData> data, std::uint32_t pen);
    // Inverts a frame around the graph view.
    void ToggleDropHighlight();
    // The dragged data inserted at the pen pixel; false when nothing fitted.
    bool DropAt(std::uint32_t packed);

    // ---- the measurement bar (geo_window_measure.cpp) ----
    // The selection measured again and the bar shown for it.
    void RefreshSelection();
    void UpdateMeasureBar(bool apply);
    // The text typed for the current measurement; with begin, as an
    // operation of its own.
    void ApplyValueText(const MbString& text, bool begin);
    GeoMeasurement* CurrentMeasurement() const { return measurement_.Get(); }
    // The measurement's code selector on the tool bar, or null.
    GuiIconButton* CodeSelector() const { return selector_; }
    // The status line shows what the measurement measures.
    void ShowSelectionText();
    // A code chosen in the selector: the current one again makes a
    // measurement figure of it, another switches the measurement to it.
    void CodeChosen(std::uint16_t code);
    // A Measurement menu item, or Attached Angle.
    void MeasurementCommand(std::uint16_t command);
    // A measurement figure of the code from the current measurement at the
    // position (attach mode 0); null when none could be made.
    GeoFigure* MakeMeasureFigure(std::uint16_t code, const BcdPoint& at);
    // ---- Properties (geo_window_properties.cpp) ----
    void UpdatePropertiesMenu();
    // Whether a visible figure is selected; the Properties commands reach
    // every figure when none is.
    bool AnySelected() const;
    // Answers whether the command was one of them.
    bool PropertiesCommand(std::uint16_t command);
    // The selected figures, or every figure without a measurement, pinned
    // to (or freed from) their pixels in the graph view.
    void PinFigures(bool on);
    void RunNumberFormat();
    // Shade On/Off by the measurement's kind: a polygon's region stored or
    // taken away (an arc's sector likewise), a circle's or conic's shading
    // turned over. Answers whether anything changed.
    bool Shade();
    bool ToggleRegion(GeoMeasurePolygon& polygon);
    GeoFigure* HoverSecondFigure() const { return hoverSecond_; }
    // ---- value widgets (geo_window_value_widgets.cpp) ----
    // Whether the current measurement is an expression's text (code 2068).
    bool TypingExpression() const;
    // A widget with the name and value of every visible expression and
    // measurement figure, at its place in the graph view.
    void LayOutValueWidgets();
    void ClearValueWidgets();
    // Without the redraw that covers their pixels (the window's end).
    void DropValueWidgets();
    // Laid out while an expression is typed, else cleared.
    void FollowValueWidgets();
    // After the graph view drew: the widgets laid out again where their
    // figures now are, with their values (cleared once no expression is
    // typed).
    void ValueWidgetsAfterDraw();
    const std::vector<GuiPrompt*>& ValueWidgets() const { return valueWidgets_; }
    // The screen point where a figure's widget begins.
    static GuiPoint WidgetPlace(const PlotCanvas& canvas, const GeoTextFigure& figure);

private:
    void Build();
    void ApplyViewSettings();
    bool Command(std::uint16_t command, unsigned signal);
    // The follow-up of a dialog or a change elsewhere (message 3841).
    void FollowUp(std::uint32_t what);
    void InstallTool(GuiTool* tool, std::uint16_t command);
    void UpdateToolButtons(std::uint16_t command);
    void SetHighlight(GeoFigure* figure, bool on);
    void OnTransform(const struct GeoMatrix3& m);
    void UpdateGridCheck();
    void ToolBarPageShown();
    // A document edit, then the redraw that shows it and the input handler
    // that lets Undo/Redo reach it.
    void AfterEdit();
    // The document's changed notification: its ports offer the figures'
    // new state to the documents linked to them.
    void NotifyDocument();
    void ValueEntered();
    void LockBoxChanged(bool on);
    // The measurement's selector in place of the old one, and the
    // Measurement items it offers enabled.
    void PlaceCodeSelector();
    void EnableMeasurementItems();
    // Codes whose value is typed get the value box's focus.
    void FocusValueBoxFor(GeoMeasurement& m);
    // The measurement recomputes itself for the window (a definition
    // dialog, for one); an error text it answers shows under "ERROR!".
    void RecomputeMeasurement();
    // A figure just made becomes the selection, measured and shown.
    void SelectMadeFigure(GeoFigure* made);
    // Without the focus the view holds the resting tool; the tool it stood
    // in for comes back with the focus, and its prompt, unless a command
    // replaced it. With none to bring back, the tool of the current tool
    // command comes.
    void RestInIdleTool();
    void LeaveIdleTool();
    // The tool bar part that holds the measurement or the animation bar.
    GuiObject* BarHolder() const;
    void DeleteAnimationBarWidgets();
    // The bars go: widgets held out of them are deleted here, the others
    // with the bars, and every pointer is dropped.
    void ForgetBarWidgets();

    GraphView* view_ = nullptr;
    GeoFigure* hover_ = nullptr;
    GeoFigure* hoverSecond_ = nullptr;
    std::int32_t hoverKind_ = 0;
    bool animationBarShown_ = false;
    bool animationRunning_ = false;
    // Set while the bar itself writes the value and lock boxes, so their
    // signals are not taken as the user's.
    bool barUpdateGuard_ = false;
    std::uint16_t toolCommand_ = GeoCmd::kSelect;
    GuiIconButton* toolButtons_[4] = {};
    GuiEditLine* valueBox_ = nullptr;
    GuiCheckBox* lockBox_ = nullptr;
    GuiBitmapButton* tableButton_ = nullptr;
    GuiBitmapButton* axesButton_ = nullptr;
    // The animation bar's widgets; out of the tool bar (and owned here)
    // while the bar is hidden, as are the value and lock boxes while it shows.
    GuiIconButton* animationCommands_ = nullptr;
    GuiBitmapButton* animationClose_ = nullptr;
    GuiSlider* slider_ = nullptr;
    std::int32_t hitTolerance_ = kHitTolerance;
    bool dialogOpen_ = false;
    bool internalFocus_ = false;
    bool firstActivationDone_ = false;
    bool noSheet_ = false;
    bool sheetSaved_ = false;
    bool sheetLoadTried_ = false;
    bool keepFailedSheet_ = false;
    std::string prompt_;
    GeoUndoHook undoHook_{this};
    // Whether a highlighted figure showed its marks before.
    bool hoverMarked_ = false;
    bool hoverSecondMarked_ = false;
    PlotObjectRef measurement_;
    GuiIconButton* selector_ = nullptr;
    // Set while the axes button is off the bar, giving way to the selector;
    // the window then owns it.
    bool axesParked_ = false;
    int lastFunctionKind_ = GeoType::kFunction;
    GuiToolRef toolBeforeIdle_;
    std::string promptBeforeIdle_;
    // Owned here, shown as children of the graph view.
    std::vector<GuiPrompt*> valueWidgets_;
};

}  // namespace tl
