// The way forward on a running level: the unlock list opened from the UI,
// bought card by card through real touches, its refusals; the hint lighting
// up and its touch; the daily-task panel counting and finishing.
#include <gtest/gtest.h>

#include "Classes/common/TextConf.h"
#include "Classes/core/CMD_Fish.h"
#include "Classes/core/CMD_Notifications.h"
#include "Classes/platform/JniSink.h"
#include "Classes/platform/PlatformBackend.h"
#include "Classes/server/accounts/DailyTaskRules.h"
#include "Classes/view/level/UILayer.h"
#include "Classes/view/menu/SharePopupLayer.h"
#include "Classes/view/progress/GameTask.h"
#include "Classes/view/progress/LockCannonPopup.h"
#include "Classes/view/progress/TipNextLock.h"
#include "engine/core/Director.h"
#include "engine/graphics/LabelAtlas.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteFrameCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MainThreadQueue.h"
#include "view/LevelFixture.h"

namespace viewtest {
namespace {

// Plays a running level as a player would and checks what comes back. Taps enter through the
// Director's touch handlers, Run advances the scene in fixed frames, and results are read from the
// popup, the hint or the task panel, from the requests the level recorded, and from static state
// such as GameViewLayer's multiples. Animations and replies need frames to pass, so a check made
// before Run sees the state right after the touch, and one made after it sees the settled state.
class LevelProgressTest : public LevelTest {
protected:
    // Began and ended arrive at the same point with no frame between them, so this is a press
    // without movement. The touch handlers take frame pixels, while the tests give design
    // coordinates, hence the conversion.
    void Tap(const engine::Vec2& at) {
        engine::Director& d = engine::Director::getInstance();
        const engine::Vec2 px = d.getView().convertDesignToFrame(at);
        d.handleTouchBegan(m_touch, px.x, px.y);
        d.handleTouchEnded(m_touch, px.x, px.y);
        // A fresh id for each tap keeps two presses in a row from looking like one finger.
        ++m_touch;
    }
    // Steps at 60 frames a second until the time is used up; 0.5 gives about 30 frames. The sum is
    // a float, so tests should leave some slack and not count on an exact number of frames.
    void Run(float seconds) {
        for (float t = 0.f; t < seconds; t += 1.f / 60.f)
            engine::Director::getInstance().stepFrame(1.f / 60.f);
    }
    // Searches the scene afresh on each call and gives null once the popup has gone, so it can be
    // asked when a saved pointer may no longer be used.
    LockCannonPopup* List() { return LockCannonPopup::find(m_scene); }
    // Each card's tag is its multiple, so the result reads as the ladder still to buy, next step
    // first. No popup also gives an empty vector; check List() where that difference matters.
    std::vector<uint16_t> Shown() {
        std::vector<uint16_t> out;
        LockCannonPopup* list = List();
        if (list == nullptr) return out;
        for (int i = 0; i < list->getShownCards(); ++i) out.push_back(list->getCard(i)->getTag());
        return out;
    }
    // Presses the unlock button by its tag, without a touch, and waits for the opening to finish.
    // The result can be null, so callers assert it before use.
    LockCannonPopup* OpenList() {
        m_level->getUILayer()->callbackBt(UILayer::kTagUnlockButton);
        Run(0.5f);  // opened
        return List();
    }
    int m_touch = 500;
};

TEST_F(LevelProgressTest, TheListIsBoughtCardByCardAndClosesAfterTheLast) {
    SetRecord(100000, 1, 1);
    LockCannonPopup* list = OpenList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getTag(), LockCannonPopup::kSceneTag);
    EXPECT_EQ(Shown(), (std::vector<uint16_t>{10, 100, 500, 1000}));

