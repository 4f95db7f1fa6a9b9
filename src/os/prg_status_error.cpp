#include "os/prg_status_error.h"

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

constexpr int kInsufficientMemory = 4;

}  // namespace

int PrgStatusToError(int status) {
    for (const StatusError& e : kStatusErrors)
        if (e.status == status) return e.error;
    return kInsufficientMemory;
}

}  // namespace tl
