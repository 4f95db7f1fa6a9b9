// GrfViewWindowDialog: edits the ranges the graph applications draw in. The
// 2D page holds the eleven view-window values with x-log, y-log and Auto;
// the 3D page the fourteen 3D values. Editing a row updates the values
// derived from it (a range its dot size, a dot size its range). The menu
// switches pages, fills presets, turns Auto on and off, and stores and
// recalls the view window as a list. The variables change only at OK and at
// a page switch, which stores the page being left.
#pragma once

#include <cstdint>
#include <vector>

#include "apps/graph/shared/controller/grf_view.h"
#include "apps/graph/shared/dialogs/grf_graph_apps.h"
#include "os/os_dialog.h"

namespace tl {

class GrfEditLine;
class GuiCheckBox;
class GuiMenuBar;

// The view window as a list of 14 reals: the eleven values, then x-log,
// y-log and Auto as TRUE or FALSE. Store: 0, 47 locked, 64 protected, 4
// other failures. Recall: 0; 32 for anything but such a list (the outputs
// partly written); 4 when its count cannot be read.
int GrfStoreViewWindowList(const char* folder, const char* name, const GrfViewBlock& values,
                           bool xLog, bool yLog, bool autoView);
int GrfRecallViewWindowList(const char* folder, const char* name, GrfViewBlock& values, bool& xLog,
                            bool& yLog, bool& autoView);

class GrfViewWindowDialog : public OsDialog {
public:
    static constexpr int kPage2D = 0;
    static constexpr int kPage3D = 1;
    static constexpr std::uint16_t kXLogId = 2500;
    static constexpr std::uint16_t kYLogId = 2501;
    static constexpr std::uint16_t kRowId = 3000;
    static constexpr std::uint16_t kXRowId = 3001;  // x scale and dot
    static constexpr std::uint16_t kYRowId = 3002;  // y scale and dot
    static constexpr std::uint16_t kDefaultId = 3045;
    // Menu commands.
    static constexpr std::uint16_t kCommand2D = 1501;
    static constexpr std::uint16_t kCommand3D = 1502;
    static constexpr std::uint16_t kCommandAuto = 1780;
    static constexpr std::uint16_t kCommandStore = 1781;
    static constexpr std::uint16_t kCommandRecall = 1782;
    static constexpr int kAutoRows = 8;  // rows 0-7 read "Auto" while it is on

    GrfViewWindowDialog(bool fullScreen, int page);

    void BuildPage();
    // OK: 0 when the page was stored, 1 when an error was shown.
    int StoreValues();
    // The check of a 2D row's new value, updating the values derived from
    // it: 0 or the error code.
    int CheckRow(const BcdReal& value, int row);
    std::uint16_t Message(GuiMessage& message) override;

    int Page() const { return page_; }
    bool AutoOn() const { return auto_; }
    bool FullScreen() const { return fullScreen_; }
    // The dialog's copy: 2D values from 0, 3D values from kGrfViewValues.
    const BcdReal& Value(int index) const { return values_[index]; }
    GrfEditLine* Row(int row) const;
    int RowCount() const { return int(rows_.size()); }
    GuiCheckBox* XLogBox() const { return xLog_; }
    GuiCheckBox* YLogBox() const { return yLog_; }
    GuiWindow* RowsWindow() const { return rowsWindow_; }
    GuiMenuBar* PageMenu() const { return menu_; }

private:
    BcdReal& Slot(int row) { return values_[(page_ == kPage3D ? kGrfViewValues : 0) + row]; }
    int RowOf(const GuiObject* object) const;
    bool RowShowsAuto(int row) const;
    // Every row's text from its value (or "Auto"), and its editability.
    void ShowRows();
    void ShowRow(int row);
    void FocusRow(GrfEditLine* row);
    // Shows the code's box, brings the row into view and focuses it.
    void FailAt(int row, int code);
    // Converts and checks a changed row into the dialog's copy; 0 or the code.
    int TakeRow(int row);
    void SetAuto(bool on);
    void SetLogBoxesEnabled(bool on);
    void FillPreset(int command);
    void Recall();
    void StoreList();
    void SwitchPage(int page);
    bool ExeInRow(int row);
    GrfViewBlock Block2D() const;

    int page_;
    bool fullScreen_;
    bool auto_ = false;
    BcdReal values_[kGrfViewValues + kGrf3DViewValues] = {};
    GuiMenuBar* menu_ = nullptr;
    GuiCheckBox* xLog_ = nullptr;
    GuiCheckBox* yLog_ = nullptr;
    GuiWindow* rowsWindow_ = nullptr;
    std::vector<GrfEditLine*> rows_;
};

}  // namespace tl
