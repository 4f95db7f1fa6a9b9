// Every hook table of the handheld's libraries, field by field, each with the
// library that fills it at start-up. A field's default is its value when the
// process started (the test main takes that picture before the first test):
// the start-up test checks that every field a landed library fills is set
// after HandheldRegisterAll and back at its default after HandheldResetAll,
// and the state listener that every field is at its default after each test.
//
// A library that fills a hook names itself on the field's line; a field that
// no landed library fills yet names none.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace tl::test {

struct HookField {
    std::string name;     // "CasSolveServices::sign"
    std::string library;  // its folder ("algebra/solve"), empty when none fills it yet
    std::function<bool()> atDefault;
    // Where the field lies in its table, for the check that a table is listed
    // whole (size 0: not a member of the table's record).
    std::size_t offset = 0;
    std::size_t size = 0;
    std::size_t align = 1;
};

struct HookTable {
    std::string name;
    // The record's size and alignment when every member is listed (size 0:
    // only its hooks are).
    std::size_t size = 0;
    std::size_t align = 1;
    std::vector<HookField> fields;
};

// Built on first use, which takes the picture of the defaults: the test main
// calls it before any test runs.
const std::vector<HookTable>& HookTables();

// The fields not at their defaults.
std::vector<std::string> HooksNotAtDefaults();

// The members of a table listed whole that the list misses, as
// "Table: bytes a to b"; empty when the list covers every byte.
std::vector<std::string> UnlistedMembers(const HookTable& table);

}  // namespace tl::test
