// The documents behind the DiffEq editor's tabs. The primary sheet owns the
// DiffEq document and the variable it is stored in ("VFSave" in "system"
// unless a notebook strip names another) and answers for the equations; the
// initial-condition and graph sheets are views of the primary sheet's
// document. The editor asks a sheet for rows and hands it every edited
// field; the graph window stores through the primary sheet too.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "algebra/text/expr_ref.h"
#include "apps/diffeq/deq_document.h"
#include "base/gui_rect.h"
#include "base/stored_object.h"
#include "os/os_app_view.h"

namespace tl {

class DeqEditorRow;
class OsApplication;

inline constexpr const char* kDeqDataName = "VFSave";
inline constexpr const char* kDeqDataFolder = "system";
inline constexpr const char* kDeqLoadName = "VFLoad";
inline constexpr std::uint8_t kDeqDataVarType = 78;
// The class code; its low 15 bits (239) are what is stored.
inline constexpr std::uint32_t kDeqSheetClassCode = 33007;
inline constexpr int kDeqSheetVersion = 13;
inline constexpr int kDeqMaxGraphs = 10;

class DeqEquationSheet;

class DeqSheet : public GuiDocumentBase {
public:
    explicit DeqSheet(OsApplication* app) : GuiDocumentBase(app) {}

    std::uint32_t ClassId() const override { return kDeqSheetClassCode; }
    std::uint16_t HighestVersion() const override { return kDeqSheetVersion; }
    void WriteData(DataOutStream& out) override;

    // The row of index r, laid out in the rectangle; none for no row.
    virtual DeqEditorRow* MakeRow(const GuiRect& rect, int r) {
        (void)rect;
        (void)r;
        return nullptr;
    }
    virtual bool SetRowChecked(bool on, int r) {
        (void)r;
        return on;
    }
    // Queries whose true answer means nothing yet.
    virtual bool QueryA() { return false; }
    virtual bool QueryB() { return false; }
    // f = -1 clears the whole row.
    virtual bool ClearField(int r, int f) {
        (void)r;
        (void)f;
        return false;
    }
    virtual bool CommitField(const ExprRef& e, int r, int f, bool evaluated) {
        (void)e;
        (void)r;
        (void)f;
        (void)evaluated;
        return true;
    }
    virtual int RowType(int r) {
        (void)r;
        return 0;
    }
    virtual bool SetRowType(int r, int type) {
        (void)r;
        (void)type;
        return false;
    }
    virtual int RowStyle(int r) {
        (void)r;
        return 0;
    }
    virtual void SetRowStyle(int r, int style) {
        (void)r;
        (void)style;
    }
    virtual bool IsRowEmpty(int r) {
        (void)r;
        return true;
    }
    virtual int RowCount() { return 0; }
    virtual bool CanAddRow() { return true; }
    virtual DeqEquationSheet* PrimarySheet() = 0;
    // The tab this sheet answers for (0 DiffEq, 1 IC, 2 Graphs).
    virtual int TabKind() const = 0;

    DeqDocument& Document() { return *PrimaryDocument(); }

protected:
    virtual DeqDocument* PrimaryDocument() = 0;
};

class DeqEquationSheet : public DeqSheet {
public:
    explicit DeqEquationSheet(OsApplication* app);
    ~DeqEquationSheet() override;

    // The collection, then the document's data in the sheet's version.
    void ReadFrom(DataInStream& in) override;

    DeqEditorRow* MakeRow(const GuiRect& rect, int r) override;
    bool SetRowChecked(bool on, int r) override;
    bool ClearField(int r, int f) override;
    bool CommitField(const ExprRef& e, int r, int f, bool evaluated) override;
    int RowType(int r) override;
    bool SetRowType(int r, int type) override;
    bool IsRowEmpty(int r) override;
    int RowCount() override;
    bool CanAddRow() override;
    DeqEquationSheet* PrimarySheet() override { return this; }
    int TabKind() const override { return 0; }

    void Bind(const char* name, const char* folder);
    const std::string& VarName() const { return name_; }
    const std::string& VarFolder() const { return folder_; }
    bool StandAlone() const { return standAlone_ != 0; }
    void SetStandAlone(bool on) { standAlone_ = on ? 1 : 0; }
    int TabIndex() const { return tab_; }
    void SetTabIndex(int tab) { tab_ = tab; }

