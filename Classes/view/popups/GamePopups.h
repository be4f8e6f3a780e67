// The game's popup table: which class each popup number builds.
//
// registerGamePopups() fills PopupLayer's registry, so createByID (and every
// popup chain) reaches the popups of every part of the game. It also routes
// the view's simple messages (GameViewLayer::alertMessage) to the alerts.
// Idempotent; the level screen's hooks call it at launch. Tests that clear
// the registry call it again.
#pragma once

void registerGamePopups();
