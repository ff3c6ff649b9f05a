// last_resort_test.cpp — with no trap installed a toolkit failure gives the last-resort report and exit code 1.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/run_program.h"

#ifndef LAST_RESORT_PROBE
#error "LAST_RESORT_PROBE names the probe program"
#endif

TEST(LastResortTest, UntrappedFailureReportsOnANewLineAndEndsAsAFailure) {
    const ProgramResult probe = RunProgram(LAST_RESORT_PROBE, ProgramRun{});
    ASSERT_TRUE(probe.exited) << Describe(probe);
    EXPECT_EQ(probe.exitCode, 1);
    EXPECT_EQ(probe.out.rfind("\nDivision by zero", 0), 0u) << probe.out;
    EXPECT_NE(probe.out.find("11"), std::string::npos) << probe.out;
}
