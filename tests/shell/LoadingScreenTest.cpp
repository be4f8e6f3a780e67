// The loading screen: tips by language, n + 7 image loads, the level screen
// made after the last one, and the failure paths.
#include "Classes/fishworld/FishConfInfo.h"
#include "Classes/screenbase/GameScene.h"
#include "Classes/shell/screens/GameViewLoadLayer.h"
#include "Classes/shell/screens/LoadTips.h"
#include "ShellFixture.h"
#include "engine/graphics/SpriteFrameCache.h"
#include "support/TempDir.h"

#include <filesystem>

namespace fishtest {
namespace {

// Runs GameViewLoadLayer from entering its scene to handing over to the level, and checks what it
// leaves behind. The fixture puts a level factory into ShellHooks that counts its calls and notes
// how many loads had been started by then, so a test can tell whether, when and how often the
// level was made. open() builds the scene and runs one frame; tests that need more progress step
// further frames themselves. The last test works without the fixture, on a temporary folder tree
// with changed search paths.
class LoadingScreenTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The loading screen reloads the server's configuration at the end;
        // the logo screen's start-up made the server before.
        LogoLayer::runStartup();
        // Takes the place of the real level: an empty layer named "TollViewLayer", the name
        // screen() reports once the level is up. The lambda captures the fixture, so it may run
        // only while the test object lives.
        ShellHooks::get().createTollView = [this](GameScene* scene) -> engine::Layer* {
            ++m_levels;
            m_loadsAtCreation = m_loader ? m_loader->getLoadIndex() : -1;
            engine::Layer* level = engine::Layer::create();
            level->setName("TollViewLayer");
            scene->addChild(level);
            return level;
        };
    }
    // The level number has to be set before the scene runs, because entering the scene already
    // acts on it: level 0 is reported from there. One frame is enough to get through entering and
    // the start of loading. The returned pointer stays good at least until the next open(), which
    // replaces m_loader.
    GameViewLoadLayer* open(int toll) {
        GameScene* scene = GameScene::create();
        m_loader = GameViewLoadLayer::create(scene);
        m_loader->setToll(toll);
        engine::Director::getInstance().runWithScene(scene);
        step(1.f / 60.f);
        return m_loader.get();
    }
    // How often the level factory ran; loading must raise it to 1 and no further.
    int m_levels = 0;
    // The load index at the moment the level was made. It is -1 as long as the factory has not
    // run, or if it ran with no loader set.
    int m_loadsAtCreation = -1;
    // Kept alive past the scene change so its state can still be read.
    engine::RefPtr<GameViewLoadLayer> m_loader;
};

// Three languages have a tips file of their own; a language without one, here "fr", falls back to
// the English file. The names are compared as text, not as pointers.
TEST_F(LoadingScreenTest, TipsFileFollowsTheLanguage) {
    struct Case {
        const char* language;
        const char* file;
    } cases[] = {{"en", "loadtips_en.conf"},
                 {"in", "loadtips_yinni.conf"},
                 {"th", "loadtips_taiguo.conf"},
                 {"vi", "loadtips_yuenan.conf"},
                 {"fr", "loadtips_en.conf"}};
    for (const Case& c : cases) EXPECT_STREQ(LoadTips::fileForLanguage(c.language), c.file);
}

// The loader holds two lists, the local tips and the English ones, and draws from the local list
// first. For a language without its own file both lists are filled from the English file.
TEST_F(LoadingScreenTest, IndonesianTakesItsOwnTipsAndFrenchTakesEnglishForBoth) {
    const auto indonesian = LoadTips::read("loadtips_yinni.conf");
    const auto english = LoadTips::read("loadtips_en.conf");
    // Two tips are drawn by the time open() returns. With fewer than two local ones the loader
    // would already be drawing from the English list, and the size check below would fail.
    ASSERT_GE(indonesian.size(), 2u);
    ASSERT_GE(english.size(), 2u);

    GameGlobal::getInstance()->m_strLanguage = "in";
    GameViewLoadLayer* loader = open(1);
    EXPECT_EQ(loader->getTipsFile(), "loadtips_yinni.conf");
    // One tip of the local list is on screen; the English list is untouched.
    EXPECT_EQ(loader->getTipsEn().size(), english.size());
    EXPECT_NE(std::find(indonesian.begin(), indonesian.end(), loader->getCurrentTip()),
              indonesian.end());
    engine::Director::getInstance().reset();

    // Both lists now start with the English tips. With 10 tips in the file that makes 20 entries;
    // the two already shown have been taken out, so 18 are left and 18 + 2 equals 2 * 10.
    GameGlobal::getInstance()->m_strLanguage = "fr";
    loader = open(1);
    EXPECT_EQ(loader->getTipsFile(), "loadtips_en.conf");
    // Two tips are shown by now: one on enter, one when the loading starts.
    EXPECT_EQ(loader->getTips().size() + loader->getTipsEn().size() + 2, 2 * english.size());
}

