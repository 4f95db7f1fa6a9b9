// Writes the seed corpora of the fuzz targets with the project's own writers:
//   build/fuzz/make_seeds fuzz/corpus
// Each target's seeds go to <folder>/<target>/; the corpora are committed, so
// run this again only when a stored form changes.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "algebra/kernel/cas_memory.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/kernel/cas_state.h"
#include "algebra/kernel/cas_stored_swap.h"
#include "algebra/text/expr_ref.h"
#include "algebra/text/txt_codes.h"
#include "algebra/text/txt_detokenize.h"
#include "algebra/text/txt_program_store.h"
#include "algebra/text/txt_services.h"
#include "algebra/text/txt_state.h"
#include "algebra/text/txt_stored_expr.h"
#include "algebra/text/txt_tokenize.h"
#include "apps/diffeq/deq_document.h"
#include "apps/diffeq/deq_equation_list.h"
#include "apps/geometry/figures/geo_equal_length.h"
#include "apps/geometry/figures/geo_expr_text_value.h"
#include "apps/geometry/figures/geo_expr_text_link.h"
#include "apps/geometry/figures/geo_expression_figure.h"
#include "apps/geometry/figures/geo_further_kinds.h"
#include "apps/geometry/figures/geo_line.h"
#include "apps/geometry/figures/geo_measure_kinds.h"
#include "apps/geometry/figures/geo_point.h"
#include "apps/geometry/figures/geo_relations.h"
#include "apps/geometry/figures/geo_angle_attachment.h"
#include "apps/geometry/figures/geo_text_figures.h"
#include "apps/geometry/geo_document.h"
#include "apps/geometry/geo_document_streams.h"
#include "apps/geometry/geo_figure_link.h"
#include "apps/geometry/geo_value_table.h"
#include "apps/diffeq/deq_initial_condition.h"
#include "apps/diffeq/deq_sheets.h"
#include "apps/financial/fin_document.h"
#include "apps/graph/shared/controller/graph_controller.h"
#include "apps/graph/shared/controller/grf_real_ops.h"
#include "apps/graph/shared/controller/grf_records.h"
#include "apps/graph/shared/controller/grf_view.h"
#include "apps/graph/shared/dialogs/grf_view_window_dialog.h"
#include "apps/main/main_history.h"
#include "apps/main/main_work_area.h"
#include "apps/notefolio/nfo_document.h"
#include "apps/notefolio/nfo_math_expr_editor.h"
#include "mathdisplay/mth_bracket_field.h"
#include "apps/notefolio/nfo_state.h"
#include "apps/notefolio/nfo_strip_row.h"
#include "apps/notefolio/presentation/pres_storage.h"
#include "apps/program/prg_services.h"
#include "apps/program/prg_state.h"
#include "apps/program/prg_win_wk.h"
#include "apps/program/prg_writer.h"
#include "apps/graph/shared/editor/grf_editor_rows.h"
#include "apps/graph/shared/editor/grf_graph_memory.h"
#include "apps/spreadsheet/chart_settings.h"
#include "apps/spreadsheet/sheet_document.h"
#include "apps/spreadsheet/sheet_stream.h"
#include "apps/system/bitmap/bmp_options.h"
#include "apps/system/sys_shift_keys.h"
#include "base/app_data_header.h"
#include "base/setup_flags.h"
#include "base/file_stream.h"
#include "base/gui_bitmap.h"
#include "base/mb_string.h"
#include "base/mcs_list.h"
#include "base/mcs_store.h"
#include "base/mcs_vars.h"
#include "base/memory_flash_store.h"
#include "base/os_clip_data.h"
#include "base/os_var_services.h"
#include "base/stored_real.h"
#include "base/stream_packer.h"
#include "base/system_backup.h"
#include "base/var_stream.h"
#include "convert/charset/calc_char_text_table.h"
#include "convert/mathml/mml_converter.h"
#include "convert/rtf/offscreen_screen.h"
#include "convert/rtf/rtf_writer.h"
#include "exchange/items/xch_handheld_items.h"
#include "exchange/xch_backups.h"
#include "exchange/xtl_file.h"
#include "fuzz_support.h"
#include "gui/gui_clipboard_picture.h"
#include "gui/gui_picture.h"
#include "gui/gui_state.h"
#include "gui_fuzz_world.h"
#include "handheld/handheld.h"
#include "documents/flash_store.h"
#include "documents/host_state.h"
#include "documents/ini_file.h"
#include "link/link_packet.h"
#include "link/operations/link_records.h"
#include "mathdisplay/mth_big_op_box.h"
#include "mathdisplay/mth_binary_box.h"
#include "mathdisplay/mth_editor.h"
#include "mathdisplay/mth_function_box.h"
#include "mathdisplay/mth_grid_box.h"
#include "mathdisplay/mth_line_field.h"
#include "mathdisplay/mth_piecewise_box.h"
#include "mathdisplay/mth_row_box.h"
#include "mathdisplay/mth_services.h"
#include "mathdisplay/mth_text_box.h"
#include "mathdisplay/mth_unary_box.h"
#include "mathdisplay/mth_value_text_box.h"
#include "mathdisplay/os_clip_expr.h"
#include "numbers/bcd_real.h"
#include "numbers/sh_programs.h"
#include "os/os_app_data.h"
#include "os/os_clip_store.h"
#include "os/os_fin_settings.h"
#include "apps/geometry/figures/geo_figure_factory.h"
#include "apps/geometry/figures/geo_figure_kinds.h"
#include "apps/geometry/figures/geo_function_figure.h"
#include "apps/geometry/figures/geo_parametric_figure.h"
#include "apps/geometry/figures/geo_point_list_figure.h"
#include "apps/geometry/figures/geo_polar_figure.h"
#include "base/stream_byte_order.h"
#include "plot/geo_value.h"
#include "plot/real_array.h"
#include "stats/stat_list_columns.h"
#include "stats/stat_list_elements.h"
#include "stats/stat_sys_vars.h"
#include "stored_book.h"
#include "support/stream_test_support.h"

namespace {

using namespace tl;
using Bytes = std::vector<std::uint8_t>;

std::filesystem::path gRoot;

void Seed(const char* target, const char* name, const Bytes& bytes) {
    const std::filesystem::path folder = gRoot / target;
    std::filesystem::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

Bytes Text(const char* text) {
    return Bytes(text, text + std::strlen(text));
}

BcdReal Real(std::uint8_t digit, std::uint16_t exp) {
    BcdReal r{};
    r.b[0] = digit;
    r.exp = exp;
    return r;
}

// A variable's data as the main memory holds it.
Bytes VarData(const char* folder, const char* name) {
    McsAddr data = 0;
    std::uint32_t size = 0;
    if (McsFindVar(folder, name, nullptr, nullptr, &data, &size)) return {};
    const std::uint8_t* p = McsPtr(data, size);
    return Bytes(p, p + size);
}

// The used part of the current block.
Bytes UsedBlock() {
    McsAddr usedEnd = 0;
    McsGetDataArea(&usedEnd);
    const McsAddr base = McsGetStoreBlock()->Base();
    const std::uint8_t* p = McsPtr(base, usedEnd - base);
    return Bytes(p, p + (usedEnd - base));
}

// A block with a few variables of several types in several folders.
void FillBlock() {
    fuzz::FreshBase();
    const Bytes real = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x10};
    McsStoreVar("main", "r", 1, 12, real.data());
    char folder[9] = "main", name[9] = "l";
    OsCreateList(folder, name, 12, 3, kMcsKindReal);
    std::strcpy(name, "m");
    OsCreateMatrix(folder, name, 24, 2, 2, kMcsKindComplex);
    McsCreateFolder("docs", nullptr);
    McsStoreVar("docs", "text", 71, 20, nullptr);
    McsStoreVar("system", "StupFLG1", 5, 40, nullptr);
    McsStoreVar("system", "eScreen", 78, 16, nullptr);
    McsLockVar("docs", "text");
}

void DataStreamSeeds() {
    struct Case {
        const char* name;
        Bytes steps;
        void (*write)(DataOutStream&);
    };
    const Case cases[] = {
        {"numbers",
         {0, 1, 2, 3, 13 | 0x10, 2},
         [](DataOutStream& out) {
             out.WriteByte(7);
             out.WriteU16(0x1234);
             out.WriteU32(0x01020304);
             out.WriteBcd(Real(0x01, 0x1005));
             out.WriteU32(0x04030201);
         }},
        {"strings",
         {4, 4, 4},
         [](DataOutStream& out) {
             MbString("alpha").WriteTo(out);
             MbString("").WriteTo(out);
             MbString("a longer text of the handheld").WriteTo(out);
         }},
        {"packed",
         {5, 2, 4, 6, 2},
         [](DataOutStream& out) {
             out.SetPackedMode(StreamPacker::kModePacked);
             out.WriteU32(0xAAAAAAAA);
             MbString("packed packed packed packed").WriteTo(out);
             out.SetPacking(StreamPacker::kModePlain);
             out.WriteU32(5);
         }},
        {"bitmap",
         {8, 8},
         [](DataOutStream& out) {
             std::uint8_t rows[6] = {0xF0, 0x80, 0x0F, 0x01, 0xFF, 0x00};
             GuiBitmap b;
             b.width = 9;
             b.height = 3;
             b.data = rows;
             b.flags = GuiBitmap::kNotOwned;
             out.WriteBitmap(&b, 0);
             out.WriteBitmap(&b, StreamPacker::kModePacked);
         }},
        {"header",
         {11 | 0x10, 2},
         [](DataOutStream& out) {
             AppDataHeader("Application", "Data", 1, 0).WriteTo(out);
             out.WriteU32(9);
         }},
        {"objects",
         {12, 12, 12},
         [](DataOutStream& out) {
             // Two nodes (class 77, a value, the next reference) in a cycle.
             out.WriteU32(1), out.WriteU32(77), out.WriteU32(5);
             out.WriteU32(2), out.WriteU32(77), out.WriteU32(6), out.WriteU32(1);
             out.WriteU32(1);
             out.WriteU32(0);
         }},
        {"bits",
         {9 | 0x40, 10 | 0x18, 10 | 0x38, 2},
         [](DataOutStream& out) {
             out.Bits().SetBlockSize(4);
             out.Bits().Put(5, 3);
             out.Bits().Put(0x55, 7);
             out.Bits().Flush();
             out.WriteU32(3);
         }},
    };
    for (const Case& c : cases) {
        const test::TwoPassResult r = test::WriteTwoPass(c.write);
        Seed("data_stream", c.name,
             Cat({{static_cast<std::uint8_t>(c.steps.size())}, c.steps, r.bytes}));
    }
}

Bytes Packed(const Bytes& plain) {
    const test::TwoPassResult r = test::WriteTwoPass([&](DataOutStream& out) {
        out.SetPackedMode(StreamPacker::kModePacked);
        out.Write(plain.data(), static_cast<int>(plain.size()));
        out.SetPacking(StreamPacker::kModePlain);
    });
    return Bytes(r.bytes.begin() + 1, r.bytes.end());
}

void PackingSeeds() {
    Bytes repeats;
    for (int i = 0; i < 600; ++i) repeats.push_back(static_cast<std::uint8_t>("abcabcd"[i % 7]));
    Bytes noise(300);
    std::uint32_t x = 12345;
    for (auto& b : noise) b = static_cast<std::uint8_t>((x = x * 1103515245u + 12345u) >> 16);
    const Bytes text =
        Text("The handheld keeps its data big-endian; this system keeps it in its own order.");
    Seed("unpack", "repeats", Cat({{0}, Packed(repeats)}));
    Seed("unpack", "noise", Cat({{3}, Packed(noise)}));
    Seed("unpack", "text", Cat({{5}, Packed(text)}));
    Seed("pack_round_trip", "repeats", Cat({{0}, repeats}));
    Seed("pack_round_trip", "mixed", Cat({{3, 0x81, 0x02, 0x83}, noise, text}));
    Seed("pack_round_trip", "text", Cat({{1, 0x01}, text}));
}

void CollectionSeeds() {
    using fuzz::Book;
    using fuzz::Link;
    using fuzz::Page;
    Book book;
    auto* a = new Page;
    auto* b = new Page;
    auto* c = new Page;
    a->value = 1, b->value = 2, c->value = 3;
    Link ab, chain;
    ab.ends[0] = a, ab.ends[1] = b;
    chain.ends[0] = c, chain.ends[1] = &ab;
    a->link = &ab, b->link = &ab, c->link = &chain;
    book.AddMember(a), book.AddMember(b), book.AddMember(c);
    Seed("stored_collection", "book",
         test::WriteTwoPass([&](DataOutStream& out) { out.WriteObject(&book); }).bytes);
    Book empty;
    Seed("stored_collection", "empty",
         test::WriteTwoPass([&](DataOutStream& out) { out.WriteObject(&empty); }).bytes);
    // A member of a class no factory knows, kept as its raw bytes.
    const Bytes raw = {0, 0, 0, 1, 0, 0, 0, 61,  0, 2, 0, 0, 0, 1,  // book, version 2, one member
                       0, 0, 0, 2, 0, 0, 0, 200, 0, 0, 0, 4, 0, 0, 0, 99, 1, 2, 3, 4};
    Seed("stored_collection", "raw", raw);
}

// The registry's own lists, as OsRegisterAppData stores them.
void AppDataSeeds() {
    fuzz::FreshBase();
    OsRegisterAppData();
    for (const char* list : {"Setup", "Graph", "Stat", "Runcas", "Calc"})
        Seed("app_data_list", list, VarData("@REV3", list));
}

// Presentation's registry and a file's page list as the storage writes them:
// a new file, and one with three pages of which the second was deleted.
void PresentationSeeds() {
    const auto seed = [](const char* name) {
        const Bytes slots = VarData("Presystm", "PreFiles");
        const Bytes pages = VarData("DEMO", "FilKanri");
        Bytes bytes{std::uint8_t(slots.size()), std::uint8_t(slots.size() >> 8)};
        bytes.insert(bytes.end(), slots.begin(), slots.end());
        bytes.insert(bytes.end(), pages.begin(), pages.end());
        Seed("presentation", name, bytes);
    };
    fuzz::FreshBase();
    PresInitStorage();
    PresSetFileName("DEMO", 0);
    seed("new_file");
    char folder[8], page[8];
    for (int i = 0; i < 3; ++i) PresCaptureScreen(folder, page, 1);
    OsDeleteListElement("DEMO", "FilKanri", 1);
    seed("three_pages_one_deleted");
}

void MainMemorySeeds() {
    fuzz::FreshBase();
    Seed("main_memory", "formatted", UsedBlock());
    FillBlock();
    Seed("main_memory", "filled", UsedBlock());
    Seed("byte_order", "image", Cat({{2}, UsedBlock()}));
    const Bytes list = VarData("main", "l");
    const Bytes matrix = VarData("main", "m");
    Seed("byte_order", "real", Cat({{0, 0}, VarData("main", "r")}));
    Seed("byte_order", "list", Cat({{0, 2}, list}));
    Seed("byte_order", "matrix", Cat({{1, 3}, matrix}));
    Bytes function(16, 0);
    function[8] = 3;
    Seed("byte_order", "function", Cat({{0, 6}, function}));
    Bytes statsys(4 + 60, 0);
    statsys[0] = 1;
    Seed("byte_order", "statsys", Cat({{0, 13}, statsys}));
    OsSaveSystemFolderImage("main", "sys");
    Seed("byte_order", "container", Cat({{0, 15}, VarData("main", "sys")}));

    Seed("variable_value", "real", Cat({{kOsTypeReal}, VarData("main", "r")}));
    Seed("variable_value", "string", Cat({{5}, Text("abc")}));
    Seed("variable_value", "list", Cat({{kMcsTypeList}, list}));
    Seed("variable_value", "matrix", Cat({{kMcsTypeMatrix}, matrix}));

    const Bytes steps = {2, 1, 0, 0, 5, 1, 6, 1, 9, 3, 3, 0, 10, 0, 0, 0, 7, 2, 2, 2};
    Seed("list_matrix", "list",
         Cat({{0, static_cast<std::uint8_t>(steps.size() / 4)}, steps, list}));
    const Bytes rows = {3, 1, 1, 0, 11, 1, 3, 3, 12, 0, 0, 0, 6, 1, 6, 1, 8, 0, 1, 3};
    Seed("list_matrix", "matrix",
         Cat({{1, static_cast<std::uint8_t>(rows.size() / 4)}, rows, matrix}));
}

// Histories of the Main window as its work area writes them: an entry with a
// plain result, one with a fraction, and the empty pair after them.
void MainHistorySeeds() {
    HandheldResetAll();
    fuzz::GuiWorld world;
    HandheldRegisterAll();
    auto run = [](const char* text) { return RefHandle(MthTextBox::FromString(MbString(text))); };
    {
        MainWorkArea area(GuiRect(0, 30, 159, 220), nullptr);
        area.SaveHistory();
        Seed("main_history", "empty_pair", VarData(kMainHistoryFolder, kMainHistoryName));
        area.Row(0)->GetEditor()->SetText(MbString("1+2"), false);
        area.Row(1)->GetEditor()->SetText(MbString("3"), false);
        area.AddRowPair();
        area.Row(2)->GetEditor()->SetText(MbString("1/3+1/6"), false);
        area.Row(3)->SetExpression(RefHandle(new MthFractionBox(run("1"), run("2"))), false);
        area.AddRowPair();
        area.SaveHistory();
    }
    Seed("main_history", "rows", VarData(kMainHistoryFolder, kMainHistoryName));
}

// The financial settings as their accessors store them: the defaults, and a
// record with every position changed.
void FinSettingsSeeds() {
    fuzz::FreshBase();
    FinGetSetting(0);
    Seed("fin_settings", "defaults", VarData(kFinSettingsFolder, kFinSettingsName));
    for (int i = 0; i < kFinSettingCount; ++i) FinSetSetting(i, i % 3);
    Seed("fin_settings", "changed", VarData(kFinSettingsFolder, kFinSettingsName));
}

// Histories as the Financial window writes them: the topic list alone, and
// calculations with values, a cleared field, a cash list and settings.
void FinDocumentSeeds() {
    static const FinFieldSpec fields[] = {{5, nullptr, 0}, {1, nullptr, 0}, {10, nullptr, 0},
                                          {-1, nullptr, 0}};
    static const FinSettingSpec settings[] = {{0, nullptr, nullptr, nullptr},
                                              {2, nullptr, nullptr, nullptr},
                                              {-1, nullptr, nullptr, nullptr}};
    fuzz::FreshBase();
    {
        FinDocument doc;
        FinDocumentSave(doc);
        Seed("fin_document", "topics", VarData(kFinDocumentFolder, kFinDocumentName));
        Seed("fin_window", "topics", VarData(kFinDocumentFolder, kFinDocumentName));
        doc.AppendPage(1);
        doc.Current().BuildFields(fields);
        doc.Current().BuildSettings(settings);
        BcdReal n{};
        BcdFromInt(12, n);
        BcdReal flow{};
        BcdFromInt(-250, flow);
        const std::vector<BcdReal> cash(5, flow);
        doc.Current().SetValues(5, &n, 1);
        doc.Current().SetValues(10, cash.data(), 5);
        doc.Current().ClearValues(1);
        doc.AppendPage(8);
        doc.Back();
        FinDocumentSave(doc);
        Seed("fin_document", "records", VarData(kFinDocumentFolder, kFinDocumentName));
        Seed("fin_window", "records", VarData(kFinDocumentFolder, kFinDocumentName));
    }
}

void BackupSeeds() {
    FillBlock();
    const Bytes real = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x10};
    McsStoreVar("system", "alpha", 1, 12, real.data());
    OsBackupSystemFolder("main", "packed");
    Seed("system_backup", "packed", Cat({{0}, VarData("main", "packed")}));
    McsStoreVar("system", "noise", 4, 64,
                Text("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ()").data());
    OsBackupSystemFolder("main", "more");
    Seed("system_backup", "more", Cat({{0}, VarData("main", "more")}));
}

