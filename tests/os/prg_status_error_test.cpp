// The program error numbers of main-memory statuses.
#include "os/prg_status_error.h"

#include <gtest/gtest.h>

namespace tl {
namespace {

TEST(PrgStatusToErrorTest, EveryStatusWithAnEntryAndTheRest) {
    const struct {
        int status, error;
    } cases[] = {
        {0, 0},
        {48, 65},
        {50, 47},
        {52, 47},
        {53, 47},
        {71, 47},
        {73, 47},
        {51, 32},
        {96, 32},
        {63, 35},
        {70, 35},
        {79, 35},
        {64, 111},
        {65, 38},
        {67, 91},
        {68, 104},
        {69, 59},
        {72, 67},
        {98, 8},
        {99, 16},
        {112, 6},
        // No entry of their own: Insufficient Memory.
        {16, 4},
        {49, 4},
        {80, 4},
        {97, 4},
        {240, 4},
        {-1, 4},
    };
    for (const auto& c : cases) EXPECT_EQ(PrgStatusToError(c.status), c.error) << c.status;
}

TEST(PrgStatusToErrorTest, TheVariableCommandsReading) {
    const struct {
        int status, error;
    } cases[] = {
        {0, 0},   {48, 65}, {49, 24}, {50, 47}, {53, 47},  {70, 47}, {71, 47}, {51, 32},
        {52, 64}, {73, 64}, {63, 35}, {79, 35}, {64, 111}, {65, 38}, {66, 66}, {67, 91},
        {69, 59}, {72, 67}, {80, 4},  {81, 4},  {82, 4},   {83, 4},  {95, 4},
        // No entry of their own: an exception.
        {68, 104}, {84, 104}, {96, 104}, {112, 104}, {-1, 104},
    };
    for (const auto& c : cases) EXPECT_EQ(PrgVarStatusToError(c.status), c.error) << c.status;
}

}  // namespace
}  // namespace tl
