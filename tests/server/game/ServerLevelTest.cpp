// The server's life: request table, frames, timers, saves and the end of a level.
#include "Classes/core/ServerRand.h"
#include "ServerFixture.h"

#include "Classes/common/DateUtil.h"
#include "Classes/server/accounts/CreditRequests.h"
#include "Classes/server/accounts/UserScoreStore.h"

using namespace FishSpace;

namespace fishtest {
namespace {

// Adds nothing to the fixture but a suite name. The frame counts below follow from 25 ms per
// Update: 200 frames are 5 s, 400 are 10 s and 2400 are 60 s.
class LevelTest : public ServerTest {};

TEST_F(LevelTest, RequestTableRefusesWhatItDoesNotServe) {
    SetRecord(1000, 100, 10);
    CMD_C_ChangeCannon change{0, 20, 0};
    // The first six bytes are the same request as the record above, so the refusals below come
    // from the length alone: five bytes are too few and seven too many.
    unsigned char buffer[8] = {0, 0, 20, 0, 0, 0, 0, 0};
    m_view.clear();
    EXPECT_EQ(Request(SUB_C_CHANGE_CANNON, buffer, 5), 0);
    EXPECT_EQ(Request(SUB_C_CHANGE_CANNON, buffer, 7), 0);
    EXPECT_EQ(Request(SUB_C_FIX_SCREEN, nullptr, 0), 0);
    EXPECT_EQ(Request(99, nullptr, 0), 0);
    EXPECT_EQ(Request(130, buffer, 1), 0);
    // Accepted whatever the length, yet without an answer: the check below finds no event for
    // these two requests either.
    EXPECT_EQ(Request(SUB_C_BUY_BULLET, buffer, 3), 1);
    EXPECT_EQ(Request(SUB_C_ACCOUNT, nullptr, 0), 1);
    EXPECT_TRUE(m_view.events.empty());
    EXPECT_EQ(m_server->getRealCannon(), 10);
    // Exactly six bytes change the cannon and answer 103.
    EXPECT_EQ(Request(SUB_C_CHANGE_CANNON, change), 1);
    ASSERT_EQ(m_view.of(SUB_S_CHANGE_CANNON).size(), 1u);
    const CMD_S_ChangeCannon reply{0, 20, 0, 0};
    EXPECT_EQ(m_view.of(SUB_S_CHANGE_CANNON)[0].bytes, Bytes(reply));
    EXPECT_EQ(m_server->getRealCannon(), 20);
}

TEST_F(LevelTest, SitDownSendsTheRecordAndTheViewMayAnswerInside) {
    SetRecord(2600, 100, 1, 7);
    // The filter matters because the cannon change sends its own notification, which comes back
    // into this handler. Without it that payload would be read as a user info record and answered
    // again.
    m_view.onEvent = [this](unsigned short sub, const void* data, unsigned short) {
        if (sub != SUB_S_USER_INFO) return;
        CMD_S_UserInfo info;
        std::memcpy(&info, data, sizeof(info));
        CMD_C_ChangeCannon change{0, info.wCannon, 0};
        Request(SUB_C_CHANGE_CANNON, change);  // re-entry from inside a notification
    };
    m_server->UserSitdown(0);
    ASSERT_EQ(m_view.of(SUB_S_USER_INFO).size(), 1u);
    const CMD_S_UserInfo info = Read<CMD_S_UserInfo>(m_view.of(SUB_S_USER_INFO)[0].bytes);
    EXPECT_EQ(m_view.of(SUB_S_USER_INFO)[0].bytes.size(), 32u);
    EXPECT_EQ(info.lScore, 2600);
    EXPECT_EQ(info.lPearl, 7);
    // The ladder here has no step of 50, so the largest step not above 52 is 20.
    EXPECT_EQ(info.wCannon, 20);  // 2600 / 50 = 52 -> ladder step 20
    EXPECT_EQ(info.wUnlockCannon, 100);
    // The record started with multiple 1, so 20 shows that the request made inside the
    // notification was carried out.
    EXPECT_EQ(m_server->getRealCannon(), 20);
}

TEST_F(LevelTest, ShotsSaveEveryFiveSecondsPearlsAtOnce) {
    SetRecord(1000, 100, 10);
    // A forced save makes the stored line match SetRecord. Otherwise the comparison below would
    // start from an older line.
    m_server->WriteScore(1);
    const std::string saved = StoredLine();
    CMD_C_Shot shot = Shot(1, 10);
    ASSERT_EQ(Request(SUB_C_SHOT, shot), 1);
    // Runs 199 frames, which is 4975 ms and one frame short of the save timer.
    for (int frame = 1; frame < 200; ++frame) m_server->Update(0);
    EXPECT_EQ(StoredLine(), saved) << "saved before the 5 s timer";
    m_server->Update(0);  // frame 200: 5000 ms
    EXPECT_NE(StoredLine(), saved);
    // rfind with position 0 tests for a prefix. The shot with multiple 10 cost 10 coins, so 1000
    // became 990.
    EXPECT_EQ(StoredLine().rfind("990|", 0), 0u) << StoredLine();
    // A pearl change saves at once.
    CMD_C_CardValid card{0, 3};
    ASSERT_EQ(Request(SUB_C_CARD_VALID, card), 1);
    EXPECT_EQ(StoredLine().rfind("990|", 0), 0u);
    // The card adds 3 to the 100 pearls that SetRecord gives by default. No frame has run since
    // the request, so the save did not wait for the timer.
    EXPECT_NE(StoredLine().find("|103|"), std::string::npos) << StoredLine();
}

TEST_F(LevelTest, ResetRestoresTheCannonAfterASuperCannon) {
    // 100 pearls cover the 20 that skill 5 costs in the fixture configuration.
    SetRecord(500000, 500, 100, 100);
    uint8_t skill = 5;
    ASSERT_EQ(Request(SUB_C_SKILL, &skill, 1), 1);
    ASSERT_EQ(m_server->getRealCannon(), kSuperCannonMulity);
    ASSERT_TRUE(m_server->GetSkillOpen(5));
    // Leaves while the skill still runs. The super multiple stands in for the player's own, so
    // leaving has to put 100 back.
    m_server->UserLeavel(0);
    EXPECT_EQ(m_server->getRealCannon(), 100);
    EXPECT_FALSE(m_server->GetSkillOpen(5));
    EXPECT_EQ(g_GlobalUnits.m_cbToll, 0);
}

TEST_F(LevelTest, SkillStartAndEndMessages) {
    SetRecord(5000, 100, 10, 100);
    uint8_t skill = 1;
    m_view.clear();
    ASSERT_EQ(Request(SUB_C_SKILL, &skill, 1), 1);
    // Skill 1 with the configured duration of 10 s and price of 5 pearls, which takes the pearls
    // from 100 to 95.
    CMD_S_SkillStart start{1, 0, 10, 5};
    ASSERT_EQ(m_view.of(SUB_S_SKILL_START).size(), 1u);
    EXPECT_EQ(m_view.of(SUB_S_SKILL_START)[0].bytes, Bytes(start));
    EXPECT_EQ(m_server->getRealPearl(), 95);
    for (int frame = 0; frame < 400; ++frame) m_server->Update(0);  // 10 s
    ASSERT_EQ(m_view.of(SUB_S_SKILL_TIMEUP).size(), 1u);
    EXPECT_EQ(m_view.of(SUB_S_SKILL_TIMEUP)[0].bytes, std::vector<unsigned char>{1});
    EXPECT_FALSE(m_server->GetSkillOpen(1));
    // The skills are numbered 1 to 5, so 6 is refused.
    uint8_t bad = 6;
    EXPECT_EQ(Request(SUB_C_SKILL, &bad, 1), 0);
}

TEST_F(LevelTest, FreezeStopsTheWorldButNotTheSkillTimers) {
    SetRecord(5000, 100, 10, 100);
    ASSERT_NE(Spawn(256, 1), nullptr);
    uint8_t skill = 4;
    ASSERT_EQ(Request(SUB_C_SKILL, &skill, 1), 1);
    // Taken after the freeze began, so the counter and the fish's path index must stand still from
    // here on.
    const int frame = m_server->GetCurrentFrame();
    const int cursor = m_server->getVCFish()[0]->m_track.GetIndex();
    // 399 frames are 9975 ms, one frame before the freeze runs out.
    for (int i = 0; i < 399; ++i) m_server->Update(0);
    EXPECT_TRUE(m_server->IsFrozen());
    EXPECT_EQ(m_server->GetCurrentFrame(), frame);
    EXPECT_EQ(m_server->getVCFish()[0]->m_track.GetIndex(), cursor);
    m_server->Update(0);  // the freeze timer keeps its 10 s
    EXPECT_FALSE(m_server->IsFrozen());
    // The update that ended the freeze did not advance the world. This is the first one that does,
    // hence frame + 1 and not + 2.
    m_server->Update(0);
    EXPECT_EQ(m_server->GetCurrentFrame(), frame + 1);
}

TEST_F(LevelTest, TimersOfConstructionGoneAfterTheFirstLevel) {
    // The three timers run from the construction of the server. Leaving drops them, and the next
    // level starts the score timer again but not the other two.
    EXPECT_NE(m_server->GetTimerLeftTime(kTimerWriteLockScene), ServerTimer::kNoTimer);
    EXPECT_NE(m_server->GetTimerLeftTime(kTimerIdleSecond), ServerTimer::kNoTimer);
    EXPECT_NE(m_server->GetTimerLeftTime(kTimerWriteScore), ServerTimer::kNoTimer);
    m_server->UserLeavel(0);
    // Leaving set the level number to 0, so it has to be set again before the configuration of the
    // next level is loaded.
    g_GlobalUnits.m_cbToll = kToll;
    m_server->loadCfg();
    m_server->ShowStartNextTollGateID(kToll, 0, 0, 0, 1, true);
    EXPECT_EQ(m_server->GetTimerLeftTime(kTimerWriteLockScene), ServerTimer::kNoTimer);
    EXPECT_EQ(m_server->GetTimerLeftTime(kTimerIdleSecond), ServerTimer::kNoTimer);
    EXPECT_NE(m_server->GetTimerLeftTime(kTimerWriteScore), ServerTimer::kNoTimer);
    ASSERT_NE(m_server->getTollGate(), nullptr);  // a new gate for the new level
}

TEST_F(LevelTest, TideOverReleasesEveryLiveFish) {
    for (int id = 256; id < 260; ++id) ASSERT_NE(Spawn(id, 1), nullptr);
    EXPECT_EQ(Request(SUB_C_TIDE_OVER, nullptr, 0), 1);
    EXPECT_TRUE(m_server->getVCFish().empty());
    // The fish are released in the order they were created, as pairs of id and member index. The
    // comparison covers the whole list, so it also shows that nothing else was released since the
    // level opened.
    const std::vector<std::pair<int, int>> expected = {{256, 0}, {257, 0}, {258, 0}, {259, 0}};
    EXPECT_EQ(m_view.freed, expected);
}

TEST_F(LevelTest, ReliefLadderStepsAndTheStepAboveFive) {
    SetRecord(0, 100, 10);
    const struct {
        uint8_t step, multiplier;
        int result;
        int32_t paid;
    } cases[] = {{0, 1, 1, 100}, {3, 2, 1, 2000}, {5, 1, 1, 1000}, {6, 1, 0, 0}, {255, 3, 0, 0}};
    for (const auto& c : cases) {
        m_view.clear();
        // Read again for each case, because the coins of earlier cases stay in the record.
        const int64_t before = m_server->getRealScore();
        uint8_t record[2] = {c.step, c.multiplier};
        EXPECT_EQ(Request(SUB_C_RECEIVE_LOW, record, 2), c.result) << int(c.step);
        EXPECT_EQ(m_server->getRealScore(), before + c.paid);
        if (c.result == 1) {
            ASSERT_EQ(m_view.of(SUB_S_LOW_RECEIVE).size(), 1u);
            EXPECT_EQ(m_view.of(SUB_S_LOW_RECEIVE)[0].bytes, Bytes(CMD_S_LowReceive{c.paid, 0}));
        } else {
            EXPECT_TRUE(m_view.events.empty());
        }
    }
}

TEST_F(LevelTest, ZeroScoreReliefCountsDownThenPays) {
    SetRecord(0, 100, 10);
    EXPECT_EQ(Request(SUB_C_LOW_SEND, nullptr, 0), 1);
    ASSERT_EQ(m_view.of(SUB_S_LOW_SEND).size(), 1u);
    // The first answer pays nothing and announces a wait of 5 s.
    EXPECT_EQ(m_view.of(SUB_S_LOW_SEND)[0].bytes, Bytes(CMD_S_LowSend{0, 0, 5, 0}));
    for (int frame = 0; frame < 200; ++frame) m_server->Update(0);
    ASSERT_GE(m_view.of(SUB_S_LOW_SEND).size(), 2u);
    // After 200 frames the second message reports the 300 coins set as LowSend. At least two
    // messages are asked for, so a further countdown message would not fail the test.
    EXPECT_EQ(m_view.of(SUB_S_LOW_SEND)[1].bytes, Bytes(CMD_S_LowSend{1, 0, 5, 300}));
    EXPECT_EQ(m_server->getRealScore(), 300);
}

TEST_F(LevelTest, LoginRewardOfDaySevenFallsBackToCoins) {
    SetRecord(0, 100, 10);
    // Week 2 unlocks scene 2; the table has no scene 9, so week 9 pays Landed[6].
    CreditRequests::payLoginReward(*m_server, 7, 2);
    EXPECT_EQ(m_server->getRealScore(), 0);
    ASSERT_NE(EveryTaskHelper::findLockScene(2), nullptr);
    CreditRequests::payLoginReward(*m_server, 7, 9);
    // The last of the seven Landed amounts is 700. Week 31 has no scene either and pays the same
    // again, giving 1400.
    EXPECT_EQ(m_server->getRealScore(), 700);
    CreditRequests::payLoginReward(*m_server, 7, 31);
    EXPECT_EQ(m_server->getRealScore(), 1400);
}

TEST_F(LevelTest, RewardPopupCreditAnswers133) {
    SetRecord(100, 100, 10, 0);
    long long coins = 50, pearls = 2;
    m_server->addUserInfo(coins, pearls);
    EXPECT_EQ(m_server->getRealScore(), 150);
    EXPECT_EQ(m_server->getRealPearl(), 2);
    ASSERT_EQ(m_view.of(SUB_S_USER_INFO_CHANGED).size(), 1u);
    // The notification has no payload, so the view has to fetch the new totals itself.
    EXPECT_TRUE(m_view.of(SUB_S_USER_INFO_CHANGED)[0].bytes.empty());
}

TEST_F(LevelTest, FixedAnswers) {
    EXPECT_EQ(m_server->SwitchBufferIndex(1), 0);
    EXPECT_STREQ(m_server->GetNickName(0), "");
    EXPECT_EQ(m_server->GetUserScore(0), 0);
    EXPECT_EQ(m_server->GetPumpRatoi(0), 0);
    EXPECT_EQ(m_server->GetDeductRate(0), 0);
    EXPECT_EQ(m_server->ReadConfig(), 1);
    EXPECT_EQ(m_server->SendTestMessage(), 1);
    EXPECT_EQ(m_server->getMode(), FishesManageServer::kModeLevel);
    // Asking without creating hands back the server that SetUp made.
    EXPECT_EQ(FishesManageServer::share(false), m_server);
}

TEST_F(LevelTest, GateInfoAndTideNotifications) {
    m_view.clear();
    // A bare 0 would also be a null pointer constant; the cast fixes the argument type.
    m_server->SendTollGateInfoToClient(static_cast<unsigned short>(0));
    ASSERT_EQ(m_view.of(SUB_S_TOLL_INFO).size(), 1u);
    const CMD_S_TollInfo info = Read<CMD_S_TollInfo>(m_view.of(SUB_S_TOLL_INFO)[0].bytes);
    EXPECT_EQ(info.iToll, kToll);
    EXPECT_EQ(info.iCurrentFrame, 0);
    EXPECT_EQ(info.iGateCode, TOLL_STATE_RUN);
    // A whole period (60 s) and its switch: tide announced, tide comes, next period.
    for (int frame = 0; frame < 2400 + 321; ++frame) m_server->Update(0);
    const auto tides = m_view.of(SUB_S_TIDE);
    ASSERT_EQ(tides.size(), 2u);
    // The first byte says whether a tide is announced, the second names the background; the
    // closing message has both at 0.
    EXPECT_EQ(tides[0].bytes[0], 1);
    EXPECT_TRUE(tides[0].bytes[1] == 1 || tides[0].bytes[1] == 2);  // a level background
    EXPECT_EQ(tides[1].bytes, (std::vector<unsigned char>{0, 0}));
    EXPECT_EQ(m_server->getTollGate()->GetState(), TOLL_STATE_RUN);
}

// With no task open nothing is drawn and nothing task-like is sent, frame after frame.
TEST_F(LevelTest, LevelWithoutTasksDrawsNothing) {
    // Remembers the first number after the seed and then seeds again. If the frames below took
    // even one draw, the next number would differ from it. 2000 frames are 50 s, so the run ends
    // before the 60 s period does.
    ServerSrand48(777);
    const long expected = ServerLrand48();
    ServerSrand48(777);
    for (int frame = 0; frame < 2000; ++frame) m_server->Update(0);
    EXPECT_EQ(ServerLrand48(), expected);
    for (const auto& e : m_view.events) {
        EXPECT_TRUE(e.sub < SUB_S_TASK_APPEAR || e.sub > SUB_S_MULITY_CHANGE) << e.sub;
    }
    EXPECT_FALSE(m_server->GetTaskManage()->DoubleAtv());
    EXPECT_FALSE(m_server->GetTaskManage()->LightAct());
}

}  // namespace
}  // namespace fishtest

