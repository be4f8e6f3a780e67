/*
 * Runs the loading of a level as a chain of timers and callbacks. onEnter() prepares the labels,
 * the catalogue and the asset check, whose answer leads either to startLoading() or to
 * failLoading(). From there loadStep() requests one picture, imageLoaded() registers its frames
 * and arms the next loadStep(), until the list is used up and finish() opens the level.
 * m_iLoadIndex ties these steps together: it counts the loads already requested, so the one in
 * progress is m_iLoadIndex - 1. setToll() must be called before the screen enters.
 */
#include "Classes/shell/screens/GameViewLoadLayer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "Classes/common/DateUtil.h"
#include "Classes/common/LocalDataUtil.h"
#include "Classes/common/SoundUtil.h"
#include "Classes/core/ServerConfig.h"
#include "Classes/fishworld/FishTollGate.h"
#include "Classes/screenbase/GameGlobal.h"
#include "Classes/screenbase/GameLayer.h"
#include "Classes/screenbase/GameScene.h"
#include "Classes/screenbase/TextFit.h"
#include "Classes/server/accounts/GlobalUnits.h"
#include "Classes/server/game/FishesManageServer.h"
#include "Classes/shell/popup/AlertMessageLayer.h"
#include "Classes/shell/screens/LoadTips.h"
#include "Classes/shell/screens/ScreenFlow.h"
#include "Classes/shell/screens/ShellSettings.h"
#include "engine/core/ActionComposite.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/graphics/Animate.h"
#include "engine/graphics/AnimationCache.h"
#include "engine/graphics/LabelTTF.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteFrameCache.h"
#include "engine/graphics/TextureCache.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

// These follow the fish sheets in load order. kCommonSheetCount must match the number of names: a
// larger count would leave null entries, from which onEnter() would make strings.
const char* const GameViewLoadLayer::kCommonSheets[kCommonSheetCount] = {
    "batch_frame_bullet.plist", "batch_frame_gold.plist",
    "batch_frame_net.plist",    "toll_component_frame.plist",
    "toll_view_ui.plist",       "gun_frame.plist",
    "wave_frame.plist"};

namespace {
constexpr const char* kFont = "BAUHAUSB.ttf";
// Both timers have names so that they can be found again; the watchdog is cancelled by its name
// from several methods.
const char* const kWatchdog = "load_watchdog";
const char* const kStep = "load_step";
// The level's effects kept ready before it starts.
constexpr int kLevelSounds[16] = {2, 9, 10, 11, 22, 23, 24, 25, 28, 29, 30, 33, 36, 37, 38, 85};
}  // namespace

GameViewLoadLayer* GameViewLoadLayer::create(GameScene* scene) {
    GameViewLoadLayer* layer = engine::createWithInit<GameViewLoadLayer>();
    if (layer != nullptr && scene != nullptr) scene->addChild(layer);
    return layer;
}

GameViewLoadLayer::~GameViewLoadLayer() {
    // The screen can go away while the check still holds its manager; after startLoading() has
    // dropped it the pointer is null and nothing happens.
    delete m_pAssetManager;
}

bool GameViewLoadLayer::init() {
    if (!GameViewLayer::init()) return false;
    setName("GameViewLoadLayer");
    return true;
}

