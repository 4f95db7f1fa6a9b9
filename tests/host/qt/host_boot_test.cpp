#include "host/qt/host_boot.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <string>

#include "algebra/calculus/cas_derivative.h"
#include "algebra/calculus/cas_diff.h"
#include "algebra/kernel/cas_dispatch.h"
#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_services.h"
#include "algebra/solve/cas_assist_actions.h"
#include "algebra/solve/cas_calculus_hooks.h"
#include "algebra/solve/cas_collect.h"
#include "algebra/solve/cas_combine.h"
#include "algebra/solve/cas_compare.h"
#include "algebra/solve/cas_complex_expand.h"
#include "algebra/solve/cas_complex_fn.h"
#include "algebra/solve/cas_conditions.h"
#include "algebra/solve/cas_degree.h"
#include "algebra/solve/cas_diff_integral.h"
#include "algebra/solve/cas_factor_commands.h"
#include "algebra/solve/cas_factor_driver.h"
#include "algebra/solve/cas_exp_rewrite.h"
#include "algebra/solve/cas_expand_sides.h"
#include "algebra/solve/cas_int16.h"
#include "algebra/solve/cas_logic.h"
#include "algebra/solve/cas_merge_powers.h"
#include "algebra/solve/cas_num_den.h"
#include "algebra/solve/cas_pi_multiple.h"
#include "algebra/solve/cas_simplify.h"
#include "algebra/solve/cas_simplify_logs.h"
#include "algebra/solve/cas_substitute.h"
#include "algebra/solve/cas_tree_utils.h"
#include "algebra/solve/cas_trig.h"
#include "algebra/solve/cas_trig_rewrite.h"
#include "algebra/text/cas_display_form.h"
#include "algebra/text/cas_display_order.h"
#include "algebra/text/cas_line_convert.h"
#include "algebra/text/cas_math_box.h"
#include "algebra/text/cas_number_services.h"
#include "algebra/text/cas_service_frame.h"
#include "algebra/text/expr_ref.h"
#include "algebra/text/txt_stored_expr.h"
#include "base/base_state.h"
#include "base/os_clip_data.h"
#include "base/setup_state.h"
#include "desktop_fixture.h"
#include "exchange/items/xch_backend.h"
#include "exchange/views/xch_qt_ui.h"
#include "exchange/xch_state.h"
#include "exchange/xch_text.h"
#include "gui/gui_presentation_manager.h"
#include "gui/gui_state.h"
#include "host/host_state.h"
#include "host/qt/calculator_window.h"
#include "host/qt/host_commands.h"
#include "host/qt/host_screen.h"
#include "host/qt/host_startup.h"
#include "host/qt/tallimor_document.h"
#include "mathdisplay/mth_box_maker.h"
#include "mathdisplay/mth_editor_hooks.h"
#include "mathdisplay/mth_field_state.h"
#include "mathdisplay/mth_text_box.h"
#include "numbers/bcd_value_hooks.h"
#include "os/os_app_data.h"
#include "os/os_icon_menu.h"
#include "os/os_services.h"
#include "os/os_state.h"
#include "os/os_version_migration.h"
#include "os/os_window_registry.h"

