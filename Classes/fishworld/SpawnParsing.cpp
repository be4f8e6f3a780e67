/*
 * Turns the text lines of spawn files into script frames, line-up windows and swatch entries. Each
 * entry line meets two readers: a shape check that only logs, then sscanf, which supplies the
 * stored values. Fields sscanf does not reach keep the zero defaults of their record. Unknown fish
 * types and late frames are logged but kept, while bad windows and entries beyond a limit are
 * dropped. Each parser reads its DataLines front to back, and the same object supplies the file
 * name and line number for messages.
 */
#include "Classes/fishworld/SpawnParsing.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/platform/Log.h"

namespace FishSpace {

namespace {

// Types a spawn entry may name; anything else never finds a catalogue entry.
bool IsCatalogueType(int type) {
    return type >= 0 && type <= 99;
}

void WarnUnknownType(const DataLines& lines, int type) {
    engine::log("%s line %d: fish type %d outside 0..99, the fish will never be created",
                lines.file().c_str(), lines.line(), type);
}

// Shape of an entry line: `open`, up to maxFields numbers separated by
// `sep`, then `close`; the last `decimalFields` numbers may have a fraction.
// Fewer numbers are the short form (the missing ones read 0). Returns "" for
// a well-formed line, else the reason.
std::string EntryShapeProblem(const std::string& text, char close, char sep, int maxFields,
                              int decimalFields) {
    // Starts behind the opening bracket, which the callers have already matched, so the text holds
    // at least one character.
    const char* p = text.c_str() + 1;
    for (int field = 1;; ++field) {
        while (*p == ' ' || *p == '\t') ++p;
        char* end = nullptr;
        // With 9 fields of which 2 are decimal, numbers 8 and 9 go through strtod. A fraction in
        // an earlier field stops strtol at the dot, which is then reported as an unexpected
        // character.
        if (field > maxFields - decimalFields) {
            std::strtod(p, &end);
        } else {
            std::strtol(p, &end, 10);
        }
        if (end == p) return "number " + std::to_string(field) + " is not a number";
        p = end;
        while (*p == ' ' || *p == '\t') ++p;
        // Testing for the closing bracket before the separator is what lets the short form pass:
        // "(3,7)" is well formed even where six numbers are allowed.
        if (*p == close) break;
        if (*p != sep) {
            return *p == '\0' || *p == '\r' ? std::string("no closing '") + close + "'"
                                            : "unexpected '" + std::string(1, *p) +
                                                  "' after number " + std::to_string(field);
        }
        if (field == maxFields) return "more than " + std::to_string(maxFields) + " numbers";
        ++p;
    }
    // Trailing white space is accepted, including the carriage return of a Windows line ending.
    for (++p; *p != '\0'; ++p) {
        if (std::isspace(static_cast<unsigned char>(*p)) == 0) {
            return std::string("text after '") + close + "'";
        }
    }
    return "";
}

// Reports a malformed entry line once; the entry is still read as the
// format reads it (numbers up to the bad one, the rest 0).
void CheckEntryShape(const DataLines& lines, const std::string& text, char close, char sep,
                     int maxFields, int decimalFields = 0) {
    const std::string problem = EntryShapeProblem(text, close, sep, maxFields, decimalFields);
    if (problem.empty()) return;
    engine::log("%s line %d: %s, read as far as it goes: %s", lines.file().c_str(), lines.line(),
                problem.c_str(), text.c_str());
}

}  // namespace

std::vector<ScriptFrame> ParseScriptFile(DataLines& lines) {
    std::vector<ScriptFrame> entries;
    std::string text;
    // The first line is consumed whatever it holds, so an entry placed there is not read.
    if (!lines.Next(text)) return entries;  // line 1: the kind, no effect on spawning
    while (lines.Next(text)) {
        // The limit is tested before the line is looked at. Once 32 entries are stored, blank
        // lines and notes may still follow without a message; only a further "(" line is logged.
        if (entries.size() >= static_cast<std::size_t>(MAX_SCRIPT_ENTRIES)) {
            // The rest of the file is ignored; report the first entry lost.
            do {
                if (!text.empty() && text[0] == '(') {
                    engine::log("%s line %d: more than %d entries, rest of the file ignored",
                                lines.file().c_str(), lines.line(), MAX_SCRIPT_ENTRIES);
                    break;
                }
            } while (lines.Next(text));
            break;
        }
        if (text.empty() || text[0] != '(') continue;
        CheckEntryShape(lines, text, ')', ',', 6);
        int big = 0;
        ScriptFrame f;
        // "(1,5,30)" fills big, type and frame and leaves path and offsets at 0. The flag goes
        // through an int because %d cannot write to a bool.
        std::sscanf(text.c_str(), "(%d,%d,%d,%d,%d,%d", &big, &f.m_iFishType, &f.m_iFrame,
                    &f.m_iTrackID, &f.m_iOffsetX, &f.m_iOffsetY);
        f.m_bBigTrack = big != 0;
        if (!IsCatalogueType(f.m_iFishType)) WarnUnknownType(lines, f.m_iFishType);
        entries.push_back(f);
    }
    return entries;
}

std::vector<LineupInfo> ParseLineupFile(DataLines& lines) {
    std::vector<LineupInfo> windows;
    LineupInfo open;
    bool haveOpen = false;  // a "{" line was seen
    bool openKept = false;  // ... and its window is valid
    // Stores the open window if it is valid and resets the state either way, so entries of one
    // window cannot leak into the next.
    auto close = [&]() {
        if (haveOpen && openKept) windows.push_back(open);
        open = LineupInfo();
        haveOpen = openKept = false;
    };
    std::string text;
    while (lines.Next(text)) {
        if (text.empty()) continue;
        if (text[0] == '{') {
            close();
            haveOpen = true;
            CheckEntryShape(lines, text, '}', '-', 2);
            // The dash in the format is consumed as a separator, so "{100-200}" yields 200 and not
            // -200. "{100}" leaves the end at 0 and is dropped as ending before it starts.
            std::sscanf(text.c_str(), "{%d-%d", &open.m_iStartFrame, &open.m_iEndFrame);
            openKept = open.m_iStartFrame > 0 && open.m_iEndFrame >= open.m_iStartFrame;
            if (open.m_iStartFrame <= 0) {
                engine::log("%s line %d: window %d-%d starts at frame %d, dropped",
                            lines.file().c_str(), lines.line(), open.m_iStartFrame,
                            open.m_iEndFrame, open.m_iStartFrame);
            } else if (!openKept) {
                engine::log("%s line %d: window %d-%d ends before it starts, dropped",
                            lines.file().c_str(), lines.line(), open.m_iStartFrame,
                            open.m_iEndFrame);
            }
        } else if (text[0] == '(') {
            CheckEntryShape(lines, text, ')', ',', 2);
            FishInLineup entry;
            std::sscanf(text.c_str(), "(%d,%d", &entry.m_iScriptID, &entry.m_iFrameOffset);
            // False both before the first window and inside a dropped one, so this one test covers
            // both cases.
            if (!openKept) {
                engine::log("%s line %d: script entry outside a kept window, dropped",
                            lines.file().c_str(), lines.line());
                continue;
            }
            open.m_vcFishInLineup.push_back(entry);
        }
    }
    // No further "{" line follows the last window, so it has to be stored here.
    close();
    return windows;
}

std::vector<FishInSwatch> ParseSwatchFile(DataLines& lines) {
    std::vector<FishInSwatch> entries;
    std::string text;
    int lastFrame = 0;
    while (lines.Next(text)) {
        if (text.empty() || text[0] != '(') continue;
        if (entries.size() >= static_cast<std::size_t>(MAX_SWATCH_ENTRIES)) {
            engine::log("%s line %d: more than %d entries, rest of the file ignored",
                        lines.file().c_str(), lines.line(), MAX_SWATCH_ENTRIES);
            break;
        }
        CheckEntryShape(lines, text, ')', ',', 9, 2);
        FishInSwatch e;
        std::sscanf(text.c_str(), "(%d,%d,%d,%d,%d,%d,%d,%lf,%lf", &e.m_iFishType, &e.m_iFrame,
                    &e.m_iTrackID, &e.m_iGroupTrackID, &e.m_iExtra1, &e.m_iExtra2, &e.m_iExtra3,
                    &e.m_dExtra1, &e.m_dExtra2);
        // Taken before the push, so the first entry gets 1; skipped lines do not use up a number.
        e.m_iIndex = static_cast<int>(entries.size()) + 1;
        if (e.m_iFishType != GROUP_FISH_TYPE && !IsCatalogueType(e.m_iFishType)) {
            WarnUnknownType(lines, e.m_iFishType);
        }
        // lastFrame holds the highest frame so far, since a late entry does not lower it: with 10,
        // 5, 7 both 5 and 7 are reported against 10. Equal frames pass.
        if (e.m_iFrame < lastFrame) {
            engine::log("%s line %d: frame %d listed after frame %d, the entry will never fire",
                        lines.file().c_str(), lines.line(), e.m_iFrame, lastFrame);
        } else {
            lastFrame = e.m_iFrame;
        }
        entries.push_back(e);
    }
    return entries;
}

}  // namespace FishSpace
