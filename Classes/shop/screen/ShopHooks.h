// installShop: the shop in the game.
// - the start screen's shop buttons (tags 3, 6, 7, 8, 9) open ShopLayer, and
//   its "pay_result" credits and shows the answer (PayResultView);
// (popup numbers 11, the shop, and 23, QuickPayPopup, are in the game's
// popup table, Classes/view/popups/GamePopups.cpp);
// - every purchase answer posts "pay_result";
// - once the server is up, orders recorded before the last run ended are
//   credited.
#pragma once

struct ShellHooks;

void installShop(ShellHooks& hooks);