void FlashSeeds() {
    fuzz::FreshBase();
    MemoryFlashStore flash;
    HostFlashSetCurrent(&flash);
    flash.CreateFolder("Docs1");
    {
        FileOutStream out("note1", "Docs1");
        for (int pass = 0; pass < 2; ++pass) {
            out.WriteU32(0x01020304);
            out.SetPackedMode(StreamPacker::kModePacked);
            MbString("a note kept in a flash file, a note").WriteTo(out);
            out.SetPacking(StreamPacker::kModePlain);
            out.WriteBcd(Real(0x02, 0x1001));
            if (pass == 0) out.Finish();
        }
    }
    const Bytes file = flash.FileBytes("Docs1\\note1");
    HostFlashResetCurrent();
    Seed("flash_stream", "read", Cat({{5, 2, 5, 4, 3, 0}, Text("notes"), {0}, file}));
    Seed("flash_stream", "modes", Cat({{4, 6 | 0x10, 6, 2, 5}, {0}, file}));
    Seed("flash_stream", "moves",
         Cat({{6, 2, 8 | 0x10, 10, 9, 11 | 0x10, 15 | 0x10}, Text("other"), {0}, file}));
}

void NumberTextSeeds() {
    // Reader texts: digits, point, signs, the exponent token (E4 04), the
    // minus sign of a displayed exponent (EC EB) and the value tokens.
    const char* texts[] = {"123.45",
                           "-0.000250",
                           "1\xE4\x04-5",
                           ("12\xE4\x04\xEC\xEB"
                            "3"),
                           "\xE4\x02",
                           "\xE4\x01",
                           "99999999999999999",
                           " +7"};
    int k = 0;
    for (const char* t : texts)
        Seed("number_text", ("text" + std::to_string(k++)).c_str(), Cat({{1}, Text(t)}));
    BcdReal z[2] = {Real(0x01, 0x1000), Real(0x02, 0x6001)};
    Bytes complex(24);
    std::memcpy(complex.data(), z, 24);
    Seed("number_text", "complex", Cat({{0, 7, 3}, complex}));
}

// Base-N lines: a selector byte (the base in bits 0-1, an Answer in bit 2),
// the line, and after a zero byte the Answer text.
void BaseNSeeds() {
    const struct {
        const char* name;
        std::uint8_t selector;
        const char* line;
        const char* answer;
    } lines[] = {
        {"precedence", 2, "2+3*4-6/2(3)^2", nullptr},     {"signs", 2, "--5*-2^2", nullptr},
        {"words", 2, "5 or 3 and 1 xor not(7)", nullptr}, {"hex", 3, "FFFFFFFF+1Dh*ff", nullptr},
        {"binary", 0, "1011b and 110+(1", nullptr},       {"octal", 1, "777o^2/-3", nullptr},
        {"convert", 2, "baseConvert(FF,16,2)", nullptr},  {"ans", 6, "3ans+(ans", "14d"},
    };
    for (const auto& l : lines) {
        Bytes seed = Cat({{l.selector}, Text(l.line)});
        if (l.answer) seed = Cat({seed, {0}, Text(l.answer)});
        Seed("basen", l.name, seed);
    }
}

// Text pasted into a sheet: the row and column bytes, then lines of
// tab-separated fields as the sheet's own copy writes them.
void SheetTextSeeds() {
    const struct {
        const char* name;
        std::uint8_t row;
        std::uint8_t column;
        const char* text;
    } pastes[] = {
        {"values", 1, 1, "1.5e3\tx\r\n2\t\t=A1+1"},
        {"ranges", 3, 2, "=sum(A1:$B$3)\t=2A1:B2\n=count(BL1:BL999)"},
        {"edge", 249, 64, "1\t2\t3\n4\t5\t6"},
        {"names", 1, 1, "BM1\tA1000\t$BL$999\t\"q\""},
        {"kept_as_typed", 2, 2, "=A1&\"!\"\t=1+\n=\t1"},
    };
    for (const auto& p : pastes) Seed("sheet_text", p.name, Cat({{p.row, p.column}, Text(p.text)}));
}

// Stored sheets as the Spreadsheet writes them: empty, with formats, texts and
// formulas, with chart settings; and a version-2 record (plain body, chart
// settings without bins) as older handhelds wrote it.
void SheetStreamSeeds() {
    HandheldResetAll();
    fuzz::FreshBase();
    CasMemoryReset();
    HandheldRegisterAll();
    CasTextBufferOpen();
    auto save = [](SheetDocument& doc, const char* name) {
        if (SheetSaveVar(doc, "SSSave", "system") == 0) Seed("sheet_stream", name, VarData("system", "SSSave"));
    };
    SheetDocument doc;
    save(doc, "empty");
    doc.DefaultCell()->SetFont(28);
    auto* column = doc.NewFormat();
    column->SetSize(60);
    column->SetAlignment(2);
    doc.ColumnFormats().SetEntry(2, column);
    auto* row = doc.NewFormat();
    row->SetDecimal(true);
    doc.RowFormats().SetEntry(3, row);
    save(doc, "formats");
    doc.SetCellText("ab", 1, 1, 2);
    doc.SetCellText("x y", 2, 2, 2);
    save(doc, "texts");
    doc.SetCellText("3", 2, 1, 2);
    doc.SetCellText("=A2+1", 3, 1, 2);
    doc.SetCellText("=sum(A1:$B$3)", 4, 2, 2);
    doc.SetCellText("=cellIf(A2>1,1,2)", 5, 3, 2);
    save(doc, "formulas");
    // Entries kept as typed with their errors, and a quoted text in an
    // expression cell: message cells.
    SheetDocument messages;
    messages.SetCellText("=A1&\"!\"", 1, 1, 2);
    messages.SetCellText("=1+", 2, 1, 2);
    auto* quoted = new SheetCell;
    quoted->SetExpressionEntry(true);
    quoted->SetFromText("\"ab\"", nullptr, false, true);
    messages.PutCell(3, 1, quoted);
    save(messages, "messages");
    auto* chart = new ChartSettings(ChartSource(&doc, SheetRange::Make(1, 1, 4, 2), 0));
    chart->kind = 14;
    chart->regressions.push_back({3, 1});
    chart->marked = {1};
    chart->binStart = BcdValue::BcdValFromInt(1);
    chart->binWidth = BcdValue::BcdValFromInt(2);
    doc.SetChart(chart);
    save(doc, "chart_v3");

    const Bytes v2 = test::WriteTwoPass([&](DataOutStream& out) {
        AppDataHeader("Spreadsheet", "Sheet", 1, 0).WriteTo(out);
        out.WriteU32(1);
        out.WriteU32(200);
        out.WriteU32(0);
        out.WriteU32(228);
        out.WriteU16(2);
        out.WriteU32(0);
        out.WriteU16(static_cast<std::uint16_t>(doc.RowsInUse()));
        out.WriteU16(static_cast<std::uint16_t>(doc.ColumnsInUse()));
        out.WriteByte(0);
        SheetWriteList(out, doc.ColumnFormats(), false);
        SheetWriteList(out, doc.RowFormats(), false);
        for (int c = 1; c <= doc.ColumnsInUse(); ++c) {
            out.WriteByte(doc.ColumnAt(c) ? 1 : 0);
            if (doc.ColumnAt(c)) SheetWriteList(out, *doc.ColumnAt(c), true);
        }
        out.WriteByte(1);
        ChartSettings old(*doc.Chart());
        // Written whole, then the bins cut: a version-2 record ends before them.
        old.WriteTo(out);
        SheetWriteCellRecord(out, *doc.DefaultCell());
    }).bytes;
    // The bins are 24 bytes before the default cell's record, whose bits,
    // kind and nothing more take 3 bytes.
    Bytes cut(v2.begin(), v2.end() - 27);
    cut.insert(cut.end(), v2.end() - 3, v2.end());
    Seed("sheet_stream", "chart_v2", cut);
    CasTextBufferClose();
    HandheldResetAll();
}

// Command lines as the token form's writer shows them, and a program body.
void TokenizerSeeds() {
    const char* lines[] = {"a:=b+1",
                           "2sin(x)+(1+2",
                           "[[1,2][3,4]]*abs(-3)",
                           "abc\\x",
                           "\"a\\\"b\":1:2",
                           "Plot Scatter,xmax",
                           ("1.5\xEE\x03\xEC\xEB"
                            "3")};
    int k = 0;
    for (const char* line : lines) {
        char tokens[kTxtLineBytes], text[kTxtLineBytes];
        int length = 0, position = 0;
        if (TxtToTokens(line, tokens, &length, &position) || TxtTokensToText(tokens, text, &length))
            fuzz::Fail("a seed line tokenizes and turns back");
        Seed("tokenizer", ("line" + std::to_string(k++)).c_str(), Cat({{0}, Text(text)}));
    }
    Seed("tokenizer", "program",
         Cat({{1}, Text("For 1\xEE\x0Fi To 10 Step 2\rIf i>3\rThen\rGoto A\rIfEnd\rNext\rLbl A")}));
}

