#pragma once
// What the axes of a drawing are drawn from: the box of the drawn region and the ticks along its three edges.
// Worked out once for a panel, they can be handed to every frame of an animation, so the box and the numbers
// stay where they are while the view turns.

#include <array>
#include <optional>

#include "app/overlay/axis_box.h"
#include "app/overlay/tick_values.h"

struct TAxesValues {
    TBoxExtent Box;
    // The ticks of x, y and z; an empty one is chosen by the room on each picture.
    std::array<std::optional<TTickSet>, 3> Ticks;
};
