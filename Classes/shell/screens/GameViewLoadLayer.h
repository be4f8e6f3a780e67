// GameViewLoadLayer: the loading screen of a level.
//
// On enter it sets g_GlobalUnits.m_cbToll, marks the beginner guide done for
// levels other than 1, seeds the generator, shows rotating tips in the
// device language (English when those run out) and "ld_fight_ing" with six
// blinking dots, loads the level's fish catalogue and checks its assets.
// Then it loads, one image at a time, every big-fish then small-fish sheet
// of the catalogue (32-bit texels when the entry asks, else 16-bit) and the
// seven common sheets (16-bit), each with a 10-second watchdog, and finally
// preloads the level's sounds, reloads the server configuration, picks a
// background and shows the level screen (ScreenFlow::showLevelScreen).
// A sheet that fails to arrive (watchdog, or a picture that cannot be read)
// stops the loading with the alert "ld_resource_failed"; confirming it
// returns to the start screen. Missing assets lead there too: the level
// screen is never made with missing sheets.
#pragma once

#include <string>
#include <vector>

#include "Classes/fishworld/FishConfInfo.h"
#include "Classes/screenbase/GameViewLayer.h"
#include "Classes/shell/screens/LevelAssetManager.h"

class GameScene;
namespace engine {
class LabelTTF;
class Texture2D;
}  // namespace engine

class GameViewLoadLayer : public GameViewLayer, public DownloadCallback {
public:
    static constexpr int kCommonSheetCount = 7;
    static const char* const kCommonSheets[kCommonSheetCount];
    static constexpr float kStepDelay = 1.f / 33.f;
    static constexpr float kWatchdogSeconds = 10.f;
    static constexpr int kTipMilliseconds = 2000;
    // The boxes the two labels of the bottom row stay in, in every language.
    static constexpr float kLoadingTextWidth = 150.f;
    static constexpr float kTipHeight = 70.f;
    static constexpr float kTipMargin = 16.f;

    static GameViewLoadLayer* create(GameScene* scene);
    ~GameViewLoadLayer() override;
    using GameViewLayer::init;
    bool init() override;
    // The level to load; set before the screen enters (must not be 0).
    void setToll(int toll) { m_iToll = toll; }
    int getToll() const { return m_iToll; }

    void onEnter() override;
    void onExit() override;

    // DownloadCallback
    void onNothingToFetch() override;
    void onAssetsMissing(const std::vector<std::string>& missing) override;

    // --- state, for tests and tools ---------------------------------------------
    const std::vector<FishSpace::SingleFishInfo>& getLoadInfo() const { return m_vcLoadInfo; }
    int getLoadIndex() const { return m_iLoadIndex; }
    const std::vector<std::string>& getTips() const { return m_vcTips; }
    const std::vector<std::string>& getTipsEn() const { return m_vcTipsEn; }
    const std::string& getTipsFile() const { return m_strTipsFile; }
    const std::string& getCurrentTip() const { return m_strCurrentTip; }
    bool hasDecorativeFish() const { return m_bFishShown; }
    bool hasFailed() const { return m_bFailed; }
    bool isFinished() const { return m_bFinished; }

    // The tip rule: a random unused tip of the device language, else of
    // English; when both lists are used up the current tip stays.
    void showTip();
    // Where the tip fits: the bottom row left of the loading text.
    engine::Size tipBox() const;
    engine::LabelTTF* getTipLabel() const { return m_pTipLabel; }
    engine::LabelTTF* getLoadingText() const { return m_pLoadingText; }

    // After a fish sheet failed to load: removes the game's own copies of
    // its files ("%s.plist", "%s.png", ... of the name cut at its first
    // "."), each only when the search-path lookup finds it inside the
    // writable directory and outside the resource root and its relative
    // search paths, all compared as canonical paths. The files that ship with the game are never
    // deleted, whatever ".." the search paths or the directories hold. Returns the paths removed.
    static std::vector<std::string> removeLocalSheetCopies(const std::string& sheet);

private:
    void startLoading();
    void loadStep(float dt);
    void startImageLoad(const std::string& sheet, bool bit32);
    void imageLoaded(engine::Texture2D* texture);
    void onWatchdog(float dt);
    void failLoading(bool fishSheet, const std::string& sheet);
    void finish();
    void showDecorativeFish();
    void showLoadingText();
    // The sheet of load number k (0-based: fish entries first, then the common table).
    std::string sheetOfLoad(int k) const;

    int m_iToll = 0;
    std::vector<FishSpace::SingleFishInfo> m_vcLoadInfo;
    int m_iLoadIndex = 0;
    std::vector<std::string> m_vcTips;
    std::vector<std::string> m_vcTipsEn;
    std::string m_strTipsFile;
    std::string m_strCurrentTip;
    engine::LabelTTF* m_pTipLabel = nullptr;       // child of this layer
    engine::LabelTTF* m_pLoadingText = nullptr;    // "ld_fight_ing", child of this layer
    int m_iLastTime = 0;                           // device milliseconds of the last loading step
    int m_iTipElapsed = 0;                         // milliseconds since the tip changed
    LevelAssetManager* m_pAssetManager = nullptr;  // held only during the check
    bool m_bFishShown = false;
    bool m_bFailed = false;
    bool m_bFinished = false;
    bool m_bLoadingStarted = false;
};