void GameViewLoadLayer::onEnter() {
    GameViewLayer::onEnter();
    // m_iToll starts at 0, so 0 here means that no level was set.
    if (m_iToll == 0) FISH_CHECK_FAILED();
    g_GlobalUnits.m_cbToll = static_cast<uint8_t>(m_iToll);
    if (m_iToll != 1) LocalDataUtil::SaveGuide(true);
    // The tips and the decorative fish are drawn with lrand48(), so this comes before the first
    // showTip().
    srand48(engine::randomSeed());  // a fixed seed when one is set, else the clock
    addChild(engine::LayerColor::create(engine::Color4B{0, 0, 0, 255}, 1136.f, 640.f), -10);

    m_strTipsFile = LoadTips::fileForLanguage(GameGlobal::getInstance()->m_strLanguage);
    m_vcTips = LoadTips::read(m_strTipsFile.c_str());
    m_vcTipsEn = LoadTips::read("loadtips_en.conf");
    showLoadingText();  // first: the tip keeps clear of it
    showTip();

    FishSpace::FishConfInfo::InitConfInfo(m_iToll);
    // Big fish first, then small: the position in this list is the load number that loadStep() and
    // sheetOfLoad() use.
    m_vcLoadInfo = FishSpace::FishConfInfo::m_vcOneBigFishInfo;
    m_vcLoadInfo.insert(m_vcLoadInfo.end(), FishSpace::FishConfInfo::m_vcOneSmallFishInfo.begin(),
                        FishSpace::FishConfInfo::m_vcOneSmallFishInfo.end());

    std::vector<std::string> sheets;
    for (const auto& info : m_vcLoadInfo) sheets.emplace_back(info.m_szPlistName);
    for (const char* common : kCommonSheets) sheets.emplace_back(common);
    int ids[FishSpace::kMaxTollBackgrounds] = {0};
    int count = 0;
    FishSpace::FishTollGate::GetTollGateBackID(m_iToll, ids, count);
    std::vector<std::string> backgrounds;
    // The loop also stops at the size of ids, whatever count says.
    for (int k = 0; k < count && k < FishSpace::kMaxTollBackgrounds; ++k) {
        char name[32];
        std::snprintf(name, sizeof name, "t_bg_%d.jpg", ids[k]);
        backgrounds.emplace_back(name);
    }
    delete m_pAssetManager;
    m_pAssetManager = new LevelAssetManager(std::move(sheets), std::move(backgrounds), this);
    // Started last, and only once the member is set: the check may report before start() returns,
    // and startLoading() then relies on the catalogue and the labels.
    m_pAssetManager->start();
}

void GameViewLoadLayer::onExit() {
    exitScreenLayer(this);
    GameViewLayer::onExit();
}

void GameViewLoadLayer::showLoadingText() {
    const float right = offRight(0.f);
    const float y = offBottom(40.f);
    engine::LabelTTF* text = engine::LabelTTF::create(shellText("ld_fight_ing"), kFont, 30.f);
    text->setColor(engine::Color3B{255, 255, 0});
    text->setPosition(right - 170.f, y);
    // A long word of another language stays left of the dots.
    fitLabel(text, engine::Size{kLoadingTextWidth, 0.f});
    addChild(text, 5);
    m_pLoadingText = text;
    for (int k = 0; k < 6; ++k) {
        engine::LabelTTF* dot = engine::LabelTTF::create(".", kFont, 40.f);
        dot->setColor(engine::Color3B{255, 255, 0});
        // The text is at most 150 wide around right - 170, so it ends by right - 95; the first dot
        // is at right - 90 and the last at right - 40.
        dot->setPosition(right - 170.f + 80.f + 10.f * static_cast<float>(k), y);
        dot->setVisible(false);
        // The two delays of each dot add up to 1.2 seconds, so the six loops stay in step. Dot 2
        // appears after 0.4 seconds and stays for 0.8, and the dots go out together at the end of
        // the round.
        dot->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::DelayTime::create(0.2f * static_cast<float>(k)), engine::Show::create(),
            engine::DelayTime::create(0.2f * static_cast<float>(6 - k)), engine::Hide::create())));
        addChild(dot, 5);
    }
}

// Picks the list anew on each call, so the change to English comes as soon as the first list is
// empty. With both lists empty it returns before the old label is touched.
void GameViewLoadLayer::showTip() {
    std::vector<std::string>* list = !m_vcTips.empty()     ? &m_vcTips
                                     : !m_vcTipsEn.empty() ? &m_vcTipsEn
                                                           : nullptr;
    if (list == nullptr) return;
    const std::size_t index = static_cast<std::size_t>(lrand48()) % list->size();
    m_strCurrentTip = (*list)[index];
    // A drawn tip leaves its list, so that no entry is shown twice.
    list->erase(list->begin() + static_cast<std::ptrdiff_t>(index));
    if (m_pTipLabel != nullptr) m_pTipLabel->removeFromParent();
    m_pTipLabel = engine::LabelTTF::create(m_strCurrentTip, kFont, 26.f);
    m_pTipLabel->setColor(engine::Color3B::WHITE);
    m_pTipLabel->setAnchorPoint(engine::Vec2{0.5f, 0.5f});
    m_pTipLabel->setPosition(568.f - 70.f, offBottom(40.f));
    fitLabel(m_pTipLabel, tipBox());
    addChild(m_pTipLabel, 5);
}

