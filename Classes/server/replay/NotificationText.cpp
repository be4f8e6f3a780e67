/*
 * Turns the raw bytes of a notification into pairs of field name and printed value, and sets two
 * such lists side by side so that a recorded session can be compared with its replay.
 * NotificationFields looks the sub-command up in a static table of layouts, and AddFields then
 * reads each listed field through Value, which checks the bounds. Bytes that fit no layout go to
 * AddWords instead, so they still show up as numbers. CompareNotifications runs both sides through
 * NotificationFields and pairs the results by position, not by name, so the order in which fields
 * are appended matters.
 */
#include "Classes/server/replay/NotificationText.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "Classes/core/CMD_Fish.h"
#include "Classes/core/SessionTap.h"

namespace FishSpace {

namespace {

// Width and Value both switch on this, so a new kind needs a case in each.
enum class Type : uint8_t { U8, U16, I32, I64, F32 };

// The offset counts from the start of the record. Elements of an array lie packed behind it, so
// element i starts at offset + i * Width(type).
struct Field {
    const char* name;
    unsigned offset;
    Type type;
    unsigned count;  // array length (1: plain)
};

// A nonzero size must equal the received byte count exactly, otherwise the fields are not used at
// all. With size 0 any length is accepted, and fields beyond the end print as "(missing)".
struct Layout {
    uint16_t sub;
    const char* name;
    unsigned size;  // fixed size; 0: a header and a list (100, 130)
    std::vector<Field> fields;
};

unsigned Width(Type t) {
    switch (t) {
        case Type::U8:
            return 1;
        case Type::U16:
            return 2;
        case Type::I32:
        case Type::F32:
            return 4;
        case Type::I64:
            return 8;
    }
    // Reached only by a value outside the enumerators.
    return 1;
}

// Built on the first call and shared from then on. Offsets are written out by hand and leave gaps
// where a wider value starts on its own alignment: in SUB_S_SHOT, cbDouble takes byte 6 and fAngle
// starts at 8, so byte 7 is not listed. A change to a record's structure must be repeated here.
// The three 52-byte task entries have no fields because NotificationFields takes theirs from
// TaskFields.
const std::vector<Layout>& Layouts() {
    static const std::vector<Layout> table = {
        {SessionTap::kScoreEvent,
         "score event",
         24,
         {{"lScore", 0, Type::I64, 1}, {"lPearl", 8, Type::I64, 1}, {"lExp", 16, Type::I64, 1}}},
        {SUB_S_FISH_DEAD,
         "SUB_S_FISH_DEAD",
         0,
         {{"wBulletID", 0, Type::I32, 1},
          {"cbDouble", 4, Type::U8, 1},
          {"lWinScore", 8, Type::I32, 1},
          {"wDeadCount", 12, Type::U16, 1}}},
        {SUB_S_TOLL_INFO,
         "SUB_S_TOLL_INFO",
         20,
         {{"iToll", 0, Type::I32, 1},
          {"iLineUp", 4, Type::I32, 1},
          {"iRandSwatch", 8, Type::I32, 1},
          {"iCurrentFrame", 12, Type::I32, 1},
          {"iGateCode", 16, Type::I32, 1}}},
        {SUB_S_SHOT,
         "SUB_S_SHOT",
         20,
         {{"wChairID", 0, Type::U16, 1},
          {"wBulletID", 2, Type::U16, 1},
          {"wShotMulity", 4, Type::U16, 1},
          {"cbDouble", 6, Type::U8, 1},
          {"fAngle", 8, Type::F32, 1},
          {"fPosX", 12, Type::F32, 1},
          {"fPosY", 16, Type::F32, 1}}},
        {SUB_S_CHANGE_CANNON,
         "SUB_S_CHANGE_CANNON",
         6,
         {{"wChairID", 0, Type::U16, 1},
          {"wCannon", 2, Type::U16, 1},
          {"cbNotUnlocked", 4, Type::U8, 1}}},
        {SUB_S_TASK_APPEAR, "SUB_S_TASK_APPEAR", 52, {}},
        {SUB_S_TASK_FINISH, "SUB_S_TASK_FINISH", 52, {}},
        {SUB_S_TASK_TIMEUP, "SUB_S_TASK_TIMEUP", 52, {}},
        {SUB_S_TASK_FISH,
         "SUB_S_TASK_FISH",
         12,
         {{"cbKind", 0, Type::U8, 1},
          {"iFishID", 4, Type::I32, 1},
          {"iMemberIndex", 8, Type::I32, 1}}},
        {SUB_S_TASK_NOTICE,
         "SUB_S_TASK_NOTICE",
         3,
         {{"cbTaskID", 0, Type::U8, 1},
          {"cbFishType", 1, Type::U8, 1},
          {"cbNoticeTime", 2, Type::U8, 1}}},
        {SUB_S_USER_INFO,
         "SUB_S_USER_INFO",
         32,
         {{"lScore", 0, Type::I64, 1},
          {"lExp", 8, Type::I64, 1},
          {"lPearl", 16, Type::I64, 1},
          {"wCannon", 24, Type::U16, 1},
          {"wUnlockCannon", 26, Type::U16, 1}}},
        {SUB_S_MULITY_CHANGE,
         "SUB_S_MULITY_CHANGE",
         8,
         {{"cbTaskID", 0, Type::U8, 1}, {"lMulity", 4, Type::I32, 1}}},
        {SUB_S_SKILL_START,
         "SUB_S_SKILL_START",
         8,
         {{"cbSkill", 0, Type::U8, 1}, {"wTime", 2, Type::U16, 1}, {"lPearl", 4, Type::I32, 1}}},
        {SUB_S_SKILL_TIMEUP, "SUB_S_SKILL_TIMEUP", 1, {{"cbSkill", 0, Type::U8, 1}}},
        {SUB_S_TIDE, "SUB_S_TIDE", 2, {{"cbKind", 0, Type::U8, 1}, {"cbBackID", 1, Type::U8, 1}}},
        {SUB_S_LOW_SEND,
         "SUB_S_LOW_SEND",
         8,
         {{"cbType", 0, Type::U8, 1}, {"wSeconds", 2, Type::U16, 1}, {"lScore", 4, Type::I32, 1}}},
        {SUB_S_COMPARE_SCORE, "SUB_S_COMPARE_SCORE", 8, {{"lScore", 0, Type::I64, 1}}},
        {SUB_S_COMPARE_RESULT,
         "SUB_S_COMPARE_RESULT",
         16,
         {{"cbWin", 0, Type::U8, 1}, {"cbResult", 1, Type::U8, 1}, {"lScore", 8, Type::I64, 1}}},
        {SUB_S_MARY_RESULT, "SUB_S_MARY_RESULT", 0, {{"wCount", 0, Type::U16, 1}}},
        {SUB_S_JINCHAN_RESULT,
         "SUB_S_JINCHAN_RESULT",
         8,
         {{"lWinScore", 0, Type::I32, 1}, {"iCell", 4, Type::I32, 1}}},
    };
    return table;
}

// One field list serves the appear, finish and time-up records, which share a 52-byte layout. The
// array iFishID covers 5 * 4 bytes from 28, so lValue follows at 48 and ends at 52.
const std::vector<Field>& TaskFields() {
    static const std::vector<Field> fields = {
        {"iTrackID", 4, Type::I32, 1},       {"cbTaskID", 8, Type::U8, 1},
        {"cbFishType", 9, Type::U8, 10},     {"wDoubleTime", 20, Type::U16, 1},
        {"wBulletMulity", 22, Type::U16, 1}, {"cbDoubleStart", 24, Type::U8, 1},
        {"cbDouble", 25, Type::U8, 1},       {"cbFishCount", 26, Type::U8, 1},
        {"iFishID", 28, Type::I32, 5},       {"lValue", 48, Type::I32, 1},
    };
    return fields;
}

// Formats one value found at the given offset. When it would run past the end, the text
// "(missing)" is returned instead: an I32 at offset 8 needs 12 bytes, so a 10-byte record has
// none.
std::string Value(const std::string& bytes, unsigned offset, Type type) {
    char text[48];
    const unsigned w = Width(type);
    if (offset + w > bytes.size()) return "(missing)";
    const char* p = bytes.data() + offset;
    switch (type) {
        case Type::U8:
            // The cast keeps bytes from 128 up positive where char is signed: 0xC8 prints as 200,
            // not -56.
            std::snprintf(text, sizeof text, "%u", static_cast<unsigned char>(*p));
            break;
        case Type::U16: {
            // Copied out with memcpy because the offset may not be aligned for the type, as with a
            // list cut at an odd place. The bytes are taken in the machine's own order.
            uint16_t v;
            std::memcpy(&v, p, 2);
            std::snprintf(text, sizeof text, "%u", v);
            break;
        }
        case Type::I32: {
            int32_t v;
            std::memcpy(&v, p, 4);
            std::snprintf(text, sizeof text, "%" PRId32, v);
            break;
        }
        case Type::I64: {
            int64_t v;
            std::memcpy(&v, p, 8);
            std::snprintf(text, sizeof text, "%" PRId64, v);
            break;
        }
        case Type::F32: {
            float v;
            std::memcpy(&v, p, 4);
            std::snprintf(text, sizeof text, "%.6g", static_cast<double>(v));
            break;
        }
    }
    return text;
}

// Appends one pair per element, and arrays get an index in the name. For cbFishType (offset 9,
// count 10) this gives cbFishType[0] at byte 9 up to cbFishType[9] at byte 18.
void AddFields(const std::vector<Field>& fields, const std::string& bytes,
               std::vector<std::pair<std::string, std::string>>& out) {
    for (const Field& f : fields) {
        for (unsigned i = 0; i < f.count; ++i) {
            std::string name = f.name;
            if (f.count > 1) name += "[" + std::to_string(i) + "]";
            out.emplace_back(name, Value(bytes, f.offset + i * Width(f.type), f.type));
        }
    }
}

// Lists bytes without a known layout as signed 32-bit words, then the last one to three as single
// unsigned bytes, both in decimal. Ten bytes from 0 give word@0, word@4, byte@8 and byte@9.
void AddWords(const std::string& bytes, unsigned from,
              std::vector<std::pair<std::string, std::string>>& out) {
    unsigned at = from;
    for (; at + 4 <= bytes.size(); at += 4)
        out.emplace_back("word@" + std::to_string(at), Value(bytes, at, Type::I32));
    for (; at < bytes.size(); ++at)
        out.emplace_back("byte@" + std::to_string(at), Value(bytes, at, Type::U8));
}

}  // namespace

std::string NotificationName(uint16_t sub) {
    // Tested before the table, so the marker for a silent side does not come out as an unknown
    // number.
    if (sub == kNoNotification) return "(none)";
    for (const Layout& l : Layouts())
        if (l.sub == sub) return l.name;
    return "notification " + std::to_string(sub);
}

std::vector<std::pair<std::string, std::string>> NotificationFields(uint16_t sub,
                                                                    const std::string& bytes) {
    std::vector<std::pair<std::string, std::string>> out;
    // The size comes first whatever the layout, so row 0 of a comparison holds the two lengths.
    out.emplace_back("size", std::to_string(bytes.size()));
    // Layouts returns a reference to one static table, which is why begin and end belong together
    // and the iterator stays valid below.
    const auto it = std::find_if(Layouts().begin(), Layouts().end(),
                                 [sub](const Layout& l) { return l.sub == sub; });
    // A wrong length makes the offsets doubtful, so a 19-byte SUB_S_SHOT is dumped as words rather
    // than read as fields.
    if (it == Layouts().end() || (it->size != 0 && it->size != bytes.size())) {
        AddWords(bytes, 0, out);
        return out;
    }
    const bool task =
        sub == SUB_S_TASK_APPEAR || sub == SUB_S_TASK_FINISH || sub == SUB_S_TASK_TIMEUP;
    AddFields(task ? TaskFields() : it->fields, bytes, out);
    if (sub == SUB_S_FISH_DEAD) {
        // The list is measured by the bytes present, not by wDeadCount, so a count that disagrees
        // with the list stays visible. Each entry is 8 bytes: the fish ID, then the member index.
        for (unsigned at = CMD_S_FishDead::kHeaderSize, k = 0; at + 8 <= bytes.size();
             at += 8, ++k) {
            const std::string name = "fish[" + std::to_string(k) + "]";
            out.emplace_back(name + ".iFishID", Value(bytes, at, Type::I32));
            out.emplace_back(name + ".iMemberIndex", Value(bytes, at + 4, Type::I32));
        }
    } else if (sub == SUB_S_MARY_RESULT) {
        uint16_t count = 0;
        // With fewer than two bytes the count stays 0 and no prize is listed.
        if (bytes.size() >= 2) std::memcpy(&count, bytes.data(), 2);
        // Prizes start at byte 4 and take 12 bytes each: the cell at +0, four fish types from +2
        // and the score at +8. The loop ends at the count or at the last whole entry, whichever
        // comes first. With count 3 and 30 bytes, two prizes end at 28 and the third would need
        // 40, so two are listed.
        for (unsigned k = 0; k < count && 4 + (k + 1) * 12 <= bytes.size(); ++k) {
            const unsigned at = 4 + k * 12;
            const std::string name = "prize[" + std::to_string(k) + "]";
            out.emplace_back(name + ".wCellIndex", Value(bytes, at, Type::U16));
            for (unsigned r = 0; r < 4; ++r)
                out.emplace_back(name + ".cbFishType[" + std::to_string(r) + "]",
                                 Value(bytes, at + 2 + r, Type::U8));
            out.emplace_back(name + ".lWinScore", Value(bytes, at + 8, Type::I32));
        }
    }
    return out;
}

// Rows are matched by index, and the shorter side is filled up with "-". A side that sent nothing
// and has empty bytes yields just its size row, so the other side's fields all stand against "-".
std::string CompareNotifications(uint16_t recordedSub, const std::string& recorded,
                                 uint16_t replaySub, const std::string& replay) {
    const auto a = NotificationFields(recordedSub, recorded);
    const auto b = NotificationFields(replaySub, replay);
    std::string out;
    char line[256];
    std::snprintf(line, sizeof line, "  %-26s %-22s %-22s\n", "field", "recorded", "replay");
    out += line;
    std::snprintf(line, sizeof line, "%s %-26s %-22s %-22s\n", recordedSub != replaySub ? "*" : " ",
                  "notification", NotificationName(recordedSub).c_str(),
                  NotificationName(replaySub).c_str());
    out += line;
    const std::size_t rows = std::max(a.size(), b.size());
    for (std::size_t i = 0; i < rows; ++i) {
        // Where the two sides name a row differently, the recorded name is the one printed.
        const std::string name = i < a.size() ? a[i].first : b[i].first;
        const std::string va = i < a.size() ? a[i].second : "-";
        const std::string vb = i < b.size() ? b[i].second : "-";
        // Names are compared too, since two different records may hold equal values in the same
        // row.
        const bool differ = va != vb || (i < a.size() && i < b.size() && a[i].first != b[i].first);
        std::snprintf(line, sizeof line, "%s %-26s %-22s %-22s\n", differ ? "*" : " ", name.c_str(),
                      va.c_str(), vb.c_str());
        out += line;
    }
    return out;
}

}  // namespace FishSpace
