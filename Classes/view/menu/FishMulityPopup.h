// FishMulityPopup: the fish table (popup 7).
//
// A big frame (807 x 402) with the back button and the title
// "fish_multiples_layer_title", over a vertical table of 880 x 350 whose
// rows (700 x 120, centred in the table) hold five fish each: every fish type
// 0..49 of the current level's catalogue, the highest multiple first. An
// entry shows the type's swim animation turned to lie across the row (fitted
// into 130 x 70) and its multiples under it, "*min-max" or "*.n" when both
// are equal, in the digit atlas "numberlabel_fishmulity.png" (at most 120
// wide). A type without a swim animation shows its still picture. Touches go
// to the table first; one that ends outside the frame closes the popup.
#pragma once

#include <string>
#include <vector>

#include "Classes/shell/popup/PopupLayer.h"
#include "engine/ui/TableView.h"

namespace FishSpace {
struct SingleFishInfo;
}
namespace engine {
class Scene;
}

class FishMulityPopup : public PopupLayer,
                        public engine::ui::TableViewDataSource,
                        public engine::ui::TableViewDelegate {
public:
    static constexpr int kPopupNumber = 7;
    static constexpr int kMaxType = 49;  // types 0..49 (task fish start at 50)
    static constexpr int kPerRow = 5;
    static constexpr float kRowWidth = 700.f;
    static constexpr float kRowHeight = 120.f;
    static constexpr float kTableWidth = 880.f;
    static constexpr float kTableHeight = 350.f;
    static constexpr float kEntryPitch = 140.f;
    static constexpr float kLabelMaxWidth = 120.f;

    // Builds the popup on scene (not yet entered or opened: createByID does).
    static FishMulityPopup* create(engine::Scene* scene);

    FishMulityPopup();
    ~FishMulityPopup() override;
    using PopupLayer::init;
    bool init() override;

    // --- what the table shows (no scene needed) ------------------------------
    // The catalogue entries of types 0..49 that exist, highest multiple first
    // (equal ones by type).
    static std::vector<const FishSpace::SingleFishInfo*> collectFishInfo();
    // Rows for n entries: n / 5 rounded up.
    static int rowCount(int entries);
    // "*min-max", or "*.n" when both are equal.
    static std::string mulityText(int lifeMin, int lifeMax);
    // Entry k of a row, in the row's coordinates.
    static engine::Vec2 entryPoint(int k);
    // The scale that fits a frame turned by 270 degrees into 130 x 70 (1 when
    // it fits already).
    static float fitScale(const engine::Size& frame);

    void initFishInfo();
    void createTableView();
    void initCell(engine::ui::TableViewCell* cell, int row);
    void createFish(engine::Node* cell, const engine::Vec2& point, int index,
                    const FishSpace::SingleFishInfo* info);

    // --- table ------------------------------------------------------------------
    int numberOfCellsInTableView(engine::ui::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::ui::TableView* table, int idx) override;
    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, int idx) override;
    void tableCellTouched(engine::ui::TableView* table, engine::ui::TableViewCell* cell) override;

    const std::vector<const FishSpace::SingleFishInfo*>& getFishInfo() const { return m_vcInfo; }
    engine::ui::TableView* getTableView() const { return m_pTable; }

private:
    std::vector<const FishSpace::SingleFishInfo*> m_vcInfo;
    engine::ui::TableView* m_pTable = nullptr;  // a child of this popup
};
