// The report's axes: round-number ticks and one number format per axis.
#include <gtest/gtest.h>

#include "Classes/sim/SimOutput.h"

namespace fishsim {
namespace {

// Each row fits one rule. The span divided by the wanted count is rounded up to 1, 2 or 5 times a
// power of ten, and the ends then move outward to multiples of that step. For 0 to 301 with 10
// wanted, 30.1 becomes 50 and the axis ends at 350.
TEST(SimReportAxes, TicksAreRoundNumbersCoveringTheRange) {
    struct Case {
        double lo, hi;
        int wanted;
        double step, first, last;
        int decimals;
    };
    const Case cases[] = {
        {0.9193, 1.164, 5, 0.05, 0.9, 1.2, 2},  // the return axis
        {0.0, 19430.0, 5, 5000, 0, 20000, 0},   // coins
        {0.01667, 1.0, 6, 0.2, 0.0, 1.0, 1},    // game hours
        {-3982.0, 3982.0, 5, 2000, -4000, 4000, 0},
        {0.0, 301.0, 10, 50, 0, 350, 0},  // fish multiples
        {5.0, 5.0, 5, 0.2, 5.0, 6.0, 1},  // empty range: widened
    };
    for (const Case& c : cases) {
        const AxisTicks t = NiceTicks(c.lo, c.hi, c.wanted);
        EXPECT_DOUBLE_EQ(t.step, c.step) << c.lo << ".." << c.hi;
        // The ends are multiples of a decimal step and carry rounding error, so they get an
        // absolute tolerance.
        EXPECT_NEAR(t.lo, c.first, 1e-9) << c.lo;
        EXPECT_NEAR(t.hi, c.last, 1e-9) << c.hi;
        EXPECT_EQ(t.decimals, c.decimals) << c.lo;
        // front() and back() are undefined on an empty vector, so the test must stop here.
        ASSERT_FALSE(t.values.empty());
        EXPECT_NEAR(t.values.front(), t.lo, 1e-9);
        EXPECT_NEAR(t.values.back(), t.hi, 1e-9);
    }
}

TEST(SimReportAxes, LabelsShareOneFormat) {
    // U+2009 is a thin space. The escape takes exactly four hex digits, so the 430 after it is
    // plain text.
    EXPECT_EQ(TickText(19430, 0), "19\u2009430");
    EXPECT_EQ(TickText(3982, 0), "3\u2009982");
    EXPECT_EQ(TickText(-1250000, 0), "-1\u2009250\u2009000");
    EXPECT_EQ(TickText(0.95, 2), "0.95");
    EXPECT_EQ(TickText(1, 2), "1.00");
    EXPECT_EQ(TickText(999, 0), "999");
}

}  // namespace
}  // namespace fishsim
