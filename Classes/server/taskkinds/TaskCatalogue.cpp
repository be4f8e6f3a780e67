/*
 * Looks up the rule object for a task id. The first lookup builds one catalogue of rule objects,
 * and later lookups return const references into it, so callers share the objects and must keep
 * per-run state in the manager's slots. A table indexed by task id picks the object, and ids with
 * the same rules point to the same one.
 */
#include "Classes/server/taskkinds/TaskCatalogue.h"

#include "Classes/server/taskkinds/BombKinds.h"
#include "Classes/server/taskkinds/BonusFishKinds.h"
#include "Classes/server/taskkinds/BossKinds.h"
#include "Classes/server/taskkinds/ChainLightKind.h"
#include "Classes/server/taskkinds/ChestKind.h"
#include "Classes/server/taskkinds/DoubleKind.h"
#include "Classes/server/taskkinds/FormationKinds.h"
#include "Classes/server/taskkinds/ShoalKind.h"

namespace FishSpace {

namespace {

// The table holds addresses of this object's own members, so a copied Catalogue would still point
// into the one it was copied from.
struct Catalogue {
    ScopeBombKind scopeBomb;
    ShoalKind shoal;
    DoubleKind doubleFish;
    FormationKind formation3{3};
    KindBombKind kindBomb;
    ScreenBombKind screenBomb;
    BossKind freshBoss{BossKind::Value::kFresh};
    ChestKind chest;
    ChestTriggerKind chestTrigger;
    PlainFishKind plain;
    FormationKind formation4{4};
    BossKind growingBoss{BossKind::Value::kLowest};
    SweepKind sweep;
    ChainLightKind chain;
    ListFormationKind pirateShip{ListFormationKind::Draw::kPirateShip, 8};
    ListFormationKind listFormation{ListFormationKind::Draw::kInOrder, 3};
    ListFormationKind formation5{ListFormationKind::Draw::kInOrder, 5};
    BossKind randomBoss{BossKind::Value::kRandom};
    MaryKind mary;
    JinchanKind jinchan;

    // The position is the task id, so order matters: entries 3 and 14 both give formation3.
    const TaskKindRules* byId[kTaskCount] = {
        &scopeBomb,  &shoal,     &doubleFish,    &formation3,    &kindBomb,   &screenBomb,
        &freshBoss,  &chest,     &chestTrigger,  &plain,         &formation4, &growingBoss,
        &freshBoss,  &freshBoss, &formation3,    &formation4,    &sweep,      &chain,
        &pirateShip, &freshBoss, &listFormation, &listFormation, &formation5, &randomBoss,
        &mary,       &jinchan,
    };
};

const Catalogue& TheCatalogue() {
    static const Catalogue catalogue;
    return catalogue;
}

}  // namespace

// The range test must come before the table is indexed.
const TaskKindRules& TaskKindOf(uint8_t t) {
    const Catalogue& c = TheCatalogue();
    return t < kTaskCount ? *c.byId[t] : c.plain;
}

}  // namespace FishSpace
