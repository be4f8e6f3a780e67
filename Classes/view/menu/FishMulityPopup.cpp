/*
 * Builds a popup with a scrolling table of fish and their multiples. Opening it gathers the
 * catalogue entries into one sorted list, then creates the table, which calls back here for the
 * row count, the row size and each cell. A cell is filled from the slice of the list that belongs
 * to its row, every entry getting a picture where one is found and a number label. The list must
 * be filled before the table loads, since both the row count and the cells are read from it.
 */
#include "Classes/view/menu/FishMulityPopup.h"

#include <algorithm>
#include <cstdio>

#include "Classes/common/TextConf.h"
#include "Classes/fishworld/FishConfInfo.h"
#include "Classes/view/score/NumberUtil.h"
#include "engine/core/ActionComposite.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Animate.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/AnimationCache.h"
#include "engine/graphics/LabelAtlas.h"
#include "engine/graphics/LabelTTF.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteFrameCache.h"

namespace {
constexpr const char* kFont = "BAUHAUSB.ttf";
constexpr const char* kDigits = "numberlabel_fishmulity.png";
// A character's cell is its code minus this one: '*' is cell 0, '0' is cell 6 and '9' is cell 15,
// the last. Text for the label must stay within that range.
constexpr int kDigitFirst = '*';
constexpr int kDigitCells = 16;  // "*+,-./0123456789"
constexpr float kFitHeight = 130.f;
constexpr float kFitWidth = 70.f;
// The rows are narrower than the table: they sit in its middle.
constexpr float kRowInset = (FishMulityPopup::kTableWidth - FishMulityPopup::kRowWidth) / 2.f;

// Gives null for an empty name or when loading brings no animation of that name; the caller then
// falls back to a still picture.
engine::Animation* swimAnimation(const FishSpace::SingleFishInfo* info) {
    if (info->m_szAnimName[0] == '\0') return nullptr;
    engine::AnimationCache& cache = engine::AnimationCache::getInstance();
    engine::Animation* anim = cache.getAnimation(info->m_szAnimName);
    if (anim == nullptr && cache.addAnimationsWithFile(std::string(info->m_szAnimName) + ".plist"))
        anim = cache.getAnimation(info->m_szAnimName);
    return anim;
}
}  // namespace

FishMulityPopup* FishMulityPopup::create(engine::Scene* scene) {
    FishMulityPopup* popup = engine::createWithInit<FishMulityPopup>();
    // With a null scene the popup is returned unattached, and the caller has to place it.
    if (popup != nullptr && scene != nullptr) scene->addChild(popup);
    return popup;
}

FishMulityPopup::FishMulityPopup() {
    m_ePopupID = kPopupNumber;
}

FishMulityPopup::~FishMulityPopup() {
    if (m_pTable != nullptr) {
        // The table is a child, so it can outlive this part of the object while the base class is
        // torn down. Cutting both links keeps it from calling back into a half-destroyed popup.
        m_pTable->setDataSource(nullptr);
        m_pTable->setTableDelegate(nullptr);
    }
}

bool FishMulityPopup::init() {
    if (!PopupLayer::init()) return false;
    createFrame(engine::Size{807.f, 402.f});
    addBackButton();
    const char* title = TextConf::GetText("fish_multiples_layer_title");
    // A missing text shows its key instead of passing null to the label.
    engine::LabelTTF* label = engine::LabelTTF::create(
        title != nullptr ? title : "fish_multiples_layer_title", kFont, 45.f);
    label->setPosition(kCenterX, kCenterY + m_size.height / 2.f + 22.f);
    addChild(label, 2);
    initFishInfo();
    createTableView();
    return true;
}

// --- what the table shows ---

std::vector<const FishSpace::SingleFishInfo*> FishMulityPopup::collectFishInfo() {
    std::vector<const FishSpace::SingleFishInfo*> list;
    for (int type = 0; type <= kMaxType; ++type) {
        const FishSpace::SingleFishInfo* info = FishSpace::FishConfInfo::GetFishInfo(type);
        if (info != nullptr) list.push_back(info);
    }
    // Only the upper multiple counts for the order. The list was filled by rising type, and the
    // stable sort keeps that order among equals. The entries are borrowed from the catalogue, not
    // owned.
    std::stable_sort(list.begin(), list.end(),
                     [](const FishSpace::SingleFishInfo* a, const FishSpace::SingleFishInfo* b) {
                         return a->m_iLifeMax > b->m_iLifeMax;
                     });
    return list;
}

int FishMulityPopup::rowCount(int entries) {
    // 11 entries give (11 + 4) / 5 = 3 rows, the last one holding a single fish.
    return entries <= 0 ? 0 : (entries + kPerRow - 1) / kPerRow;
}

std::string FishMulityPopup::mulityText(int lifeMin, int lifeMax) {
    // Two ints of at most 11 characters each, the star, the dash and the terminator need 25 bytes,
    // so 32 is enough.
    char text[32];
    if (lifeMin == lifeMax)
        std::snprintf(text, sizeof text, "*.%d", lifeMin);
    else
        std::snprintf(text, sizeof text, "*%d-%d", lifeMin, lifeMax);
    return text;
}

engine::Vec2 FishMulityPopup::entryPoint(int k) {
    // The half step centres each entry in its 140 wide slot: x runs from 70 for k = 0 to 630 for k
    // = 4, filling the 700 wide row.
    return engine::Vec2{(static_cast<float>(k) + 0.5f) * kEntryPitch, kRowHeight / 2.f};
}

