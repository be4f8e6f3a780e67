// Fish sheets ("fish_NN.plist"/".png"), their swim animations
// ("fish_NN_anim.plist") and the task-picture sheet "task_fish.plist" with
// its animations, all driven by Resources/source/fishes.json.
#include "tools/artgen/Context.h"
#include "tools/artgen/FishArt.h"
#include "tools/artgen/PlistWriter.h"
#include "tools/artgen/Sheet.h"
#include "tools/artgen/TaskArt.h"

#include <cstdio>

namespace artgen {

namespace {

// Numbers are padded to two digits: prefix "fish_05" and i = 3 give "fish_05_03.png". The buffer
// holds 63 characters and snprintf cuts off the rest.
std::string frameName(const std::string& prefix, int i) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s_%02d.png", prefix.c_str(), i);
    return buf;
}

// Cuts at the first dot, not the last; a name without a dot comes back whole.
std::string stem(const std::string& plist) {
    return plist.substr(0, plist.find('.'));
}

bool fishJob(const Context& ctx, const Json::Value& fish) {
    int type = fish["type"].asInt();
    // Looking up a missing key in a const Json::Value gives null and inserts nothing, which the
    // test below relies on.
    const Json::Value& styleJson = ctx.fishStyle[std::to_string(type)];
    if (styleJson.isNull()) {
        std::fprintf(stderr, "%s/art/fish_style.json:0: no style for fish type %d\n",
                     ctx.source.c_str(), type);
        return false;
    }
    FishStyle style = fishStyleFrom(styleJson);
    int w = fish["width"].asInt(), h = fish["height"].asInt(), n = fish["frames"].asInt();
    std::string prefix = fish["prefix"].asString();
    Sheet sheet(stem(fish["sheet"].asString()));
    Animation anim{fish["anim"].asString(), {}, fish["delay"].asDouble(), 1};
    for (int i = 1; i <= n; ++i) {
        Canvas c(w, h);
        // The phase stops one step short of 1: n = 4 gives 0, 0.25, 0.5, 0.75, so a looped swim
        // does not show the first pose twice in a row.
        drawFish(c, style, double(i - 1) / n);
        if (i == 1) ctx.preview("fish", prefix, c);
        if (type == 1 || type == 13 || type == 22 || type == 27)
            ctx.preview("fish_swim", frameName(prefix, i), c);
        anim.frames.push_back(frameName(prefix, i));
        // The move gives the canvas away, so the previews have to come first.
        sheet.add(frameName(prefix, i), std::move(c));
    }
    return sheet.write(ctx.imgs) && writeAnimationPlist(ctx.imgs + "/" + anim.name + ".plist",
                                                        {anim}, {fish["sheet"].asString()});
}

bool taskJob(const Context& ctx) {
    const Json::Value& tasks = ctx.fishes["tasks"];
    if (tasks.empty()) return true;
    // The first task names the sheet for the whole list; a "sheet" value in later entries is not
    // read.
    std::string sheetName = tasks[0]["sheet"].asString();
    Sheet sheet(stem(sheetName));
    bool ok = true;
    for (const auto& t : tasks) {
        int entry = t["type"].asInt(), w = t["width"].asInt(), h = t["height"].asInt();
        int n = t["frames"].asInt();
        std::string prefix = t["prefix"].asString();
        // Zero frames means a still picture: its name has no number and no animation is written.
        if (n == 0) {
            Canvas c(w, h);
            drawTaskPicture(c, entry, 0);
            ctx.preview("tasks", prefix, c);
            sheet.add(prefix + ".png", std::move(c));
            continue;
        }
        Animation anim{t["anim"].asString(), {}, t["delay"].asDouble(), 1};
        for (int i = 1; i <= n; ++i) {
            Canvas c(w, h);
            drawTaskPicture(c, entry, double(i - 1) / n);
            if (i == 1) ctx.preview("tasks", prefix, c);
            anim.frames.push_back(frameName(prefix, i));
            sheet.add(frameName(prefix, i), std::move(c));
        }
        // The write stands left of && so that it still runs after an earlier animation has failed.
        ok = writeAnimationPlist(ctx.imgs + "/" + anim.name + ".plist", {anim}, {sheetName}) && ok;
    }
    return sheet.write(ctx.imgs) && ok;
}

}  // namespace

void addFishJobs(const Context& ctx, std::vector<Job>& jobs) {
    // The lambda keeps a reference into ctx.fishes, so the context given here must outlive the
    // jobs.
    for (const auto& fish : ctx.fishes["fishes"])
        jobs.push_back(
            {fish["prefix"].asString(), [&fish](const Context& c) { return fishJob(c, fish); }});
    jobs.push_back({"task_fish", taskJob});
}

}  // namespace artgen