engine::Size GameViewLoadLayer::tipBox() const {
    // Centred at 568 - 70, between the visible left edge and the loading
    // text, with a margin on both sides; two lines fit in 70 units.
    const float centre = 568.f - 70.f;
    float right = offRight(0.f) - 170.f - kLoadingTextWidth * 0.5f;
    // Once the label exists its real box counts, so a short word leaves the tip more room than the
    // reserved width.
    if (m_pLoadingText) right = m_pLoadingText->getBoundingBox().getMinX();
    // The nearer side sets the half width, which keeps the box centred. With visible edges at 0
    // and 1136 and no loading text yet, right is 891, half is min(498, 393) - 16 = 377 and the box
    // is 754 wide.
    const float half = std::min(centre - offLeft(0.f), right - centre) - kTipMargin;
    return engine::Size{std::max(0.f, 2.f * half), kTipHeight};
}

void GameViewLoadLayer::onNothingToFetch() {
    startLoading();
}

// Logs each missing name with the level, then raises a single alert. The empty sheet name means
// that no local files are removed.
void GameViewLoadLayer::onAssetsMissing(const std::vector<std::string>& missing) {
    for (const std::string& name : missing)
        engine::log("level %d: missing %s", m_iToll, name.c_str());
    // Nothing can fetch them, and the level must not start without them.
    failLoading(false, "");
}

void GameViewLoadLayer::startLoading() {
    // A second report must not start a second chain, since both would move m_iLoadIndex on and
    // skip sheets.
    if (m_bLoadingStarted) return;
    m_bLoadingStarted = true;
    // The check may report from inside start(): drop the manager afterwards.
    scheduleOnce(
        [this](float) {
            delete m_pAssetManager;
            m_pAssetManager = nullptr;
        },
        0.f, "drop_assets");
    showDecorativeFish();
    showTip();
    // The tip clock must be set before the first step; measured from 0, the first difference would
    // be the whole clock value and change the tip at once.
    m_iLastTime = DateUtil::GetSystemSS();
    m_iTipElapsed = 0;
    scheduleOnce([this](float dt) { loadStep(dt); }, kStepDelay, kStep);
}

// Shows one random big fish of the level while the sheets load. Its own sheet is loaded here
// directly, ahead of the chain, because the sprite needs its frames at once.
void GameViewLoadLayer::showDecorativeFish() {
    std::vector<const FishSpace::SingleFishInfo*> candidates;
    for (const auto& info : FishSpace::FishConfInfo::m_vcOneBigFishInfo) {
        // Only fish of type 49 or lower with a life maximum from 1 to 100 are taken; if the level
        // has none, the screen stays without a fish.
        if (info.m_iFishType <= 49 && info.m_iLifeMax >= 1 && info.m_iLifeMax <= 100)
            candidates.push_back(&info);
    }
    if (candidates.empty()) return;
    const FishSpace::SingleFishInfo& fish =
        *candidates[static_cast<std::size_t>(lrand48()) % candidates.size()];
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(fish.m_szPlistName);
    const bool animated = fish.m_szAnimName[0] != '\0';
    char frame[64];
    // An animated fish starts on its first frame, so a prefix "abc" gives "abc_01.png"; a still
    // one is "abc.png".
    std::snprintf(frame, sizeof frame, animated ? "%s_01.png" : "%s.png", fish.m_szFramePrefix);
    engine::Sprite* sprite = engine::Sprite::createWithPicture(frame);
    if (animated) {
        engine::AnimationCache& anims = engine::AnimationCache::getInstance();
        if (anims.getAnimation(fish.m_szAnimName) == nullptr)
            anims.addAnimationsWithFile(std::string(fish.m_szAnimName) + ".plist");
        // If the animation cannot be found even after loading its file, the fish stays as a still
        // picture.
        if (engine::Animation* anim = anims.getAnimation(fish.m_szAnimName))
            sprite->runAction(engine::RepeatForever::create(engine::Animate::create(anim)));
    }
    sprite->setPosition(offRight(-130.f), offBottom(160.f));
    sprite->setRotation(270.f);
    const engine::Size size = sprite->getContentSize();
    const float larger = std::max(size.width, size.height);
    // Scales the longer side to 160 and keeps the proportions: 320 by 200 becomes 160 by 100. An
    // empty picture is left alone to avoid dividing by zero.
    if (larger > 0.f) sprite->setScale(160.f / larger);
    addChild(sprite, 4);
    m_bFishShown = true;
}