// Expression lines in token form, as the tokenizer leaves typed text, for each
// parse mode and entry.
void ParserSeeds() {
    const char* lines[] = {"-2^3^2+x/4-3x",      "diff(x^2,x)|x=3", "[[1,2][3,4]]*{1,2}",
                           "normPDf(1)+sin(ans", "\"a\\\"b\"",      "a<b<c and f'(x)=2!"};
    int k = 0;
    for (const char* line : lines) {
        char tokens[kTxtLineBytes];
        int length = 0, position = 0;
        if (TxtToTokens(line, tokens, &length, &position))
            fuzz::Fail("a parser seed line tokenizes");
        for (std::uint8_t selector : {0, 1, 2, 4, 5})
            Seed("parser", ("line" + std::to_string(k++)).c_str(),
                 Cat({{selector}, Bytes(tokens, tokens + length)}));
    }
}

// Stored expressions in both orders: a selector byte (bit 0: handheld order),
// then the block as the writer leaves it.
void StoredExprSeeds() {
    CasResetKernelState();
    ExprNode* args[] = {
        CasNewName("x"),
        CasNewString("ab"),
        CasNewNode2(kExprPower, CasNewName("x"), CasNewName("y")),
        CasNewNode2(kExprDiff, CasNewNode1(kExprLn, CasNewName("x")), CasNewName("x")),
        CasNewLeaf(kExprTrue, 0),
    };
    ExprNode* list = CasNewNode1(kExprList, args[0]);
    ArgCell** link = &list->args.rest;
    for (std::size_t i = 1; i < std::size(args); ++i) {
        *link = CasNewArgCell(args[i], nullptr);
        link = &(*link)->next;
    }
    list->argc = static_cast<std::uint16_t>(std::size(args));
    const struct {
        const char* name;
        ExprNode* tree;
    } seeds[] = {{"name", CasNewName("abc")}, {"list", list}, {"null", nullptr}};
    for (const auto& s : seeds) {
        for (int handheld = 0; handheld < 2; ++handheld) {
            CasSetSwapBytes(handheld);
            CasSetFlagOrder(0);
            ExprNode* tree = s.tree;
            Bytes block(CasStoredSize(tree), 0);
            if (!CasWriteStoredExpr(&tree, block.data(), block.size()))
                fuzz::Fail("a seed tree fits its size");
            Seed("stored_expr", (std::string(s.name) + (handheld ? "_handheld" : "_pc")).c_str(),
                 Cat({{static_cast<std::uint8_t>(handheld)}, block}));
            if (!handheld)
                Seed("variable_value", (std::string("expr_") + s.name).c_str(), Cat({{18}, block}));
        }
        // The same trees held by expression handles as streams carry them.
        const ExprRef handle = ExprRef::ExprRefFromTree(s.tree);
        const test::TwoPassResult r =
            test::WriteTwoPass([&](DataOutStream& out) { handle.WriteTo(out); });
        Seed("expr_ref_stream", s.name, r.bytes);
    }
    CasResetKernelState();
}

// Program and function variables: a type byte (even: program, odd:
// function), then the data as the editor and the definition store leave it.
void TextVarSeeds() {
    auto le32 = [](std::uint32_t w) {
        return Bytes{static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(w >> 8),
                     static_cast<std::uint8_t>(w >> 16), static_cast<std::uint8_t>(w >> 24)};
    };
    const Bytes source = Cat({Text("a,b"), {0}, Text("Disp a+b"), {0xFF}});
    Seed("text_var", "program",
         Cat({{0}, le32(static_cast<std::uint32_t>(source.size())), le32(0), le32(0), source}));
    const Bytes area = Cat({Text("x,y"), {0}, Text("x+y"), {0}});
    Seed(
        "text_var", "definition",
        Cat({{1}, le32(0), le32(static_cast<std::uint32_t>(area.size())), le32(3), le32(7), area}));
}

// Programs as typed (selector 0 program, 2 function), and the compiled areas
// the compiler makes of the programs (selector 1), as a program whose source
// was dropped holds them.
void ProgramSeeds() {
    const std::pair<const char*, const char*> programs[] = {
        {"for", "For 10\xEE\x0FI To 1 Step -3\rI+J\xEE\x0FJ\rNext"},
        {"while_do", "0\xEE\x0F" "A\rWhile A<3\rA+1\xEE\x0F" "A\rWhileEnd\rDo\rA-1\xEE\x0F" "A\rLpWhile A>0"},
        {"if", "If A=0\rThen\r1\xEE\x0F" "B\rElseIf A=1\rThen\r2\xEE\x0F" "B\rElse\r3\xEE\x0F" "B\rIfEnd"},
        {"switch", "2\xEE\x0F" "A:Switch A:Case 1:1\xEE\x0F" "B:Case 2:2\xEE\x0F" "B:Break:Default:SwitchEnd"},
        {"labels", "Lbl X\rIsPrime(7)\xEE\x0F" "B\r'note: Goto X\rGoto Y\rLbl Y"},
        {"calls", "Local z\r{1,2}\xEE\x0Fz\r1\xEE\x0Fz[3]\rprog()\rReturn z"},
        {"waits", "Wait 2\rGetKey K\rGetPen X,Y\rPause\rStop"},
        {"strings", "StrJoin \"ab\",\"c\",S\rStrShift S,T,-1\rStrSrc S,\"c\",N,2\rNumToStr 2/3,\"Fix3\",S"},
        {"folders", "NewFolder F\r1\xEE\x0F" "F\\a\rCopyVar F\\a,b\rSetFolder F,O\rClear_a_z\rDelVar b"},
        {"setup", "SetFix 3\rSetAxes Number\r{1}\xEE\x0FL\rSetTVariable L\rPmtBgn\rDefaultSetup"},
        {"send", "1\xEE\x0F" "A\rOpenComPort38k\rSend A"},
    };
    HandheldResetAll();
    HandheldRegisterAll();
    for (const auto& [name, body] : programs) {
        fuzz::FreshBase();
        const Bytes source = Cat({{0}, Text(body), {0xFF}});
        Seed("program", name, Cat({{0}, source}));
        const auto s = static_cast<std::uint32_t>(source.size());
        Bytes bytes = Cat({{static_cast<std::uint8_t>(s), static_cast<std::uint8_t>(s >> 8), 0, 0},
                           {0, 0, 0, 0, 1, 0, 0, 0}, source});
        bytes.resize((bytes.size() + 3) & ~std::size_t{3}, 0x11);
        int position = 0;
        if (McsStoreVar("main", "prog", 71, static_cast<std::uint32_t>(bytes.size()), bytes.data()) ||
            TxtWriteTextVar("main", "prog", &position))
            fuzz::Fail("a seed program compiles");
        const Bytes data = VarData("main", "prog");
        const std::uint32_t c = data[4] | data[5] << 8;
        Seed("program", (std::string(name) + "_compiled").c_str(),
             Cat({{1}, Bytes(data.begin() + 12 + s, data.begin() + 12 + s + c)}));
    }
    Seed("program", "function", Cat({{2}, Text("x,y"), {0}, Text("Local z\rx+y\xEE\x0Fz\rReturn z")}));
    HandheldResetAll();
}

// Picture variables as the picture writer stores them: packed, plain and empty.
void PictureSeeds() {
    fuzz::FreshBase();
    GuiPicture picture(21, 9);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 21; x += 1 + y % 3)
            picture.Bitmap()->data[y * 3 + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    GuiPictureToVariable(picture, "packed", "main");
    Seed("picture", "packed", VarData("main", "packed"));
    {
        VarOutStream out("plain", "main", 77);
        picture.Write(out, StreamPacker::kModePlain);
        out.Finish();
        picture.Write(out, StreamPacker::kModePlain);
    }
    Seed("picture", "plain", VarData("main", "plain"));
    GuiPictureToVariable(GuiPicture(), "empty", "main");
    Seed("picture", "empty", VarData("main", "empty"));
}

// "ClipData" as the clipboard's writer stores it: a text, an expression, a
// picture and an empty object.
void ClipDataSeeds() {
    HandheldResetAll();
    fuzz::FreshBase();
    HandheldRegisterAll();
    GuiPicture picture(12, 4);
    picture.Bitmap()->data[0] = 0xC3;
    picture.Bitmap()->data[7] = 0x3C;
    const RefHandle fraction(new MthFractionBox(RefHandle(MthTextBox::FromString(MbString("x"))),
                                                RefHandle(MthTextBox::FromString(MbString("2")))));
    const RefHandle row = MthJoinRow(fraction, RefHandle(MthTextBox::FromString(MbString("+1\r"))));
    const struct {
        const char* name;
        std::unique_ptr<OsClipData> clip;
    } seeds[] = {
        {"text", std::make_unique<OsClipText>("a\rb")},
        {"expr", std::make_unique<OsClipExpr>(fraction)},
        {"expr_lines", std::make_unique<OsClipExpr>(row)},
        {"picture", std::make_unique<GuiClipboardPicture>(picture)},
        {"empty", std::make_unique<OsClipData>()},
    };
    for (const auto& s : seeds) {
        OsSaveClipData(s.clip.get());
        Seed("clip_data", s.name, VarData(kOsClipDataFolder, kOsClipDataName));
    }
    BaseResetAll();
}

// Edit-line sessions: a maximum setting, then steps (see edit_line_fuzz.cpp).
void EditLineSeeds() {
    const auto text = [](std::uint8_t step, const std::string& s) {
        Bytes b{step, static_cast<std::uint8_t>(s.size())};
        b.insert(b.end(), s.begin(), s.end());
        return b;
    };
    Bytes typing{0x80};
    for (const Bytes& part : {text(0, "hello"), text(1, "xy\rz"), Bytes{3, 4, 0, 3, 9, 1},
                              Bytes{2, 'q', 0, 0}, Bytes{4, 60, 0, 4, 90, 1, 4, 90, 2}})
        typing.insert(typing.end(), part.begin(), part.end());
    Seed("edit_line", "typing", typing);
    Bytes wide{0x45};
    for (const Bytes& part : {text(0,
                                   "ab\xEC\x41\xED\x42"
                                   "cd"),
                              Bytes{7, 3, 8, 3, 3, 0}, Bytes{8, 1, 6, 0, 5, 1, 4}})
        wide.insert(wide.end(), part.begin(), part.end());
    Seed("edit_line", "wide", wide);
}

// Edit-box sessions: a setting, the scroll mode, then steps (see
// edit_box_fuzz.cpp).
void EditBoxSeeds() {
    const auto text = [](std::uint8_t step, const std::string& s) {
        Bytes b{step, static_cast<std::uint8_t>(s.size())};
        b.insert(b.end(), s.begin(), s.end());
        return b;
    };
    Bytes lines{0x80, 0x01};
    for (const Bytes& part :
         {text(0, "one\rtwo\r\rfour\rfive\rsix"), Bytes{3, 5, 0, 3, 6, 3}, Bytes{3, 8, 3, 5, 0},
          text(1, "x\r\ny"), Bytes{3, 1, 0}, Bytes{4, 70, 30, 0, 4, 90, 45, 1, 4, 90, 45, 2},
          Bytes{7, 9, 30, 8, 8, 1}})
        lines.insert(lines.end(), part.begin(), part.end());
    Seed("edit_box", "lines", lines);
    Bytes wide{0x4C, 0x08};
    for (const Bytes& part :
         {text(0, "ab\xEC\xED\rcd\xEE\x41 ef gh"), Bytes{3, 4, 0, 3, 7, 0},
          Bytes{3, 0, 0, 2, 0x41, 0xEC, 0}, text(6, "\xED\xEC"), Bytes{9, 30, 40}})
        wide.insert(wide.end(), part.begin(), part.end());
    Seed("edit_box", "wide", wide);
}

// Text-box sessions: a setting, width and height, then steps (see
// text_box_fuzz.cpp).
void TextBoxSeeds() {
    const auto text = [](std::uint8_t step, const std::string& s) {
        Bytes b{step, static_cast<std::uint8_t>(s.size())};
        b.insert(b.end(), s.begin(), s.end());
        return b;
    };
    Bytes log{0x85, 60, 40};
    for (const Bytes& part : {text(0, "one two three\r\nfour"), text(1, " five\nsix, seven-eight"),
                              Bytes{3, 2, 8, 1, 0, 4, 0, 6, 0x0A}, text(1, "\xEC\x41\xED\r\n"),
                              Bytes{7, 30, 20, 5, 12}})
        log.insert(log.end(), part.begin(), part.end());
    Seed("text_box", "log", log);
    Bytes small{0x48, 20, 30};
    for (const Bytes& part : {text(0, "abcdefghijkl\xEC"), text(1, "\rxyz"), Bytes{2, 5, 0}})
        small.insert(small.end(), part.begin(), part.end());
    Seed("text_box", "small", small);
}

// The arithmetic machine's test programs, each run as one slot's routine: the
// slot byte, two 14-byte operand records (exponent word low byte first), the
// integer argument low byte first, and the code.
void ShCpuSeeds() {
    auto record = [](Bytes digits, std::uint16_t word) {
        digits.resize(12);
        return Cat(
            {digits, {static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 8)}});
    };
    const Bytes half = record({0x01, 0x50}, 0x1000), seven = record({0x07}, 0x1000);
    const Bytes minus12 = record({0x01, 0x20}, 0x6001);
    const Bytes wide =
        record({0x01, 0x23, 0x45, 0x67, 0x89, 0x01, 0x23, 0x45, 0x99, 0x99, 0x99, 0x99}, 0x1004);
    struct {
        const test::ShProgram& program;
        std::uint8_t slot;
        const Bytes &a, &b;
        std::uint16_t n;
    } const seeds[] = {
        {test::kShImageClassify, 5, half, seven, 0},     {test::kShImageAdd, 7, wide, wide, 0},
        {test::kShImageToShort, 33, minus12, seven, 0},  {test::kShImageSpin, 9, seven, seven, 0},
        {test::kShImageStray, 10, seven, seven, 0},      {test::kShImagePoke, 11, seven, seven, 0},
        {test::kShDivide16, 63, seven, seven, 1234},     {test::kShCallReturn, 25, wide, seven, 3},
        {test::kShStackMoves, 32, seven, seven, 0x8000},
    };
    for (const auto& s : seeds) {
        Bytes code;
        for (std::uint16_t w : s.program.Words())
            code.insert(code.end(),
                        {static_cast<std::uint8_t>(w >> 8), static_cast<std::uint8_t>(w)});
        Seed("sh_cpu", s.program.name,
             Cat({{s.slot},
                  s.a,
                  s.b,
                  {static_cast<std::uint8_t>(s.n), static_cast<std::uint8_t>(s.n >> 8)},
                  code}));
    }
}

