/*
 * Checks how the request dispatcher judges a request by number, size and record before a handler
 * runs, and how requests and notifications nest. The first tests use a dispatcher full of counting
 * handlers, so a refusal shows as return value 0 and no recorded call. The loopback tests bind a
 * few answering handlers that send through a DataSinkPort to a RecordingView, which sends its own
 * requests back into the same dispatcher. Control is synchronous throughout: replies reach the
 * view before its sendData returns, and the tests rely on that order.
 */
#include "Classes/core/RequestDispatcher.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Classes/core/CMD_Fish.h"
#include "Classes/core/DataSinkPort.h"
#include "Classes/core/FishInterfaces.h"
#include "engine/platform/Log.h"

namespace {

// A dispatcher with every table entry bound to a handler that counts calls.
class RequestDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The loop also tries numbers inside 101 to 129 that the table does not accept, such as
        // 109; the result of bind is not checked here, and the first test shows that 109 stays
        // without effect.
        for (unsigned short sub = 101; sub <= 129; ++sub) {
            // The number is captured by value, so each handler records the one it was bound to and
            // not the final loop value.
            m_dispatcher.bind(sub, [this, sub](const void*, unsigned short size, unsigned short) {
                m_calls.push_back({sub, size});
                return 1;
            });
        }
    }
    struct Call {
        unsigned short sub;
        unsigned short size;
    };
    RequestDispatcher m_dispatcher;
    std::vector<Call> m_calls;
};

TEST_F(RequestDispatcherTest, SubCommandsOutsideTheTableAreIgnored) {
    EXPECT_FALSE(m_dispatcher.isBound(SUB_C_FIX_SCREEN));
    unsigned char buf[8] = {};
    // 100 and 130 sit just outside the bound range, 109 is a gap inside it, and 0 and 65535 are
    // the ends of the 16-bit type.
    for (unsigned short sub : {0, 99, 100, 109, 130, 200, 65535}) {
        EXPECT_EQ(m_dispatcher.dispatch(sub, buf, sizeof buf, 0), 0) << sub;
    }
    EXPECT_TRUE(m_calls.empty());
    engine::ScopedLogCapture log;
    EXPECT_FALSE(
        m_dispatcher.bind(130, [](const void*, unsigned short, unsigned short) { return 1; }));
    EXPECT_EQ(log.countContaining("function:bind"), 1);
}

TEST_F(RequestDispatcherTest, UnboundRequestIsRefused) {
    // The fixture's dispatcher is already filled, so a fresh one is needed. The shot has its
    // correct size, which leaves the missing handler as the reason for the 0.
    RequestDispatcher empty;
    CMD_C_Shot shot{};
    EXPECT_EQ(empty.dispatch(SUB_C_SHOT, &shot, sizeof shot, 0), 0);
}

// The expected value serves twice: as the return value of dispatch and as the number of handler
// calls, which works because the handlers return 1.
struct SizeCase {
    unsigned short sub;
    unsigned short size;
    int expected;
};

// Rows come in pairs around a limit where possible. A cannon change passes with 6 bytes and fails
// with 5 and 7, so too long is refused as well as too short, while requests such as
// SUB_C_GET_SCENE pass with 0 bytes.
TEST_F(RequestDispatcherTest, ByteCountRulesTable) {
    const SizeCase cases[] = {
        {SUB_C_CHANGE_CANNON, 6, 1},
        {SUB_C_CHANGE_CANNON, 5, 0},
        {SUB_C_CHANGE_CANNON, 7, 0},
        {SUB_C_CHANGE_CANNON, 0, 0},
        {SUB_C_SHOT, 20, 1},
        {SUB_C_SHOT, 19, 0},
        {SUB_C_SHOT, 0, 0},
        {SUB_C_UNLOCK_CANNON, 12, 1},
        {SUB_C_UNLOCK_CANNON, 11, 0},
        {SUB_C_SKILL, 1, 1},
        {SUB_C_SKILL, 0, 0},
        {SUB_C_LOCK_SCENE, 11, 0},
        {SUB_C_RECEIVE_LOW, 1, 0},
        {SUB_C_PAY_SUCCESS, 80, 1},
        {SUB_C_PAY_SUCCESS, 79, 0},
        {SUB_C_CARD_VALID, 7, 0},
        {SUB_C_USE_CARD, 3, 0},
        {SUB_C_RECEIVE_NEWS, 3, 0},
        {SUB_C_JINCHAN_BET, 32, 1},
        {SUB_C_JINCHAN_BET, 31, 0},
        {SUB_C_COMPARE_CONFIRM, 0, 0},
        {SUB_C_GET_SCENE, 0, 1},
        {SUB_C_BUY_BULLET, 3, 1},
        {SUB_C_ACCOUNT, 0, 1},
        {SUB_C_TIDE_OVER, 0, 1},
        {SUB_C_JINCHAN_COME, 0, 1},
        {SUB_C_RECEIVE_LOW_TIME, 1, 1},
        {SUB_C_RECEIVE_LOW_TIME, 0, 0},
    };
    // 128 bytes cover the largest size in the table, 80. The zeros also matter for
    // SUB_C_PAY_SUCCESS, whose product text must contain a terminator to be accepted.
    unsigned char buf[128] = {};
    for (const auto& c : cases) {
        // Calls are cleared and the log is captured anew per row, so that an earlier row cannot
        // satisfy the checks of a later one.
        m_calls.clear();
        engine::ScopedLogCapture log;
        EXPECT_EQ(m_dispatcher.dispatch(c.sub, buf, c.size, 0), c.expected)
            << c.sub << " with " << c.size;
        EXPECT_EQ(m_calls.size(), static_cast<std::size_t>(c.expected)) << c.sub;
        if (c.expected == 0) {
            EXPECT_TRUE(log.contains("request " + std::to_string(c.sub) + " refused"));
            EXPECT_TRUE(log.contains("function:checkSize"));
        }
    }
}

