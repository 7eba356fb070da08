#pragma once

#include <cstdint>

namespace skarvel {

/// Which way an actor or a vector points in the side view.
enum class FacingDirection : int32_t { Up = 0, Right = 1, Down = 2, Left = 3, None = 4 };

/// The yaw forms of a facing: Right and Left share FacingDirection's numbers; the others are the
/// forms of up, down and none.
enum class HorizontalFacing : int32_t { Back = 0, Right = 1, Front = 2, Left = 3, Vertical = 4 };

/// Where a point lies seen from an object that faces right or left.
enum class RelativeSide : int32_t { Front = 0, Above = 1, Behind = 2, Below = 3, None = 4 };

} // namespace skarvel
