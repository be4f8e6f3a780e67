// The golden-toad screen with a hand-stepped clock: chips by the coins, bets
// placed and sent once their coins have flown, nothing taken while they fly
// or the wheel turns, the pointer stopping on the server's cell, and the
// menu after the game.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "Classes/bonus/jinchan/view/GameJinchanView.h"
#include "Classes/bonus/jinchan/view/JinchanOfferButton.h"
#include "Classes/core/ServerConfig.h"
#include "bonus/BonusSink.h"
#include "view/effects/EffectsFixture.h"

namespace {

using bonustest::BonusSink;

// Fixture that opens the view on the test scene and collects what it sends in m_sink and the
// message keys it shows in m_messages. Time moves only through Step(), so a test can look at the
// screen between two stages of an animation.
class JinchanScreenTest : public effectstest::EffectsTest {
protected:
    void SetUp() override {
        EffectsTest::SetUp();
        SysCfg& c = *ServerConfig::sharedCfg();
        const uint8_t types[8] = {2, 12, 4, 14, 6, 16, 8, 18};
        const uint8_t rates[8] = {5, 20, 5, 20, 5, 20, 5, 20};
        std::memcpy(c.fish_type, types, sizeof(types));
        std::memcpy(c.win_rate, rates, sizeof(rates));
        for (int i = 0; i < 16; ++i) c.fish_seq[i] = types[i % 8];
        // The totals are static and outlive a view, so they are cleared to keep one test's games
        // out of the next.
        GameJinchanView::totals() = {};
        GameJinchanView::messageHook() = [this](const char* key) { m_messages.push_back(key); };
    }
    void TearDown() override {
        // The hook is static too and captures this fixture; left in place it would point to a
        // destroyed object.
        GameJinchanView::messageHook() = nullptr;
        EffectsTest::TearDown();
    }
    GameJinchanView* Open(long long coins) {
        // The coins go into the record before create(), as the view takes its starting coins from
        // there.
        m_record->lScore = coins;
        GameJinchanView* view = GameJinchanView::create(m_scene, &m_sink);
        // EXPECT, because ASSERT returns without a value and cannot be used in a function that
        // returns one.
        EXPECT_NE(view, nullptr);
        EXPECT_FALSE(view->isVisible());
        view->gameStart();
        EXPECT_TRUE(view->isVisible());
        return view;
    }
    // Bets `taps` chips of chip `chip` on `slot` and starts; the bets land.
    void BetAndStart(GameJinchanView* view, int chip, int slot, int taps) {
        // Button tags are a base plus an index. The chip is chosen first because each tap on a
        // slot then bets one chip of the chosen value.
        view->callbackBt(GameJinchanView::kTagChip + chip);
        for (int i = 0; i < taps; ++i) view->callbackBt(GameJinchanView::kTagSlot + slot);
        view->callbackBt(GameJinchanView::kTagStart);
    }

