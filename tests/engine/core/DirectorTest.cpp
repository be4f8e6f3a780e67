/*
 * Steps the shared director with chosen frame times and checks scene changes, transitions,
 * pausing, input, the main loop and the hand-over of sampling. Scene changes and end() are
 * requests that take effect in a later frame, so the cases look at the state both before and after
 * stepping. Scenes that write each life-cycle hook to a shared log let a case compare the exact
 * order of calls. The base fixture resets the director before and after each case, because it is
 * one object for the whole process.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "engine/platform/MainThreadQueue.h"

namespace {

using namespace engine;
using coretest::LoggingNode;

// A scene that logs its life-cycle calls like LoggingNode.
class LoggingScene : public Scene {
public:
    // The hooks use m_log without a null check, so the log must be given here and must outlive the
    // scene.
    static LoggingScene* create(const std::string& name, std::vector<std::string>* log) {
        auto* s = createWithInit<LoggingScene>();
        s->m_name = name;
        s->m_log = log;
        return s;
    }
    void onEnter() override {
        // Logged before the base call, as in the other hooks, so the entry stands ahead of
        // whatever the base call sets off.
        m_log->push_back(m_name + ":enter");
        Scene::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        m_log->push_back(m_name + ":finish");
        Scene::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        m_log->push_back(m_name + ":exitStart");
        Scene::onExitTransitionDidStart();
    }
    void onExit() override {
        m_log->push_back(m_name + ":exit");
        Scene::onExit();
    }
    void cleanup() override {
        m_log->push_back(m_name + ":cleanup");
        Scene::cleanup();
    }

private:
    std::string m_name;
    std::vector<std::string>* m_log = nullptr;
};

class DirectorTest : public coretest::CoreTest {
protected:
    // Belongs to the fixture, so it still exists when TearDown resets the director and a scene
    // left running may log its exit.
    std::vector<std::string> log;
};

TEST_F(DirectorTest, ReplaceWithoutTransitionExitsTheOldThenFullyEntersTheNew) {
    runScene(LoggingScene::create("old", &log));
    EXPECT_EQ(log, (std::vector<std::string>{"old:enter", "old:finish"}));
    log.clear();
    director().replaceScene(LoggingScene::create("new", &log));
    EXPECT_TRUE(log.empty());  // switches at the next frame
    director().stepFrame(0.016f);
    // The old scene is taken down completely, cleanup included, before the new one enters.
    EXPECT_EQ(log, (std::vector<std::string>{"old:exitStart", "old:exit", "old:cleanup",
                                             "new:enter", "new:finish"}));
}

TEST_F(DirectorTest, FadeTransitionEntersTheNewExitsTheOldThenFinishesTheEntry) {
    runScene(LoggingScene::create("old", &log));
    log.clear();
    auto* next = LoggingScene::create("new", &log);
    director().replaceScene(TransitionFade::create(2.f, next));
    director().stepFrame(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"old:exitStart", "new:enter"}));
    // During the fade the transition is itself the running scene; next takes over only when it
    // ends.
    EXPECT_NE(director().getRunningScene(), next);

    log.clear();
    int frames = 0;
    // The limit of 200 keeps a transition that never ends from hanging the test.
    while (director().getRunningScene() != next && frames < 200) {
        director().stepFrame(0.1f);
        ++frames;
    }
    EXPECT_EQ(frames, 20);  // 2 s of 0.1-s frames
    // The new scene finishes its entry before the old one is cleaned up, the reverse of a plain
    // replacement.
    EXPECT_EQ(log, (std::vector<std::string>{"old:exit", "new:finish", "old:cleanup"}));
}

TEST_F(DirectorTest, TheNewSceneRunsItsActionsDuringTheTransitionAndTouchesWait) {
    runScene(Scene::create());
    Scene* next = Scene::create();
    Node* n = Node::create();
    next->addChild(n);
    // Started before the scene is entered; the action only advances once the transition has
    // brought the scene in.
    n->runAction(MoveBy::create(0.1f, Vec2{10.f, 0.f}));
    std::vector<std::string> touches;
    struct Probe : Layer {
        std::vector<std::string>* log;
        bool onTouchBegan(Touch*) override {
            log->push_back("began");
            return false;
        }
    };
    auto* probe = createWithInit<Probe>();
    probe->log = &touches;
    probe->setTouchEnabled(true);
    next->addChild(probe);
    director().replaceScene(TransitionCrossFade::create(0.2f, next));
    // At most 0.15 s of the 0.2-s fade has passed, yet the 0.1-s move is already complete.
    step(3, 0.05f);
    EXPECT_FLOAT_EQ(n->getPositionX(), 10.f);
    director().getTouchDispatcher().touchBegan(1, Vec2{1.f, 1.f});
    EXPECT_TRUE(touches.empty());
    step(3, 0.05f);
    EXPECT_EQ(director().getRunningScene(), next);
    // A fresh touch is needed: the one made during the fade was dropped, not kept for later, so
    // the log holds a single entry.
    director().getTouchDispatcher().touchBegan(2, Vec2{1.f, 1.f});
    EXPECT_EQ(touches, (std::vector<std::string>{"began"}));
}

TEST_F(DirectorTest, PausedTimeIsHandedOverAfterResume) {
    // After a 30-second stall the level's next update sees the whole stall.
    Scene* scene = Scene::create();
    runScene(scene);
    float seen = -1.f;
    int updates = 0;
    struct Upd : Node {
        float* seen;
        int* updates;
        void update(float dt) override {
            *seen = dt;
            ++*updates;
        }
    };
    auto* u = createWithInit<Upd>();
    u->seen = &seen;
    u->updates = &updates;
    scene->addChild(u);
    u->scheduleUpdate();
    director().pause();
    // Thirty frames of 1 s pass while paused. None reaches update, but their time adds up and
    // arrives with the first frame after resume: 30 + 1/60 s.
    step(30, 1.f);
    EXPECT_EQ(updates, 0);
    director().resume();
    director().stepFrame(1.f / 60.f);
    EXPECT_EQ(updates, 1);
    EXPECT_NEAR(seen, 30.f + 1.f / 60.f, 1e-3f);
}

TEST_F(DirectorTest, EachFrameDrainsTheMainThreadQueueAndTheReleasePool) {
    runScene(Scene::create());
    int ran = 0;
    MainThreadQueue::getInstance().post([&] { ++ran; });
    Node::create();
    // Exactly one: the frame inside runScene has already emptied the pool, so only the node just
    // created is waiting.
    EXPECT_EQ(AutoreleasePool::getInstance().size(), 1u);
    director().stepFrame(0.016f);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(AutoreleasePool::getInstance().size(), 0u);
}

TEST_F(DirectorTest, EndExitsTheSceneAndStopsTheRun) {
    runScene(LoggingScene::create("s", &log));
    log.clear();
    director().end();
    // end() only asks; the running scene is taken down in the next frame.
    EXPECT_FALSE(director().isEnded());
    director().stepFrame(0.016f);
    EXPECT_TRUE(director().isEnded());
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"s:exitStart", "s:exit", "s:cleanup"}));
}

TEST_F(DirectorTest, MainLoopMeasuresDtWithTheMonotonicClockUnclamped) {
    double now = 100.0;
    director().setMonotonicClock([&] { return now; });
    Scene* scene = Scene::create();
    director().runWithScene(scene);
    director().mainLoop();  // first frame: dt 0, the scene enters
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(MoveBy::create(10.f, Vec2{100.f, 0.f}));
    // The fake clock jumps 2.5 s. With no upper limit on dt, the 10-s move covers a quarter of its
    // 100 units, x = 25.
    now += 2.5;
    coretest::RecordingRenderer r;
    director().setRenderer(&r);
    director().mainLoop();
    EXPECT_FLOAT_EQ(director().getDeltaTime(), 2.5f);
    EXPECT_NEAR(n->getPositionX(), 25.f, 1e-3f);
}

TEST_F(DirectorTest, RunLoopStopsOnEnd) {
    runScene(Scene::create());
    // A zero interval lets the loop run without waiting between frames.
    director().setAnimationInterval(0.0);
    int frames = 0;
    director().runLoop([&] {
        if (++frames == 3) director().end();
        return true;
    });
    EXPECT_TRUE(director().isEnded());
    // end() in the third call stops the loop before the callback is called a fourth time.
    EXPECT_EQ(frames, 3);
}

TEST_F(DirectorTest, BackKeyGoesToLayersWithKeyHandlingOn) {
    Scene* scene = Scene::create();
    runScene(scene);
    struct Keys : Layer {
        int backs = 0;
        void keyBackClicked() override { ++backs; }
    };
    auto* on = createWithInit<Keys>();
    auto* off = createWithInit<Keys>();
    on->setKeypadEnabled(true);
    scene->addChild(on);
    scene->addChild(off);
    director().handleBackKey();
    EXPECT_EQ(on->backs, 1);
    EXPECT_EQ(off->backs, 0);
    // Switching the flag off takes effect at once: the count stays at 1.
    on->setKeypadEnabled(false);
    director().handleBackKey();
    EXPECT_EQ(on->backs, 1);
}

TEST_F(DirectorTest, DesignSizeAndVisibleRect) {
    director().getView().setDesignResolutionSize(1136.f, 640.f, ResolutionPolicy::ExactFit);
    EXPECT_EQ(director().getWinSize(), (Size{1136.f, 640.f}));
    EXPECT_EQ(director().getVisibleOrigin(), Vec2::ZERO);
    EXPECT_EQ(director().getVisibleSize(), (Size{1136.f, 640.f}));
    // A new scene takes the design size as its content size, so the resolution has to be set
    // before scenes are created.
    EXPECT_EQ(Scene::create()->getContentSize(), (Size{1136.f, 640.f}));
}

// Every frame hands the director's sampling to the renderer; a reset brings
// nearest sampling back.
TEST_F(DirectorTest, DrawSceneHandsTheSamplingToTheRenderer) {
    // No scene has been run in this case, so the sampling reaches the renderer even when there is
    // nothing to draw.
    NullRenderer renderer;
    EXPECT_EQ(director().getSampling(), Sampling::Nearest);
    director().setSampling(Sampling::Linear);
    director().drawScene(renderer);
    EXPECT_EQ(renderer.sampling(), Sampling::Linear);
    director().setSampling(Sampling::Nearest);
    director().drawScene(renderer);
    EXPECT_EQ(renderer.sampling(), Sampling::Nearest);
    director().setSampling(Sampling::Linear);
    director().reset();
    EXPECT_EQ(director().getSampling(), Sampling::Nearest);
}

}  // namespace
