// IAddingNew lives in the data layer, so that the grid can ask a list for a new item without
// the project model.
#pragma once

#include "data/IAddingNew.h"
