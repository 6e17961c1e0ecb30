// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Linux only: the system's tick follows the boot clock, which keeps counting through suspend, not the
// monotonic clock, which stops. A time namespace gives the two clocks offsets of its own, far apart; the
// program's count read inside one must follow the boot clock's. Where no time namespace can be made (a
// kernel before 5.6, no CAP_SYS_ADMIN), the test says why and is reported skipped (exit status 77).
//
// Usage: test_boottime READER [ARG...], READER being the command (with its emulator, if any) that prints the
// program's tick.

#define DOCTEST_CONFIG_IMPLEMENT
#include "tick.h"

#include <doctest/doctest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <time.h>
#include <vector>

namespace {

std::vector<std::string> reader;
std::string skipped;

std::int64_t milliseconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return std::int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1'000'000;
}

std::string quoted(const std::string &word)
{
    std::string text = "'";
    for (const char c : word)
        text += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return text + "'";
}

// What the command prints on its standard output, with its standard error; false if it failed.
bool run(const std::vector<std::string> &command, std::string &output)
{
    std::string line;
    for (const std::string &word : command)
        line += quoted(word) + " ";
    FILE *pipe = popen((line + "2>&1").c_str(), "r");
    if (!pipe)
        return false;
    output.clear();
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    while (!output.empty() && output.back() == '\n')
        output.pop_back();
    return pclose(pipe) == 0;
}

} // namespace

TEST_CASE("the system's tick is the uptime")
{
    std::ifstream uptime("/proc/uptime");
    REQUIRE(uptime);
    double seconds = 0;
    uptime >> seconds;
    const auto expected = static_cast<std::uint32_t>(static_cast<std::uint64_t>(seconds * 1000));
    const std::uint32_t difference = tick::systemCount() - expected;
    // /proc/uptime has a resolution of 10 ms; allow for a slow machine between the two readings.
    INFO("difference ", difference);
    CHECK(difference < 5000);
}

TEST_CASE("the count follows the boot clock in a time namespace")
{
    std::string output;
    if (!run({"unshare", "--time", "--boottime", "1", "--monotonic", "1", "true"}, output)) {
        skipped = "no time namespace can be made here (unshare --time: " + output + ")";
        return;
    }
    // The boot clock 5,000,000 s on, past 2^32 ms, so that the count has wrapped; the monotonic clock half of
    // the count's range (2,147,483.648 s) farther, so that a count read from it is as far off as it can be.
    const std::int64_t boot = milliseconds(CLOCK_BOOTTIME);
    const std::int64_t monotonic = milliseconds(CLOCK_MONOTONIC);
    const std::int64_t bootOffset = 5'000'000;
    const std::int64_t monotonicOffset = bootOffset + (boot - monotonic) / 1000 + 2'147'484;
    std::vector<std::string> command{"unshare", "--time", "--boottime", std::to_string(bootOffset), "--monotonic",
        std::to_string(monotonicOffset)};
    command.insert(command.end(), reader.begin(), reader.end());
    const bool ran = run(command, output);
    const std::int64_t after = milliseconds(CLOCK_BOOTTIME);
    INFO("the reader printed: ", output);
    REQUIRE(ran);
    const auto count = std::uint32_t(std::stoul(output));
    const auto fromBoot = std::uint32_t(boot + bootOffset * 1000);
    const auto fromMonotonic = std::uint32_t(monotonic + monotonicOffset * 1000);
    INFO("count ", count, "; from the boot clock at least ", fromBoot, ", from the monotonic clock about ",
        fromMonotonic);
    // Read between the two readings outside, whatever the wrap.
    CHECK(std::uint32_t(count - fromBoot) <= std::uint64_t(after - boot));
}

int main(int argc, char **argv)
{
    reader.assign(argv + 1, argv + argc);
    if (reader.empty()) {
        std::fprintf(stderr, "usage: %s READER [ARG...]\n", argv[0]);
        return 2;
    }
    doctest::Context context;
    context.applyCommandLine(1, argv);
    const int failed = context.run();
    if (failed == 0 && !skipped.empty()) {
        std::printf("skipped: %s\n", skipped.c_str());
        return 77;
    }
    return failed;
}
