// write_all_test.cpp — WriteAll through a slow pipe while a timer signal keeps cutting writes short.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <thread>
#include <vector>

#include "platform/host/write_all.h"

namespace {

void Ignore(int) {}

std::vector<uint8_t> Pattern(size_t size) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 131 + i / 251);
    return bytes;
}

TEST(WriteAll, EveryByteArrivesInOrderThoughSignalsInterruptTheWrites) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const std::vector<uint8_t> sent = Pattern(8 << 20);

    // A handler without SA_RESTART: a write that the signal interrupts comes back short, or
    // with EINTR when it had written nothing yet.
    struct sigaction action {};
    struct sigaction previous {};
    action.sa_handler = Ignore;
    sigemptyset(&action.sa_mask);
    ASSERT_EQ(sigaction(SIGALRM, &action, &previous), 0);

    std::vector<uint8_t> received;
    std::thread reader([&] {
        sigset_t alarm;
        sigemptyset(&alarm);
        sigaddset(&alarm, SIGALRM);
        pthread_sigmask(SIG_BLOCK, &alarm, nullptr);  // the signals go to the writing thread
        uint8_t buffer[1000];
        for (;;) {
            const ssize_t got = read(ends[0], buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            received.insert(received.end(), buffer, buffer + got);
        }
    });
    itimerval often{{0, 200}, {0, 200}};
    setitimer(ITIMER_REAL, &often, nullptr);
    const bool written = WriteAll(ends[1], sent.data(), sent.size());
    itimerval off{};
    setitimer(ITIMER_REAL, &off, nullptr);
    close(ends[1]);
    reader.join();
    close(ends[0]);
    sigaction(SIGALRM, &previous, nullptr);

    EXPECT_TRUE(written);
    ASSERT_EQ(received.size(), sent.size());
    EXPECT_TRUE(received == sent);
}

TEST(WriteAll, AFailingWriteIsFalseWithItsErrno) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    close(ends[0]);
    struct sigaction ignore {};
    struct sigaction previous {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &previous);
    const uint8_t byte = 1;
    EXPECT_FALSE(WriteAll(ends[1], &byte, 1));
    EXPECT_EQ(errno, EPIPE);
    sigaction(SIGPIPE, &previous, nullptr);
    close(ends[1]);
}

}  // namespace
