// Spawn scripts, line-ups and random swatches: file grammars and step rules.
#include <sstream>

#include "Classes/core/ServerRand.h"
#include "FishWorldTestSupport.h"

using namespace FishSpace;

namespace {

// These tests write small data files through m_dir, run the static loaders that fill the shared
// script, line-up and swatch tables, and then step reader objects frame by frame. What they
// compare is mostly the frame on which an entry comes out, so the loaders have to run before a
// reader is built or Reset. LineupWindowTest builds on this fixture and drives a line-up and a
// swatch side by side, with the line-up's window state deciding whether the swatch may emit.
// Captured log lines show which input lines were refused.
class SpawnTest : public fishtest::FishWorldTest {
protected:
    // Steps a script `frames` times and returns the entry count of each step.
    static std::vector<size_t> StepCounts(FishScript& s, int frames) {
        std::vector<size_t> counts;
        for (int i = 0; i < frames; ++i) {
            // The output list is new in each step, so its size is that step's count alone and not
            // a running total.
            std::vector<ScriptFrame> out;
            s.GetNextFrame(out);
            counts.push_back(out.size());
        }
        return counts;
    }
};

TEST_F(SpawnTest, ScriptEmitsEntriesOnTheirFrames) {
    WriteList("script.dat", {"script/7.dat"});
    // The first number of an entry sets m_bBigTrack, the second is the fish type and the third is
    // the frame. The "note" line is skipped without ending the list, which leaves three entries.
    m_dir.write("script/7.dat", "1\n(0,3,1,1001,0,0)\n(1,4,1,1002,-40,40)\nnote\n(0,5,5,1003)\n");
    FishScript::LoadAllScriptData();

    std::vector<ScriptFrame> entries;
    ASSERT_TRUE(FishScript::GetScriptInfoByID(7, entries));
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_TRUE(entries[1].m_bBigTrack);
    EXPECT_EQ(entries[1].m_iOffsetX, -40);
    EXPECT_EQ(entries[2].m_iOffsetX, 0);  // missing trailing numbers read 0
    EXPECT_FALSE(FishScript::GetScriptInfoByID(8, entries));

    FishScript s(7);
    // The first step is already frame 1, so both entries for frame 1 come out at once and the
    // entry for frame 5 comes out on the fifth step.
    EXPECT_EQ(StepCounts(s, 6), (std::vector<size_t>{2, 0, 0, 0, 1, 0}));
    // The clock goes on past the last entry: six steps give 6, although the script has nothing
    // after frame 5.
    EXPECT_EQ(s.GetNowFrameIndex(), 6);

    // An unknown script emits nothing and keeps its clock.
    FishScript unknown(99);
    EXPECT_EQ(StepCounts(unknown, 3), (std::vector<size_t>{0, 0, 0}));
    EXPECT_EQ(unknown.GetNowFrameIndex(), 0);
}

TEST_F(SpawnTest, ScriptKeepsAtMost32Entries) {
    std::ostringstream text;
    text << "1\n";
    // Each entry's frame equals its position in the file, so the frame of the last kept entry
    // tells which end was cut: 32 means that the first 32 stayed.
    for (int i = 1; i <= 40; ++i) text << "(0,3," << i << ",1001,0,0)\n";
    WriteList("script.dat", {"script/1.dat", "script/2.dat"});
    m_dir.write("script/1.dat", text.str());
    m_dir.write("script/2.dat", "1\nno entries\n");

    engine::ScopedLogCapture log;
    FishScript::LoadAllScriptData();
    const std::vector<ScriptFrame>* s = FishScript::FindScript(1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->size(), 32u);
    EXPECT_EQ(s->back().m_iFrame, 32);
    // Line 1 is the kind, lines 2..33 the kept entries; line 34 is the first lost.
    EXPECT_TRUE(log.contains("script/1.dat line 34: more than 32 entries"));
    EXPECT_EQ(FishScript::FindScript(2), nullptr);  // a file without entries adds nothing
}

// A window header is refused when it starts at frame 0 or ends before it starts. Entries belong to
// the header above them, so those under a refused header are dropped as well.
TEST_F(SpawnTest, LineupFileKeepsOnlyValidWindows) {
    WriteList("LineUp.dat", {"lineup/1.dat"});
    m_dir.write("lineup/1.dat",
                "(9,0)\n{0-100}\n(1,0)\n{300-200}\n(2,0)\n{100-400}\n(3,0)\n(4,120)\n{500-500}\n");
    engine::ScopedLogCapture log;
    FishLineup::LoadAllFishLieupData();
    // The key 1 comes from the file name lineup/1.dat.
    const auto& windows = FishLineup::m_mapVCFishInLineup.at(1);
    // Only 100-400 and 500-500 remain. A window may start and end on the same frame, because both
    // ends belong to it.
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[0].m_iStartFrame, 100);
    EXPECT_EQ(windows[0].m_iEndFrame, 400);
    ASSERT_EQ(windows[0].m_vcFishInLineup.size(), 2u);
    EXPECT_EQ(windows[0].m_vcFishInLineup[1].m_iFrameOffset, 120);
    EXPECT_TRUE(windows[1].m_vcFishInLineup.empty());  // an empty window is still a window
    EXPECT_TRUE(log.contains("lineup/1.dat line 1: script entry outside a kept window"));
    EXPECT_TRUE(log.contains("lineup/1.dat line 2: window 0-100 starts at frame 0"));
    EXPECT_TRUE(log.contains("lineup/1.dat line 4: window 300-200 ends before it starts"));
    EXPECT_TRUE(log.contains("lineup/1.dat line 5: script entry outside a kept window"));
}

