/*
 * Parses name=text files into two in-memory tables and answers lookups from them. The first lookup
 * loads both tables through a replaceable reader, then each lookup scans the selected language
 * before English. Results point straight into the table entries, so a later load or reset leaves
 * earlier pointers dangling.
 */
#include "Classes/common/TextConf.h"

#include <cstring>

#include "Classes/common/CommonSettings.h"
#include "engine/platform/Log.h"
#include "engine/platform/VrxkFile.h"

namespace {

std::vector<TextInfo> m_VCTextInfo;       // English
std::vector<TextInfo> m_VCTextInfoLocal;  // the selected language

// Text tables ship enciphered in an enciphered build, like every data file.
bool readPlainFile(const std::string& name, std::string& out) {
    return engine::readFilePreferVrxk(name, out);
}

// Function-local, so the reader exists before its first use; returned by reference so
// setFileReader can replace it.
TextConf::FileReader& fileReader() {
    static TextConf::FileReader reader = readPlainFile;
    return reader;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && isBlank(s[b])) ++b;
    while (e > b && isBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// Copies text into a fixed field, cutting it to the field; false when cut.
template <std::size_t N>
bool copyField(char (&field)[N], const std::string& text) {
    // Keeps one byte for the zero: with N = 128, 127 bytes fit whole, while 128 bytes are cut to
    // 127 and reported.
    std::size_t n = text.size() < N ? text.size() : N - 1;
    std::memcpy(field, text.data(), n);
    field[n] = '\0';
    return n == text.size();
}

// Parses one text file into table, in file order.
void parseTable(const std::string& file, const std::string& data, std::vector<TextInfo>& table) {
    std::size_t start = 0;
    int lineNo = 0;
    while (start < data.size()) {
        std::size_t end = data.find('\n', start);
        // A last line without a newline still counts; start then passes the end of data and the
        // loop stops.
        if (end == std::string::npos) end = data.size();
        std::string line = data.substr(start, end - start);
        start = end + 1;
        // Counted before the skips, so logged numbers match the lines of the file.
        ++lineNo;
        if (line.empty() || line[0] == '#') continue;
        std::size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::size_t eq2 = line.find('=', eq + 1);
        std::string name = trim(line.substr(0, eq));
        // "a = b = c" gives the name "a" and the text "b"; without a second "=" the rest of the
        // line is taken.
        std::string text =
            trim(line.substr(eq + 1, eq2 == std::string::npos ? std::string::npos : eq2 - eq - 1));
        TextInfo info;
        if (!copyField(info.szName, name)) {
            engine::log("%s:%d: name longer than %zu bytes, cut", file.c_str(), lineNo,
                        sizeof(info.szName) - 1);
        }
        if (!copyField(info.szText, text)) {
            engine::log("%s:%d: text longer than %zu bytes, cut", file.c_str(), lineNo,
                        sizeof(info.szText) - 1);
        }
        table.push_back(info);
    }
}

void loadTable(const char* file, std::vector<TextInfo>& table) {
    std::string data;
    if (!fileReader()(file, data)) return;  // a missing file leaves the table empty
    parseTable(file, data, table);
}

// Linear scan in file order, so the first of two entries with the same name wins.
const TextInfo* find(const std::vector<TextInfo>& table, const char* name) {
    for (const TextInfo& info : table) {
        if (std::strcmp(info.szName, name) == 0) return &info;
    }
    return nullptr;
}

void loadOnFirstUse() {
    // An empty English table means "not loaded": while that file yields no entries, every lookup
    // reads the files again.
    if (m_VCTextInfo.empty()) TextConf::load(commonSettings().language());
}

// Looks a name up in the local table, then in English, without logging.
const char* lookup(const char* name) {
    loadOnFirstUse();
    if (const TextInfo* info = find(m_VCTextInfoLocal, name)) return info->szText;
    if (const TextInfo* info = find(m_VCTextInfo, name)) return info->szText;
    return nullptr;
}

std::string arrayName(const char* name, int index) {
    return std::string(name) + "[" + std::to_string(index) + "]";
}

}  // namespace

const char* TextConf::fileForLanguage(const std::string& code) {
    if (code == "in") return "text_yinni.conf";
    if (code == "th") return "text_taiguo.conf";
    if (code == "vi") return "text_yuenan.conf";
    return "text_en.conf";
}

void TextConf::load(const std::string& code) {
    // Both tables are rebuilt, so a retry after a missing English file does
    // not stack a second copy of the local table.
    m_VCTextInfo.clear();
    m_VCTextInfoLocal.clear();
    loadTable("text_en.conf", m_VCTextInfo);
    const char* local = fileForLanguage(code);
    if (std::strcmp(local, "text_en.conf") == 0) {
        // Unknown codes also end here, copying the parsed table instead of reading the file twice.
        m_VCTextInfoLocal = m_VCTextInfo;
    } else {
        loadTable(local, m_VCTextInfoLocal);
    }
}

const char* TextConf::GetText(const char* name) {
    if (!FISH_CHECK(name != nullptr)) return nullptr;
    if (const char* text = lookup(name)) return text;
    engine::log("Text not found [%s]", name);
    engine::logCheckFailed("TextConf", "GetText", __LINE__);
    return nullptr;
}

const char* TextConf::GetArrayText(const char* name, int index) {
    if (!FISH_CHECK(name != nullptr)) return nullptr;
    return GetText(arrayName(name, index).c_str());
}

// Uses lookup rather than GetText, so the miss that ends the count is not logged. Each index falls
// back separately: with [0] and [1] in the local table and [0] to [2] in English, the count is 3.
// A gap ends it.
int TextConf::getArrayTextCount(const char* name) {
    if (!FISH_CHECK(name != nullptr)) return 0;
    int count = 0;
    while (lookup(arrayName(name, count).c_str()) != nullptr) ++count;
    return count;
}

void TextConf::setFileReader(FileReader reader) {
    // An empty reader restores the default. Tables already loaded stay as they are until the next
    // load.
    fileReader() = reader ? std::move(reader) : FileReader(readPlainFile);
}

const std::vector<TextInfo>& TextConf::englishTable() {
    return m_VCTextInfo;
}

const std::vector<TextInfo>& TextConf::localTable() {
    return m_VCTextInfoLocal;
}

void TextConf::reset() {
    m_VCTextInfo.clear();
    m_VCTextInfoLocal.clear();
}