// Keys are read as 1, 2, 3 and so on until one is missing. Here 3 is missing, so "fourth" under
// key 4 is not reached and two tips come back. A file that does not exist gives an empty list, not
// an error.
TEST_F(LoadingScreenTest, ReadingStopsAtTheFirstMissingKey) {
    m_dir.write("tips_gap.conf", "[TIPS]\n1=first\n2=second\n4=fourth\n");
    // read() gets a bare file name, so the temporary folder must be on the search path for the
    // file to be found.
    engine::FileUtils::getInstance().addSearchPath(m_dir.path(), true);
    const auto tips = LoadTips::read("tips_gap.conf");
    // This has to stop the test on failure, because the next lines index the list.
    ASSERT_EQ(tips.size(), 2u);
    EXPECT_EQ(tips[0], "first");
    EXPECT_EQ(tips[1], "second");
    EXPECT_TRUE(LoadTips::read("no_such_tips.conf").empty());
}

// Each showTip() takes one tip out, local ones first and then English ones. With 5 and 6 left,
// total is 11 and the loop makes 14 calls; the last three find both lists empty and must leave the
// current tip on screen.
TEST_F(LoadingScreenTest, TipsRunOutToEnglishThenStay) {
    GameGlobal::getInstance()->m_strLanguage = "in";
    GameViewLoadLayer* loader = open(1);
    const std::size_t total = loader->getTips().size() + loader->getTipsEn().size();
    for (std::size_t k = 0; k < total + 3; ++k) loader->showTip();
    EXPECT_TRUE(loader->getTips().empty());
    EXPECT_TRUE(loader->getTipsEn().empty());
    EXPECT_FALSE(loader->getCurrentTip().empty());
}

// The level may be made only after one load for each fish entry plus the common sheets. With 20
// entries and 7 common sheets that is 27 loads.
TEST_F(LoadingScreenTest, LevelWithNFishEntriesStartsNPlusSevenLoadsThenMakesTheLevel) {
    GameViewLoadLayer* loader = open(1);
    // The two lists are static, so they are counted after open(1), when they hold the entries of
    // level 1.
    const int n = static_cast<int>(FishSpace::FishConfInfo::m_vcOneBigFishInfo.size() +
                                   FishSpace::FishConfInfo::m_vcOneSmallFishInfo.size());
    ASSERT_GT(n, 0);
    EXPECT_EQ(static_cast<int>(loader->getLoadInfo().size()), n);
    EXPECT_EQ(g_GlobalUnits.m_cbToll, 1);
    EXPECT_TRUE(loader->hasDecorativeFish());
    // Stepping ends as soon as the level exists, so the checks below see the state right after the
    // hand-over. The limit of 30 keeps a stuck loader from hanging the test.
    ASSERT_TRUE(stepUntil([this] { return m_levels > 0; }, 30.0));
    EXPECT_EQ(m_levels, 1);
    // The index was noted inside the factory, so a level made one load too early would show up
    // here as one less than the sum.
    EXPECT_EQ(m_loadsAtCreation, n + GameViewLoadLayer::kCommonSheetCount);
    EXPECT_FALSE(loader->hasFailed());
    // Every sheet is registered with its picture.
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    for (const char* sheet : GameViewLoadLayer::kCommonSheets)
        EXPECT_TRUE(frames.isSpriteFramesWithFileLoaded(sheet)) << sheet;
    // Textures created later take the default pixel format, so it must stand at RGBA8888 once
    // loading is over.
    EXPECT_EQ(engine::TextureCache::getInstance().getDefaultPixelFormat(),
              engine::PixelFormat::RGBA8888);
    step(2.f / 60.f);
    EXPECT_EQ(screen(), "TollViewLayer");
    // Another half second of frames shows that the finished loader does not make the level a
    // second time.
    step(0.5);
    EXPECT_EQ(m_levels, 1);
}

TEST_F(LoadingScreenTest, MissingSheetStopsBeforeTheLevelAndLeadsBackToTheStart) {
    // A catalogue naming a sheet that does not exist.
    m_dir.write("toll9_fish.conf",
                "[3]\nPLIST_NAME=no_such_sheet.plist\nPOINT_INFO=0,0,10|0,5,10\n"
                "LIFE_GOLD_VALUE=5\nFRAME_PREFIX=nope\nIF_BIG_FISH=1\n");
    engine::FileUtils::getInstance().addSearchPath(m_dir.path(), true);
    // The capture has to exist before open(), since the missing sheet is already reported by the
    // time open() returns.
    engine::ScopedLogCapture log;
    GameViewLoadLayer* loader = open(9);
    EXPECT_TRUE(log.contains("missing no_such_sheet.plist"));
    EXPECT_TRUE(loader->hasFailed());
    EXPECT_FALSE(loader->hasDecorativeFish());
    step(1.0);
    EXPECT_EQ(m_levels, 0);
    // The shipped files are never deleted by the failure handling.
    EXPECT_TRUE(engine::FileUtils::getInstance().isFileExist("fish_01.plist"));
}

