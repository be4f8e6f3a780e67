// Request 124 (SUB_C_MARY_COME): the screen asks for the pending slot-ring
// game. FishesManageServer::OnMaryCome forwards here.
#pragma once

class AccountsHost;

namespace FishSpace {

class MaryControl;

// Draws the pending game's rounds, ends the pending state, credits the total
// at once (UpdateServerScore(total, 0, 0, 0, true, true, 1.0)), debits it
// from pool 3 and sends notification 130 (all 604 bytes). Without a pending
// game the answer is a 130 with no rounds and nothing is paid. Returns 1.
int MaryCome(MaryControl& mary, AccountsHost& host);

}  // namespace FishSpace
