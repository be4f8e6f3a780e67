// FishSprite: one fish on the screen.
//
// An engine sprite that is at the same time its own copy of the fish's
// record (FishBase). It plays its type's swim animation (action tag 32),
// follows its record's swim path as one CardinalRotation (tag 48, alone or
// in a sequence that reports the end of the path), drags along an optional
// black shadow sprite, an optional attachment (task marker, multiple label,
// formation picture) and an optional link to a formation container, and
// walks its record through the view statuses 3..7 as it ends so that the
// fish layer knows when to free it. Sprites the pool trims and makes anew
// cost no heap: their memory comes from the engine's recycling pool and
// their hit-circle lists from the lists of sprites gone before. The sprite does not put its shadow,
// attachment or container on the screen; the fish layer does.
//
// Attachment kinds (m_iTaskKind), with R(v) the turn of FishGeometry.h:
//   0  at fish - R(offset), keeps its own angle (spins when given a speed)
//   1  at fish - R(offset), turns with the fish
//   2  a TopMulity label above the fish, turns with it
//   3  like 1; a linked member turns its offset by the container's rotation
//   4  like 0; a linked member turns its offset by its own rotation
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "Classes/fishworld/FishBase.h"
#include "Classes/fishworld/view/CardinalRotation.h"
#include "engine/core/ActionComposite.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/PooledMemory.h"
#include "engine/core/RefPtr.h"
#include "engine/graphics/Animate.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/Sprite.h"

namespace FishSpace {

class FishSprite : public engine::Sprite, public FishBase, public engine::PoolAllocated {
public:
    // Action tags on a fish sprite.
    static constexpr int kTagTrack = 48;  // the path action (or its sequence)
    static constexpr int kTagSwim = 32;   // the repeating swim animation
    static constexpr int kTagHit = 16;    // the hit flash

    // A new empty sprite (autoreleased) with a fresh record; a shadow until
    // setShadow(false) or a shadow is given.
    static FishSprite* create();
    ~FishSprite() override;
    using engine::Sprite::init;

    // --- statuses (each sets m_iStatus) ----------------------------------
    void swimmingOver();     // 6: the path ended
    void errorFish();        // 4: no animation or no usable path
    void deadOver();         // 5: the death sequence ended
    void waitFree();         // 3: fading out, the sweep leaves it alone
    void immediatelyFree();  // 7: free at the next sweep

    // --- record ------------------------------------------------------------
    // Copies the server's record: SetFishInfo(..., late frames, -1) (cursor
    // on point 0, catalogue entry attached), then the fish's multiple.
    virtual bool setFishInfo(const FishBase* fish);
    // Advances the cursor one point whatever the flag.
    virtual const TrackPoint* GetNextTrackPoint(bool first);
    // True for paths 50000..60000, which are drawn mirrored.
    virtual bool checkFlip() const;
    // True when the fish dies with the bomb effect: task fish other than 2;
    // ordinary fish with an attachment or a multiple above 99.
    virtual bool checkBomb() const;
    // Drawing order: 1000 - 10 * type (TaskSprite: 2000 - 10 * type).
    virtual int getFishZOrder() const;
    // z-order := getFishZOrder() + 1000.
    virtual void addZOrder();

    // --- swimming ------------------------------------------------------------
    // play(status), addTrack(true), mirroring by path, spins. False when the
    // animation is missing; otherwise whether the path action started.
    virtual bool swimming();
    // Builds the path action from the cursor's next point to the end, and
    // one frame more on the last point (the server's record stands there a
    // frame before it leaves); places the sprite (and shadow) on the first
    // point. False (status 4) when no point is left.
    virtual bool initTrack(CardinalRotation* action);
    // Starts the path action (tag 48), with the end-of-path notice when asked.
    virtual bool addTrack(bool notifyEnd);
    // Status 1: fade in and swim; status 2: the death sequence (animation four
    // times faster for about 2 s while fading out, then deadOver()). False
    // (status 4) when the type's animation cannot be found.
    virtual bool play(std::uint8_t status);
    // Freeze and chain lightning: pause true sets the path action's own pause
    // switch (false without one); pause false with keep resumes it; without
    // keep the path is rebuilt from the current position (no end notice).
    virtual bool pauseSwimming(bool pause, bool keep);
    // Moves the cursor to the path segment whose box holds p.
    virtual void jump(const engine::Vec2& p);
    // Tide hurry: re-times the rest of the path to `seconds` per point.
    float slowSpeed(float seconds, float unused = 0.0f);
    // A spin for still pictures with a spin speed (1-second rotate-by, forever).
    virtual void addRotationAction();

    // --- look ----------------------------------------------------------------
    // Caught: status 2, death animation, shadow follows, red tint, the
    // attachment fades, the type's death sound.
    void SetFishDead() override;
    // Red (net) or blue flash over 0.4 s, tag 16, then white.
    virtual void hitEffer(bool red);
    // Its path ended: fades to transparent over `seconds`, then immediatelyFree().
    void fadeOutAndFree(float seconds);
    virtual void resetColor();
    // The shadow plays the sprite's status and is coloured black.
    virtual void checkAndAddShadowAction();
    virtual void displayTest(bool) {}

