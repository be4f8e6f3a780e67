// FishBatchNode and FishBatchSprite: ordinary fish drawn through one batch
// node per fish type (one texture, one draw pass for every fish of the type
// and their shadows).
//
// A FishBatchSprite is made for its type's node but is not put on the screen
// when made: swimming() adds it (and its shadow, one step below) to the node
// once it has its first picture.
#pragma once

#include "Classes/fishworld/view/FishSprite.h"
#include "engine/graphics/SpriteBatchNode.h"

namespace FishSpace {

class FishBatchNode : public engine::SpriteBatchNode {
public:
    // A node on the sheet picture `file` with room for `capacity` sprites;
    // nullptr when the picture cannot be loaded.
    static FishBatchNode* create(const std::string& file, std::size_t capacity);
    // Shrinks a node of capacity 21 or more that holds 9 sprites or fewer to
    // 2 x children when that is above 8, else to 10.
    void removeCapacity();

    FishBatchNode() = default;
};

class FishBatchSprite : public FishSprite {
public:
    static FishBatchSprite* create(FishBatchNode* node);

    // FishSprite::swimming(), then addToBatch() when it started.
    bool swimming() override;
    // Gives a sprite without a picture its type's first frame
    // "<FRAME_PREFIX>_01.png" first.
    bool play(std::uint8_t status) override;
    // Puts the sprite (z = getFishZOrder()) and its shadow (black, invisible,
    // z - 1) into the node when they are off the screen.
    virtual void addToBatch();

    FishBatchNode* getBatchNode() const { return m_pBatchNode.get(); }
    // The pool moves a reused sprite to its type's current node.
    void setBatchNode(FishBatchNode* node) { m_pBatchNode = node; }

    FishBatchSprite() = default;

private:
    engine::RefPtr<FishBatchNode> m_pBatchNode;
};

}  // namespace FishSpace