Bytes FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Documents saved by the store itself: an empty handheld, and one with a
// folder and a read-only file; the second also as a version-1 flash image.
void VtlSeeds() {
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "tl_vtl_seeds";
    std::filesystem::create_directories(scratch);
    const std::string empty = (scratch / "empty.vtl").string();
    const std::string docs = (scratch / "docs.vtl").string();
    {
        CFlashStore store;
        store.Reset();
        store.Save(empty.c_str());
        store.CreateFolder("docs.NFQ");
        store.CreateFile("docs.NFQ\\a.NFX");
        const std::int32_t h = store.Open("docs.NFQ\\a.NFX", kFlashOpenWrite);
        store.Write(h, "notebook", 8);
        store.Close(h);
        store.SetAttributes("docs.NFQ\\a.NFX", 1);
        store.Save(docs.c_str());
    }
    Seed("vtl_load", "empty.vtl", FileBytes(empty));
    Seed("vtl_load", "docs.vtl", FileBytes(docs));
    // Version 1 has no image: two folders, one file of three bytes.
    Seed("vtl_load", "docs.fls",
         Text("00010002010008docs.NFQ0001020005a.NFX010000000003abc010008main.NFQ0000"));
    std::filesystem::remove_all(scratch);
    HostResetState();
}

// Exported data as the Exchange writes it: a variable, a program, a
// Notefolio document, and names at their limits (empty, and 254 bytes).
void XtlSeeds() {
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "tl_xtl_seeds";
    std::filesystem::create_directories(scratch);
    const auto variableHeader = [](const std::string& folder, const std::string& name, std::uint32_t size,
                                   std::uint8_t type) {
        Bytes h(49, 0xFF);
        std::copy_n(folder.begin(), std::min<std::size_t>(folder.size(), 16), h.begin());
        std::copy_n(name.begin(), std::min<std::size_t>(name.size(), 16), h.begin() + 16);
        for (int i = 0; i < 4; ++i) h[static_cast<std::size_t>(32 + i)] = static_cast<std::uint8_t>(size >> (24 - 8 * i));
        h[36] = type;
        h[37] = 'U';
        h[38] = 'Q';
        return h;
    };
    const std::string note = "docs.NFQ\\note.NFX";
    Bytes flashHeader = {0, 0, 0, 8, 'b', 'N', 'F', static_cast<std::uint8_t>(note.size())};
    flashHeader.insert(flashHeader.end(), note.begin(), note.end());
    const struct {
        const char* file;
        std::uint32_t kind;
        std::string folder, name;
        Bytes header, data;
    } seeds[] = {
        {"integer.xtl", kXchStoreMainMemory, "main", "abc", variableHeader("main", "abc", 4, 3), {0, 0, 0, 42}},
        {"program.xtl", kXchStoreMainMemory, "prgs", "prog", variableHeader("prgs", "prog", 8, 71),
         {0, 4, 'D', 'i', 's', 'p', 0, 0}},
        {"note.xtl", kXchStoreFlash, "docs.NFQ", "note.NFX", flashHeader, Text("notebook")},
        {"limits.xtl", kXchStoreMainMemory, std::string(254, 'f'), "", variableHeader("", "", 4, 78), {1, 2, 3, 4}},
    };
    for (const auto& s : seeds) {
        const std::string path = (scratch / s.file).string();
        XchWriteXtl(path, s.kind, s.folder, s.name, s.header, s.data);
        Seed("xtl_read", s.file, FileBytes(path));
    }
    std::filesystem::remove_all(scratch);
}

// Settings as the store writes them, comments and odd lines beside.
void IniSeeds() {
    HostIniFile ini;
    ini.Parse("; a comment\n[App]\nLanguage=12ab\n");
    ini.Set("Resizing", "placement.position.left", "-2147483648");
    ini.Set("App", "LastDocumentPath", "/home/user/default.vtl");
    const std::string text = ini.Serialize();
    Seed("ini_file", "settings.ini", Bytes(text.begin(), text.end()));
    Seed("ini_file", "odd.ini", Text("[open\r\n=x\r\n[a]b]\r\nkey = value \r\n"));
}

// Box trees as MthBox::Write stores them: every kind the reader builds.
void MthStoredSeeds() {
    HandheldRegisterAll();
    auto run = [](const char* text) { return RefHandle(MthTextBox::FromString(MbString(text))); };
    BcdReal half{};
    half.b[0] = 0x05;
    half.exp = 999;  // 0.5
    const RefHandle value(MthValueTextBox::FromTextAndValue(MbString("0.5"), half));
    const RefHandle unary = MthJoinRow(
        {RefHandle(new MthSqrtBox(run("2"))), RefHandle(new MthParenBox(run("a"))),
         RefHandle(new MthAbsBox(run("-1"))), RefHandle(new MthPowerBox(run("n"))),
         RefHandle(new MthBracketBox(run("1,2"))), RefHandle(new MthBraceBox(run(""))), value});
    const RefHandle binary = MthJoinRow({
        RefHandle(new MthFractionBox(run("1"), run("x"))),
        RefHandle(new MthRootBox(run("x"), run("3"))),
        RefHandle(new MthDerivBox(run("f"), run("x"))),
        RefHandle(new MthSimulEqBox(run("x=1"), run("x"))),
        RefHandle(new MthLogBaseBox(run("8"), run("2"))),
    });
    auto grid = [&](std::vector<const char*> texts, int rows, int columns) {
        std::vector<RefHandle> cells;
        for (const char* t : texts) cells.push_back(run(t));
        return RefHandle(MthGridBox::InitEmpty(std::move(cells), rows, columns));
    };
    // A matrix in brackets, an equation system over a one-column grid, a
    // 1 x 3 row and a piecewise box with a last row without condition.
    const RefHandle grids = MthJoinRow({
        RefHandle(new MthBracketBox(grid({"a", "b", "c", "d"}, 2, 2))),
        RefHandle(new MthSimulEqBox(grid({"x+y=1", "x-y=3"}, 2, 1), run("x,y"))),
        RefHandle(new MthBracketBox(grid({"1", "", "3"}, 1, 3))),
        RefHandle(new MthPiecewiseBox(grid({"a", "x<0", "b", ""}, 2, 2))),
    });
    const RefHandle bigOps = MthJoinRow({
        RefHandle(new MthFourArgBox(run("k"), run("k"), run("1"), run("n"))),
        RefHandle(new MthProductBox(run("k"), run("k"), run("1"), run(""))),
        RefHandle(new MthIntegralBox(run("x"), run("0"), run("1"), run("x"))),
        RefHandle(new MthLimitBox(run("1/x"), run("x"), run("0+"))),
    });
    std::vector<RefHandle> functionList;
    for (int kind = MthKind::kDelta; kind <= MthKind::kNthDeriv; ++kind)
        functionList.push_back(RefHandle(new MthFunctionBox(kind, {run("f"), run("t"), run("2")})));
    const RefHandle functions = MthJoinRow(functionList);
    const struct {
        const char* name;
        RefHandle box;
    } seeds[] = {{"run", run("x+1")}, {"one_child", unary}, {"two_child", binary},
                 {"grids", grids},    {"big_ops", bigOps},  {"functions", functions}};
    for (const auto& s : seeds)
        Seed("mth_stored", s.name,
             test::WriteTwoPass([&](DataOutStream& out) { MthBoxOf(s.box)->Write(out); }).bytes);
    BaseResetAll();
}

// The bitmap reader's seeds are the import fixtures, which a committed script
// writes field by field (tools/gen_bmp_fixtures.py).
// Line-field records: a flag byte (bit 0: the record carries a number mode),
// then alignment, read-only byte, number mode and the stored box.
void MthLineFieldSeeds() {
    MthRegisterServices();
    auto record = [](Bytes header, const RefHandle& box) {
        Bytes out = std::move(header);
        const Bytes stored =
            test::WriteTwoPass([&](DataOutStream& o) { MthBoxOf(box)->Write(o); }).bytes;
        out.insert(out.end(), stored.begin(), stored.end());
        return out;
    };
    auto run = [](const char* text) { return RefHandle(MthTextBox::FromString(MbString(text))); };
    Seed("mth_line_field", "entry", record({1, 0, 0, 0, 2}, run("1+2")));
    Seed("mth_line_field", "result",
         record({1, 0, 1, 1, 1}, RefHandle(new MthFractionBox(run("1"), run("2")))));
    Seed("mth_line_field", "older", record({0, 0, 0, 1}, run("x^2")));
    Seed("mth_line_field", "piecewise", record({1, 0, 0, 0, 0}, run("piecewise(x>0,1,-1)")));
}

// Real arrays as RealArray::Write stores them: empty, with spare slots, full,
// and holding the special values.
void PlotRealArraySeeds() {
    auto store = [](std::int32_t capacity, std::vector<BcdReal> values) {
        RealArray a;
        a.Grow(capacity);
        for (const BcdReal& v : values) a.Append(BcdValue(v));
        return test::WriteTwoPass([&](DataOutStream& out) { a.Write(out); }).bytes;
    };
    BcdReal undefined{};
    undefined.b[0] = 0x80;
    BcdReal infinity{};
    infinity.b[0] = 0x40;
    infinity.exp = 0x1000;
    Seed("plot_real_array_read", "empty", store(0, {}));
    Seed("plot_real_array_read", "spare", store(8, {Real(0x01, 0x1000), Real(0x05, 0x0999)}));
    Seed("plot_real_array_read", "full",
         store(3, {Real(0x03, 0x6002), Real(0x07, 0x0990), Real(0x09, 0x1099)}));
    Seed("plot_real_array_read", "undefined_infinity", store(4, {undefined, infinity, BcdReal{}}));
}

// DiffEq lists as their writers store them, each after the selector byte and
// the version byte of deq_lists_fuzz: a kind-2 equation list with an empty
// slot between its entries, and an initial-condition list (current
// version), and the same bytes offered as old versions.
void DeqListSeeds() {
    CasMemoryReset();
    DeqEquationList equations(2);
    ExprRef first, second;
    first.SetName(MbString("y"));
    second.SetName(MbString("x"));
    equations.SetExpressionAt(0, first);
    equations.EntryAt(0)->SetOn(true);
    equations.SetExpressionAt(2, second);
    equations.SetHorizontalChoice(1);
    equations.SetVerticalChoice(2);
    const Bytes eq = test::WriteTwoPass([&](DataOutStream& out) { equations.Write(out); }).bytes;
    DeqInitialConditionList conditions;
    conditions.SetAxes(1, 2);
    BcdReal one{}, two{}, zero{};
    BcdFromInt(1, one);
    BcdFromInt(2, two);
    conditions.Add(0, BcdValue(one), BcdValue(two), BcdValue(zero), 3);
    conditions.Add(1, BcdValue(two), BcdValue(one), BcdValue(zero), 3)->SetRange(BcdValue(zero), BcdValue(two));
    const Bytes ic = test::WriteTwoPass([&](DataOutStream& out) { conditions.Write(out); }).bytes;
    Seed("deq_lists", "equations_v9", Cat({{4, 9}, eq}));
    Seed("deq_lists", "equations_v8", Cat({{4, 8}, eq}));
    Seed("deq_lists", "conditions_v9", Cat({{1, 9}, ic}));
    Seed("deq_lists", "conditions_v6", Cat({{1, 6}, ic}));
}

// DiffEq documents after the version byte of deq_document_fuzz: one written
// by the document (current version, with a condition and a figure), and the
// older forms of versions 8, 3 and 2 laid out field by field.
void DeqDocumentSeeds() {
    CasMemoryReset();
    BcdReal one{}, two{}, minusFive{}, five{};
    BcdFromInt(1, one);
    BcdFromInt(2, two);
    BcdFromInt(-5, minusFive);
    BcdFromInt(5, five);
    ExprRef x, y;
    x.SetName(MbString("x"));
    y.SetName(MbString("y"));

    DeqDocument doc;
    doc.SetEquationType(2);
    doc.SetEquation(0, y);
    doc.SetEquation(1, x);
    doc.SetFieldColumns(20);
    doc.AddInitialCondition(BcdValue(one), BcdValue(two));
    doc.Figures().Append(new GeoPoint(BcdValue(one), BcdValue(two)));
    const Bytes v13 = test::WriteTwoPass([&](DataOutStream& out) { doc.DeqWriteData(out); }).bytes;
    Seed("deq_document", "v13", Cat({{13}, v13}));

    // Ranges, grid, direction, legacy word and an empty condition list.
    const auto tail = [&](DataOutStream& out) {
        out.WriteBcd(minusFive);
        out.WriteBcd(five);
        out.WriteBcd(minusFive);
        out.WriteBcd(five);
        out.WriteU16(12);
        out.WriteU16(12);
        out.WriteU16(0);
        out.WriteU16(0xFFF0);
        out.WriteU16(0);
    };
    const Bytes v8 = test::WriteTwoPass([&](DataOutStream& out) {
                         out.WriteU16(0);
                         out.WriteByte(3);
                         out.WriteByte(4);
                         out.WriteByte(1);
                         out.WriteByte(0);
                         DeqEquationList list;
                         list.SetExpressionAt(0, y);
                         list.SetExpressionAt(1, x);
                         list.DeqItemList::Write(out);
                         out.WriteU32(0);
                         tail(out);
                     }).bytes;
    Seed("deq_document", "v8", Cat({{8}, v8}));
    const Bytes v3 = test::WriteTwoPass([&](DataOutStream& out) {
                         out.WriteU16(0);
                         DeqLegacyEquationList legacy;
                         auto record = std::make_unique<DeqLegacyEquation>();
                         record->expressions[0] = y;
                         record->expressions[1] = x;
                         record->type = 2;
                         legacy.SetItem(0, std::move(record));
                         legacy.Write(out);
                         out.WriteU32(0);
                         tail(out);
                     }).bytes;
    Seed("deq_document", "v3", Cat({{3}, v3}));
    const Bytes v2 = test::WriteTwoPass([&](DataOutStream& out) {
                         DeqEquation e;
                         e.SetExpression(x);
                         e.SetOn(true);
                         e.Write(out);
                         tail(out);
                     }).bytes;
    Seed("deq_document", "v2", Cat({{2}, v2}));
}