float FishMulityPopup::fitScale(const engine::Size& frame) {
    if (frame.width <= 0.f || frame.height <= 0.f) return 1.f;
    // The fish is turned on its side, so its height runs along the row and its width up it. A
    // frame 100 wide and 200 high gives min(0.65, 0.7) = 0.65 and covers 130 x 65 once turned.
    const float scale = std::min(kFitHeight / frame.height, kFitWidth / frame.width);
    return scale < 1.f ? scale : 1.f;
}

void FishMulityPopup::initFishInfo() {
    m_vcInfo = collectFishInfo();
}

// --- table ---

void FishMulityPopup::createTableView() {
    m_pTable = engine::ui::TableView::create(this, engine::Size{kTableWidth, kTableHeight});
    m_pTable->setDirection(engine::ui::ScrollDirection::Vertical);
    m_pTable->setTableDelegate(this);
    m_pTable->setVerticalFillOrder(engine::ui::TableFillOrder::TopDown);
    m_pTable->setPosition(kCenterX - kTableWidth / 2.f, kCenterY - kTableHeight / 2.f - 15.f);
    addChild(m_pTable, 5);
    // Loading comes last, once the delegate, direction and fill order are set.
    m_pTable->reloadData();
}

int FishMulityPopup::numberOfCellsInTableView(engine::ui::TableView*) {
    return rowCount(static_cast<int>(m_vcInfo.size()));
}

engine::Size FishMulityPopup::tableCellSizeForIndex(engine::ui::TableView*, int) {
    return engine::Size{kRowWidth, kRowHeight};
}

engine::ui::TableViewCell* FishMulityPopup::tableCellAtIndex(engine::ui::TableView* table,
                                                             int idx) {
    engine::ui::TableViewCell* cell = table->dequeueCell();
    if (cell == nullptr) cell = engine::ui::TableViewCell::create();
    // A reused cell still carries the fish of its former row, so it is emptied before being
    // filled.
    cell->removeAllChildren();
    initCell(cell, idx);
    return cell;
}

void FishMulityPopup::tableCellTouched(engine::ui::TableView*, engine::ui::TableViewCell*) {}

void FishMulityPopup::initCell(engine::ui::TableViewCell* cell, int row) {
    engine::Node* inner = engine::Node::create();
    // The table is wider than the row. Shifting one inner node by (880 - 700) / 2 = 90 lets
    // everything below use plain row coordinates.
    inner->setPosition(kRowInset, 0.f);
    cell->addChild(inner);
    const int first = row * kPerRow;
    const int count = static_cast<int>(m_vcInfo.size());
    // The second test ends a short last row: with 12 entries, row 2 starts at 10 and draws only k
    // = 0 and 1.
    for (int k = 0; k < kPerRow && first + k < count; ++k)
        createFish(inner, entryPoint(k), first + k, m_vcInfo[static_cast<std::size_t>(first + k)]);
    engine::Sprite* line = engine::Sprite::createWithPicture("popup_split_line.png");
    line->setPosition(kRowWidth / 2.f, 1.f);
    inner->addChild(line);
}

void FishMulityPopup::createFish(engine::Node* cell, const engine::Vec2& point, int index,
                                 const FishSpace::SingleFishInfo* info) {
    if (cell == nullptr || info == nullptr) return;
    engine::Sprite* fish = nullptr;
    if (engine::Animation* anim = swimAnimation(info);
        anim != nullptr && !anim->getFrames().empty()) {
        // The first frame gives the sprite its size at once, which the fitting scale below relies
        // on.
        fish = engine::Sprite::createWithSpriteFrame(anim->getFrames().front()->getSpriteFrame());
        fish->runAction(engine::RepeatForever::create(engine::Animate::create(anim)));
    } else {
        // A still type (or one whose animation is missing): its picture.
        const std::string prefix = info->m_szFramePrefix;
        engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
        // Each name is looked up before a sprite is made from it. When neither exists, the entry
        // shows its multiples alone.
        if (frames.getSpriteFrameByName(prefix + ".png") != nullptr)
            fish = engine::Sprite::createWithSpriteFrameName(prefix + ".png");
        else if (frames.getSpriteFrameByName(prefix + "_01.png") != nullptr)
            fish = engine::Sprite::createWithSpriteFrameName(prefix + "_01.png");
    }
    if (fish != nullptr) {
        fish->setPosition(point + engine::Vec2{0.f, 15.f});
        fish->setRotation(270.f);
        fish->setScale(fitScale(fish->getContentSize()));
        // The tag is the place in the sorted list, not the fish type.
        cell->addChild(fish, 1, index);
    }
    engine::LabelAtlas* label = NumberUtil::createNumberLabel(
        mulityText(info->m_iLifeMin, info->m_iLifeMax), kDigits, kDigitFirst, kDigitCells);
    if (label == nullptr) return;
    label->setAnchorPoint(engine::Vec2{0.5f, 0.5f});
    label->setPosition(point + engine::Vec2{0.f, -35.f});
    const float width = label->getContentSize().width;
    // Only the width shrinks, so all labels keep the same height: one 150 wide is scaled by 0.8.
    // The centred anchor keeps it under the fish.
    if (width > kLabelMaxWidth) label->setScaleX(kLabelMaxWidth / width);
    cell->addChild(label, 2);
}
