// The text tables on any file content: English and one local table, then
// every lookup form for the names they hold.
//
// Input: "text_en.conf", then "text_taiguo.conf", separated by kFileSeparator.
#include <cstring>

#include "Classes/common/TextConf.h"
#include "FuzzSupport.h"

namespace {

std::vector<std::string> g_files;

bool readFromInput(const std::string& name, std::string& out) {
    if (name == "text_en.conf") {
        out = g_files[0];
    } else if (name == "text_taiguo.conf") {
        out = g_files[1];
    } else {
        return false;
    }
    return true;
}

// A copy of a table: a lookup with an empty English table loads both again.
void checkTable(const std::vector<TextInfo> table, bool stable) {
    for (std::size_t i = 0; i < table.size() && i < 64; ++i) {
        const TextInfo& info = table[i];
        FUZZ_ASSERT(std::memchr(info.szName, '\0', sizeof(info.szName)) != nullptr);
        FUZZ_ASSERT(std::memchr(info.szText, '\0', sizeof(info.szText)) != nullptr);
        const char* text = TextConf::GetText(info.szName);
        FUZZ_ASSERT(text != nullptr || !stable);
        // The array forms on the name with its "[i]" cut off.
        std::string base(info.szName);
        const std::size_t bracket = base.find('[');
        if (bracket != std::string::npos) base.resize(bracket);
        const int count = TextConf::getArrayTextCount(base.c_str());
        FUZZ_ASSERT(count >= 0);
        for (int k = 0; k < count && k < 4; ++k) {
            FUZZ_ASSERT(TextConf::GetArrayText(base.c_str(), k) != nullptr || !stable);
        }
        (void)TextConf::GetArrayText(base.c_str(), -1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::silenceLog();
    static const bool installed = [] {
        TextConf::setFileReader(readFromInput);
        return true;
    }();
    (void)installed;
    g_files = fuzz::splitPieces(data, size, fuzz::kFileSeparator, 2);

    TextConf::reset();
    TextConf::load("th");
    // With no English entry every lookup loads the tables again (in the
    // settings' language), so found names are only checked with one.
    const bool stable = !TextConf::englishTable().empty();
    checkTable(TextConf::englishTable(), stable);
    checkTable(TextConf::localTable(), stable);
    (void)TextConf::GetText("");
    (void)TextConf::GetText("txt_not_in_any_table");
    TextConf::reset();
    return 0;
}
