// The coin layer of the level lives with the win effects.
#pragma once

#include "Classes/view/effects/GoldIconLayer.h"