// "VFSave" as DiffEq saves it, after the memory byte and the free count of
// deq_stored_data_fuzz: a sheet with an equation and a condition, with main
// memory roomy and with too little free to move it; its first half; and a
// version-2 sheet with room for the move but not for the new form.
class DeqVersionTwoSeedSheet : public DeqEquationSheet {
public:
    using DeqEquationSheet::DeqEquationSheet;
    std::uint16_t HighestVersion() const override { return 2; }
    void WriteData(DataOutStream& out) override {
        BcdReal one{}, minusFive{}, five{};
        BcdFromInt(1, one);
        BcdFromInt(-5, minusFive);
        BcdFromInt(5, five);
        ExprRef x;
        x.SetName(MbString("x"));
        DeqEquation e;
        e.SetExpression(x);
        e.SetOn(true);
        e.Write(out);
        for (const BcdReal& r : {minusFive, five, minusFive, five}) out.WriteBcd(r);
        for (std::uint16_t word : {12, 12, 0, 0, 0}) out.WriteU16(word);
    }
};

void DeqStoredDataSeeds() {
    fuzz::FreshBase();
    CasMemoryReset();
    const auto saved = [](DeqEquationSheet* sheet) {
        ObjRef hold(sheet);
        sheet->Bind(kDeqDataName, kDeqDataFolder);
        sheet->Save();
        std::uint8_t type = 0;
        McsAddr data = 0;
        std::uint32_t size = 0;
        if (McsFindVar(kDeqDataFolder, kDeqDataName, &type, nullptr, &data, &size) != 0) return Bytes{};
        const std::uint8_t* bytes = McsPtr(data, size);
        Bytes out(bytes, bytes + size);
        McsDeleteVar(kDeqDataFolder, kDeqDataName);
        return out;
    };
    auto* sheet = new DeqEquationSheet(nullptr);
    ExprRef y;
    y.SetName(MbString("y"));
    sheet->Document().SetEquation(0, y);
    BcdReal one{};
    BcdFromInt(1, one);
    sheet->Document().AddInitialCondition(BcdValue(one), BcdValue(one));
    const Bytes current = saved(sheet);
    const Bytes old = saved(new DeqVersionTwoSeedSheet(nullptr));
    const auto freeCount = [](std::size_t n) { return Bytes{std::uint8_t(n & 0xFF), std::uint8_t(n >> 8)}; };
    Seed("deq_stored_data", "roomy", Cat({{0, 0, 0}, current}));
    Seed("deq_stored_data", "no_room_to_move", Cat({{1}, freeCount(current.size() / 2), current}));
    Seed("deq_stored_data", "damaged", Cat({{0, 0, 0}, Bytes(current.begin(), current.begin() + current.size() / 8 * 4)}));
    Seed("deq_stored_data", "version_2", Cat({{0, 0, 0}, old}));
    Seed("deq_stored_data", "version_2_no_room_to_upgrade", Cat({{1}, freeCount(old.size() + 48), old}));
}

// Tagged geometric values as GeoValue::Write stores them, one of each kind,
// with special reals in a triple.
void PlotGeoValueSeeds() {
    auto store = [](const GeoValue& v) {
        return test::WriteTwoPass([&](DataOutStream& out) { v.Write(out); }).bytes;
    };
    BcdReal undefined{};
    undefined.b[0] = 0x80;
    GeoValue v;
    Seed("plot_geo_value_read", "circle", store(v));
    v.SetLine(BcdValue(Real(0x06, 0x0999)), BcdValue(Real(0x08, 0x0999)),
              BcdValue(Real(0x02, 0x1000)));
    Seed("plot_geo_value_read", "line", store(v));
    v.SetPoint(BcdPoint(BcdValue(Real(0x03, 0x6002)), BcdValue(Real(0x07, 0x0990))));
    Seed("plot_geo_value_read", "point", store(v));
    v.SetVector(BcdPoint(BcdValue(Real(0x01, 0x1000)), BcdValue()));
    Seed("plot_geo_value_read", "vector", store(v));
    v.SetTriple(BcdValue(undefined), BcdValue(Real(0x09, 0x1099)), BcdValue());
    Seed("plot_geo_value_read", "triple", store(v));
}

// Expression text values: the body after the kind, as the value writes it.
void GeoExprTextSeeds() {
    for (const char* text : {"x^2", "", "@1*2"}) {
        GeoExprTextValue value{MbString(text)};
        const Bytes bytes = test::WriteTwoPass([&](DataOutStream& out) { value.WriteTo(out); }).bytes;
        Seed("geo_expr_text", *text != 0 ? (text[0] == '@' ? "reference" : "square") : "empty",
             Bytes(bytes.begin() + 4, bytes.end()));
    }
}

// Curve figure records as their writers store them: the first byte picks the
// kind (17 plus its low two bits), the record follows.
void GeoCurveStreamSeeds() {
    HandheldResetAll();
    fuzz::FreshBase();
    CasMemoryReset();
    HandheldRegisterAll();
    CasTextBufferOpen();
    OsDefaultSetupFlags();
    const BcdValue zero;
    const BcdValue one = BcdValue::BcdValFromInt(1);
    auto record = [](GeoFigure& figure) {
        const Bytes bytes = test::WriteTwoPass([&](DataOutStream& out) { figure.Write(out); }).bytes;
        return Cat({{static_cast<std::uint8_t>(figure.TypeCode() - 17)}, bytes});
    };
    GeoFunctionFigure function(MbString("x^2-3"));
    GeoTrimName(function, MbString("f"));
    Seed("geo_curve_stream", "function", record(function));
    GeoPointListFigure list(3);
    list.AddPoint(one, zero);
    list.AddPoint(zero, one);
    Seed("geo_curve_stream", "point_list", record(list));
    GeoPolarFigure polar(MbString("2+\xED\x6E"), zero, BcdValue::BcdValFromInt(6));
    Seed("geo_curve_stream", "polar", record(polar));
    GeoParametricFigure parametric(MbString("t^2"), MbString("t-1"), zero, one);
    Seed("geo_curve_stream", "parametric", record(parametric));
    CasTextBufferClose();
    HandheldResetAll();
}

// Animation tables as the table writes them (without the class id): empty, a
// measured column, and a stepped column beside a selected measured one.
void GeoValueTableSeeds() {
    fuzz::FreshBase();
    auto record = [](GeoValueTable& table) {
        const Bytes all = test::WriteTwoPass([&](DataOutStream& out) { table.WriteTo(out); }).bytes;
        return Bytes(all.begin() + 4, all.end());
    };
    GeoValueTable empty;
    Seed("geo_value_table", "empty", record(empty));
    GeoValueTable measured;
    auto column = std::make_unique<GeoValueColumn>(MbString("x"));
    for (int i = 0; i < 5; ++i) column->Append(BcdValue::BcdValFromInt(i * i));
    measured.Append(std::move(column));
    Seed("geo_value_table", "measured", record(measured));
    measured.SelectAll();
    measured.Append(std::make_unique<GeoStepColumn>(MbString("t"), 10, BcdValue::BcdValFromInt(1),
                                                    BcdValue::BcdValFromInt(2)));
    Seed("geo_value_table", "stepped", record(measured));
}

// Measurement records as their writers store them: a segment's with its
// figures, two lines' with their flags, and an empty reference.
void GeoMeasureStreamSeeds() {
    HandheldResetAll();
    fuzz::FreshBase();
    CasMemoryReset();
    HandheldRegisterAll();
    CasTextBufferOpen();
    OsDefaultSetupFlags();
    auto record = [](const PlotObjectRef& ref) {
        return test::WriteTwoPass([&](DataOutStream& out) { GeoMeasurementWrite(ref, out); }).bytes;
    };
    OsRefHandle a(new GeoPoint(BcdValue(), BcdValue()));
    OsRefHandle b(new GeoPoint(BcdValue::BcdValFromInt(3), BcdValue::BcdValFromInt(4)));
    auto* segment = new GeoSegment;
    OsRefHandle held(segment);
    segment->SetEnds(static_cast<GeoFigure*>(a.Get()), static_cast<GeoFigure*>(b.Get()));
    PlotObjectRef length;
    length.Attach(new GeoMeasureSegment(segment));
    length->SetProperty(GeoProp::Length);
    Seed("geo_measure_stream", "segment", record(length));
    auto* line = new GeoLine;
    OsRefHandle heldLine(line);
    PlotObjectRef angle;
    angle.Attach(new GeoMeasureLines(line, segment));
    angle->SetProperty(GeoProp::Angle);
    Seed("geo_measure_stream", "lines", record(angle));
    Seed("geo_measure_stream", "empty", record(PlotObjectRef()));
    length.Release();
    angle.Release();
    CasTextBufferClose();
    HandheldResetAll();
}

// Sheets' figure lists with a text, a math text, a length shown beside its
// segment, and an attached angle on two segments from one point.
void GeoTextFigureSeeds() {
    HandheldResetAll();
    fuzz::FreshBase();
    CasMemoryReset();
    HandheldRegisterAll();
    CasTextBufferOpen();
    OsDefaultSetupFlags();
    const BcdValue zero;
    const BcdValue three = BcdValue::BcdValFromInt(3);
    const BcdValue four = BcdValue::BcdValFromInt(4);
    auto* a = new GeoPoint(zero, zero);
    auto* b = new GeoPoint(four, zero);
    auto* c = new GeoPoint(zero, three);
    auto* along = new GeoSegment;
    along->SetEnds(a, b);
    along->SetLine(zero, four, zero);
    auto* up = new GeoSegment;
    up->SetEnds(a, c);
    up->SetLine(BcdValue::BcdValFromInt(-3), zero, zero);
    auto* text = new GeoTextFigure(BcdPoint(three, three));
    text->SetLabelText(MbString("Note"));
    text->SetPinPixel(GuiPoint{-5, 12});
    auto* math = new GeoMathTextFigure(BcdPoint(zero, four), RefHandle(MthTextBox::FromString(MbString("x^2"))));
    PlotObjectRef length;
    length.Attach(new GeoMeasureSegment(along));
    length->SetProperty(GeoProp::Length);
    auto* shown = new GeoMeasureFigure(length, BcdPoint(four, four), kGeoAttachNone);
    shown->SetLabelText(MbString("Length: "));
    shown->SetNumberFormat(1, 2);
    PlotObjectRef angle;
    angle.Attach(new GeoMeasureSegments(along, up));
    angle->SetProperty(GeoProp::Angle);
    auto* mark = new GeoMeasureFigure(angle, BcdPoint(), kGeoAttachAngleMark);
    auto* value = new GeoMeasureFigure(angle, BcdPoint(), kGeoAttachAngleValue);
    GeoLinkAngleFigures(*mark, *value);
    FigureList list;
    for (GeoFigure* f : std::initializer_list<GeoFigure*>{a, b, c, along, up, text, math, shown})
        list.Append(f);
    auto bytes = [&list]() { return test::WriteTwoPass([&](DataOutStream& out) { list.Write(out); }).bytes; };
    Seed("geo_text_figure", "texts", bytes());
    list.Append(mark);
    list.Append(value);
    Seed("geo_text_figure", "angle", bytes());
    list.DetachAll();
    list.Clear();
    length.Release();
    angle.Release();
    CasTextBufferClose();
    HandheldResetAll();
}

