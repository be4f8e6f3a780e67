/*
 * Checks three platform services: a replaceable clock, the queue that carries work to the main
 * thread, and the log line of a failed check.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/MainThreadQueue.h"

TEST(ClockTest, TestClockIsReadThroughTheServiceAndRestored) {
    {
        engine::ScopedTestClock clock(1700000000);
        EXPECT_EQ(engine::clock().nowSeconds(), 1700000000);
        clock->advanceMilliseconds(1500);
        EXPECT_EQ(engine::clock().nowMilliseconds(), 1700000001500);
        // Seconds are rounded down: 1500 milliseconds add only one.
        EXPECT_EQ(engine::clock().nowSeconds(), 1700000001);
        clock->setSeconds(100);  // clocks may be set back
        EXPECT_EQ(engine::clock().nowSeconds(), 100);
    }
    EXPECT_GT(engine::clock().nowSeconds(), 1700000000);
}

TEST(MainThreadQueueTest, WorkFromOtherThreadsRunsInOrderAtDrain) {
    auto& q = engine::MainThreadQueue::getInstance();
    // Clears work left by earlier tests, which would spoil the counts below.
    q.drain();
    std::vector<int> seen;
    std::thread t([&] {
        for (int i = 0; i < 3; ++i) q.post([&seen, i] { seen.push_back(i); });
    });
    t.join();
    EXPECT_TRUE(seen.empty());
    // Work posted while draining waits for the next drain.
    q.post([&] { q.post([&] { seen.push_back(99); }); });
    // Three posts from the thread and the outer one here make 4; the inner post is queued during
    // this drain and left over.
    EXPECT_EQ(q.drain(), 4);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(q.drain(), 1);
    EXPECT_EQ(seen.back(), 99);
}

TEST(LogTest, FailedCheckLineHasFileFunctionAndLine) {
    engine::ScopedLogCapture capture;
    // The macro yields the condition's value, so callers can branch on it.
    bool ok = FISH_CHECK(1 + 1 == 3);
    EXPECT_FALSE(ok);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].level, engine::LogLevel::Error);
    EXPECT_NE(capture.lines()[0].text.find("ClockAndQueueTest.cpp function:TestBody line:"),
              std::string::npos);
}
