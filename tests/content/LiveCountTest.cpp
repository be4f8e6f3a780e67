// The playfield during a level period: busy but readable for every pairing
// of line-up and swatch the level gate can draw.
#include "ContentTest.h"
#include "LiveCount.h"

namespace contenttest {
namespace {

class LiveCountTest : public ContentTest {};

TEST_F(LiveCountTest, EveryPairingKeepsTheFieldLivelyButReadable) {
    SpawnData data = loadSpawnData(ehdDir());
    ASSERT_FALSE(data.lineups.empty());
    ASSERT_FALSE(data.swatches.empty());
    double lowestMean = 1e9, highestMean = 0.0;
    for (const auto& [lineup, w] : data.lineups) {
        for (const auto& [swatch, s] : data.swatches) {
            LivePeriod p = replayPeriod(data, lineup, swatch, 12000);
            SCOPED_TRACE("line-up " + std::to_string(lineup) + " swatch " + std::to_string(swatch));
            // Averaged over the period: 15..45 fish; no 2-second stretch
            // empties the field or jams it (nothing is shot here, so real
            // play sits lower than these counts).
            EXPECT_GE(p.mean, 20.0);
            EXPECT_LE(p.mean, 40.0);
            EXPECT_GE(p.low, 8);
            EXPECT_LE(p.high, 65);
            lowestMean = std::min(lowestMean, p.mean);
            highestMean = std::max(highestMean, p.mean);
        }
    }
    RecordProperty("lowest_mean", std::to_string(lowestMean));
    RecordProperty("highest_mean", std::to_string(highestMean));
}

}  // namespace
}  // namespace contenttest