// The sizes are valid ones, 20 for a shot and 16 for an impact with one fish, so only the null
// pointer can cause the refusal. For the impact the pointer has to be tested before the fish count
// is read from it. A request without a record accepts null.
TEST_F(RequestDispatcherTest, NullRecordIsRefusedWhereARecordIsNeeded) {
    EXPECT_EQ(m_dispatcher.dispatch(SUB_C_SHOT, nullptr, 20, 0), 0);
    EXPECT_EQ(m_dispatcher.dispatch(SUB_C_IMPACT, nullptr, 16, 0), 0);
    EXPECT_EQ(m_dispatcher.dispatch(SUB_C_GET_SCENE, nullptr, 0, 0), 1);
}

// The size must cover 8 header bytes plus 8 per fish: 2 fish need 24, so 23 and 16 fail. 201 fish
// in 1616 bytes add up correctly and are still refused, which puts the limit at 200. For 65535
// fish the sum is 524288, which is 0 when cut to 16 bits, so the check must not be done in an
// unsigned short.
TEST_F(RequestDispatcherTest, ImpactNeedsItsWholeFishList) {
    struct ImpactCase {
        unsigned count;
        unsigned short size;
        int expected;
    };
    const ImpactCase cases[] = {
        {0, 8, 1},      {2, 24, 1},     {2, 23, 0}, {2, 16, 0},       {3, 40, 1},
        {200, 1608, 1}, {201, 1616, 0}, {0, 7, 0},  {65535, 1608, 0},
    };
    // Larger than the biggest size claimed below, 1616, so a handler or check that trusts the size
    // stays inside the buffer.
    std::vector<unsigned char> buf(2048, 0);
    for (const auto& c : cases) {
        CMD_C_Impact header{};
        header.wFishCount = static_cast<uint16_t>(c.count);
        std::memcpy(buf.data(), &header, CMD_C_Impact::kHeaderSize);
        EXPECT_EQ(m_dispatcher.dispatch(SUB_C_IMPACT, buf.data(), c.size, 0), c.expected)
            << c.count << " fish in " << c.size << " bytes";
    }
}

TEST_F(RequestDispatcherTest, PaySuccessNeedsATerminatedProductText) {
    CMD_C_PaySuccess pay{};
    // Filling the whole array leaves no terminator anywhere, although the record size is right.
    // The single zero at index 63 is then enough to have the same record accepted.
    std::memset(pay.szProduct, 'p', sizeof pay.szProduct);
    EXPECT_EQ(m_dispatcher.dispatch(SUB_C_PAY_SUCCESS, &pay, sizeof pay, 0), 0);
    pay.szProduct[63] = '\0';
    EXPECT_EQ(m_dispatcher.dispatch(SUB_C_PAY_SUCCESS, &pay, sizeof pay, 0), 1);
}

// The results split into a fixed part and 8 bytes per fish: 32 is 16 + 2 * 8, 40 is 16 + 3 * 8,
// and 1608 is 8 + 200 * 8.
TEST(RecordSizes, VariableRecordsGrowByEightPerFish) {
    EXPECT_EQ(CMD_S_FishDead::sizeFor(2), 32u);
    EXPECT_EQ(CMD_S_FishDead::sizeFor(3), 40u);
    EXPECT_EQ(CMD_C_Impact::sizeFor(200), 1608u);
}

