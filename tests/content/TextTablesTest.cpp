// The four text tables and the four loading-tip files: line grammar, the same
// names in every language, the same printf arguments per name, and lookups
// through the game's own text table.
#include <map>
#include <set>

#include "Classes/common/CommonSettings.h"
#include "Classes/common/TextConf.h"
#include "ContentTest.h"
#include "engine/platform/Log.h"

namespace contenttest {
namespace {

const char* const kTextFiles[] = {"text_en.conf", "text_yinni.conf", "text_taiguo.conf",
                                  "text_yuenan.conf"};
const char* const kTipFiles[] = {"loadtips_en.conf", "loadtips_yinni.conf", "loadtips_taiguo.conf",
                                 "loadtips_yuenan.conf"};

// Every name the screens look up, with the printf arguments it is formatted with.
std::map<std::string, std::string> expectedNames() {
    // The second string lists the conversions in the order the arguments are passed: "sd" takes a
    // text and then a number. The order must be the same in every language, because plain printf
    // conversions take their arguments by position, so a translation cannot swap them.
    std::map<std::string, std::string> n = {
        {"share_popup_layer_title", ""},
        {"share_layer_fb_title", ""},
        {"share_layer_fb_content", ""},
        {"share_layer_whatsapp_content", ""},
        {"message_layer_tips_9", ""},
        {"message_layer_tips_11", ""},
        {"message_layer_btn_label_5", ""},
        {"exit_login_1_4", "dd"},
        {"exit_login_min", "d"},
        {"login_reward_coins", "dd"},
        {"login_reward_scene", "ds"},
        {"tip_get_double", ""},
        {"tip_not_no_gold", ""},
        {"unlock_lv_not_enough", ""},
        {"lock_scene_cfg_error", ""},
        {"unlock_cannon_first", "d"},
        {"message_layer_tips_8", ""},
        {"message_layer_btn_label_3", ""},
        {"message_layer_btn_label_4", ""},
        {"tip_not_double_notchange", ""},
        {"tip_is_low_gun", ""},
        {"this_unlock", ""},
        {"skill_tips[0]", "d"},
        {"skill_tips[1]", ""},
        {"skill_tips[2]", "d"},
        {"skill_tips[3]", "d"},
        {"skill_tips[4]", "d"},
        {"tip_double_no10000", ""},
        {"tip_nogold_10000", ""},
        {"message_layer_tips_15", ""},
        {"toll_component_double_energy", ""},
        {"toll_component_tide", ""},
        {"cannon_name", "d"},
        {"tip_lock_may", ""},
        {"tip_lock_click", ""},
        {"game_tip_add_cannon[0]", ""},
        {"game_tip_add_cannon[1]", ""},
        {"game_tip_add_cannon[2]", ""},
        {"push_timetable_gift", "s"},
        {"review_popup_title", ""},
        {"review_popup_text", ""},
        {"review_popup_done", ""},
        {"review_popup_rate", ""},
        {"review_popup_later", ""},
        {"opt_review", ""},
        {"exit_login_claim", ""},
        {"exit_task_text", "sd"},
        {"exit_task_go", ""},
        {"task_layer_unlock_cannon", ""},
        {"task_layer_required", ""},
        {"levelup_popup_title", ""},
        {"levelup_popup_get_new_level", ""},
        {"levelup_popup_get_new_name", ""},
        {"levelup_popup_coin", "d"},
        {"tip_nga_cannon_1", ""},
        {"tip_nga_cannon_2", "d"},
        {"tip_nga_cannon_3", ""},
        {"gm_lock_level", "s"},
        {"gm_unlock_lowly", ""},
        {"opt_title", ""},
        {"opt_music", ""},
        {"opt_sound", ""},
        {"opt_effec", ""},
        {"fish_multiples_layer_title", ""},
        {"toll_component_super_boss", ""},
        {"toll_component_small_boss", ""},
        {"toll_component_big_boss", ""},
        {"jinchan_gold_not_enough", ""},
        {"jinchan_not_pet", ""},
        {"sp_title", ""},
        {"sp_spin", ""},
        {"sp_free", ""},
        {"task_layer_title", ""},
        {"task_layer_get_coins", ""},
        {"task_layer_complete", ""},
        {"dyb_title", ""},
        {"dyb_collect_btn", ""},
        {"dyb_watch_ad_btn", ""},
        {"dyb_tips", ""},
        {"message_layer_tips_13", "d"},
        {"message_layer_tips_12", "d"},
        {"message_layer_tips_4", ""},
        {"logo_layer_tips", ""},
        {"login_logo_text", ""},
        {"login_daily_btn", ""},
        {"login_lucky_spin_btn", ""},
        {"login_shop_btn", ""},
        {"message_layer_tips_10", "d"},
        {"message_layer_tips_1", ""},
        {"message_layer_btn_label_1", ""},
        {"message_layer_btn_label_2", ""},
        {"ld_fight_ing", ""},
        {"ld_resource_failed", ""},
        {"ld_update_now", "d"},
        {"ld_reload", ""},
        {"shop_title", ""},
        {"message_layer_tips_2", ""},
        {"message_layer_tips_6", "d"},
        {"message_layer_tips_7", "d"},
        {"message_layer_tips_19", ""},
        {"message_layer_tips_20", ""},
    };
    // The numbered names differ in where they start: desi_1 to desi_45 and dyb_d1 to dyb_d7 count
    // from 1, toll_name[0] to toll_name[5] from 0. These 58 names and the 101 listed above make
    // the 159 the first test expects.
    for (int i = 1; i <= 45; ++i) n["desi_" + std::to_string(i)] = "";
    for (int i = 1; i <= 7; ++i) n["dyb_d" + std::to_string(i)] = "";
    for (int i = 0; i < 6; ++i) n["toll_name[" + std::to_string(i) + "]"] = "";
    return n;
}

// The conversions of a printf format ("%d %s" -> "ds"); "%%" is a literal.
// False for a "%" that starts no conversion the texts may use.
bool conversions(const std::string& text, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        // Both signs are consumed together, so "%%d" is a literal percent sign followed by a plain
        // d and adds nothing to out.
        if (i + 1 < text.size() && text[i + 1] == '%') {
            ++i;
            continue;
        }
        // Flags, widths and other letters are refused, so "%02d" and "%u" return false, as does a
        // "%" at the very end. out then holds only the conversions found before that point.
        if (i + 1 >= text.size() || (text[i + 1] != 'd' && text[i + 1] != 's')) return false;
        out += text[++i];
    }
    return true;
}

// Walks from lead byte to lead byte. Each lead byte says how many continuation bytes must follow,
// and these are checked before moving on to the next character. An empty string is valid.
bool validUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The shifts leave the marker bits of the lead byte: 110 (6) announces one more byte, 1110
        // (14) two and 11110 (30) three. For example, 0xC3 >> 5 is 6, so one byte follows. A
        // continuation byte in lead position matches none of them and gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // Refuses a character cut off by the end of the string: with size 5, a two-byte lead at i
        // = 4 gives 4 + 1 >= 5. The added 1 lets a single-byte character stand in the last
        // position. The test for a negative extra comes first so that -1 never enters the sum.
        if (extra < 0 || i + extra >= s.size() + (extra == 0 ? 1 : 0)) return false;
        for (int k = 1; k <= extra; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
        }
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

// Counts the bytes that are not continuation bytes (10xxxxxx), which is one per character in valid
// UTF-8. "é" takes two bytes but counts once, so a length limit treats all languages alike.
std::size_t codePoints(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += (c >> 6) != 2;
    return n;
}

// The entries of one text file together with the complaints about it. Complaints are collected
// instead of ending the read, so one run shows as many of a file's problems as possible.
struct Table {
    std::map<std::string, std::string> texts;
    std::vector<std::string> problems;
};

// Reads a text table line by line as the game does, strictly.
Table readTable(const std::string& file) {
    Table t;
    std::string text;
    if (!readShipped(file, text)) {
        t.problems.push_back(file + ": missing");
        return t;
    }
    // The mark is itself valid UTF-8, so the check below would let it through. It would then
    // become part of the first line, hiding a leading "#" or changing the first name.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) t.problems.push_back(file + ": byte-order mark");
    if (!validUtf8(text)) t.problems.push_back(file + ": not UTF-8");
    std::vector<std::string> lines = splitLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        std::string where = file + " line " + std::to_string(i + 1) + ": ";
        // A "#" starts a comment only in the first column; after a space it belongs to an ordinary
        // entry line and is checked as such.
        if (l.empty() || l[0] == '#') continue;
        if (l.size() > 1024) t.problems.push_back(where + "longer than 1024 bytes");
        // Lines are split at "\n" alone, so a file with "\r\n" endings would leave the "\r" at the
        // end of every text.
        if (l.find('\r') != std::string::npos) t.problems.push_back(where + "carriage return");
        std::size_t eq = l.find('=');
        if (eq == std::string::npos) {
            t.problems.push_back(where + "no \"=\"");
            continue;
        }
        // Reported but not skipped: the entry is still stored, with everything after the first "="
        // as its text.
        if (l.find('=', eq + 1) != std::string::npos) t.problems.push_back(where + "second \"=\"");
        std::string name = l.substr(0, eq), value = l.substr(eq + 1);
        // The tests for empty come first because front() and back() must not be called on an empty
        // string. Names may have up to 127 bytes.
        if (name.empty() || name.size() > 127 || value.empty() || name.front() == ' ' ||
            name.back() == ' ' || value.front() == ' ' || value.back() == ' ') {
            t.problems.push_back(where + "name or text empty, too long or padded");
        }
        // emplace does not overwrite, so a repeated name keeps its first text.
        if (!t.texts.emplace(name, value).second) t.problems.push_back(where + name + " repeated");
    }
    return t;
}

