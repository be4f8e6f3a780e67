// LevelAssetManager: checks that a level's sprite sheets (description and
// picture) and background pictures are on hand before the level loads.
// Every asset ships with the game, so there is nothing to download: the
// check reports either "nothing to fetch" or the names that are missing.
#pragma once

#include <string>
#include <vector>

// Told the result of the check (and, once there is a download path, its progress).
class DownloadCallback {
public:
    virtual ~DownloadCallback() = default;
    // Everything is on hand.
    virtual void onNothingToFetch() = 0;
    // These files are not on hand and nothing can fetch them.
    virtual void onAssetsMissing(const std::vector<std::string>& missing) = 0;
    virtual void onDownloadProgress(int percent) { (void)percent; }
};

class LevelAssetManager {
public:
    LevelAssetManager(std::vector<std::string> sheets, std::vector<std::string> backgrounds,
                      DownloadCallback* callback);
    // Runs the check and tells the callback (synchronously).
    void start();
    // The files a sheet needs: its description and its picture (the name cut
    // at its first "." with ".png" appended).
    static std::vector<std::string> filesOfSheet(const std::string& sheet);
    // A picture counts as on hand in its plain or enciphered (".vrxk") form.
    static bool isOnHand(const std::string& name);
    const std::vector<std::string>& missing() const { return m_missing; }

private:
    std::vector<std::string> m_sheets;
    std::vector<std::string> m_backgrounds;
    DownloadCallback* m_pCallback = nullptr;  // not owned
    std::vector<std::string> m_missing;
};

// Sheet name cut at its first "." with ".png" appended ("fish_07.plist" -> "fish_07.png").
std::string sheetPictureName(const std::string& sheet);