    // What remains after each of the first three purchases. The fourth is bought outside the loop,
    // because it closes the list and the loop body still reads the popup afterwards.
    const std::vector<std::vector<uint16_t>> after = {{100, 500, 1000}, {500, 1000}, {1000}};
    for (const std::vector<uint16_t>& cards : after) {
        m_requests.clear();
        Tap(list->cardCentre(0));
        ASSERT_EQ(Of(SUB_C_UNLOCK_CANNON).size(), 1u);
        // The list stays disabled from the request until the card change is over. That is what
        // makes the second tap below harmless: one purchase, one request.
        EXPECT_FALSE(list->isEnabled());
        // A second press at once does nothing.
        Tap(list->cardCentre(0));
        EXPECT_EQ(Of(SUB_C_UNLOCK_CANNON).size(), 1u);
        Run(4.f);  // the chain breaks, the next card moves up
        EXPECT_TRUE(list->isEnabled());
        EXPECT_EQ(Shown(), cards);
        // The client's highest multiple and the list's own must move together, or the next card
        // would be offered from the wrong step.
        EXPECT_EQ(GameViewLayer::getMaxCannon(), list->getList().getLockCannon());
    }
    Tap(list->cardCentre(0));
    Run(4.f);
    // Asks the scene again instead of touching `list`, which belongs to the closed popup.
    EXPECT_EQ(List(), nullptr);  // the last card bought: the list is gone
    EXPECT_EQ(GameViewLayer::getMaxCannon(), 1000);
    EXPECT_EQ(GameViewLayer::getCannon(), 1000);  // the UI took the new multiple
}

// Both refusals are made on the client: the order of the cards and the coins are checked before
// anything is sent.
TEST_F(LevelProgressTest, ALaterCardOrTooFewCoinsSendsNothing) {
    SetRecord(50, 1, 1);
    LockCannonPopup* list = OpenList();
    ASSERT_NE(list, nullptr);
    m_requests.clear();
    Tap(list->cardCentre(1));  // not the first card: a message, no request
    Tap(list->cardCentre(0));  // 100 coins needed, 50 held: refused before sending
    EXPECT_TRUE(Of(SUB_C_UNLOCK_CANNON).empty());
    // With no request under way there is no answer to wait for, so the list must remain usable.
    EXPECT_TRUE(list->isEnabled());
    EXPECT_EQ(Shown(), (std::vector<uint16_t>{10, 100, 500, 1000}));
    // A confirmation that is not the next step is ignored.
    EXPECT_FALSE(list->lockCannon(100));
    // 100 is on the ladder, but 10 comes first, so the cards stay as they were.
    EXPECT_EQ(Shown(), (std::vector<uint16_t>{10, 100, 500, 1000}));
    // A second open while one is open opens nothing new.
    m_level->getUILayer()->callbackBt(UILayer::kTagUnlockButton);
    // Counts the children by tag, since find() hands back a single popup and could not reveal a
    // second one.
    int lists = 0;
    for (engine::Node* child : m_scene->getChildren())
        if (child->getTag() == LockCannonPopup::kSceneTag) ++lists;
    EXPECT_EQ(lists, 1);
}

TEST_F(LevelProgressTest, TheHintLightsWhenTheCannonIsAffordableAndItsTouchOpensTheList) {
    SetRecord(50, 1, 1);
    m_level->UpdateScore(true, false, 0, 0);
    // The first step, 10, costs 100 coins. With 50 held the hint is only half full.
    TipNextLock* tip = m_level->progress().createTipNext();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->getType(), UnlockGoal::Cannon);
    EXPECT_EQ(tip->getTarget(), 10);
    EXPECT_FALSE(tip->isFull());
    SetRecord(150, 1, 1);
    // The refresh updates the hint that already exists, so `tip` stays valid: 150 coins now cover
    // the price of 100.
    m_level->progress().refreshNextUnlock();
    EXPECT_TRUE(tip->isFull());
    Run(1.f);
    // The hint must have come to rest before the tap at its centre point.
    EXPECT_TRUE(tip->isResting());
    Tap(TipNextLock::CENTER_POINT);
    Run(0.5f);
    EXPECT_NE(List(), nullptr);
}

TEST_F(LevelProgressTest, PlentyOfCoinsTurnsTheHintIntoARaiseAndItsTouchRaises) {
    SetRecord(100000, 1, 1000);
    m_level->progress().refreshNextUnlock();
    // No hint was created by hand here; the refresh puts one up itself.
    TipNextLock* tip = m_level->progress().getTipNext();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->getType(), UnlockGoal::Raise);
    Run(1.f);
    Tap(TipNextLock::CENTER_POINT);
    EXPECT_EQ(GameViewLayer::getCannon(), 1000);  // 100000 / 50 = 2000 -> 1000
}