// The view's side of the loop: records notifications and score events, and
// sends requests straight into the dispatcher, as the level screen does.
class RecordingView : public DataSink {
public:
    // Only a reference is kept, so the dispatcher has to outlive the view.
    explicit RecordingView(RequestDispatcher& d) : m_dispatcher(d) {}
    void onDataEvent(unsigned short sub, const void* data, unsigned short size) override {
        const auto* bytes = static_cast<const unsigned char*>(data);
        // The bytes are copied because the senders pass records that live on a handler's stack.
        // Storing comes before the hook, so events caused by a nested request land behind the one
        // that triggered them.
        events.push_back({sub, std::vector<unsigned char>(bytes, bytes + size)});
        if (onEvent) onEvent(sub, data, size);
    }
    void onScoreEvent(ChangeScore* score) override { scores.push_back(*score); }
    void sendData(unsigned short sub) override { sendData(sub, nullptr, 0); }
    void sendData(unsigned short sub, const void* data, unsigned short size) override {
        // The result is appended only after dispatch returns, so a nested request records its
        // result ahead of the outer one.
        results.push_back(m_dispatcher.dispatch(sub, data, size, 0));
    }

    struct Event {
        unsigned short sub;
        std::vector<unsigned char> bytes;
    };
    std::vector<Event> events;
    std::vector<ChangeScore> scores;
    std::vector<int> results;
    // Optional hook for reacting during a notification; it is tested before use because calling an
    // empty std::function throws.
    std::function<void(unsigned short, const void*, unsigned short)> onEvent;

private:
    RequestDispatcher& m_dispatcher;
};

// A miniature server: shot echo, scene info that makes the view ask for a
// cannon change from inside onDataEvent, and the cannon change reply.
class LoopbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Copying sizeof shot without looking at the size is possible because the dispatcher
        // refuses shorter shots before the handler runs.
        m_dispatcher.bind(SUB_C_SHOT, [this](const void* data, unsigned short, unsigned short) {
            CMD_C_Shot shot;
            std::memcpy(&shot, data, sizeof shot);
            // The test sends 0 here, so a 1 in the echo proves that the record went through this
            // handler.
            shot.cbDouble = 1;
            m_port.sendData(SUB_S_SHOT, &shot, sizeof shot);
            ChangeScore score{900, 5, 100};
            m_port.sendScore(&score);
            return 1;
        });
        // Sends two notifications in a row. A request made by the view during the first one runs
        // to its end before the second is sent.
        m_dispatcher.bind(SUB_C_GET_SCENE, [this](const void*, unsigned short, unsigned short) {
            CMD_S_UserInfo info{};
            info.lScore = 1000;
            info.wCannon = 20;
            info.wUnlockCannon = 50;
            m_port.sendData(SUB_S_USER_INFO, &info, sizeof info);
            m_port.sendData(SUB_S_USER_INFO_CHANGED);
            return 1;
        });
        m_dispatcher.bind(SUB_C_CHANGE_CANNON,
                          [this](const void* data, unsigned short, unsigned short) {
                              CMD_C_ChangeCannon req;
                              std::memcpy(&req, data, sizeof req);
                              CMD_S_ChangeCannon reply{};
                              reply.wCannon = req.wCannon;
                              m_port.sendData(SUB_S_CHANGE_CANNON, &reply, sizeof reply);
                              return 1;
                          });
    }
    RequestDispatcher m_dispatcher;
    DataSinkPort m_port;
};

TEST_F(LoopbackTest, ShotEchoesBeforeTheRequestReturns) {
    RecordingView view(m_dispatcher);
    m_port.attach(&view);
    CMD_C_Shot shot{};
    shot.wBulletID = 7;
    shot.wShotMulity = 10;
    shot.fAngle = 0.5f;
    view.sendData(SUB_C_SHOT, &shot, sizeof shot);
    // The assertions on counts stop the test before an element is read that may not exist.
    ASSERT_EQ(view.results, std::vector<int>{1});
    ASSERT_EQ(view.events.size(), 1u);
    EXPECT_EQ(view.events[0].sub, SUB_S_SHOT);
    ASSERT_EQ(view.events[0].bytes.size(), 20u);
    CMD_C_Shot echoed;
    std::memcpy(&echoed, view.events[0].bytes.data(), sizeof echoed);
    EXPECT_EQ(echoed.wBulletID, 7);
    EXPECT_EQ(echoed.cbDouble, 1);
    EXPECT_FLOAT_EQ(echoed.fAngle, 0.5f);
    ASSERT_EQ(view.scores.size(), 1u);
    EXPECT_EQ(view.scores[0].lScore, 900);
}

