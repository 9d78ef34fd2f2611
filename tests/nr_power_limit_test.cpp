// SPDX-License-Identifier: MIT
// The sound power that may leave a duct for an NR target in a room: a
// downstream spectrum at that limit rates exactly the target in the room,
// in every band at once, whatever the room.
#include <gtest/gtest.h>

#include "calc/acoustics.hpp"

namespace {

using calc::acoustics::Room;

struct LimitCase {
    double nr;
    Room room;
};

class NrPowerLimit : public testing::TestWithParam<LimitCase> {};

TEST_P(NrPowerLimit, AtTheLimitEveryBandSitsOnTheNrCurveInTheRoom) {
    const LimitCase& c = GetParam();
    const calc::acoustics::Spectrum limit = calc::acoustics::nr_power_limit(c.nr, c.room);
    const calc::acoustics::Spectrum in_room = calc::acoustics::in_room(limit, c.room);
    const calc::acoustics::Spectrum curve = calc::acoustics::nr_curve(c.nr);
    for (std::size_t i = 0; i < 8; ++i) EXPECT_NEAR(in_room[i], curve[i], 1e-9) << i;
    EXPECT_NEAR(calc::acoustics::nr_rating(in_room), c.nr, 1e-9);
    // One decibel more in any single band rates above the target.
    for (std::size_t i = 0; i < 8; ++i) {
        calc::acoustics::Spectrum louder = limit;
        louder[i] += 1;
        EXPECT_GT(calc::acoustics::nr_rating(calc::acoustics::in_room(louder, c.room)), c.nr) << i;
    }
}

TEST_P(NrPowerLimit, ALargerRoomConstantAllowsMorePower) {
    const LimitCase& c = GetParam();
    Room larger = c.room;
    larger.room_constant *= 4;
    const calc::acoustics::Spectrum here = calc::acoustics::nr_power_limit(c.nr, c.room);
    const calc::acoustics::Spectrum there = calc::acoustics::nr_power_limit(c.nr, larger);
    for (std::size_t i = 0; i < 8; ++i) EXPECT_GT(there[i], here[i]) << i;
}

INSTANTIATE_TEST_SUITE_P(Rooms, NrPowerLimit,
                         testing::Values(LimitCase{35, {3, 2, 50}}, LimitCase{0, {1, 1, 10}},
                                         LimitCase{50, {10, 4, 500}}, LimitCase{25.5, {0.5, 8, 20}}));

}  // namespace
