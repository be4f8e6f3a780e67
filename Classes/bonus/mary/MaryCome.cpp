/*
 * Settles one slot-ring game in a single call: draw, pay if the total is not zero, then send the
 * result either way.
 */
#include "Classes/bonus/mary/MaryCome.h"

#include "Classes/bonus/mary/MaryControl.h"
#include "Classes/server/accounts/AccountsHost.h"
#include "Classes/server/accounts/FishContral.h"

namespace FishSpace {

int MaryCome(MaryControl& mary, AccountsHost& host) {
    CMD_S_MaryResult result;
    FishContral& contral = host.hostContral();
    const long sum = mary.BuildRounds(contral, result);
    // Must follow BuildRounds(), which reads the pending flag and cell score cleared here.
    mary.reset();
    if (sum != 0) {
        host.hostUpdateScore(static_cast<int32_t>(sum), 0, 0, 0, true, true, 1.0f);
        contral.subHouse(sum, FishContral::kHouseMary);
    }
    host.hostSend(SUB_S_MARY_RESULT, &result, sizeof result);
    return 1;
}

}  // namespace FishSpace