// A window 100..400 starting scripts at offsets 0 and 120.
class LineupWindowTest : public SpawnTest {
protected:
    // The line-up takes its id from lineup/5.dat and the swatch from swatch/3.dat. Both tables are
    // loaded before the Reset calls, and both clocks start at 0, so the first Step is frame 1.
    void SetUp() override {
        SpawnTest::SetUp();
        WriteList("script.dat", {"script/1.dat", "script/2.dat"});
        // Script 1 has an entry on its frame 302, which is line-up frame 401.
        m_dir.write("script/1.dat", "1\n(0,3,1,1001,0,0)\n(0,3,2,1001,0,0)\n(0,3,302,1001,0,0)\n");
        m_dir.write("script/2.dat", "1\n(0,4,1,1002,0,0)\n");
        WriteList("LineUp.dat", {"lineup/5.dat"});
        m_dir.write("lineup/5.dat", "{100-400}\n(1,0)\n(2,120)\n");
        WriteList("randSwatch.dat", {"swatch/3.dat"});
        // The frames 99, 250 and 401 lie just before, inside and just after the window 100-400.
        m_dir.write("swatch/3.dat",
                    "(3,99,7,0,0,0,0,0,0)\n(3,250,7,0,0,0,0,0,0)\n"
                    "(4,401,8,0,0,0,0,0,0)\n");
        FishScript::LoadAllScriptData();
        FishLineup::LoadAllFishLieupData();
        FishRandSwatch::LoadAllRandSwatchData();
        m_lineup.Reset(5, 0);
        m_swatch.Reset(3, 0);
    }
    struct Frame {
        bool inWindow;
        std::vector<ScriptFrame> fish;
        std::vector<FishInSwatch> swatch;
    };
    // One gate-like frame: the line-up, then the swatch while no window is open.
    Frame Step() {
        Frame f;
        m_lineup.Update(f.inWindow, f.fish);
        // The line-up must be updated first, because it fills inWindow, which has no value before
        // that. The swatch is called during a window too, with false, so that the two clocks stay
        // level.
        m_swatch.update(!f.inWindow, f.swatch);
        return f;
    }
    FishLineup m_lineup;
    FishRandSwatch m_swatch;
};

// A script's frame 1 falls on window start plus offset. Script 1 therefore emits its frames 1 and
// 2 at 100 and 101, and script 2 with offset 120 emits at 100 + 120 = 220.
TEST_F(LineupWindowTest, WindowStartsScriptsAndCutsThemOff) {
    std::vector<int> lineupFrames;  // line-up frames that emitted fish
    std::vector<int> swatchFrames;
    // The loop runs well past 401, so a script that outlived the window or a swatch entry that
    // fired late would show up in the lists.
    for (int frame = 1; frame <= 450; ++frame) {
        Frame f = Step();
        EXPECT_EQ(f.inWindow, frame >= 100 && frame <= 400) << frame;
        // Asking about a frame by number has to agree with what the update reported for that same
        // frame.
        EXPECT_EQ(m_lineup.CheckInLineup(frame), f.inWindow);
        if (!f.fish.empty()) lineupFrames.push_back(frame);
        if (!f.swatch.empty()) swatchFrames.push_back(frame);
        if (frame == 220) {
            ASSERT_EQ(f.fish.size(), 1u);
            EXPECT_EQ(f.fish[0].m_iFishType, 4);  // script 2 emits its frame 1 at once
        }
        if (frame == 401) {
            // The running scripts are dropped on the first frame after the window, which is why
            // script 1 never reaches its frame 302.
            EXPECT_TRUE(m_lineup.GetRunningScripts().empty());
        }
    }
    EXPECT_EQ(lineupFrames, (std::vector<int>{100, 101, 220}));
    // The entry at 250 fell inside the window and never fires; 401 fires on time.
    EXPECT_EQ(swatchFrames, (std::vector<int>{99, 401}));
    EXPECT_EQ(m_swatch.GetNowFrame(), 450);  // the swatch clock runs while inactive
}

