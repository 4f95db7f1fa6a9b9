// The rows of tests/data/apps/geometry/circle_conic_cases.txt of one kind:
// the inputs, then each answer.
#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tl::test {

struct ConicCase {
    std::vector<double> in;
    std::vector<std::vector<double>> out;
};

inline std::vector<ConicCase> ConicCasesOf(const std::string& kind) {
    std::vector<ConicCase> cases;
    std::ifstream file(std::string(TL_TEST_DATA_DIR) + "/apps/geometry/circle_conic_cases.txt");
    std::string row;
    while (std::getline(file, row)) {
        std::istringstream words(row);
        std::string first;
        words >> first;
        if (first != kind) continue;
        ConicCase c;
        std::string w;
        while (words >> w && w != "->") c.in.push_back(std::strtod(w.c_str(), nullptr));
        c.out.emplace_back();
        while (words >> w) {
            if (w == "|") {
                c.out.emplace_back();
            } else {
                c.out.back().push_back(std::strtod(w.c_str(), nullptr));
            }
        }
        cases.push_back(c);
    }
    return cases;
}

}  // namespace tl::test
