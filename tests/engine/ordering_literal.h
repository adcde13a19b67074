// The literal ordering, kept as the oracle of sortObjects: same answers,
// same failures, same order, starts and directions, on every set.
#pragma once

#include <cstdint>

#include "engine/cut_objects.h"
#include "engine/ordering.h"

int32_t sortObjectsLiteral(CutObjectSet* set);