// With 20 fish entries, loads 0 to 19 are fish sheets and 20 to 26 the common ones; any other
// number gives an empty name.
std::string GameViewLoadLayer::sheetOfLoad(int k) const {
    const int n = static_cast<int>(m_vcLoadInfo.size());
    if (k >= 0 && k < n) return m_vcLoadInfo[static_cast<std::size_t>(k)].m_szPlistName;
    if (k >= n && k < n + kCommonSheetCount) return kCommonSheets[k - n];
    return "";
}

// One step per image: the tip clock moves on, then the next image starts or
// the loading finishes. Steps are one-shot timers re-armed by each completion.
void GameViewLoadLayer::loadStep(float) {
    const int now = DateUtil::GetSystemSS();
    m_iTipElapsed += now - m_iLastTime;
    m_iLastTime = now;
    // The time is checked only between images, so a slow image holds its tip longer. The count
    // restarts at 0 instead of keeping the rest: 1500 + 700 = 2200 changes the tip once, and a
    // wait of 9 seconds does so once too.
    if (m_iTipElapsed > kTipMilliseconds) {
        m_iTipElapsed = 0;
        showTip();
    }
    const int n = static_cast<int>(m_vcLoadInfo.size());
    const int i = m_iLoadIndex;
    if (i < n) {
        const auto& info = m_vcLoadInfo[static_cast<std::size_t>(i)];
        startImageLoad(info.m_szPlistName, info.m_iBit32 != 0);
    } else if (i < n + kCommonSheetCount) {
        startImageLoad(kCommonSheets[i - n], false);
    } else {
        finish();
    }
}

void GameViewLoadLayer::startImageLoad(const std::string& sheet, bool bit32) {
    // Counted before the request, so the callback and the watchdog both find the current load at
    // m_iLoadIndex - 1.
    ++m_iLoadIndex;
    engine::TextureCache& textures = engine::TextureCache::getInstance();
    // The pixel format is a setting of the shared cache, not of one request, so it is set just
    // before the request and put back in imageLoaded().
    textures.setDefaultPixelFormat(bit32 ? engine::PixelFormat::RGBA8888
                                         : engine::PixelFormat::RGBA4444);
    // The callback holds a reference, so the layer still exists when a picture arrives after the
    // scene was replaced and isRunning() can be asked.
    engine::RefPtr<GameViewLoadLayer> self(this);
    textures.addImageAsync(sheetPictureName(sheet), [self](engine::Texture2D* texture) {
        // A screen that is gone (the scene was replaced) ignores late pictures.
        if (self->isRunning()) self->imageLoaded(texture);
    });
    // The previous timer is dropped first, so each image gets the full 10 seconds.
    unschedule(kWatchdog);
    scheduleOnce([this](float dt) { onWatchdog(dt); }, kWatchdogSeconds, kWatchdog);
}

void GameViewLoadLayer::imageLoaded(engine::Texture2D* texture) {
    // Put back before anything can return, so textures loaded after a failed picture also get
    // 32-bit texels.
    engine::TextureCache::getInstance().setDefaultPixelFormat(engine::PixelFormat::RGBA8888);
    // Only one picture is requested at a time and the index stands still until the next step, so
    // even a late picture is matched with its own sheet.
    const std::string sheet = sheetOfLoad(m_iLoadIndex - 1);
    if (texture == nullptr) {
        // The picture cannot be read: waiting longer would not bring it.
        unschedule(kWatchdog);
        // Only a fish sheet has its local copies removed; a common sheet leads to the alert alone.
        failLoading(m_iLoadIndex - 1 < static_cast<int>(m_vcLoadInfo.size()), sheet);
        return;
    }
    unschedule(kWatchdog);
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet, texture);
    // A picture that arrives after the watchdog still continues the loading.
    scheduleOnce([this](float dt) { loadStep(dt); }, kStepDelay, kStep);
}