// Tagged figures as their writers store them, one stream of each built kind
// and one of all, in the handheld's byte order (version 2 and 3) and in the
// PC's (first byte: bit 0 the PC's order, bits 1 and 2 the version).
void GeoFigureStreamSeeds() {
    const BcdValue one = BcdValue::BcdValFromInt(1);
    const BcdValue two = BcdValue::BcdValFromInt(2);
    GeoLine line;
    line.SetLine(one, two, BcdValue(Real(0x03, 0x1000)));
    GeoTrimName(line, MbString("g"));
    GeoPoint point(two, BcdValue(Real(0x05, 0x0999)));
    GeoTrimName(point, MbString("\xEC\x41" "P1"));
    point.SetFlagsB(point.FlagsB() | kGeoBLabelShown | kGeoBSelected);
    GeoCircle circle(one, two, two);
    circle.SetFlagsC(circle.FlagsC() | kGeoCAreaShown);
    GeoEllipse ellipse(GeoAffine::FromPoints(BcdPoint(one, one), BcdPoint(BcdValue(Real(0x04, 0x1000)), one),
                                             BcdPoint(one, two), kGeoConicEllipse));
    GeoTrimName(ellipse, MbString("ellipse"));
    auto store = [](std::initializer_list<GeoFigure*> figures, bool native) {
        Bytes bytes = test::WriteTwoPass([&](DataOutStream& out) {
                          StreamSetNativeOrder(native);
                          for (GeoFigure* f : figures) GeoWriteTaggedFigure(out, *f);
                      }).bytes;
        StreamClearByteOrder();
        return bytes;
    };
    const std::uint8_t v2 = 2 << 1;
    const std::uint8_t v3 = 3 << 1;
    Seed("geo_figure_stream", "line", Cat({{v2}, store({&line}, false)}));
    Seed("geo_figure_stream", "point", Cat({{v2}, store({&point}, false)}));
    Seed("geo_figure_stream", "circle", Cat({{v3}, store({&circle}, false)}));
    Seed("geo_figure_stream", "ellipse", Cat({{v2}, store({&ellipse}, false)}));
    auto* a = new GeoPoint(one, one);
    auto* b = new GeoPoint(two, one);
    GeoTrimName(*a, MbString("A"));
    GeoSegment segment;
    segment.SetEnds(a, b);
    segment.SetWord(3);
    GeoRay ray;
    ray.SetEnds(b, a);
    ray.SetFurther(a, nullptr);
    GeoVector vector;
    vector.SetEnds(a, b);
    Seed("geo_figure_stream", "ends", Cat({{v2}, store({&segment, &ray, &vector}, false)}));
    GeoArc arc;
    arc.SetFigure(0, a);
    arc.SetFigure(1, b);
    arc.SetArcFigure(2, a);
    GeoEllipseByPoints ellipseOnPoints;
    ellipseOnPoints.SetFigure(8, b);
    GeoEllipseArc ellipseArc;
    ellipseArc.SetSixth(a);
    ellipseArc.SetMode(2);
    Seed("geo_figure_stream", "on_points", Cat({{v2}, store({&arc, &ellipseOnPoints, &ellipseArc}, false)}));
    // Every conic kind under the format that stores the kind word, and a
    // circle on its centre and point.
    GeoEllipse hyperbola(GeoAffine::FromPoints(BcdPoint(), BcdPoint(one, BcdValue()), BcdPoint(BcdValue(), two),
                                               kGeoConicHyperbola));
    GeoEllipse parabola(GeoAffine::Make(BcdPoint(BcdValue(), one), GeoLineEq(BcdValue(), one, one)));
    GeoCircleByPoints onCentre;
    onCentre.SetFigure(0, a);
    onCentre.SetFigure(1, b);
    onCentre.SetCircleValue(one, one, one);
    Seed("geo_figure_stream", "conic_kinds", Cat({{v3}, store({&hyperbola, &parabola, &onCentre}, false)}));
    GeoMidpointRelation triad(a, b, a);
    triad.SetFurther(1, b);
    GeoRegularPolygon pair(b, a, 5);
    // Counted parts: the relations hold them.
    auto* across = new GeoLine;
    across->SetLine(one, BcdValue(), two);
    auto* level = new GeoLine;
    level->SetLine(BcdValue(), one, one);
    auto* round = new GeoCircle(one, two, two);
    OsRefHandle partsHeld[3] = {OsRefHandle(across), OsRefHandle(level), OsRefHandle(round)};
    GeoPerpendicularBisector bisector(a, b, across);
    GeoAngleBisector angleBisector(across, level, -1, level);
    GeoTangentRelation tangentAt(round, a, level);
    Seed("geo_figure_stream", "linked",
         Cat({{v3}, store({&triad, &pair, &bisector, &angleBisector, &tangentAt}, false)}));
    // The relations, one of each class, on the figures above.
    GeoDependent27 held(a, &line);
    GeoDependent29 distance(&line, &segment, two);
    GeoDependent33 angle(&line, &segment, one);
    GeoDependent34 direction(&line, BcdPoint(one, two));
    GeoDependent36 area(&circle, two);
    GeoDependent48 components(a, b, BcdPoint(two, one));
    GeoDependent49 onCurve(b, &ellipse, kGeoLoadedParameter);
    GeoDependent53 parameter(a, &circle, BcdValue(), BcdValue(), two);
    GeoDependent56 vertex(a, &pair, 2);
    GeoDependent37 centre(b, &circle);
    GeoDependent50 pairing(a, b);
    GeoDependent63 tangent(&line, &ellipse);
    Seed("geo_figure_stream", "relations",
         Cat({{v3}, store({&held, &distance, &angle, &direction, &area, &components, &onCurve, &parameter, &vertex,
                           &centre, &pairing, &tangent},
                          false)}));
    GeoTransformFigure general;
    general.SetCurrent(GeoMatrix3::Translation(BcdPoint(one, two)));
    GeoTranslation translation(one, two);
    GeoReflection reflection(GeoLineEq(one, BcdValue(), two));
    GeoRotation rotation(BcdPoint(two, one), one);
    GeoDilation dilation(BcdPoint(one, one), two);
    // The image pair: each relation names the other.
    auto* sourceLink = new GeoDependent40(&translation, a, 1);
    auto* imageLink = new GeoDependent40(&translation, b, 0);
    OsRefHandle sourceHeld(sourceLink);
    OsRefHandle imageHeld(imageLink);
    sourceLink->SetPartner(imageLink);
    imageLink->SetPartner(sourceLink);
    GeoDependent41 defining(&translation, &vector);
    Seed("geo_figure_stream", "transforms",
         Cat({{v3}, store({&general, &translation, &reflection, &rotation, &dilation, sourceLink, &defining}, false)}));
    sourceLink->DetachLinks();
    GeoRegion polygon;
    polygon.Vertices().Append(a);
    polygon.Vertices().Append(b);
    auto* side = new GeoArc;
    side->SetArcFigure(0, b);
    polygon.Arcs().Append(side);
    GeoTextFigure text;
    text.SetPoint(one, two);
    text.SetLabelText(MbString("Length: "));
    text.SetPinPixel(GuiPoint{-3, 40});
    // Counted references hold figures of their own.
    auto* first = new GeoSegment;
    first->SetEnds(a, b);
    GeoEqualLengthAtPoint equalAtPoint;
    equalAtPoint.SetFigure(0, first);
    equalAtPoint.SetFigure(2, new GeoDependent27(a, first));
    GeoEqualLength equal;
    equal.SetFigure(1, first);
    GeoMathTextFigure mathText;
    mathText.SetPoint(two, one);
    mathText.SetBox(RefHandle(MthTextBox::FromString(MbString("x^2"))));
    Seed("geo_figure_stream", "shapes",
         Cat({{v3}, store({&polygon, &text, &mathText, &equalAtPoint, &equal}, false)}));
    Seed("geo_figure_stream", "all",
         Cat({{v3}, store({&line, &point, &circle, &ellipse, &segment, &ray, &vector}, false)}));
    Seed("geo_figure_stream", "native",
         Cat({{v2 | 1}, store({&line, &point, &circle, &ellipse, &segment, &ray, &vector}, true)}));
    // An expression on a measured length, written with the measurement.
    auto* measuredSide = new GeoSegment;
    const OsRefHandle keepSide(measuredSide);
    measuredSide->SetEnds(a, b);
    auto* measured = new GeoMeasureFigure;
    const OsRefHandle keepMeasured(measured);
    PlotObjectRef length;
    length.Attach(new GeoMeasureSegment(measuredSide));
    length.Get()->SetProperty(GeoProp::Length);
    measured->SetMeasurement(length);
    GeoTrimName(*measured, MbString("1"));
    auto* expression = new GeoExpressionFigure;
    const OsRefHandle keepExpression(expression);
    GeoTrimName(*expression, MbString("2"));
    expression->SetLabelText(MbString("EXPR="));
    FigureList sheet;
    sheet.Append(measured);
    MbString error;
    expression->SetText(sheet, MbString("@1*2+1"), error);
    sheet.Clear();
    Seed("geo_figure_stream", "expression", Cat({{v3}, store({expression}, false)}));
}

// Geometry sheets as the window stores them: an empty one, one with points,
// a segment on two of them and a line, and the same figures in sheets of
// versions 4 and 2 (made from the saved body as those versions lay it out).
void GeoDocumentSeeds() {
    const BcdValue one = BcdValue::BcdValFromInt(1);
    const BcdValue two = BcdValue::BcdValFromInt(2);
    GeoDocument empty;
    Seed("geo_document", "empty", test::GeoSaveBytes(empty));

    GeoDocument sheet;
    auto* a = new GeoPoint(one, one);
    auto* b = new GeoPoint(two, one);
    GeoTrimName(*a, sheet.Labeller().GetLabel(2));
    GeoTrimName(*b, sheet.Labeller().GetLabel(2));
    auto* segment = new GeoSegment;
    segment->SetEnds(a, b);
    auto* line = new GeoLine;
    line->SetLine(one, two, two);
    GeoTrimName(*line, sheet.Labeller().GetLabel(3));
    for (GeoFigure* f : {static_cast<GeoFigure*>(a), static_cast<GeoFigure*>(b), static_cast<GeoFigure*>(segment),
                         static_cast<GeoFigure*>(line)})
        sheet.Store().Add(f);
    Seed("geo_document", "v5_segment", test::GeoSaveBytes(sheet));

    // Relations, an image pair and an animated point with a trace.
    auto* c = new GeoPoint(two, two);
    GeoTrimName(*c, sheet.Labeller().GetLabel(2));
    sheet.Store().Add(c);
    sheet.Store().Add(new GeoDependent27(a, line));
    sheet.Store().Add(new GeoDependent29(a, b, two));
    auto* shift = new GeoTransformFigure;
    shift->SetCurrent(GeoMatrix3::Translation(BcdPoint(one, two)));
    sheet.Store().Insert(shift);
    sheet.Store().ImageOf(shift, b, nullptr);
    auto* driven = new GeoDependent53(c, line, one, BcdValue::BcdValFromInt(-3), two);
    sheet.Store().Add(driven);
    sheet.Animation().Append(driven);
    GeoTraceEntry trace;
    trace.figure.Assign(c);
    trace.curve.Assign(b);
    sheet.Animation().Traces().push_back(std::move(trace));
    Seed("geo_document", "v5_relations", test::GeoSaveBytes(sheet));

    // Older versions have list 2 and the animation empty.
    GeoDocument old;
    auto* p = new GeoPoint(one, two);
    p->SetFlagsC(p->FlagsC() | kGeoCAreaShown);
    GeoTrimName(*p, old.Labeller().GetLabel(2));
    old.Store().Insert(p);
    auto* q = new GeoPoint(two, two);
    auto* s = new GeoSegment;
    s->SetEnds(p, q);
    old.Store().Insert(s);
    const Bytes body = test::GeoPayload(test::GeoSaveBytes(old));
    Seed("geo_document", "v5_plain", test::GeoStream(5, 0, body));
    Seed("geo_document", "v4", test::GeoStream(4, 0, test::GeoBodyVersion4(body)));
    Seed("geo_document", "v2", test::GeoStream(2, -1, test::GeoBodyVersion2(body)));
}

// Display names as the Exchange items make them from stored names, with a
// rectangle that fits them, one that cuts them short and an empty one.
void GlyphTextSeeds() {
    const char* stored[] = {"main", "\xEC\x41" "bc", "x*y", "@APLWORK", "NotesAndFiguresOfTerm2", "\xEE\x7B" "main"};
    int k = 0;
    for (const char* name : stored) {
        char text[kTxtLineBytes];
        int length = 0;
        if (TxtTokensToText(name, text, &length)) fuzz::Fail("a seed name turns into display text");
        for (std::uint8_t width : {std::uint8_t{200}, std::uint8_t{30}, std::uint8_t{0}})
            Seed("glyph_text", ("name" + std::to_string(k++)).c_str(), Cat({{width}, Text(text)}));
    }
}

// The name file of a real handheld as a rename writes it.
void HandheldNameSeeds() {
    int k = 0;
    for (const char* name : {"Lab", "Tallimor of Room 12", "", "../x"})
        Seed("handheld_name", ("name" + std::to_string(k++)).c_str(), XchHandheldNameData(name));
}

// Backup names as a backup writes them, with a numbered one and a stray file.
void BackupNameSeeds() {
    std::tm when{};
    when.tm_year = 110;
    when.tm_mon = 2;
    when.tm_mday = 3;
    when.tm_hour = 14;
    when.tm_min = 5;
    std::string name = XchBackupFileName("Tallimor1", when);
    name.resize(name.size() - 4);
    const std::string list = name + "\n" + name + "-1\nNotes";
    Seed("backup_name", "names", Bytes(list.begin(), list.end()));
}

void BmpSeeds() {
    for (const auto& e : std::filesystem::directory_iterator(TL_BMP_FIXTURE_DIR)) {
        std::ifstream in(e.path(), std::ios::binary);
        const Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        Seed("bmp_reader", e.path().filename().c_str(), bytes);
    }
}

// Streams of packets as the link's writer makes them, each after its piece
// size byte.
void LinkSeeds() {
    const auto bytes = [](CLinkPacket&& p) {
        p.Finalize();
        return p.Data();
    };
    CLinkCommandPacket identity = CLinkPacket::MakeCommand(0, 0x0002);
    Bytes id = Text(
        "TLQ12\xFF\xFF\xFF"
        "00000000"
        "03030000"
        "1.01.0");
    id.push_back(0);
    id.push_back(0xFF);
    identity.AppendEscaped(id);
    CLinkCommandPacket status = CLinkPacket::MakeCommand(1, 0x0010);
    status.AppendU16(0x125C);
    CLinkBlockPacket block(2);
    for (int i = 0; i < 256; ++i) block.AppendEscaped(static_cast<std::uint8_t>(i));
    CLinkCommandPacket connect = CLinkPacket::MakeCommand(3, 0x0003);
    connect.AppendHexByte(0x87);
    const Bytes answers =
        Cat({bytes(CLinkAnswerPacket(kLinkAck, 0)), bytes(CLinkAnswerPacket(kLinkNak, 0xFF)),
             bytes(CLinkPacket::MakeCancel(4, 2)), Bytes{kLinkReady, kLinkBusy}});
    Seed("link_packet", "identity", Cat({{0xFF}, bytes(std::move(identity))}));
    Seed("link_packet", "status_split", Cat({{2}, bytes(std::move(status))}));
    Seed("link_packet", "block", Cat({{0x40}, bytes(std::move(block))}));
    Seed("link_packet", "connect",
         Cat({{0xFF}, bytes(CLinkPacket::MakeCommand(0, 0x0011)), bytes(std::move(connect))}));
    Seed("link_packet", "answers", Cat({{0}, answers}));
}

// Transfers as the link's writer makes them: the announced size (three
// bytes), the piece size byte, then the start command, the blocks and the end
// command with their sequences from 0.
void LinkTransferSeeds() {
    const auto transfer = [](std::uint32_t announced, std::size_t length, std::size_t blockBytes) {
        Bytes out = {static_cast<std::uint8_t>(announced >> 16), static_cast<std::uint8_t>(announced >> 8),
                     static_cast<std::uint8_t>(announced), 0x7F};
        std::uint8_t sequence = 0;
        const auto put = [&out](CLinkPacket&& p) {
            p.Finalize();
            out.insert(out.end(), p.Data().begin(), p.Data().end());
        };
        put(CLinkPacket::MakeCommand(sequence++, 0x0000));
        for (std::size_t at = 0; at < length; at += blockBytes) {
            CLinkBlockPacket block(sequence++);
            for (std::size_t i = at; i < std::min(length, at + blockBytes); ++i)
                block.AppendEscaped(static_cast<std::uint8_t>(i * 7 + 1));
            put(std::move(block));
        }
        put(CLinkPacket::MakeCommand(sequence, 0x0001));
        return out;
    };
    Seed("link_transfer", "whole_1025", transfer(1025, 1025, 512));
    Seed("link_transfer", "past_the_size", transfer(8, 1025, 512));
    Seed("link_transfer", "large_blocks", transfer(1200, 1200, 600));
    Seed("link_transfer", "empty", transfer(0, 0, 512));
}

// The link's records as its own writers make them, after the byte that
// chooses the reader.
void LinkRecordSeeds() {
    Seed("link_records", "var_header", Cat({{0}, LnkMakeVarHeader({"main", "abc", 1025, 5, 'L'})}));
    LnkFlashHeader flash;
    flash.size = 700;
    flash.path = "main.NFQ\\note";
    Seed("link_records", "flash_header", Cat({{1}, LnkMakeFlashHeader(flash)}));
    Bytes list;
    for (const char* name : {"main", "system"}) {
        const Bytes field = LnkNameField(name, 16);
        list.insert(list.end(), field.begin(), field.end());
        list.insert(list.end(), {0, 0, 0, 3, 0, 'U'});
        list.resize(list.size() + 10, 0);
    }
    Seed("link_records", "main_list", Cat({{2}, list}));
    const std::string path = "main.NFQ\\note";
    Bytes flashList = {static_cast<std::uint8_t>(path.size())};
    flashList.insert(flashList.end(), path.begin(), path.end());
    flashList.insert(flashList.end(), {0, 0, 2, 0, 'b'});
    Seed("link_records", "flash_list", Cat({{3}, flashList}));
}

