// last_resort_test.cpp — with no trap installed a toolkit failure gives the last-resort report and exit code 0.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#ifndef LAST_RESORT_PROBE
#error "LAST_RESORT_PROBE names the probe program"
#endif

TEST(LastResortTest, UntrappedFailureReportsOnANewLineAndEndsWithZero) {
    FILE* probe = popen(LAST_RESORT_PROBE, "r");
    ASSERT_NE(probe, nullptr);
    std::string output;
    char buffer[256];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, probe)) > 0) output.append(buffer, got);
    const int status = pclose(probe);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(output.rfind("\nDivision by zero", 0), 0u) << output;
    EXPECT_NE(output.find("11"), std::string::npos) << output;
}