TEST_F(LevelProgressTest, TheTaskPanelFollowsItsRecordAndFinishesOnce) {
    // Fish type 1 is wanted twice for a prize of 400, and none is counted yet.
    EveryTaskHelper::m_TaskStatus[0] = EveryTaskStatus{kToll, 1, 0, 2, 400, 0, "f1", "f1.plist", 0};
    m_level->progress().enterLevel();
    auto* panel = dynamic_cast<GameTask*>(m_level->getUILayer()->getChildByTag(GameTask::kTag));
    ASSERT_NE(panel, nullptr);
    // The panel holds the address of the record and not a copy, so counts made by the server reach
    // it, and the record has to outlive the panel.
    EXPECT_EQ(panel->getTaskStatus(), &EveryTaskHelper::m_TaskStatus[0]);
    FishSpace::FishesManageServer& server = *m_level->getServer();
    const long long coins = server.getRealScore();
    // Brings the count to 1 of 2 through the rules directly, so the prize does not fly yet.
    DailyTaskRules::CheckEveryTaskStatus(server, kToll, 1);
    EXPECT_FALSE(panel->isFlying());
    server.CheckEveryTaskStatus(2);  // another fish type: nothing
    EXPECT_EQ(EveryTaskHelper::m_TaskStatus[0].wAmount, 1);
    server.CheckEveryTaskStatus(1);  // the server's own count, in the level's scene
    EXPECT_TRUE(panel->isFlying());
    // The whole prize is credited at once; the flying number that follows is only display.
    EXPECT_EQ(server.getRealScore(), coins + 400);
    Run(0.2f);
    EXPECT_LT(panel->getRemaining(), 400);
    Run(4.f);
    EXPECT_EQ(m_level->getUILayer()->getChildByTag(GameTask::kTag), nullptr);  // faded away
    // The records are static and would otherwise carry over into later tests.
    for (EveryTaskStatus& t : EveryTaskHelper::m_TaskStatus) t = EveryTaskStatus{};
}

TEST_F(LevelProgressTest, TheShareButtonSharesAndOnlyASuccessAsksForTheReward) {
    struct Backend : PlatformBackend {
        std::vector<std::pair<int, std::string>> sent;
        void command(int c, const std::string& a) override { sent.emplace_back(c, a); }
        // Reports every string command as unanswered.
        bool commandStr(int, const std::string&, std::string&) override { return false; }
    };
    auto backend = std::make_shared<Backend>();
    JniSink::setBackend(backend);
    SharePopupLayer* popup = SharePopupLayer::create(m_scene);
    ASSERT_NE(popup, nullptr);
    // The level becomes the popup's sink, so reward requests land in m_requests.
    popup->setSocketSink(m_level);
    popup->callbackBt(SharePopupLayer::kTagShare);
    ASSERT_FALSE(backend->sent.empty());
    EXPECT_EQ(backend->sent.back().second.substr(0, 2), "1,");  // channel 1, then the text
    struct Case {
        const char* answer;
        size_t rewards;
    };
    // The reward is asked for only when both numbers of the answer are 1. Text that cannot be
    // parsed counts as no success.
    for (const Case& c : {Case{"1,0", 0}, Case{"2,1", 0}, Case{"garbage", 0}, Case{"1,1", 1}}) {
        m_requests.clear();
        popup->shareCallback(c.answer);
        EXPECT_EQ(Of(SUB_C_SHARE).size(), c.rewards) << c.answer;
    }
    // The answer through the bridge is handled half a second later.
    m_requests.clear();
    JniSink::javaCallback(JniSink::CMD_SHARE, "1,1");
    // Runs the queued callback now, so the empty check below proves the delay and not merely a
    // waiting queue.
    engine::MainThreadQueue::getInstance().drain();
    EXPECT_TRUE(Of(SUB_C_SHARE).empty());
    Run(0.6f);
    EXPECT_EQ(Of(SUB_C_SHARE).size(), 1u);
    // The backend is shared by the whole process and is taken out again for later tests.
    JniSink::setBackend(nullptr);
}