class TextTablesTest : public ContentTest {};

// The check runs both ways: each expected name must be present with its exact arguments, and each
// name in the file must be expected. A new text therefore has to be added to expectedNames() and
// to all four files together.
TEST_F(TextTablesTest, EveryLanguageHoldsEveryNameWithItsArguments) {
    std::map<std::string, std::string> expected = expectedNames();
    // The asset list's 147 entries, the login reward's two messages, the
    // local notice, the review popup and the exit popup's offer and shortcut.
    ASSERT_EQ(expected.size(), 159u);
    for (const char* file : kTextFiles) {
        SCOPED_TRACE(file);
        Table t = readTable(file);
        EXPECT_TRUE(t.problems.empty()) << joinLines(t.problems);
        for (const auto& [name, args] : expected) {
            auto it = t.texts.find(name);
            if (it == t.texts.end()) {
                ADD_FAILURE() << "missing " << name;
                continue;
            }
            // conversions() clears and refills this string, and the comparison is exact, so a
            // missing, extra or swapped argument fails, as does a %s where %d is expected.
            std::string got;
            EXPECT_TRUE(conversions(it->second, got)) << name << ": stray %";
            EXPECT_EQ(got, args) << name << ": " << it->second;
        }
        for (const auto& [name, text] : t.texts) {
            EXPECT_EQ(expected.count(name), 1u) << "unknown name " << name;
        }
    }
}

