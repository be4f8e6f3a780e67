// CenterCell: one of the four reels of the slot-ring screen: a strip of
// fish pictures in item order scrolling behind a 136 x 146 window and
// landing on the type the server drew for it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Node.h"

namespace engine {
class ClippingNode;
class Sprite;
}  // namespace engine

class MaryCallback;

class CenterCell : public engine::Node {
public:
    enum Status : uint8_t { kIdle = 0, kSpinning = 1, kWin = 2, kDimmed = 3 };
    static constexpr float kWidth = 136.f;
    static constexpr float kCellHeight = 146.f;
    static constexpr uint8_t kNoType = 255;

    // Reel `index` 0..3 over the items' types in order (the last is the exit).
    static CenterCell* create(int index, const std::vector<uint8_t>& itemTypes,
                              MaryCallback* callback);
    bool init(int index, const std::vector<uint8_t>& itemTypes, MaryCallback* callback);

    // The type shown after `type` on the strip: the next plain item (after
    // the sixth comes the first); an unknown type is followed by the exit type.
    uint8_t nextType(uint8_t type) const;
    // Cells the strip moves to land on `endType` from `fromType`: six, three
    // times six more, six more, and as many as item order needs.
    int travel(uint8_t fromType, uint8_t endType) const;

    // Starts spinning towards `type` after 0.1 s x index; runFinish when it
    // lands. bRun false shows the type at once without spinning.
    void start(uint8_t type, bool bRun);
    // kIdle, kSpinning, kWin (the fish animation 20 times at four times
    // speed with frame picture 1, then idle and cellWinEnd), kDimmed.
    void setStatus(uint8_t status);

    int getIndex() const { return m_iIndex; }
    uint8_t getEndType() const { return m_cbEndType; }
    uint8_t getShownType() const { return m_cbPrevType; }
    uint8_t getStatus() const { return m_cbStatus; }

private:
    void land();
    void showStrip(const std::vector<uint8_t>& types);

    int m_iIndex = 0;
    std::vector<uint8_t> m_items;
    uint8_t m_cbEndType = kNoType;
    uint8_t m_cbPrevType = kNoType;
    uint8_t m_cbStatus = kIdle;
    MaryCallback* m_pCallback = nullptr;
    engine::ClippingNode* m_pClip = nullptr;
    engine::Node* m_pStrip = nullptr;
    engine::Sprite* m_pShown = nullptr;  // the picture the reel rests on
};
