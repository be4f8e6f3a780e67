// ChainDrag: the chain lightning on the UI layer.
//
//   addChainLight()     the chain starts: the frame "chain_light_frame.png"
//                       (tag 203, anchor (0.5, -1), at (offCenterX(0),
//                       offBottom(-50)), turned 180 degrees, turning 900 in 0.5 s).
//   dragFish(fish)      a struck fish: a LightChain (tag 204 + the number of
//                       fish already struck) pulls it towards the listed fish
//                       nearest to it (the first on equal distances), or up
//                       from the cannon when it is the first; the fish joins the list.
//   lightChainFinish()  the chain is over: every listed fish dies, the list
//                       empties, the frame fades out over 1 s, sound 36 stops.
//   freeFishCallback()  a listed fish freed early: its drag is finished (and
//                       reported) at once and it leaves the list.
// Each drag reports its end once through `dragFinished` (request 113 with 1);
// drags cut short by the chain's finish are not reported (the chain is over).
#pragma once

#include <functional>
#include <vector>

#include "Classes/fishworld/view/FishSprite.h"
#include "Classes/view/level/LightChain.h"
#include "engine/core/RefPtr.h"

class ChainDrag {
public:
    static constexpr int kTagFrame = 203;
    static constexpr int kTagFirstChain = 204;
    static constexpr int kStartSound = 35;
    static constexpr float kDragDelay = 1.f;

    explicit ChainDrag(engine::Node& ui);

    void addChainLight();
    void dragFish(FishSpace::FishSprite* fish);
    void lightChainFinish();
    void freeFishCallback(FishSpace::FishBase* fish);

    std::size_t listed() const { return m_vcFish.size(); }
    // The chain node of the fish at list position i (null past the end).
    LightChain* chainAt(std::size_t i) const;

    // Told once at the end of each drag.
    std::function<void()> dragFinished;

private:
    struct Struck {
        engine::RefPtr<FishSpace::FishSprite> fish;
        engine::RefPtr<LightChain> chain;
    };
    engine::Node& m_ui;
    std::vector<Struck> m_vcFish;  // in strike order
};
