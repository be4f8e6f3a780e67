// TextConf: every text the game shows, looked up by name in the table of
// the selected language with English as the fallback.
//
// Files: "en" -> "text_en.conf", "in" -> "text_yinni.conf",
// "th" -> "text_taiguo.conf", "vi" -> "text_yuenan.conf", others English.
// One entry per line, name=text: "#" in the first column marks a comment, a
// line without "=" is skipped, the text stops at a second "=", and both parts
// are trimmed of spaces, tabs, CR and LF. Array element i of A is "A[i]".
// The tables are loaded on the first lookup, in the language of
// commonSettings() at that moment, and kept for the run. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

// One entry of a text table.
struct TextInfo {
    char szName[128];   // zero-terminated; longer names are cut
    char szText[1024];  // zero-terminated; longer texts are cut
};

class TextConf {
public:
    // Reads a whole text file by name; false when it is missing.
    using FileReader = std::function<bool(const std::string& name, std::string& out)>;

    // The file of a language code, by the table above.
    static const char* fileForLanguage(const std::string& code);
    // Loads English and the file of code (for "en" both tables are English).
    static void load(const std::string& code);
    // The text of name from the local table, else from English; null (and the
    // log lines "Text not found [name]" and the failed-check line) when neither
    // has it. Callers must handle null. The pointer stays valid for the run.
    static const char* GetText(const char* name);
    // GetText of "name[index]".
    static const char* GetArrayText(const char* name, int index);
    // Number of consecutive elements name[0], name[1], ... that exist.
    static int getArrayTextCount(const char* name);

    // The reader used for the files (default: the file utilities' plain read).
    // The shell can route it through the data-file reader that deciphers
    // ".vrxk" variants.
    static void setFileReader(FileReader reader);
    // The loaded tables: English and the selected language.
    static const std::vector<TextInfo>& englishTable();
    static const std::vector<TextInfo>& localTable();
    // Empties both tables so the next lookup loads again (tests only).
    static void reset();
};
