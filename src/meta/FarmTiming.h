#pragma once
#include <cstdint>
#include <optional>

#include "engine/Clock.h"

// The growth clock of a crop. Only the ripening moment is stored; the stage shown, the time
// left and what a fertilizer saves all follow from it and the wall clock. A crop grows in
// three equal stages; in its last minute it already shows ripe (stage 3).
namespace FarmTiming {

constexpr int kStages = 3;

// Whole minutes of a span, seconds dropped, whatever its sign.
int64_t WholeMinutes(int64_t seconds);

// The stage of a growing crop: 0..2, or 3 within its last minute and after. A clock set back
// before the planting shows stage 0, so moving the clock back never ripens anything.
int GrowthStage(int ripeHours, const engine::DateTime& ripe, const engine::DateTime& now);
// The stage as its name is picked: 0..2.
int NamedStage(int stage);

bool IsRipe(const engine::DateTime& ripe, const engine::DateTime& now);

// The time left until ripe, in whole hours (days counted in) and minutes; zero once ripe.
struct Left {
    int64_t hours = 0;
    int minutes = 0;
};
Left TimeLeft(const engine::DateTime& ripe, const engine::DateTime& now);

// What one fertilizer does now: the ripening moves `minutes` earlier, to the end of the
// current stage but never by more than 4 × ripeHours minutes, and the stage is recorded.
// Nothing when that stage was fertilized already (`fertilizedStage`), when the crop is ripe,
// or when the clock stands before the planting.
struct Advance {
    int64_t minutes = 0;
    int stage = 0;
};
std::optional<Advance> Fertilize(int ripeHours, const engine::DateTime& ripe, int fertilizedStage,
                                 const engine::DateTime& now);

}  // namespace FarmTiming