// Add-ins packed by an independent packer (the test fixtures), and a plain one.
void SzddSeeds() {
    for (const auto& e : std::filesystem::directory_iterator(TL_SZDD_FIXTURE_DIR)) {
        if (e.path().extension() != ".tla") continue;
        std::ifstream in(e.path(), std::ios::binary);
        const Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        Seed("szdd", e.path().filename().c_str(), bytes);
    }
    Seed("szdd", "plain", Text("a plain add-in"));
}

}  // namespace

// The statistics variables as the statistics library writes them: the
// default StatGraph settings with one record changed, the editor's columns
// with a user list, formulas, and a data list of every element kind.
void StatSeeds() {
    fuzz::FreshBase();
    StatEnsureStatSys(kStatSysRecords);
    StatGraphSetting s;
    s.on = 1;
    s.type = kStatGraphNPPlot;
    std::strcpy(s.xFolder, "main");
    std::strcpy(s.xName, "d");
    s.Write(2);
    Seed("stat_vars", "statsys", Cat({{0}, VarData("system", kStatSysName)}));
    StatEnsureListSys();
    StatSetColumnList(7, "main", "d");
    Seed("stat_vars", "listsys", Cat({{1}, VarData("system", kStatListSysName)}));
    StatSetColumnFormula(3, "list1*2");
    Seed("stat_vars", "listcal", Cat({{2}, VarData("system", kStatListCalName)}));
    StatCreateEmptyList("main", "d");
    StatCellValue cell;
    const BcdReal values[] = {Real(3, 0x1000), Real(1, 0x1001), Real(2, 0x6000)};
    for (int i = 0; i < 3; ++i) {
        cell.SetReal(values[i]);
        StatWriteListValue("main", "d", i + 1, cell);
    }
    Seed("stat_vars", "reals", Cat({{3}, VarData("main", "d")}));
    Seed("stat_vars", "reals_handheld", Cat({{7}, VarData("main", "d")}));
    cell.SetComplex({values[0], values[1]});
    StatWriteListValue("main", "d", 4, cell);
    cell.SetText(reinterpret_cast<const std::uint8_t*>("text"), false);
    StatWriteListValue("main", "d", 6, cell);
    Seed("stat_vars", "kinds", Cat({{3}, VarData("main", "d")}));
}

// The view window as the graph library writes it: the default view with its
// "ViewWindow" record (x-log on), on both arithmetics; a view window stored
// as a list; and the setting records as the OS reset makes them.
void GraphViewSeeds() {
    fuzz::FreshBase();
    for (const char* record : {kGrfGraph2DRecord, kGrfViewWindowRecord, kGrfSequenceRecord}) {
        char folder[9] = "system", name[9] = {};
        std::strncpy(name, record, 8);
        OsCreateList(folder, name, 4, record == kGrfSequenceRecord ? 5 : 3, kMcsKindString);
    }
    GrfResetViewWindow();
    GrfSetViewXLog(1);
    Bytes view;
    for (const std::uint16_t code : kGrfViewCodes) {
        const char name[3] = {char(code >> 8), char(code & 0xFF), 0};
        const Bytes real = VarData("system", name);
        view.insert(view.end(), real.begin(), real.end());
    }
    const Bytes record = VarData("system", kGrfViewWindowRecord);
    Seed("graph_view", "view", Cat({{0}, view, record}));
    Seed("graph_view", "view_handheld", Cat({{4}, view, record}));
    GrfViewBlock block;
    GrfFillViewPreset(block, GrfPreset::kStandard);
    GrfFillThetaPreset(block);
    GrfStoreViewWindowList("main", "vw", block, true, false, true);
    Seed("graph_view", "list", Cat({{1}, VarData("main", "vw")}));
    GrfSetSequenceSetting4(-3);
    Seed("graph_view", "sequence", Cat({{2, 3}, VarData("system", kGrfSequenceRecord)}));
    Seed("graph_view", "view_record", Cat({{2, 1}, record}));
    // The picture Modify saves, with a diagonal drawn in it.
    std::vector<std::uint8_t> pixels(std::size_t((156 + 7) / 8) * 177, 0);
    for (int i = 0; i < 156; ++i) pixels[std::size_t(i * 20 + i / 8)] |= std::uint8_t(0x80 >> (i % 8));
    GuiBitmap layer;
    layer.flags = GuiBitmap::kNotOwned;
    layer.width = 156;
    layer.height = 177;
    layer.data = pixels.data();
    GrfSaveLayerPicture(layer);
    Seed("graph_view", "modify_picture", Cat({{3}, VarData("@APLWORK", "grp_mdfy")}));
}

// A graph memory as the editor stores it: a y= row, a parametric pair, a
// "yt"-only row and a named sheet.
void GraphMemorySeeds() {
    HandheldResetAll();
    fuzz::FreshBase();
    CasMemoryReset();
    HandheldRegisterAll();
    std::uint8_t flags[kOsSetupFlagCount] = {};
    OsStoreSetupFlags(flags);
    OsRegisterAppData();
    OsResetAllAppData();
    CasTextBufferOpen();
    auto row = [](const char* name, const char* typed, int type) {
        char tokens[64] = {};
        int length = 0, position = 0;
        TxtToTokens(typed, tokens, &length, &position);
        TxtStoreProgramText("system", name, tokens, "", GrfMakeGraphWord(type, 1, true),
                            &position);
    };
    row("y1", "x^2", GrfType::kY);
    row("xt45", "cos(t)", GrfType::kParam);
    row("yt45", "sin(t)", GrfType::kParam);
    row("yt7", "t", GrfType::kParam);
    GrfSetSheetName(1, "mine");
    GrfStoreGraphMemory("main", "gm");
    Seed("graph_memory_recall", "stored", VarData("main", "gm"));
    CasTextBufferClose();
    HandheldResetAll();
}

// Handheld texts as they stand, and one as the UTF-16 text it converts to.
void HandheldTextSeeds() {
    const std::pair<const char*, std::string> texts[] = {
        {"sum", "x+1"},
        {"letters", "\xEC\xA1\xED\xA1\xEC\x67\xED\x67"},
        {"subscript", "x\xEC\xF2+1"},
        {"bold", "\xEF\x01Hi\xEF\x02"},
        {"symbols", "\xEE\x9F\xEE\xA0\xEE\x0C\xEE\x4A\xED\xFC<&\""},
        {"lone_lead_byte", "a\xED"},
        {"unassigned", std::string("\xEC\x00", 2)},
    };
    for (const auto& [name, text] : texts) Seed("handheld_text", name, Bytes(text.begin(), text.end()));
    const CalcCharTextTable table;
    Bytes units;
    for (char16_t u : CalcTextToUnicode(table, "\xEE\x7B\xEC\xF0x\xED\xFC", 7)) {
        units.push_back(static_cast<std::uint8_t>(u & 0xFF));
        units.push_back(static_cast<std::uint8_t>(u >> 8));
    }
    Seed("handheld_text", "utf16", units);
}

// Texts other programs drop: plain, with the handheld's own symbols, with
// line ends, and a matrix as another program writes it, all as UTF-16LE.
void DroppedTextSeeds() {
    const std::pair<const char*, std::u16string> texts[] = {
        {"plain", u"x+1"},
        {"symbols", u"a\u2264b\u221A2"},
        {"lines", u"1\r\n2\n3"},
        {"matrix", u"[[1,2][3,4]]"},
    };
    for (const auto& [name, text] : texts) {
        Bytes units;
        for (char16_t u : text) {
            units.push_back(static_cast<std::uint8_t>(u & 0xFF));
            units.push_back(static_cast<std::uint8_t>(u >> 8));
        }
        Seed("dropped_text", name, units);
    }
}

// Paste Special's inputs: desktop byte texts (reader byte 0) and small
// images (reader byte 1, width, height, ARGB pixels little-endian).
void ClipboardInSeeds() {
    const std::pair<const char*, std::string> texts[] = {
        {"lines", "a\r\nb\nc"},
        {"tabs", "1\t2\r\n3\t4"},
        {"two_byte", "x\xEE\x12y\xEC\x0D\r\n"},
    };
    for (const auto& [name, text] : texts) {
        Bytes bytes{0};
        bytes.insert(bytes.end(), text.begin(), text.end());
        Seed("clipboard_in", name, bytes);
    }
    // A 10 x 2 black-and-white picture and a 3 x 2 coloured one.
    const auto image = [](int width, int height, const std::vector<std::uint32_t>& pixels) {
        Bytes bytes{1, std::uint8_t(width - 1), std::uint8_t(height - 1)};
        for (std::uint32_t p : pixels)
            for (int shift = 0; shift < 32; shift += 8) bytes.push_back(std::uint8_t(p >> shift));
        return bytes;
    };
    std::vector<std::uint32_t> mono;
    for (int i = 0; i < 20; ++i) mono.push_back(i % 3 == 0 ? 0xFF000000u : 0xFFFFFFFFu);
    Seed("clipboard_in", "mono", image(10, 2, mono));
    Seed("clipboard_in", "colour",
         image(3, 2, {0xFF640000u, 0xFFFFFF64u, 0xFF7F7F7Fu, 0xFF808080u, 0x00000000u, 0xFF0000C8u}));
}

// The writers' MathML of a few boxes and expressions, as the UTF-16LE text a
// paste hands over: presentation markup with numeric and with named
// entities, content markup, and both combined.
void MathmlReaderSeeds() {
    HandheldResetAll();
    fuzz::GuiWorld world;
    HandheldRegisterAll();
    const auto text = [](const char* bytes) { return RefHandle(MthTextBox::FromString(MbString(bytes))); };
    auto* grid = new MthGridBox(2, 2);
    for (int i = 0; i < 4; ++i) grid->SetCell(i / 2, i % 2, text(i == 3 ? "\xED\x67" : "1"));
    const std::pair<const char*, RefHandle> boxes[] = {
        {"fraction", RefHandle(new MthFractionBox(MthJoinRow(text("x"), RefHandle(new MthPowerBox(text("2")))),
                                                  RefHandle(new MthSqrtBox(text("x+1")))))},
        {"matrix", RefHandle(new MthBracketBox(RefHandle(grid)))},
        {"integral", RefHandle(new MthIntegralBox(text("f"), text("0"), text("1"), text("x")))},
        {"abs_root", RefHandle(new MthAbsBox(RefHandle(new MthRootBox(text("8"), text("3")))))},
        {"sum", RefHandle(new MthFourArgBox(text("k"), text("k"), text("1"), text("n")))},
        {"derivative", RefHandle(new MthDerivBox(text("y"), text("x")))},
        {"nth_derivative",
         RefHandle(new MthFunctionBox(MthKind::kNthDeriv, {MthJoinRow(text("x"), RefHandle(new MthPowerBox(text("2")))),
                                                           text("x"), text("2")}))},
    };
    const auto seed = [](const std::string& name, const std::u16string& markup) {
        Bytes units;
        for (char16_t u : markup) {
            units.push_back(static_cast<std::uint8_t>(u & 0xFF));
            units.push_back(static_cast<std::uint8_t>(u >> 8));
        }
        Seed("mathml_reader", name.c_str(), units);
    };
    for (const auto& [name, box] : boxes) {
        for (const int flags : {MmlMarkup::kPresentation, MmlMarkup::kCombined}) {
            std::u16string markup;
            if (!CMathMLConverter().WriteDocument(box, markup, flags, flags == MmlMarkup::kCombined)) continue;
            seed(std::string(name) + (flags == MmlMarkup::kCombined ? "_combined" : ""), markup);
        }
    }
    const char* const typed[] = {"a\xEE\x92(b-c)",      "diff(x^2,x,2)", "lim(f,x,0,1)",
                                 "\xEE\x53(x,x,0,1)", "{1,2/3,2.5}",   "tanh\xED\xFC(x)\xEE\x12\x31"};
    for (std::size_t i = 0; i < std::size(typed); ++i) {
        std::u16string markup;
        if (CMathMLConverter().WriteDocument(text(typed[i]), markup, MmlMarkup::kContent, false))
            seed("content_" + std::to_string(i), markup);
    }
}

void PrgWinWkSeeds() {
    PrgOutputContent empty;
    Seed("prg_win_wk", "empty", PrgEncodeWinWk(empty));
    PrgOutputContent content;
    content.printPosition = 21;
    content.clientHeight = 180;
    content.items = {{true, kPrgStyleLeft, 1, 0, " "},
                     {true, kPrgStyleLeft, 11, 0, "Hello"},
                     {true, kPrgStyleLeft, 21, 0, "{1,2,3}"},
                     {false, kPrgStyleLeft, 51, 40, "x"},
                     {false, kPrgStyleCentred, 81, 100, "centre"},
                     {false, kPrgStyleRight, 91, 5, "right"}};
    Seed("prg_win_wk", "items", PrgEncodeWinWk(content));
}

// Rich Text as the writer makes it: an empty page, formatted text, and
// pictures at both scales, with and without goal sizes, as copied and as printed.
void RtfReaderSeeds() {
    const auto seed = [](const char* name, std::string text) {
        Seed("rtf_reader", name, Bytes(text.begin(), text.end()));
    };
    seed("empty", CRtfWriter(1, 0, 96, 96).Text() + "}");
    CRtfWriter text(1, 0, 96, 96);
    text.WriteRichText({{CalcRtfKind::kBoldOn, ""},
                        {CalcRtfKind::kPlain, "Title"},
                        {CalcRtfKind::kBoldOff, ""},
                        {CalcRtfKind::kParagraphEnd, ""},
                        {CalcRtfKind::kPlain, "H"},
                        {CalcRtfKind::kSubscript, "2"},
                        {CalcRtfKind::kSuperscript, "3"},
                        {CalcRtfKind::kSmallRaised, "'"},
                        {CalcRtfKind::kSymbolFont, "p"},
                        {CalcRtfKind::kPlain, "\xEC\x00{}\\"}});
    text.AlignRight();
    text.WriteRichText({{CalcRtfKind::kPlain, "right"}});
    seed("text", text.Text() + "}");
    OffscreenScreen screen(GuiRect(0, 0, 63, 4));
    for (int y = 0; y < 5; ++y) screen.FrameBuffer().Row(y)[y] = uint8_t(0x81 << (y % 2));
    CRtfWriter copy(1, 0, 96, 120);
    copy.AlignLeft();
    copy.WritePicture(screen, {37, 5});
    copy.AlignRight();
    copy.WritePicture(screen, {1, 2});
    seed("pictures", copy.Text() + "}");
    CRtfWriter print(2, 1, 0, 0);
    print.WritePicture(screen, {40, 5});
    std::string printed;
    for (char c : print.Text() + "}") {
        if (c == '\n') printed.push_back('\r');
        printed.push_back(c);
    }
    seed("printed", printed);
}

