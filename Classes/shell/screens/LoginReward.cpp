/*
 * Claims the daily login reward and words the message for it. The request itself returns nothing,
 * so claim() takes the login record, the score and the open scenes before sending and compares
 * them with the values afterwards. This relies on the sink handling the request before sendData
 * returns. message() then turns the result into text.
 */
#include "Classes/shell/screens/LoginReward.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "Classes/common/DateUtil.h"
#include "Classes/common/LocalDataUtil.h"
#include "Classes/common/TextConf.h"
#include "Classes/core/CMD_Fish.h"
#include "Classes/core/FishInterfaces.h"
#include "Classes/server/accounts/EveryTaskHelper.h"
#include "Classes/server/game/FishesManageServer.h"

namespace {

std::string landedText() {
    char text[64] = {0};
    LocalDataUtil::getLanded(text, sizeof text);
    return text;
}

std::vector<int> openScenes() {
    std::vector<int> open;
    for (const LockSceneStatus& e : EveryTaskHelper::m_vcLockScene)
        if (!e.bLock) open.push_back(e.cbToll);
    return open;
}

// The text with each "%d" (or "%s") replaced by the next value; the text
// table is data and never a format.
std::string fill(const char* key, std::initializer_list<std::string> values) {
    // A key without text stands in for its own text. With no placeholder left, values are
    // appended, as in "login_reward_coins 3 500".
    const char* found = TextConf::GetText(key);
    std::string text = found != nullptr ? found : key;
    for (const std::string& v : values) {
        // "%d" is looked for before "%s", wherever they stand, so the order of the values must
        // allow for that.
        std::size_t at = text.find("%d");
        if (at == std::string::npos) at = text.find("%s");
        if (at == std::string::npos) {
            text += " " + v;
            continue;
        }
        text.replace(at, 2, v);
    }
    return text;
}

}  // namespace

namespace LoginReward {

bool claim(DataSink& sink, Result& out) {
    out = Result{};
    if (DateUtil::GetWebTime() == 0) return false;
    FishSpace::FishesManageServer* server = FishSpace::FishesManageServer::share(false);
    if (server == nullptr) return false;
    const std::string before = landedText();
    const long long coins = server->getRealScore();
    const std::vector<int> scenes = openScenes();
    sink.sendData(SUB_C_RECEIVE_LAND, nullptr, 0);
    const std::string after = landedText();
    if (after == before) return false;  // nothing due today
    unsigned last = 0;
    int day = 0, week = 0;
    // The record reads "time|day|week"; the first two fields are required and the week may be
    // absent.
    if (std::sscanf(after.c_str(), "%u|%d|%d", &last, &day, &week) < 2) return false;
    out.day = day;
    out.coins = server->getRealScore() - coins;
    for (int scene : openScenes()) {
        bool was = false;
        // A scene open now but not before is the reward: {1, 2} turning into {1, 2, 3} gives scene
        // 3.
        for (int s : scenes) was = was || s == scene;
        if (!was) out.scene = scene;
    }
    return out.coins > 0 || out.scene != 0;
}

std::string message(const Result& result) {
    if (result.scene != 0) {
        // Scene numbers start at 1 and the name table at 0, so scene 3 reads entry 2.
        const char* name = TextConf::GetArrayText("toll_name", result.scene - 1);
        return fill("login_reward_scene", {std::to_string(result.day),
                                           name != nullptr ? name : std::to_string(result.scene)});
    }
    return fill("login_reward_coins", {std::to_string(result.day), std::to_string(result.coins)});
}

}  // namespace LoginReward
