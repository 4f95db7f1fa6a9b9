#include "os/prg_status_error.h"

#include <cstddef>

namespace tl {

namespace {

struct StatusError {
    int status;
    int error;
};

constexpr StatusError kStatusErrors[] = {
    {0, 0},   {48, 65},  {50, 47}, {52, 47}, {53, 47}, {71, 47},  {73, 47},
    {51, 32}, {96, 32},  {63, 35}, {70, 35}, {79, 35}, {64, 111}, {65, 38},
    {67, 91}, {68, 104}, {69, 59}, {72, 67}, {98, 8},  {99, 16},  {112, 6},
};

constexpr StatusError kVarStatusErrors[] = {
    {0, 0},   {48, 65}, {49, 24}, {50, 47}, {53, 47},  {70, 47}, {71, 47}, {51, 32},
    {52, 64}, {73, 64}, {63, 35}, {79, 35}, {64, 111}, {65, 38}, {66, 66}, {67, 91},
    {69, 59}, {72, 67}, {80, 4},  {81, 4},  {82, 4},   {83, 4},  {95, 4},
};

constexpr int kInsufficientMemory = 4;
constexpr int kException = 104;

template <std::size_t N>
int Lookup(const StatusError (&table)[N], int status, int otherwise) {
    for (const StatusError& e : table)
        if (e.status == status) return e.error;
    return otherwise;
}

}  // namespace

int PrgStatusToError(int status) {
    return Lookup(kStatusErrors, status, kInsufficientMemory);
}

int PrgVarStatusToError(int status) {
    return Lookup(kVarStatusErrors, status, kException);
}

}  // namespace tl
