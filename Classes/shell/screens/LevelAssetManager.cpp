/*
 * Looks for each file of a level and reports the outcome through the callback before start()
 * returns. The list of missing names is passed by reference and belongs to the manager, so it
 * lives only as long as the manager does.
 */
#include "Classes/shell/screens/LevelAssetManager.h"

#include "engine/platform/FileUtils.h"

std::string sheetPictureName(const std::string& sheet) {
    // Without a "." find gives npos and substr keeps the whole name: "gun" becomes "gun.png".
    return sheet.substr(0, sheet.find('.')) + ".png";
}

LevelAssetManager::LevelAssetManager(std::vector<std::string> sheets,
                                     std::vector<std::string> backgrounds,
                                     DownloadCallback* callback)
    : m_sheets(std::move(sheets)), m_backgrounds(std::move(backgrounds)), m_pCallback(callback) {}

std::vector<std::string> LevelAssetManager::filesOfSheet(const std::string& sheet) {
    return {sheet, sheetPictureName(sheet)};
}

bool LevelAssetManager::isOnHand(const std::string& name) {
    const engine::FileUtils& fu = engine::FileUtils::getInstance();
    return fu.isFileExist(name + ".vrxk") || fu.isFileExist(name);
}

void LevelAssetManager::start() {
    // Keeps a repeated check from reporting the names of the last one again.
    m_missing.clear();
    for (const std::string& sheet : m_sheets) {
        for (const std::string& file : filesOfSheet(sheet)) {
            if (!isOnHand(file)) m_missing.push_back(file);
        }
    }
    for (const std::string& bg : m_backgrounds) {
        if (!isOnHand(bg)) m_missing.push_back(bg);
    }
    if (m_pCallback == nullptr) return;
    if (m_missing.empty())
        m_pCallback->onNothingToFetch();
    else
        m_pCallback->onAssetsMissing(m_missing);
}