// The order matters: the guide key is stored and nothing here clears it again, so level 1, which
// must leave it unset, is opened before level 2, which sets it. Level 0 is checked last, by its
// log line alone.
TEST_F(LoadingScreenTest, LevelZeroIsReportedAndOtherLevelsMarkTheGuideDone) {
    open(1);
    EXPECT_FALSE(engine::UserDefault::getInstance().getBoolForKey("__DATA_KEY_GUIDE__", false));
    engine::Director::getInstance().reset();
    open(2);
    EXPECT_TRUE(engine::UserDefault::getInstance().getBoolForKey("__DATA_KEY_GUIDE__", false));
    engine::Director::getInstance().reset();
    engine::ScopedLogCapture log;
    open(0);
    EXPECT_TRUE(log.contains("function:onEnter"));
}

// The game's own copies of a failed sheet go; the shipped ones stay, whatever
// ".." the resource root, the search paths or the data directory hold.
TEST(LoadingCleanupTest, OnlyCopiesInTheDataDirectoryOutsideTheResourcesAreRemoved) {
    fishtest::TempDir dir;
    const std::string t = dir.path();
    engine::FileUtils& fu = engine::FileUtils::getInstance();
    // These three settings belong to a process-wide object, so they are saved here and put back at
    // the end, or later tests would look for their files in the temporary tree. The checks in
    // between do not end the test on failure, so the restoring lines are reached.
    const std::string savedRoot = fu.getResourceRoot();
    const std::vector<std::string> savedPaths = fu.getSearchPaths();
    const std::string savedWritable = fu.getWritablePath();
    // A copy goes only if its resolved path lies in the writable folder and outside the resources;
    // 2 stands for the plist and its png. With data/dl searched by its full path and data
    // writable, both go. A path like data/dl/../../Resources/EHD/imgs starts with data but
    // resolves to the resources, so nothing goes. A writable folder "dat" must not match "data"
    // just because the letters agree.
    struct Case {
        std::string root;
        std::vector<std::string> searchPaths;
        std::string writable;
        int removed;  // all of them from data/dl
    } cases[] = {
        {t + "/bin", {"../Resources/EHD/imgs"}, t + "/bin", 0},
        {t + "/bin", {"../Resources/EHD/imgs"}, t + "/Resources", 0},
        {t + "/bin", {"../Resources/EHD/imgs"}, t + "/bin/../Resources/EHD", 0},
        {t + "/bin/../bin", {"../Resources/./EHD/imgs/../imgs"}, t + "/data/../Resources", 0},
        {t + "/bin", {"../data/dl"}, t + "/data", 0},  // relative: hangs off the resources
        {t + "/bin", {t + "/data/dl", "../Resources/EHD/imgs"}, t + "/data", 2},
        {t + "/bin", {t + "/data/dl/../../Resources/EHD/imgs"}, t + "/data", 0},
        {t + "/bin", {t + "/data/dl"}, t + "/dat", 0},
        {t + "/bin", {t + "/data/./dl/"}, t + "/bin/../data/", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.writable);
        // The files are written again for each case, because an earlier case may have removed the
        // two in data/dl. The file in bin makes that folder exist, so paths such as bin/../data
        // can be resolved.
        for (const char* f : {"Resources/EHD/imgs/fish_01.plist", "Resources/EHD/imgs/fish_01.png",
                              "data/dl/fish_01.plist", "data/dl/fish_01.png", "bin/keep"}) {
            dir.write(f, "x");
        }
        fu.setResourceRoot(c.root);
        fu.setSearchPaths(c.searchPaths);
        fu.setWritablePath(c.writable);
        const std::vector<std::string> removed =
            GameViewLoadLayer::removeLocalSheetCopies("fish_01.plist");
        EXPECT_EQ(static_cast<int>(removed.size()), c.removed);
        // The right count could still be made up of the wrong files, so each reported path is
        // checked, and the shipped pair is looked up on disk afterwards.
        for (const std::string& path : removed) {
            EXPECT_TRUE(engine::FileUtils::isInsideFolder(path, t + "/data/dl")) << path;
        }
        EXPECT_TRUE(std::filesystem::exists(t + "/Resources/EHD/imgs/fish_01.plist"));
        EXPECT_TRUE(std::filesystem::exists(t + "/Resources/EHD/imgs/fish_01.png"));
    }
    fu.setResourceRoot(savedRoot);
    fu.setSearchPaths(savedPaths);
    fu.setWritablePath(savedWritable);
}

}  // namespace
}  // namespace fishtest