TEST_F(LoopbackTest, ViewMayRequestFromInsideOnDataEvent) {
    RecordingView view(m_dispatcher);
    m_port.attach(&view);
    view.onEvent = [&](unsigned short sub, const void* data, unsigned short) {
        // The reply to the nested request passes through this hook too. Without the filter it
        // would be read as user info and cause another request, and so on.
        if (sub != SUB_S_USER_INFO) return;
        CMD_S_UserInfo info;
        std::memcpy(&info, data, sizeof info);
        CMD_C_ChangeCannon req{0, info.wCannon, 0};
        view.sendData(SUB_C_CHANGE_CANNON, &req, sizeof req);
    };
    view.sendData(SUB_C_GET_SCENE);
    // The nested request completes (and answers) before the outer one goes on.
    ASSERT_EQ(view.events.size(), 3u);
    EXPECT_EQ(view.events[0].sub, SUB_S_USER_INFO);
    EXPECT_EQ(view.events[1].sub, SUB_S_CHANGE_CANNON);
    EXPECT_EQ(view.events[2].sub, SUB_S_USER_INFO_CHANGED);
    // Looks at the raw reply, where byte 2 must hold the 20 that travelled from the user info
    // through the request, so the check also fixes the position of the field.
    EXPECT_EQ(view.events[1].bytes[2], 20);
    EXPECT_EQ(view.results, (std::vector<int>{1, 1}));  // inner result recorded first
}

TEST_F(LoopbackTest, BindingIsRefusedWhileADispatchRuns) {
    // Starts as true so that the false expected below can only come from the inner bind.
    bool bound = true;
    m_dispatcher.bind(SUB_C_REVIEW, [&](const void*, unsigned short, unsigned short) {
        // Accepting this would replace the handler while it is running and could destroy the
        // captures it still uses. The isBound check below confirms that the null handler did not
        // take its place.
        bound = m_dispatcher.bind(SUB_C_REVIEW, nullptr);
        return 1;
    });
    engine::ScopedLogCapture log;
    EXPECT_EQ(m_dispatcher.dispatch(SUB_C_REVIEW, nullptr, 0, 0), 1);
    EXPECT_FALSE(bound);
    EXPECT_TRUE(m_dispatcher.isBound(SUB_C_REVIEW));
}

TEST_F(LoopbackTest, NotificationsAreDroppedWithoutASinkButStateChanges) {
    int handled = 0;
    m_dispatcher.bind(SUB_C_REVIEW, [&](const void*, unsigned short, unsigned short) {
        ++handled;
        m_port.sendData(SUB_S_USER_INFO_CHANGED);
        ChangeScore score{};
        m_port.sendScore(&score);
        return 1;
    });
    // No sink has been attached yet: both sends go nowhere, but the handler runs to its end and
    // its 1 is returned.
    EXPECT_EQ(m_dispatcher.dispatch(SUB_C_REVIEW, nullptr, 0, 0), 1);
    EXPECT_EQ(handled, 1);

    RecordingView view(m_dispatcher);
    RecordingView other(m_dispatcher);
    m_port.attach(&view);
    m_port.detach(&other);  // not the attached one: stays
    EXPECT_EQ(m_port.sink(), &view);
    m_port.detach(&view);
    // The view was attached for a while, so this shows that detaching really ends delivery.
    EXPECT_EQ(m_dispatcher.dispatch(SUB_C_REVIEW, nullptr, 0, 0), 1);
    EXPECT_TRUE(view.events.empty());
    EXPECT_TRUE(view.scores.empty());
}

TEST_F(LoopbackTest, RefusedRequestSendsNothing) {
    RecordingView view(m_dispatcher);
    m_port.attach(&view);
    CMD_C_ChangeCannon req{0, 30, 0};
    // One byte below and one above the required 6. The handler that would reply is bound, so an
    // empty event list means it was not reached.
    view.sendData(SUB_C_CHANGE_CANNON, &req, 5);
    view.sendData(SUB_C_CHANGE_CANNON, &req, 7);
    view.sendData(SUB_C_FIX_SCREEN);
    EXPECT_EQ(view.results, (std::vector<int>{0, 0, 0}));
    EXPECT_TRUE(view.events.empty());
}

}  // namespace
