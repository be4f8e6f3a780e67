// Sprite sheets shared by popups: each sheet counts the popups that use it
// and is unloaded when the last one leaves.
#pragma once

#include <string>
#include <vector>

struct PlistReference {
    char szPlist[129] = {0};   // sheet name, up to 128 characters
    int iCount = 0;            // popups using the sheet
    std::vector<int> vcPopup;  // their numbers (at most 100 kept)
};

class PopupSheets {
public:
    static constexpr std::size_t kMaxUsers = 100;
    // Loads the sheet (32-bit texels when bit32, else 16-bit) and counts one
    // more user `popup`.
    static void add(const std::string& plist, int popup, bool bit32);
    // Every sheet listing `popup` loses that user; a sheet left without users
    // is unloaded (frames and picture) and forgotten.
    static void release(int popup);
    static const std::vector<PlistReference>& list();
    static void clear();  // tests
};
