// PointArray: the points of a path, in order.
#pragma once

#include <vector>

#include "framework/drawing/CPoint.h"

namespace zelqo {

using PointArray = std::vector<CPoint>;

}  // namespace zelqo