    // --- shadow, attachment, link ------------------------------------------
    // Takes (and holds) the shadow; a real shadow makes this sprite a fish.
    virtual void setShadow(FishSprite* shadow);
    virtual void setShadow(bool isShadow);
    virtual bool checkShadow() const { return m_bShadow; }
    // Attaches a picture (not put on the screen here); kinds 0 and 4 spin it.
    virtual void addTask(engine::Sprite* task, int kind, int spin, const engine::Vec2& offset);
    // Links the sprite to a formation container (kept below the sprite).
    virtual void addLinked(engine::Node* node, const engine::Vec2& offset);
    // A TopMulity attachment shows m; the multiple becomes m.
    virtual void updateMulity(long m);

    // --- pool life -----------------------------------------------------------
    // Off the screen with its shadow and attachment.
    virtual void free();
    // free(), releases the shadow and gives up the pool's reference.
    virtual void releaseSprite();
    // Fresh for reuse: no attachment, link or path action; white, invisible,
    // not mirrored. The record keeps its values until the next setFishInfo.
    virtual void reset();

    // The hit circles on the screen now: placed again only when the fish has
    // moved, turned or changed its circles since the last call, so the many
    // tests of one frame place them once.
    const std::vector<CollisionPoint>& GetCurrentPoints();

    // --- followers of the engine setters -------------------------------------
    using engine::Node::setPosition;
    void setPosition(const engine::Vec2& p) override;
    void setScale(float s) override;
    void setRotation(float degrees) override;
    void setOpacity(std::uint8_t opacity) override;
    void setColor(const engine::Color3B& color) override;
    // setFlipX: the sprite, its shadow and its attachment.
    void setFlippedX(bool flipped) override;
    void onExit() override;

    FishSprite* getShadow() const { return m_pShadow.get(); }
    engine::Sprite* getTask() const { return m_pTask.get(); }
    int getTaskKind() const { return m_iTaskKind; }
    const engine::Vec2& getTaskOffset() const { return m_ptTaskOffset; }
    engine::Node* getLinked() const { return m_pLinked.get(); }
    const engine::Vec2& getLinkedOffset() const { return m_ptLinkedOffset; }
    const engine::Vec2& getLinkedPosition() const { return m_ptLinkedPosition; }
    CardinalRotation* getTrackAction() const { return m_pTrackAction.get(); }

    // Public so that create() can construct; use create().
    FishSprite();

protected:
    // The type's swim animation ("ANIM_NAME"), loading "<name>.plist" on
    // first use; null for a still picture or a missing file.
    engine::Animation* findAnimation() const;
    // Fills the action from the cursor (FishSprite::initTrack and TaskSprite's).
    bool buildTrack(CardinalRotation* action, bool setRotation, bool fixedHeadingWhenStill);
    // Where the shadow goes for a sprite at p.
    virtual engine::Vec2 shadowPositionFor(const engine::Vec2& p) const;
    // Places the attachment for the sprite at p.
    void placeTask(const engine::Vec2& p);
    // True for a still picture that spins: the path's heading is ignored.
    bool spinsOnly() const;
    // The path action of an earlier swim, emptied, with one reference for the
    // caller as CardinalRotation::create() gives; nullptr while it is busy.
    CardinalRotation* takeKeptTrack();
    // The death sequence for `repeats` flaps of anim (its delay as set now),
    // the fade fitting a shadow or a fish, then deadOver(); the kept one set
    // up again when idle.
    engine::Action* deathAction(engine::Animation* anim, unsigned repeats);

    // What m_vcCurPoint was placed from (up to kKeptCircles circles).
    static constexpr std::size_t kKeptCircles = 8;
    struct PlacedCircles {
        bool valid = false;
        float x = 0.f, y = 0.f, rotation = 0.f;
        std::size_t count = 0;
        std::array<CollisionPoint, kKeptCircles> local{};
    };
    PlacedCircles m_placed;

    engine::RefPtr<FishSprite> m_pShadow;             // the shadow, or null
    bool m_bShadow = true;                            // this sprite is itself a shadow
    engine::RefPtr<engine::Sprite> m_pTask;           // the attachment, or null
    int m_iTaskKind = 0;                              // 0..4, see the banner
    engine::Vec2 m_ptTaskOffset;                      // offset of the attachment
    engine::RefPtr<engine::Node> m_pLinked;           // formation container, or null
    engine::Vec2 m_ptLinkedOffset;                    // offset from the container
    engine::Vec2 m_ptLinkedPosition;                  // last point the own path asked for
    engine::RefPtr<CardinalRotation> m_pTrackAction;  // the path action now run
    // Actions of earlier swims and hits, run again once idle, so that a
    // pooled sprite swimming again allocates no actions.
    engine::RefPtr<engine::Action> m_hitFlash[2];      // blue, red
    engine::RefPtr<engine::RepeatForever> m_keptSwim;  // the swim animation loop
    engine::RefPtr<engine::FadeIn> m_keptFadeIn;
    engine::RefPtr<CardinalRotation> m_keptTrack;     // the last path action
    engine::RefPtr<engine::Sequence> m_keptTrackRun;  // path, then swimmingOver()
    // The death sequence: run = Sequence(body, end), body = Spawn(flap,
    // fade), flap = Repeat(animate); fade made for a shadow or not.
    struct KeptDeath {
        engine::RefPtr<engine::Sequence> run;
        engine::RefPtr<engine::Spawn> body;
        engine::RefPtr<engine::Repeat> flap;
        engine::RefPtr<engine::Animate> animate;
        engine::RefPtr<engine::FiniteTimeAction> fade;
        engine::RefPtr<engine::FiniteTimeAction> end;
        bool shadowFade = false;
    };
    KeptDeath m_keptDeath;
    engine::RefPtr<engine::Sequence> m_keptLeave;  // fade, then immediatelyFree()
};

}  // namespace FishSpace