namespace fishtest {
namespace {

// Request 129 through the server: the timetable's slot claimed once while the
// network time is known, stored, and the timetable sent again.
TEST_F(LevelTest, TimetableClaimPaysOnceWithANetworkTime) {
    SysCfg* cfg = ServerConfig::sharedCfg();
    // Twelve slots at 0, 2, up to 22 with rising rewards; slot 5, for example, has time 10, 600
    // coins and 5 pearls. No two slots pay the same, so a claim paid from another slot would show
    // in the score.
    for (int k = 0; k < 12; ++k) {
        cfg->LowReceiveTime2[k] = static_cast<uint8_t>(2 * k);
        cfg->LowReceiveGold[k] = 100 * (k + 1);
        cfg->LowReceivePearl[k] = k;
    }
    SetRecord(1000, 100, 10, 0);
    CMD_C_ReceiveLowTime claim{0};

    // No network time: nothing is claimable and nothing is paid.
    DateUtil::resetWebTime();
    EXPECT_FALSE(m_server->peekLowReceive().bCanReceive);
    // The table accepts the request because its size fits; the refusal comes later and shows only
    // in the unchanged score.
    EXPECT_EQ(Request(SUB_C_RECEIVE_LOW_TIME, claim), 1);
    EXPECT_EQ(m_server->getRealScore(), 1000);

    // The network time is set to the test's fixed clock, so the slot does not change between the
    // look and the claim.
    DateUtil::setWebTime(engine::clock().nowSeconds());
    const LowReceiveLook now = m_server->peekLowReceive();
    ASSERT_TRUE(now.bCanReceive);  // never claimed
    // The claim has to name the slot that the look reported as open.
    claim.cbSlot = static_cast<uint8_t>(now.iPrevIndex);
    const long gold = now.lGold, pearl = now.lPearl;
    m_view.clear();
    EXPECT_EQ(Request(SUB_C_RECEIVE_LOW_TIME, claim), 1);
    EXPECT_EQ(m_server->getRealScore(), 1000 + gold);
    EXPECT_EQ(m_server->getRealPearl(), pearl);
    EXPECT_EQ(m_server->getBeforeLowTime(), engine::clock().nowSeconds());
    // The claim time is kept in the server and in the local store, which lets the claim outlast a
    // restart.
    EXPECT_EQ(LocalDataUtil::getLowReceive(), engine::clock().nowSeconds());
    EXPECT_EQ(m_view.of(SUB_S_LOW_RECEIVE_INFO).size(), 1u);
    // The same slot again: nothing more.
    EXPECT_EQ(Request(SUB_C_RECEIVE_LOW_TIME, claim), 1);
    EXPECT_EQ(m_server->getRealScore(), 1000 + gold);
    // The events were not cleared after the first claim, so a count still at 1 means the second
    // sent no timetable.
    EXPECT_EQ(m_view.of(SUB_S_LOW_RECEIVE_INFO).size(), 1u);
    // A record shorter than its layout is refused by the request table.
    EXPECT_EQ(Request(SUB_C_RECEIVE_LOW_TIME, nullptr, 0), 0);
    // The network time is static and SetUp does not reset it, so it would carry over into the next
    // test.
    DateUtil::resetWebTime();
}

}  // namespace
}  // namespace fishtest