void GameViewLoadLayer::onWatchdog(float) {
    // With 20 fish entries, a timeout of loads 0 to 19 fails the loading, while from 20 on the
    // screen goes on waiting for the picture.
    const int k = m_iLoadIndex - 1;
    if (k >= static_cast<int>(m_vcLoadInfo.size())) return;  // common sheets: nothing happens
    failLoading(true, sheetOfLoad(k));
}

std::vector<std::string> GameViewLoadLayer::removeLocalSheetCopies(const std::string& sheet) {
    std::vector<std::string> removed;
    // A name without a dot is used whole. One that starts with a dot leaves an empty base, which
    // names no sheet, so nothing is touched.
    const std::string base = sheet.substr(0, sheet.find('.'));
    if (base.empty()) return removed;
    engine::FileUtils& fu = engine::FileUtils::getInstance();
    const std::string writable = fu.getWritablePath();
    // The folders that ship with the game: the resource root and every
    // relative search path hanging off it. A data directory that overlaps
    // them must not make shipped files look like the game's own copies.
    const std::string root = fu.getResourceRoot().empty() ? "." : fu.getResourceRoot();
    std::vector<std::string> shipped{root};
    for (const std::string& sp : fu.getSearchPaths()) {
        // Absolute search paths are left out of the shipped folders, because the writable
        // directory may be among them and its copies are the ones to remove.
        if (sp.empty() || sp.front() != '/') shipped.push_back(root + "/" + sp);
    }
    auto isShipped = [&shipped](const std::string& path) {
        for (const std::string& dir : shipped) {
            if (engine::FileUtils::isInsideFolder(path, dir)) return true;
        }
        return false;
    };
    for (const char* fmt : {"%s.plist", "%s.png", "%s.png.vrxk", "%s.jpg", "%s.jpg.vrxk"}) {
        char name[160];
        std::snprintf(name, sizeof name, fmt, base.c_str());
        const std::string path = fu.fullPathForFilename(name);
        // A lookup that returns the bare name counts as not found. A path outside the writable
        // directory is kept, even though the search order would use it.
        if (path == name || !engine::FileUtils::isInsideFolder(path, writable)) continue;
        if (isShipped(path)) continue;
        // A file that cannot be removed is left out of the result, so the returned list holds only
        // what is really gone.
        if (!fu.removeFile(path)) continue;
        engine::log("removed %s", path.c_str());
        removed.push_back(path);
    }
    return removed;
}

void GameViewLoadLayer::failLoading(bool fishSheet, const std::string& sheet) {
    // Done before the check for an earlier failure, so a later failing sheet still loses its local
    // copies although no second alert appears.
    if (fishSheet && !sheet.empty()) removeLocalSheetCopies(sheet);
    if (m_bFailed) return;
    m_bFailed = true;
    AlertMessageLayer::createConfirm(this, shellText("ld_resource_failed"), [this] {
        // After onAssetsMissing() the manager is still held, since startLoading() never ran to
        // drop it. Deleting it on confirmation also keeps it alive while start() may still be on
        // the stack.
        delete m_pAssetManager;
        m_pAssetManager = nullptr;
        ScreenFlow::showStartScreen(ScreenFlow::Transition::None);
    });
}

void GameViewLoadLayer::finish() {
    if (m_bFinished) return;
    m_bFinished = true;
    unschedule(kWatchdog);
    // The count is the length of kLevelSounds and must change with it.
    SoundUtil::sharedEngine()->preloadEffect(kLevelSounds, 16);
    ServerConfig::share()->loadcfg(true);
    FishSpace::FishesManageServer* server = FishSpace::FishesManageServer::share(true);
    // Without a server the background number stays 0 and "t_bg_0.jpg" is loaded.
    int back = 0;
    if (server != nullptr) {
        server->Init(nullptr, nullptr);
        server->loadCfg();
        back = server->RandStartBackground(m_iToll);
    }
    char name[32];
    std::snprintf(name, sizeof name, "t_bg_%d.jpg", back);
    // Loaded directly, not in the background, so the picture is in the cache before the level
    // screen is made.
    engine::TextureCache::getInstance().addImage(name);
    // Comes last because it replaces this screen; the sounds, configuration and background have to
    // be ready by then.
    ScreenFlow::showLevelScreen(m_iToll);
}