// The prize line (caption and number) stays on the daily-task panel in every
// language, however long the prize (a long caption pushed it off the right).
TEST_F(LevelProgressTest, TheTaskPanelsPrizeLineStaysOnThePanel) {
    // The shipped panel, texts and digits.
    engine::FileUtils& files = engine::FileUtils::getInstance();
    // Root and search paths belong to a shared object; they are kept here and put back at the end.
    const std::string root = files.getResourceRoot();
    const std::vector<std::string> paths = files.getSearchPaths();
    files.setResourceRoot(FISH_RESOURCES_OUT);
    files.setSearchPaths({"EHD", "EHD/imgs"});
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("every_task_frame.plist");
    for (const char* language : {"en", "th", "vi", "in"}) {
        TextConf::reset();
        TextConf::load(language);
        // Three, four and five digits: the wider the number, the less room the caption has.
        for (int32_t prize : {400, 1171, 99999}) {
            SCOPED_TRACE(std::string(language) + " " + std::to_string(prize));
            // The panel points at this local record, so it is removed at the end of each round,
            // before the record goes out of scope.
            EveryTaskStatus task{kToll, 1, 0, 20, prize, 0, "f1", "f1.plist", 0};
            m_level->getUILayer()->removeChildByTag(GameTask::kTag);
            GameTask* panel = GameTask::create(m_level->getUILayer(), &task, nullptr);
            ASSERT_NE(panel, nullptr);
            engine::Node* bg = nullptr;
            // The background is recognised by its z-order of -1.
            for (engine::Node* child : panel->getChildren())
                if (child->getLocalZOrder() == -1) bg = child;
            ASSERT_NE(bg, nullptr);
            ASSERT_GT(bg->getContentSize().width, 150.f) << "left_tip_bg.png not found";
            engine::Node* number = panel->getChildByTag(GameTask::kTagPrize);
            engine::Node* caption = panel->getChildByTag(GameTask::kTagPrizeText);
            ASSERT_NE(number, nullptr);
            ASSERT_NE(caption, nullptr);
            // The background is placed by its centre, so half the width goes to each side.
            const float bgLeft = bg->getPositionX() - bg->getContentSize().width / 2.f;
            const float bgRight = bg->getPositionX() + bg->getContentSize().width / 2.f;
            const float numberLeft = number->getPositionX();  // anchored at its left
            const float numberRight = numberLeft + number->getContentSize().width;
            // The caption may be shrunk to fit, so its drawn width is the content width times the
            // scale.
            const float half = caption->getContentSize().width * caption->getScaleX() / 2.f;
            EXPECT_LE(numberRight, bgRight - 4.f);
            EXPECT_GE(caption->getPositionX() - half, bgLeft + 4.f);
            EXPECT_LE(caption->getPositionX() + half, numberLeft);
            EXPECT_GE(caption->getScaleX(), 0.5f);  // still read at a glance
            m_level->getUILayer()->removeChildByTag(GameTask::kTag);
        }
    }
    TextConf::reset();
    files.setResourceRoot(root);
    files.setSearchPaths(paths);
}

// The step grows with the prize but is never 0, or a prize of 1 would fly for ever. 1000 goes in 8
// steps of 125 and 50000 in 200 steps of 250; 100 in steps of 33 leaves 1 over after three.
// Division drops the fraction: 39599 / 200 gives 197, 39600 / 200 gives 198.
TEST(GameTaskFlightTest, ThePrizeFliesInStepsThatEndTheFlight) {
    struct Case {
        long prize, step;
    };
    for (const Case& c : {Case{1000, 125}, Case{50000, 250}, Case{100, 33}, Case{1, 1},
                          Case{39599, 197}, Case{39600, 198}}) {
        EXPECT_EQ(GameTask::flightStep(c.prize), c.step) << c.prize;
    }
}

}  // namespace
}  // namespace viewtest
