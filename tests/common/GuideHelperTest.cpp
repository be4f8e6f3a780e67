// The beginner guide's one-time hints: each step once, none after a level
// was entered, and the record kept in the store.
#include "Classes/common/GuideHelper.h"

#include <gtest/gtest.h>

#include "Classes/common/LocalDataUtil.h"
#include "common/StoreFixture.h"

namespace {

using GuideHelperTest = fishtest::StoreFixture;

TEST_F(GuideHelperTest, EachStepShowsOnceAndIsRememberedInTheStore) {
    EXPECT_TRUE(GuideHelper::checkAndSave(2));
    EXPECT_FALSE(GuideHelper::checkAndSave(2));
    EXPECT_TRUE(GuideHelper::checkAndSave(0));
    EXPECT_TRUE(GuideHelper::isSeen(2));
    EXPECT_FALSE(GuideHelper::isSeen(1));
    char text[64] = {0};
    // The buffer is zeroed and one byte short of its size is passed, so the text ends in a zero
    // whatever the call writes. The record holds one flag per step in step order, so saving steps
    // 2 and 0 sets the third and first flags.
    LocalDataUtil::getGuideStepInfo(text, sizeof text - 1);
    EXPECT_STREQ(text, "1|0|1|0|0|0|0|0|0|0|0|0|0|0|0|0");
}

TEST_F(GuideHelperTest, FinishingAllSilencesEveryStepAndRefusesOutOfRangeOnes) {
    EXPECT_TRUE(GuideHelper::checkFinishAll());
    for (int step = 0; step < GuideHelper::kSteps; ++step)
        EXPECT_FALSE(GuideHelper::checkAndSave(step)) << step;
    // The values sit just below the range, just past it and far outside it. Such a step counts as
    // seen and cannot be saved, so a caller that asks first shows no hint.
    for (int step : {-1, GuideHelper::kSteps, 1000}) {
        EXPECT_FALSE(GuideHelper::checkAndSave(step)) << step;
        EXPECT_TRUE(GuideHelper::isSeen(step)) << step;
    }
}

TEST_F(GuideHelperTest, ADamagedRecordReadsAsUnseenStepsAndIsRepairedOnTheNextSave) {
    LocalDataUtil::setGuideStepInfo("1|x|garbage");
    EXPECT_TRUE(GuideHelper::isSeen(0));
    EXPECT_TRUE(GuideHelper::checkAndSave(1));
    char text[64] = {0};
    LocalDataUtil::getGuideStepInfo(text, sizeof text - 1);
    EXPECT_STREQ(text, "1|1|0|0|0|0|0|0|0|0|0|0|0|0|0|0");
}

}  // namespace