TEST_F(SpawnTest, SwatchCursorOnlyMovesForward) {
    WriteList("randSwatch.dat", {"swatch/1.dat"});
    // The second entry's frame 5 lies behind the first entry's frame 10, while the last two share
    // frame 20. The final line stops after three numbers.
    m_dir.write(
        "swatch/1.dat",
        "(3,10,7,0,0,0,0,0,0)\n(4,5,7,0,0,0,0,0,0)\n(100,20,9,12,1,2,3,0.5,1.5)\n(6,20,0)\n");
    engine::ScopedLogCapture log;
    FishRandSwatch::LoadAllRandSwatchData();
    EXPECT_TRUE(log.contains("swatch/1.dat line 2: frame 5 listed after frame 10"));
    const auto& entries = FishRandSwatch::m_mapVCFishInSwatch.at(1);
    // The misplaced entry is reported but still stored, so it keeps its place in the numbering.
    // Indexes count from 1, hence m_iIndex 3 for entries[2].
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[2].m_iIndex, 3);
    EXPECT_EQ(entries[2].m_iGroupTrackID, 12);
    EXPECT_DOUBLE_EQ(entries[2].m_dExtra2, 1.5);
    EXPECT_EQ(entries[3].m_iGroupTrackID, 0);

    FishRandSwatch s;
    s.Reset(1, 0);
    std::vector<int> fired;  // entry indexes
    for (int frame = 1; frame <= 30; ++frame) {
        std::vector<FishInSwatch> out;
        s.update(true, out);
        for (const FishInSwatch& e : out) fired.push_back(e.m_iIndex);
    }
    // When the cursor gets to entry 2 the clock is already at 10, so frame 5 can no longer match.
    // The entry is passed over without blocking the two behind it, which fire together on frame 20
    // in list order.
    EXPECT_EQ(fired, (std::vector<int>{1, 3, 4}));
}

TEST_F(SpawnTest, SwatchKeepsAtMost99999Entries) {
    std::string text;
    // A line with a five-digit frame is 12 characters long, and the many shorter ones make up for
    // the two longer ones at the end, so the text never reallocates.
    text.reserve(100001 * 12);
    for (int i = 1; i <= 100001; ++i) text += "(3," + std::to_string(i) + ",7)\n";
    WriteList("randSwatch.dat", {"swatch/2.dat"});
    m_dir.write("swatch/2.dat", text);
    engine::ScopedLogCapture log;
    FishRandSwatch::LoadAllRandSwatchData();
    EXPECT_EQ(FishRandSwatch::m_mapVCFishInSwatch.at(2).size(), 99999u);
    EXPECT_TRUE(log.contains("swatch/2.dat line 100000: more than 99999 entries"));
}

TEST_F(SpawnTest, RandomIdsAreDrawnInAscendingOrder) {
    // With nothing loaded both draws return 0. For a swatch this cannot be mistaken for a real id,
    // since the loader refuses swatch/0.dat below.
    EXPECT_EQ(FishRandSwatch::GetOneRandSwatchID(), 0);
    EXPECT_EQ(FishLineup::GetOneRandFixedLineupID(), 0);
    // The files are listed out of order on purpose: the draw must index the sorted ids 3, 7, 9 and
    // not the list order.
    WriteList("randSwatch.dat", {"swatch/9.dat", "swatch/3.dat", "swatch/7.dat", "swatch/0.dat"});
    for (const char* n : {"swatch/9.dat", "swatch/3.dat", "swatch/7.dat", "swatch/0.dat"}) {
        m_dir.write(n, "(3,1,7)\n");
    }
    engine::ScopedLogCapture log;
    FishRandSwatch::LoadAllRandSwatchData();
    EXPECT_TRUE(log.contains("no positive id in file name swatch/0.dat"));
    const int ids[] = {3, 7, 9};
    for (long seed : {1L, 2L, 3L, 99L}) {
        ServerSrand48(seed);
        // The first number after seeding is read here, then the same seed is set again so that the
        // draw under test gets that very number. A remainder of 1, for example, must give id 7.
        const long r = ServerLrand48();
        ServerSrand48(seed);
        EXPECT_EQ(FishRandSwatch::GetOneRandSwatchID(), ids[r % 3]) << seed;
    }
}

}  // namespace
