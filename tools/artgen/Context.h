// What every generation job gets: the source folder, the output folders of
// the shipped layout (EHD/imgs, EHD/partical, EHD/music) and, in contact-sheet
// mode, the book that collects previews. Jobs are independent and may run in
// parallel; each writes only its own files.
#pragma once

#include "tools/artgen/Canvas.h"

#include <json/json.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace artgen {

class ContactBook {
public:
    // Keeps a preview of `c` under a category ("fish", "cannons", "ui", ...).
    void add(const std::string& category, const std::string& label, const Canvas& c);
    // Writes one "<dir>/<category>.png" per category; returns the file names written.
    std::vector<std::string> write(const std::string& dir) const;

private:
    struct Item {
        std::string category, label;
        std::vector<unsigned char> argb;
        int w, h, stride;
    };
    mutable std::mutex m_mutex;
    std::vector<Item> m_items;
};

struct Context {
    std::string source;  // Resources/source
    std::string imgs, partical, music;
    Json::Value fishes, fishStyle, ui, sounds, backgrounds;
    ContactBook* contact = nullptr;
    void preview(const std::string& category, const std::string& label, const Canvas& c) const {
        if (contact) contact->add(category, label, c);
    }
};

struct Job {
    std::string name;
    std::function<bool(const Context&)> run;
};

// Reads a JSON file; logs "<file>:<line>: <reason>" and returns false on error.
bool loadJson(const std::string& path, Json::Value& out);

// Job lists of the modules.
void addFishJobs(const Context& ctx, std::vector<Job>& jobs);
void addGunJobs(std::vector<Job>& jobs);
void addEffectJobs(std::vector<Job>& jobs);
void addUiJobs(const Context& ctx, std::vector<Job>& jobs);
void addBackgroundJobs(const Context& ctx, std::vector<Job>& jobs);
void addDigitJobs(std::vector<Job>& jobs);
void addParticleJobs(std::vector<Job>& jobs);
void addSoundJobs(const Context& ctx, std::vector<Job>& jobs);

}  // namespace artgen