TEST_F(TextTablesTest, ShareTextFitsTheShareCommand) {
    // Title and body travel joined in a 256-byte command.
    for (const char* file : kTextFiles) {
        Table t = readTable(file);
        // Measured in bytes, not characters, since the command has a byte limit. At most 199 bytes
        // pass, which leaves 57 of the 256 for the rest of the command.
        EXPECT_LT(t.texts["share_layer_fb_title"].size() + t.texts["share_layer_fb_content"].size(),
                  200u)
            << file;
    }
}

TEST_F(TextTablesTest, GameTextTableAnswersEveryName) {
    // The shell routes the text tables through the reader that also takes
    // the ".vrxk" form; so does this test.
    TextConf::setFileReader(
        [](const std::string& name, std::string& out) { return readShipped(name, out); });
    std::map<std::string, std::string> expected = expectedNames();
    for (const char* code : {"en", "in", "th", "vi"}) {
        SCOPED_TRACE(code);
        // Drops the previous language, so a name missing from this one cannot be answered with a
        // text that is still loaded.
        TextConf::reset();
        TextConf::load(code);
        // Reads the file the game itself picks for this code, but through the strict reader above,
        // so the game's parser is compared with an independent one.
        Table local = readTable(TextConf::fileForLanguage(code));
        // Opened after the loading, so only the look-ups below can add lines to it.
        engine::ScopedLogCapture log;
        for (const auto& [name, args] : expected) {
            const char* text = TextConf::GetText(name.c_str());
            // Has to stop the test, because building a std::string from a null pointer is
            // undefined.
            ASSERT_NE(text, nullptr) << name;
            EXPECT_EQ(std::string(text), local.texts[name]) << name;
        }
        EXPECT_EQ(log.countContaining("Text not found"), 0);
        // Counts toll_name[0] to toll_name[5], the six names that expectedNames() generates.
        EXPECT_EQ(TextConf::getArrayTextCount("toll_name"), 6);
    }
    // The table and its reader are static, so both are put back for the tests that run later in
    // the same process.
    TextConf::reset();
    TextConf::setFileReader(nullptr);
}

TEST_F(TextTablesTest, LoadingTipsAreConsecutiveShortLines) {
    for (const char* file : kTipFiles) {
        SCOPED_TRACE(file);
        IniCheck tips = ini(file);
        EXPECT_TRUE(tips.problems().empty()) << joinLines(tips.problems());
        EXPECT_EQ(tips.sections(), std::vector<std::string>{"TIPS"});
        std::vector<std::string> keys = tips.keys("TIPS");
        EXPECT_EQ(keys.size(), 20u);
        // Keys are compared in file order, so a gap shows at once: with 1, 2, 4 the third key (i =
        // 2) should be "3" and fails.
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // Reading stops at the first missing number.
            EXPECT_EQ(keys[i], std::to_string(i + 1));
            std::string tip = tips.get("TIPS", keys[i]).value_or("");
            // About 60 Latin characters fit a line; two lines at most.
            EXPECT_LT(codePoints(tip), 120u) << "tip " << keys[i];
            EXPECT_TRUE(validUtf8(tip));
        }
    }
}

}  // namespace
}  // namespace contenttest
