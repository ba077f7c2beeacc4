// A long integer power gives the program a look in now and then, and the program may end it there.
#include <gtest/gtest.h>

#include "base/interruption.h"
#include "formula/power_and_factorial.h"

namespace {

int looks = 0;
struct TEnough {};

class Interruption : public ::testing::Test {
protected:
    void SetUp() override { looks = 0; }
    void TearDown() override { InterruptionCheck = nullptr; }
};

TEST_F(Interruption, ALongPowerLooksEvery65536Products)
{
    InterruptionCheck = [] { ++looks; };
    // 0.9999999 shrinks at every product, so all 200000 happen.
    IntPower(0.9999999, 200000);
    EXPECT_EQ(looks, 3);
    looks = 0;
    IntPower(2.0, 10);
    EXPECT_EQ(looks, 0);
}

TEST_F(Interruption, TheProgramMayEndTheEvaluationThere)
{
    InterruptionCheck = [] {
        if (++looks == 2) throw TEnough{};
    };
    EXPECT_THROW(IntPower(0.9999999, 2147483647), TEnough);
    EXPECT_EQ(looks, 2);
}

} // namespace