    BonusSink m_sink;
    std::vector<std::string> m_messages;
};

// The limits belong to the smaller set: 5000 coins still give 1, 10, 100, and 5001 give 10, 100,
// 1000.
TEST_F(JinchanScreenTest, ChipsFollowTheCoins) {
    const struct {
        long long coins;
        int chips[3];
    } cases[] = {{3000, {1, 10, 100}},
                 {5000, {1, 10, 100}},
                 {5001, {10, 100, 1000}},
                 {50000, {10, 100, 1000}},
                 {50001, {100, 1000, 10000}}};
    for (const auto& c : cases) {
        GameJinchanView* view = Open(c.coins);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(view->getChip(k), c.chips[k]) << c.coins;
        // Each case opens its own view, so the old one leaves the scene first.
        view->removeFromParent();
    }
}

// Five taps of 10 use up the 50 coins. The sixth changes neither bet nor coins and shows the
// message once.
TEST_F(JinchanScreenTest, AChipWorthMoreThanTheCoinsIsRefused) {
    GameJinchanView* view = Open(50);
    view->callbackBt(GameJinchanView::kTagChip + 1);  // 10
    for (int i = 0; i < 6; ++i) view->callbackBt(GameJinchanView::kTagSlot + 3);
    EXPECT_EQ(view->getBet(3), 50);
    EXPECT_EQ(view->getCoins(), 0);
    EXPECT_EQ(m_messages, std::vector<std::string>{"jinchan_gold_not_enough"});
}

TEST_F(JinchanScreenTest, StartWithoutABetSendsNothing) {
    GameJinchanView* view = Open(1000);
    view->callbackBt(GameJinchanView::kTagStart);
    Step(1.f);
    EXPECT_TRUE(m_sink.betRequests.empty());
    EXPECT_EQ(view->getLock(), GameJinchanView::kLockBetting);
    EXPECT_EQ(m_messages, std::vector<std::string>{"jinchan_not_pet"});
}

TEST_F(JinchanScreenTest, BetsGoOutOnceAndTheWheelStopsOnTheServersCell) {
    GameJinchanView* view = Open(1000);
    BetAndStart(view, 2, 5, 3);  // 300 on the 20-times slot 5
    // The lock changes as soon as start is pressed, but the request waits until the coins have
    // landed. Both taps below fall into that gap and must have no effect.
    EXPECT_EQ(view->getLock(), GameJinchanView::kLockSent);
    view->callbackBt(GameJinchanView::kTagSlot + 1);  // bets are on their way
    view->callbackBt(GameJinchanView::kTagStart);
    EXPECT_TRUE(m_sink.betRequests.empty());
    Step(1.f);
    ASSERT_EQ(m_sink.betRequests.size(), 1u);
    // One request with one amount per slot. Slot 1 is still 0, so the tap made during the flight
    // was dropped and not queued.
    EXPECT_EQ(m_sink.betRequests[0], (std::vector<int>{0, 0, 0, 0, 0, 300, 0, 0}));
    EXPECT_EQ(view->getLock(), GameJinchanView::kLockWaiting);

    const int cell = 11;  // shows fish 14, slot 5: 300 x 20 - 300
    // Cell 11 repeats cell 3, as 11 % 8 = 3, and both show fish 14.
    ASSERT_EQ(view->slots().slotOf(view->slots().cbBoard[cell]), 5);
    view->callbackResult(cell, 5700);
    view->callbackResult(cell, 5700);  // a second answer changes nothing
    view->callbackBt(GameJinchanView::kTagStart);
    EXPECT_EQ(view->barCoins(), "");  // no wheel yet
    Step(5.f);
    EXPECT_TRUE(view->isSpinning());
    // The wheel shows the coins left after the bets and the visit's net so far.
    EXPECT_EQ(view->barCoins(), "700");
    // The answer is already known here, but the bar holds the win back until the wheel has
    // stopped.
    EXPECT_EQ(view->barNet(), "won 0");
    Step(16.f);
    EXPECT_FALSE(view->isSpinning());
    EXPECT_EQ(view->getLitCell(), cell);
    const engine::Vec2 d = GameJinchanView::cellPoint(cell) - engine::Vec2{568.f, 320.f};
    // With x and y swapped, atan2 measures from the upward axis towards the right, as the
    // pointer's rotation does: a cell straight to the right of the centre gives 90 degrees.
    float expected = std::atan2(d.x, d.y) * 180.f / 3.14159265f;
    // atan2 gives -180 to 180, so the left half is moved up to 180..360. The pointer has made
    // whole turns as well, and fmod removes them before the two are compared.
    if (expected < 0.f) expected += 360.f;
    EXPECT_NEAR(std::fmod(view->pointerRotation(), 360.f), expected, 0.5f);
    Step(3.f);
    EXPECT_EQ(view->getLock(), GameJinchanView::kLockMenu);
    // The 300 bet had already left the coins: 700 plus the 6000 paid is the same 6700.
    EXPECT_EQ(view->getCoins(), 1000 + 5700);
    EXPECT_EQ(view->getTotal(), 5700);
    EXPECT_EQ(view->barCoins(), "6700");
    EXPECT_EQ(view->barNet(), "won 5700");
    EXPECT_TRUE(view->hasGoOn());
    // Neither the second answer nor the extra start has sent the bet again.
    EXPECT_EQ(m_sink.betRequests.size(), 1u);

    view->callbackBt(GameJinchanView::kTagGoOn);
    Step(1.f);
    EXPECT_EQ(view->getLock(), GameJinchanView::kLockBetting);
    EXPECT_EQ(view->barCoins(), "");  // the bar leaves with the wheel
    EXPECT_EQ(view->getBet(5), 0);
    EXPECT_EQ(GameJinchanView::totals().games, 1);
}

TEST_F(JinchanScreenTest, WithFewCoinsLeftOnlyExitIsOffered) {
    GameJinchanView* view = Open(100);
    // 100 coins give the chips 1, 10 and 100, so chip 1 is worth 10 and six taps make 60.
    BetAndStart(view, 1, 0, 6);  // 60 of the 100 coins on slot 0
    Step(1.f);
    ASSERT_EQ(m_sink.betRequests.size(), 1u);
    view->callbackResult(3, -60);  // a cell of another fish: the bet is lost
    Step(25.f);
    ASSERT_EQ(view->getLock(), GameJinchanView::kLockMenu);
    EXPECT_EQ(view->getCoins(), 40);
    EXPECT_EQ(view->barCoins(), "40");
    EXPECT_EQ(view->barNet(), "lost 60");  // lost digits, no minus sign
    EXPECT_FALSE(view->hasGoOn());
    // The button is not offered, and a callback with its tag must not start another game either.
    view->callbackBt(GameJinchanView::kTagGoOn);
    EXPECT_EQ(view->getLock(), GameJinchanView::kLockMenu);
    view->callbackBt(GameJinchanView::kTagExit);
    EXPECT_EQ(m_sink.jinchanEnds, 1);
    // The exit reports the visit's net, not the coins left.
    EXPECT_EQ(m_sink.scores, std::vector<long>{-60});
    // Leaving also takes the view out of the scene, so view is not used after this.
    EXPECT_EQ(GameJinchanView::find(m_scene), nullptr);
    EXPECT_EQ(GameJinchanView::totals().won, -60);
}

TEST_F(JinchanScreenTest, OfferButtonCountsDownThirtySecondsAndIsNotRestarted) {
    JinchanOfferButton* button = JinchanOfferButton::add(m_host, 0.f);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->label(), "00:30");
    EXPECT_EQ(JinchanOfferButton::add(m_host, 0.f), nullptr);  // one at a time
    // The extra 0.05 puts the clock just past a whole second, so rounding in the steps cannot
    // change the label.
    Step(10.05f);
    EXPECT_EQ(button->label(), "00:20");
    Step(20.f);
    // At 30.05 seconds the button still stands at 00:00; it is gone only within the following
    // second.
    ASSERT_NE(JinchanOfferButton::find(m_host), nullptr);
    EXPECT_EQ(button->label(), "00:00");
    Step(1.f);
    EXPECT_EQ(JinchanOfferButton::find(m_host), nullptr);
    EXPECT_NE(JinchanOfferButton::add(m_host, 0.f), nullptr);  // gone: a new offer may come
}

