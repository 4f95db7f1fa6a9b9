// What the matrix library's benchmarks share: the seconds of a reference
// script beside them (one line "name seconds" each, read once), and typed
// text in stored form.
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "../solve/bench_kernel.h"
#include "algebra/kernel/cas_node.h"
#include "algebra/text/txt_stored_expr.h"

namespace tl::bench {

// The script's lines; empty when it cannot run. `script` is a file name in
// the benchmark's folder.
inline std::map<std::string, double> ReferenceTimes(const std::string& script) {
    std::map<std::string, double> t;
    const std::string command =
        "/usr/bin/python3 " + std::string(TL_BENCH_MATRIX_DIR) + "/" + script + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return t;
    char name[32];
    double seconds = 0;
    while (std::fscanf(pipe, "%31s %lf", name, &seconds) == 2) t[name] = seconds;
    pclose(pipe);
    return t;
}

inline std::vector<std::uint8_t> StoredTyped(const char* typed) {
    ExprNode* tree = ParseTyped(typed);
    const std::size_t size = CasStoredSize(tree);
    std::vector<std::uint8_t> block(size, 0);
    CasWriteStoredExpr(&tree, block.data(), size);
    CasFreeTree(tree);
    return block;
}

}  // namespace tl::bench