// Notebook documents: versions 4, 8 and 12 as the older writers laid them
// out, and version 13 from the document's own writer.
void NotefolioSeeds() {
    McsInit();
    MthRegisterServices();
    auto box = [](const char* text) {
        const RefHandle run(MthTextBox::FromString(MbString(text)));
        return test::WriteTwoPass([&](DataOutStream& o) { MthBoxOf(run)->Write(o); }).bytes;
    };
    // Rows after the head; version 4 and up store a calculation row's number mode.
    auto rows = [&](DataOutStream& out, int version) {
        out.WriteByte('R');
        out.WriteU16(0);
        out.WriteByte(0);
        out.WriteByte(0);
        const Bytes calc = box("1+2");
        out.Write(calc.data(), int(calc.size()));
        out.WriteByte('[');
        const Bytes text = box("notes");
        out.Write(text.data(), int(text.size()));
        out.WriteByte('\\');
        const Bytes title = box("sheet");
        out.Write(title.data(), int(title.size()));
        out.WriteU16(237);
        out.WriteByte(1);
        out.WriteU32(2);
        out.WriteU32(237);
        out.WriteU16(4);
        out.WriteU32(0);
        out.WriteU32(8);
        out.WriteByte(6);
        out.WriteByte(0);
        out.Write("\0\0\0\x04\0\0\0\0", 8);
        if (version >= 8) {
            out.WriteByte(1);
            if (version < 12) {
                MbString("a note").WriteTo(out);
            } else {
                out.WriteU16(4);
                out.WriteU32(0);
                out.WriteU32(0);
            }
        }
        out.WriteByte(0);
    };
    auto older = [&](int version) {
        return test::WriteTwoPass([&](DataOutStream& out) {
                   out.WriteU32(1);
                   out.WriteU32(201);
                   out.WriteU16(std::uint16_t(version));
                   out.WriteU32(0);
                   const int previous = version >= 10 ? out.SetPackedMode(3) : 0;
                   if (version >= 7) out.WriteByte(1);
                   if (version >= 8) {
                       MbString("lesson").WriteTo(out);
                       MbString("algebra").WriteTo(out);
                       out.WriteByte(0);
                   }
                   if (version >= 6) {
                       out.WriteU32(0);
                       const std::uint8_t flags[40] = {};
                       out.Write(flags, 40);
                   }
                   if (version >= 5) out.WriteU16(3);
                   rows(out, version);
                   if (version >= 10) out.SetPacking(previous);
                   if (version >= 7) {
                       MbString("Nofo").WriteTo(out);
                       out.WriteU32(0);
                   }
                   if (version >= 9) out.WriteByte(0);
               })
            .bytes;
    };
    Seed("notefolio", "version4", older(4));
    Seed("notefolio", "version8", older(8));
    Seed("notefolio", "version12", older(12));
    NfoDocument document;
    document.SetOwnsRows(true);
    NfoStripRow* strip = NfoCreateStripRow(237);
    strip->ShowNoteButton(true);
    strip->CreateNote();
    document.AppendRow(strip);
    document.AppendRow(NfoCreateStripRow(213));
    document.SetName("lesson");
    Seed("notefolio", "version13",
         test::WriteTwoPass([&](DataOutStream& out) { out.WriteObject(&document); }).bytes);
    // A Geometry link row whose text a text link shares.
    NfoDocument linked;
    linked.SetOwnsRows(true);
    MthEndField* link = NfoMakeLinkRow(GuiRect(3, 0, 156, 6));
    linked.AppendRow(link);
    NfoMathExprEditor* editor = NfoLinkEditor(link);
    editor->SetText(MbString("x^2+1"), false);
    editor->StoreValueText();
    linked.AddMember(new GeoExprTextLink(&linked, editor->Value()));
    Seed("notefolio", "geometry_link",
         test::WriteTwoPass([&](DataOutStream& out) { out.WriteObject(&linked); }).bytes);
    // A Geometry strip with a point on its sheet, below a link row.
    NfoRegisterObjectMaker(GeoDocument::kTypeCode, []() -> StoredObject* { return new GeoDocument; });
    NfoStripRow* geometry = NfoCreateStripRow(206);
    if (auto* sheet = dynamic_cast<GeoDocument*>(geometry->StripData())) {
        sheet->BeginOperation();
        sheet->Store().Add(new GeoPoint(BcdValue::BcdValFromInt(2), BcdValue::BcdValFromInt(3)));
    }
    linked.AppendRow(geometry);
    Seed("notefolio", "geometry_strip",
         test::WriteTwoPass([&](DataOutStream& out) { out.WriteObject(&linked); }).bytes);
    // What the program leaves after a segment's length is dragged into a link
    // row: the sheet's value port and the notebook's text link joined over the
    // row's text; below, a hand-made row whose text does not parse.
    NfoDocument measured;
    measured.SetOwnsRows(true);
    MthEndField* lengthRow = NfoMakeLinkRow(GuiRect(3, 0, 156, 6));
    measured.AppendRow(lengthRow);
    NfoStripRow* drawn = NfoCreateStripRow(206);
    measured.AppendRow(drawn);
    MthEndField* handMade = NfoMakeLinkRow(GuiRect(3, 0, 156, 6));
    measured.AppendRow(handMade);
    NfoLinkEditor(handMade)->Value()->SetText(MbString("1\t+"));
    NfoLinkEditor(handMade)->LoadText();
    auto pen = [](int x, int y) {
        GeoPenRecord record;
        record.x = BcdValue::BcdValFromInt(x);
        record.y = BcdValue::BcdValFromInt(y);
        record.tolerance = BcdValue::BcdValFromInt(1) / BcdValue::BcdValFromInt(5);
        record.precision = BcdValue::BcdValFromInt(1) / BcdValue::BcdValFromInt(100);
        return record;
    };
    GeoValueLink* port = nullptr;
    GeoExprTextLink* textLink = nullptr;
    auto* sheet = dynamic_cast<GeoDocument*>(drawn->StripData());
    if (sheet != nullptr) {
        sheet->BeginOperation();
        if (GeoFigure* segment = sheet->DrawSegment(pen(0, 0), pen(3, 4))) {
            port = new GeoValueLink(sheet, segment);
            textLink = new GeoExprTextLink(&measured, NfoLinkEditor(lengthRow)->Value());
            OsRefLink::AddToList(port, textLink);
        }
    }
    Seed("notefolio", "geometry_measured",
         test::WriteTwoPass([&](DataOutStream& out) { out.WriteObject(&measured); }).bytes);
    // A second link row on a second segment of the same sheet: its port, and
    // its segment with it, come among the sheet's members, ahead of the
    // sheet's figures.
    MthEndField* secondRow = NfoMakeLinkRow(GuiRect(3, 0, 156, 6));
    measured.AppendRow(secondRow);
    GeoValueLink* secondPort = nullptr;
    GeoExprTextLink* secondLink = nullptr;
    if (sheet != nullptr) {
        sheet->BeginOperation();
        if (GeoFigure* segment = sheet->DrawSegment(pen(-1, 1), pen(2, 1))) {
            secondPort = new GeoValueLink(sheet, segment);
            secondLink = new GeoExprTextLink(&measured, NfoLinkEditor(secondRow)->Value());
            OsRefLink::AddToList(secondPort, secondLink);
        }
    }
    Seed("notefolio", "geometry_two_links",
         test::WriteTwoPass([&](DataOutStream& out) { out.WriteObject(&measured); }).bytes);
    for (GeoExprTextLink* link : {textLink, secondLink})
        if (link != nullptr) link->MarkChanged();
    measured.ForEachMember();
    for (GeoValueLink* link : {port, secondPort})
        if (link != nullptr) link->MarkChanged();
    if (sheet != nullptr) sheet->ForEachMember();
    NfoResetState();
}

// The bitmap editor's options and picture as its own writers store them; the
// first byte picks the variable (0 options, 1 picture).
void BitmapEditorSeeds() {
    fuzz::FreshBase();
    BmpOptions options;
    options.Store();
    Seed("bmp_options", "defaults", Cat({{0}, VarData(kBmpSystemFolder, kBmpOptionsName)}));
    options.floatingToolbar = 1;
    options.drawOpaque = 0;
    options.paletteX = 90;
    options.paletteY = 40;
    options.folder = MbString("main");
    options.name = MbString("pic");
    options.Store();
    Seed("bmp_options", "changed", Cat({{0}, VarData(kBmpSystemFolder, kBmpOptionsName)}));
    GuiPicture picture(20, 12);
    picture.Bitmap()->data[0] = 0xF0;
    picture.Bitmap()->data[13] = 0x0F;
    GuiPictureToVariable(picture, kBmpPictureName, kBmpSystemFolder);
    Seed("bmp_options", "picture", Cat({{1}, VarData(kBmpSystemFolder, kBmpPictureName)}));
}

// The windows' own stored data, for the targets that open a window on it
// (the Financial histories are FinDocumentSeeds'): the editor's pictures in
// BMSave and in a notebook strip, and programs, texts and functions as the
// Program Editor writes them (one longer than its body area). The first byte
// of a picture or program seed chooses where it goes and what the target
// does with it.
void WindowSeeds() {
    fuzz::FreshBase();
    GuiPicture drawing(40, 24);
    for (int y = 0; y < 24; ++y)
        for (int x = y % 5; x < 40; x += 3)
            drawing.Bitmap()->data[y * 5 + x / 8] |= std::uint8_t(0x80 >> (x % 8));
    GuiPictureToVariable(drawing, kBmpPictureName, kBmpSystemFolder);
    Seed("bmp_window", "standalone", Cat({{0}, VarData(kBmpSystemFolder, kBmpPictureName)}));
    Seed("bmp_window", "strip", Cat({{1}, VarData(kBmpSystemFolder, kBmpPictureName)}));
    GuiPictureToVariable(GuiPicture(160, 240), kBmpPictureName, kBmpSystemFolder);
    Seed("bmp_window", "blank", Cat({{0}, VarData(kBmpSystemFolder, kBmpPictureName)}));

    HandheldResetAll();
    fuzz::FreshBase();
    CasMemoryReset();
    HandheldRegisterAll();
    CasTextBufferOpen();
    struct Written {
        const char* name;
        std::uint8_t selector;  // bit 0: a function; bits 1-2: the target's action
        int mode;
        const char* params;
        const char* body;
    };
    std::string longBody;
    for (int i = 0; longBody.size() < 31000; ++i)
        longBody += "Print " + std::to_string(i % 100) + "\r";
    const Written written[] = {
        {"program_saved", 6, kPrgModeProgramText, "n", "For 1\xEE\x0FI To n\rPrint I\rNext"},
        {"program_closed", 0, kPrgModeProgramText, "", "Lbl A\rGoto A"},
        {"text_changed", 2, kPrgModeText, "", "If a\r1\xEE\x0F" "b"},
        {"function", 3, kPrgModeFunctionExpr, "x,y", "x^2+y"},
        {"function_saved", 7, kPrgModeFunctionExpr, "x", "x^2+1"},
        {"compressed", 6, kPrgModeCompressed, "", "1\xEE\x0F" "a"},
        {"longer_than_the_body", 4, kPrgModeText, "", longBody.c_str()},
    };
    for (const Written& w : written) {
        McsDeleteVar("main", "prog");
        if (PrgWriteProgramText("main", "prog", w.mode, w.body, w.params) != 0)
            fuzz::Fail("a seed program is written");
        Seed("prg_editor", w.name, Cat({{w.selector}, VarData("main", "prog")}));
    }
    CasTextBufferClose();
    HandheldResetAll();
}

// The shift-key assignments as the System application stores them: a
// template, a command and (-) as Shift.
void ShiftKeySeeds() {
    fuzz::FreshBase();
    ShiftKeyCache cache;
    cache.Load();
    Seed("shift_keys", "empty", VarData(kOsWellKnownNames[kOsNameSystem], "shiftK"));
    ShiftKeySetText(0, "sin(");
    ShiftKeySetText(4, kShiftKeyCommands[0].stored);
    ShiftKeySetMinusIsShift(1);
    Seed("shift_keys", "assigned", VarData(kOsWellKnownNames[kOsNameSystem], "shiftK"));
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds FOLDER\n");
        return 2;
    }
    gRoot = argv[1];
    DataStreamSeeds();
    PackingSeeds();
    CollectionSeeds();
    MainMemorySeeds();
    AppDataSeeds();
    PresentationSeeds();
    MainHistorySeeds();
    FinSettingsSeeds();
    FinDocumentSeeds();
    BackupSeeds();
    IniSeeds();
    FlashSeeds();
    NumberTextSeeds();
    BaseNSeeds();
    SheetTextSeeds();
    SheetStreamSeeds();
    TokenizerSeeds();
    ParserSeeds();
    TextVarSeeds();
    ProgramSeeds();
    StoredExprSeeds();
    PictureSeeds();
    ClipDataSeeds();
    EditLineSeeds();
    EditBoxSeeds();
    TextBoxSeeds();
    ShCpuSeeds();
    VtlSeeds();
    XtlSeeds();
    MthStoredSeeds();
    MthLineFieldSeeds();
    PlotRealArraySeeds();
    PlotGeoValueSeeds();
    GeoFigureStreamSeeds();
    GeoCurveStreamSeeds();
    GeoExprTextSeeds();
    GeoMeasureStreamSeeds();
    GeoTextFigureSeeds();
    GeoDocumentSeeds();
    GeoValueTableSeeds();
    DeqListSeeds();
    DeqDocumentSeeds();
    DeqStoredDataSeeds();
    GlyphTextSeeds();
    HandheldNameSeeds();
    BackupNameSeeds();
    BmpSeeds();
    StatSeeds();
    GraphViewSeeds();
    GraphMemorySeeds();
    LinkSeeds();
    LinkRecordSeeds();
    LinkTransferSeeds();
    SzddSeeds();
    HandheldTextSeeds();
    DroppedTextSeeds();
    ClipboardInSeeds();
    MathmlReaderSeeds();
    PrgWinWkSeeds();
    RtfReaderSeeds();
    NotefolioSeeds();
    BitmapEditorSeeds();
    WindowSeeds();
    ShiftKeySeeds();
    HandheldResetAll();
    return 0;
}