    // A new primary sheet read from the bound variable, or none. Stand-alone
    // data is moved to "VFLoad" in "system" while it is read, and deleted
    // only after a good read; after a failed one it goes back to its name.
    // Data that cannot be moved, read or upgraded (older data is written in
    // the new form before the old is deleted) stays as it was, its error is
    // shown, and this sheet keeps it (see Save).
    DeqEquationSheet* DeqLoad();
    // Writes the sheet to the bound variable; the stream's error code. A
    // sheet that keeps stored data it could not read writes nothing until
    // something has been entered in it.
    std::int32_t Save();
    bool KeepsStoredData() const { return keepStored_ != 0; }
    void SetKeepsStoredData(bool on) { keepStored_ = on ? 1 : 0; }
    // An equation slot, an initial condition or a graph.
    bool HoldsEntries();

protected:
    DeqDocument* PrimaryDocument() override { return document_.get(); }

private:
    std::int32_t tab_ = 0;
    std::string name_;
    std::string folder_;
    std::int32_t standAlone_ = 1;
    std::int32_t keepStored_ = 0;
    std::unique_ptr<DeqDocument> document_;
};

// The IC and Graphs sheets: views of a primary sheet's document, which they
// keep alive.
class DeqViewSheet : public DeqSheet {
public:
    DeqViewSheet(OsApplication* app, DeqEquationSheet* primary);
    ~DeqViewSheet() override;
    void ReadFrom(DataInStream& in) override { (void)in; }
    DeqEquationSheet* PrimarySheet() override { return primary_; }

protected:
    DeqDocument* PrimaryDocument() override { return &primary_->Document(); }

private:
    DeqEquationSheet* primary_;
    ObjRef hold_;
};

class DeqInitialSheet : public DeqViewSheet {
public:
    using DeqViewSheet::DeqViewSheet;

    DeqEditorRow* MakeRow(const GuiRect& rect, int r) override;
    bool SetRowChecked(bool on, int r) override;
    bool ClearField(int r, int f) override;
    bool CommitField(const ExprRef& e, int r, int f, bool evaluated) override;
    int RowType(int r) override;
    bool SetRowType(int r, int type) override;
    int RowStyle(int r) override;
    void SetRowStyle(int r, int style) override;
    bool IsRowEmpty(int r) override;
    int RowCount() override;
    bool CanAddRow() override { return true; }
    int TabKind() const override { return 1; }

    // The header row (row 0) is shown: the independent variable is on
    // neither axis, so the start and range are asked for.
    bool ShowsHeader();
    // Stores v for field f of row r.
    void StoreValue(int r, int f, const BcdValue& v);
    // The value index that field f of row r shows.
    int ValueIndexOfField(int r, int f);
};

class DeqGraphSheet : public DeqViewSheet {
public:
    using DeqViewSheet::DeqViewSheet;

    DeqEditorRow* MakeRow(const GuiRect& rect, int r) override;
    bool SetRowChecked(bool on, int r) override;
    bool ClearField(int r, int f) override;
    bool CommitField(const ExprRef& e, int r, int f, bool evaluated) override;
    int RowType(int r) override;
    bool SetRowType(int r, int type) override;
    int RowStyle(int r) override;
    void SetRowStyle(int r, int style) override;
    bool IsRowEmpty(int r) override;
    int RowCount() override;
    bool CanAddRow() override { return RowCount() < kDeqMaxGraphs; }
    int TabKind() const override { return 2; }
};

// Makes empty primary sheets for the stream codes 235 and 239.
class DeqSheetFactory : public ObjectFactory {
public:
    explicit DeqSheetFactory(OsApplication* app) : app_(app) {}
    StoredObject* Make(std::uint32_t classId) override;
    bool Handles(std::uint32_t classId) override;

private:
    OsApplication* app_;
};

// A figure of graph type 17, 19 or 20 made from its texts; none when the
// type cannot be made here.
GeoFigure* DeqMakeGraphFigure(int type, const std::string& text);
// The texts a graph figure shows in its rows.
std::string DeqGraphFigureText(const GeoFigure* figure);
// The text an equation row shows: the expression as entered.
std::string DeqEquationText(const DeqEquation& e);
// A value's text for a numeric field; empty for a kind past 15.
std::string DeqValueText(const BcdValue& v);

}  // namespace tl
