// RandInt lives in the server core (the accounts draw with it too); this
// header stays for the fish world's and the tasks' includes.
#pragma once

#include "Classes/server/core/RandInt.h"