TEST_F(JinchanScreenTest, TappingTheOfferPausesThenAsksTheServerWhenTheToadHasFlown) {
    JinchanOfferButton* button = JinchanOfferButton::add(m_host, 0.f);
    int taps = 0;
    int flown = 0;
    // onTap comes at once with the tap. onFlown waits for the animation, which ends between 1.5
    // and 1.8 seconds later.
    button->onTap = [&] { ++taps; };
    button->onFlown = [&] { ++flown; };
    button->tap();
    button = nullptr;  // removed from the panel at once
    EXPECT_EQ(JinchanOfferButton::find(m_host), nullptr);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(flown, 0);
    Step(1.5f);
    EXPECT_EQ(flown, 0);  // grows, pulses ...
    Step(0.3f);
    EXPECT_EQ(flown, 1);  // ... and shoots up
}

// The bot takes the offer, bets two chips, starts, and leaves after the game.
TEST_F(JinchanScreenTest, TheBotPlaysAGameToItsEnd) {
    // Filled by botMove with the point to tap. With neither an offer nor a view there is nothing
    // to do, hence Idle.
    engine::Vec2 at;
    EXPECT_EQ(GameJinchanView::botMove(m_scene, m_host, 0, at), GameJinchanView::BotMove::Idle);
    GameJinchanView* view = Open(1000);
    unsigned r = 1;
    int taps = 0;
    // The limit of 4000 steps of 0.1 seconds ends the loop if the bot gets stuck, and the checks
    // below then fail.
    for (int i = 0; i < 4000 && m_sink.jinchanEnds == 0; ++i) {
        const auto move = GameJinchanView::botMove(m_scene, m_host, r++, at);
        if (move == GameJinchanView::BotMove::Tap) {
            ++taps;
            // The bot only names a point, so the loop turns it into the button's callback. Exact
            // comparison works because the bot's points match those of startPoint() and
            // slotPoint().
            if (at == GameJinchanView::startPoint()) {
                view->callbackBt(GameJinchanView::kTagStart);
            } else if (view->getLock() == GameJinchanView::kLockMenu) {
                view->callbackBt(GameJinchanView::kTagExit);
                break;
            } else {
                for (int s = 0; s < JinchanSlots::kSlots; ++s)
                    if (at == GameJinchanView::slotPoint(s))
                        view->callbackBt(GameJinchanView::kTagSlot + s);
            }
        }
        // The loop also plays the server and answers once the bet is out. Repeating the answer on
        // a later step would do no harm, since a second one is ignored.
        if (m_sink.betRequests.size() == 1 && view->getLock() == GameJinchanView::kLockWaiting)
            view->callbackResult(0, -2);
        Step(0.1f);
    }
    ASSERT_EQ(m_sink.betRequests.size(), 1u);
    int total = 0;
    for (int b : m_sink.betRequests[0]) total += b;
    EXPECT_EQ(total, 2);  // two chips of 1
    EXPECT_EQ(m_sink.jinchanEnds, 1);
    // Two chips, start and exit make the four taps at least.
    EXPECT_GE(taps, 4);
}

}  // namespace