namespace tl {
namespace {

class HostBootTest : public test::DesktopFixture {
protected:
    HostBootTest() {
        // The boot makes its own queue.
        GuiSetMessageQueue(nullptr);
        queue.reset();
    }
    ~HostBootTest() override {
        HostResetState();
        BaseResetAll();
    }
};

TEST_F(HostBootTest, StepsRunInTheirBindingOrder) {
    std::vector<std::string> names;
    for (const HostBootStep& s : HostBootSteps()) names.push_back(s.name);
    EXPECT_EQ(names, (std::vector<std::string>{
                         "screen rectangle", "algebra memory", "screen", "os state", "queue",
                         "document", "os version", "presentation manager", "launch application",
                         "show frame", "keyboard controller", "event loop", "end of run",
                         "hide frame", "release keyboard", "teardown"}));
}

TEST_F(HostBootTest, StartUpRegistersTheLibrariesServices) {
    HostRegisterLibraries();
    const CasServices& services = CasGetServices();
    EXPECT_EQ(services.solve.sign, &CasSign);
    EXPECT_EQ(services.solve.nodeToInt16Overflow, &CasNodeToInt16Overflow);
    EXPECT_EQ(services.solve.conjoinConditions, &CasConjoinConditions);
    EXPECT_EQ(services.solve.firstName, &CasFirstName);
    EXPECT_EQ(CasKindHandler(kExprPiecewise), &CasFnPiecewise);
    EXPECT_EQ(services.solve.reducePiMultiple, &CasReducePiMultiple);
    EXPECT_EQ(services.solve.sinOfPiMultiple, &CasSinOfPiMultiple);
    EXPECT_EQ(CasKindHandler(21), &CasFnSin);
    EXPECT_EQ(CasKindHandler(32), &CasFnInvTanh);
    EXPECT_EQ(services.solve.complexExpandTree, &CasComplexExpandTree);
    EXPECT_EQ(CasKindHandler(kExprRe), &CasFnRe);
    EXPECT_EQ(services.solve.assistPlus, &CasAssistPlus);
    EXPECT_EQ(services.solve.assistEvalTailArgs, &CasAssistEvalTailArgs);
    EXPECT_EQ(services.solve.cancelDiffOfIntegral, &CasCancelDiffOfIntegral);
    EXPECT_EQ(services.solve.substituteVariables, &CasSubstituteVariables);
    EXPECT_EQ(services.solve.mergeEqualRationalPowers, &CasMergeEqualRationalPowers);
    EXPECT_EQ(CasKindHandler(61), &CasFnExpand);
    EXPECT_EQ(CasKindHandler(48), &CasFnGetRight);
    // Fractions, collect, combine, degrees and the rewriting commands.
    EXPECT_EQ(services.solve.splitNumDen, &CasSplitNumDenDeep);
    EXPECT_EQ(services.solve.toSingleFraction, &CasToSingleFraction);
    EXPECT_EQ(services.solve.degreeIn, &CasDegreeIn);
    EXPECT_EQ(CasKindHandler(44), &CasFnNumerator);
    EXPECT_EQ(CasKindHandler(45), &CasFnDenominator);
    EXPECT_EQ(CasKindHandler(57), &CasFnCollect);
    EXPECT_EQ(CasKindHandler(58), &CasFnCollect);
    EXPECT_EQ(CasKindHandler(60), &CasFnCombine);
    EXPECT_EQ(CasKindHandler(63), &CasFnTCollect);
    EXPECT_EQ(CasKindHandler(64), &CasFnTExpand);
    EXPECT_EQ(CasKindHandler(68), &CasFnExpToTrig);
    EXPECT_EQ(CasKindHandler(69), &CasFnTrigToExp);
    // The factoring services and the factor and factorOut commands.
    EXPECT_EQ(services.solve.factorExpr, &CasFactorExpr);
    EXPECT_EQ(services.solve.factorNumDen, &CasFactorNumDen);
    EXPECT_EQ(services.solve.factorInVar, &CasFactorInVar);
    EXPECT_EQ(CasKindHandler(62), &CasFnFactor);
    EXPECT_EQ(CasKindHandler(201), &CasFnFactorOut);
    // The simplifier, its passes and the logarithm rewrite.
    EXPECT_EQ(CasKindHandler(65), &CasFnSimplify);
    EXPECT_EQ(services.solve.simplifyExpr, &CasSimplifyExpr);
    EXPECT_EQ(services.solve.simplifyPass, &CasSimplifyPass);
    EXPECT_EQ(services.solve.productTidyPass, &CasProductTidyPass);
    EXPECT_EQ(services.solve.logToLn, &CasLogToLn);
    // Differentiation, also as the simplifier's and factoring's derivative.
    EXPECT_EQ(CasKindHandler(kExprDiff), &CasFnDiff);
    EXPECT_EQ(CasGetCalculusHooks().derivative, &CasDerivative);
    EXPECT_EQ(services.text.sortForDisplay, &CasSortForDisplay);
    EXPECT_EQ(services.text.assistantDisplayForm, &CasAssistantDisplayForm);
    EXPECT_EQ(services.text.readStoredExpr, &CasReadStoredExpr);
    EXPECT_EQ(services.text.prepareForOutput, &CasPrepareForOutput);
    EXPECT_EQ(services.text.resetModes, &CasResetModes);
    EXPECT_EQ(services.text.resetAll, &CasResetAll);
    EXPECT_EQ(services.text.nodeToNumber, &CasNodeToNumber);
    // The number engine's value of an expression text goes through a handle.
    EXPECT_EQ(BcdGetValueHooks().exprValue, &ExprRefValueOfText);
    // The OS boxes, the save-error box, the Variable Manager opener and the
    // common window command handler.
    const BaseOsHooks& boxes = BaseGlobals().os;
    EXPECT_NE(boxes.messageBox, nullptr);
    EXPECT_NE(boxes.errorBox, nullptr);
    EXPECT_NE(boxes.confirmBox, nullptr);
    EXPECT_TRUE(GuiGlobals().os.saveErrorBox);
    EXPECT_TRUE(GuiGlobals().os.openMemoryUsage);
    EXPECT_TRUE(OsGlobals().windowCommand);
    EXPECT_TRUE(OsWindows().versionDialog);
    // The application switch and the stored font set and imaginary-unit form.
    EXPECT_TRUE(GuiGlobals().os.setCurrentAppNumber);
    EXPECT_TRUE(GuiGlobals().os.fontSet);
    EXPECT_TRUE(GuiGlobals().os.imageCharSetting);
    // The application-data registry, the version check and the pending save error.
    EXPECT_EQ(OsSetupGlobals().registerAppData, &OsRegisterAppData);
    EXPECT_EQ(OsSetupGlobals().rebuildAppData, &OsResetAllAppData);
    EXPECT_EQ(OsSetupGlobals().checkOsVersion, &OsCheckOsVersion);
    EXPECT_TRUE(GuiGlobals().os.pendingSaveError);
    EXPECT_TRUE(GuiGlobals().os.clearPendingSaveError);
    // An empty box handle reads as an empty text run of the math display.
    EXPECT_NE(dynamic_cast<MthTextBox*>(RefHandle::NullObject()), nullptr);
    // Results become boxes of the math display.
    EXPECT_EQ(services.text.treeToMathBox, &CasTreeToMathBox);
    EXPECT_EQ(CasGetMathBoxMaker(), &MthTheBoxMaker());
    // The editor reads the "echoans" setting.
    EXPECT_TRUE(MthEditorHooks().echoAns);
    // Clipboard objects store, read and show expressions through the display.
    const OsClipServices& clip = OsClipHooks();
    EXPECT_NE(clip.linearText, nullptr);
    EXPECT_NE(clip.checkTree, nullptr);
    EXPECT_NE(clip.writeTree, nullptr);
    EXPECT_NE(clip.readExprClip, nullptr);
    EXPECT_NE(clip.renderToPicture, nullptr);
    EXPECT_EQ(clip.evalToText, &CasEvalToMbString);
    EXPECT_TRUE(OsGlobals().commandText.typeText);
    EXPECT_EQ(services.text.evalLineToMathBox, &CasEvalLineToMathBox);
    EXPECT_EQ(services.text.evalToMbString, &CasEvalToMbString);
    EXPECT_TRUE(MthEditorHooks().evalToText);
    // The math fields evaluate their lines and show results; Main's work area
    // is the window of type 203.
    EXPECT_TRUE(MthFieldGlobals().services.evalLine);
    EXPECT_TRUE(MthFieldGlobals().services.lineToBox);
    EXPECT_TRUE(OsWindows().windows.count(203) && OsWindows().windows.at(203));
    // The Variable Manager (settings command 1904) and its picture view.
    EXPECT_TRUE(OsWindows().variableManager);
    EXPECT_TRUE(OsWindows().pictureView);
    // The Verify (230) and Probability (231) windows.
    for (const std::uint16_t type : {230, 231})
        EXPECT_TRUE(OsWindows().windows.count(type) && OsWindows().windows.at(type)) << type;
    // The graph dialogs the OS opens: View Window (command 1905, request
    // 3004), Table Input (3005) and the two-value form (3006).
    EXPECT_TRUE(OsWindows().viewWindowDialog);
    EXPECT_TRUE(OsWindows().tableInputDialog);
    EXPECT_TRUE(OsWindows().twoValueDialog);
    // The statistics variables that the OS resets and measures.
    const OsAppDataHooks& stat = OsGlobals().appData;
    EXPECT_TRUE(stat.statClearAnswer);
    EXPECT_TRUE(stat.statAnswerSize);
    EXPECT_TRUE(stat.statSysReset);
    EXPECT_TRUE(stat.listSysReset);
    // The algebra's inverse normal comes from the statistics distributions.
    EXPECT_NE(CasGetServices().stat.invNormCDValue, CasDefaultServices().stat.invNormCDValue);
    // The Exchange dialogs and message pump run on Qt.
    EXPECT_EQ(&XchCurrentUi(), &XchTheQtUi());
    // .xtl files are read, imported and remembered by the Exchange library,
    // whose plain messages are the program's message boxes.
    const HostExportedDataServices& exported = HostGlobals().exportedData;
    EXPECT_TRUE(exported.read);
    EXPECT_TRUE(exported.setWriteBackTarget);
    EXPECT_TRUE(exported.clearWriteBackTarget);
    EXPECT_TRUE(XchGlobals().host.messageBox);
    // Handheld characters in file names through the conversion table.
    EXPECT_EQ(XchFileNameText("a\xEE\x10"), "a\u00d7");
    // The link library makes every kind of back-end.
    const XchBackendMakers& makers = XchBackends();
    EXPECT_TRUE(makers.pcFolder && makers.xtlFile && makers.addinAppFile && makers.addinLanguageFile &&
                makers.virtualHandheldFile && makers.openDocument && makers.device);
    EXPECT_EQ(XchMakePcFolderBackend()->Kind(), 0x5F535953u);
    EXPECT_EQ(XchMakeOpenDocumentBackend()->Kind(), kXchStoreMainMemory);
    XchResetState();
    HostGlobals().exportedData = HostExportedDataServices{};
    MthResetFieldState();
    OsResetState();
    CasSetMathBoxMaker(nullptr);
    MthEditorHooks().echoAns = nullptr;
    MthEditorHooks().evalToText = nullptr;
    OsClipHooks() = OsClipServices{};
    OsGlobals().commandText.typeText = nullptr;
    RefHandle::ReleaseNullObject();
    BcdResetValueHooks();
    CasResetServices();
    CasResetDispatchTable();
}

TEST_F(HostBootTest, ARunEndsOnAQuitAndTearsDownInOrder) {
    CQCalculatorWindow frame;
    std::vector<std::string> seen;
    // Once the loop waits, the desktop asks the program to end.
    QTimer::singleShot(0, [&] {
        seen.push_back(GuiGetScreen() && GuiGetMessageQueue() && GuiGetPresentation() ? "built"
                                                                                      : "missing");
        EXPECT_EQ(HostIsHandheldActive(), 1);
        EXPECT_TRUE(frame.isVisible());
        host->RequestQuit();
        QCoreApplication::postEvent(&frame, new QEvent(QEvent::User));
    });
    HostBootHandheld(&frame);
    EXPECT_EQ(seen, (std::vector<std::string>{"built"}));
    EXPECT_EQ(GuiGetPresentation(), nullptr);
    EXPECT_EQ(GuiGetMessageQueue(), nullptr);
    EXPECT_EQ(GuiGetScreen(), nullptr);
    EXPECT_EQ(HostIsRunning(), 0);
    EXPECT_FALSE(frame.isVisible());
    EXPECT_EQ(CasTextBuffer(), nullptr);
    // A second run boots again.
    HostSetRunning(1);
    QTimer::singleShot(0, [&] {
        seen.push_back("second");
        host->RequestQuit();
        QCoreApplication::postEvent(&frame, new QEvent(QEvent::User));
    });
    HostBootHandheld(&frame);
    EXPECT_EQ(seen.back(), "second");
}

TEST_F(HostBootTest, TheLcdOfARunShowsInTheFrame) {
    CQTallimorDocument document;  // an untitled handheld: no home folder, saved nowhere
    CQCalculatorWindow frame;
    QImage lcd;
    QTimer::singleShot(0, [&] {
        GuiScreen* screen = GuiGetScreen();
        screen->BeginDraw(nullptr);
        screen->HorizontalLineRaw(0, 159, 0, 1, 1, 0);
        screen->Invalidate(GuiRect(0, 0, 159, 0));
        screen->EndDraw();
        lcd = frame.View()->BackBuffer().copy();
        host->RequestQuit();
        QCoreApplication::postEvent(&frame, new QEvent(QEvent::User));
    });
    HostBootHandheld(&frame);
    ASSERT_FALSE(lcd.isNull());
    EXPECT_EQ(lcd.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(lcd.pixel(159, 0), qRgb(0, 0, 0));
    EXPECT_EQ(lcd.pixel(0, 1), qRgb(255, 255, 255));
}

TEST_F(HostBootTest, ARunBootsToTheIconMenu) {
    OsRegisterServices();  // the menu's texts
    CQTallimorDocument document;
    CQCalculatorWindow frame;
    bool menu = false;
    QImage lcd;
    QTimer::singleShot(0, [&] {
        GuiObject* pm = GuiGetPresentation();
        menu = pm && dynamic_cast<OsIconMenu*>(pm->FirstChild()) != nullptr;
        lcd = frame.View()->BackBuffer().copy();
        host->RequestQuit();
        QCoreApplication::postEvent(&frame, new QEvent(QEvent::User));
    });
    HostBootHandheld(&frame);
    EXPECT_TRUE(menu);
    ASSERT_FALSE(lcd.isNull());
    // The inverted "MENU" title at the top left, white around it, and the
    // first icon's frame at (15, 20).
    EXPECT_EQ(lcd.pixel(27, 11), qRgb(0, 0, 0));
    EXPECT_EQ(lcd.pixel(27, 13), qRgb(255, 255, 255));
    EXPECT_EQ(lcd.pixel(30, 19), qRgb(0, 0, 0));
}

TEST_F(HostBootTest, TheModeLoopBootsAgainAfterARestart) {
    CHandheldRunMode mode;
    int runs = 0;
    std::function<void()> next = [&] {
        ++runs;
        if (runs == 1)
            HostCommand(32818, false);  // Main: restart into application 1
        else
            host->RequestQuit();
        QCoreApplication::postEvent(mode.GetMainWindow()->Widget(), new QEvent(QEvent::User));
        if (runs == 1) QTimer::singleShot(0, next);
    };
    QTimer::singleShot(0, next);
    HostRunModeLoop(mode);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(HostIsRunning(), 0);
}

}  // namespace
}  // namespace tl
