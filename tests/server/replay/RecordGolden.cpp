// golden_record: plays the scripted session on this build's content and
// records it, replacing the golden session the tests replay.
//   golden_record tests/server/replay/golden/level1.frpl
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "ScriptedSession.h"

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::puts("usage: golden_record FILE   (re-records the golden session into FILE)");
        return 0;
    }
    // A leading dash is refused so that a mistyped option does not become the name of the
    // recording. Wrong usage exits with 2, a failed run with 1.
    if (argc != 2 || argv[1][0] == '-') {
        std::fputs("usage: golden_record FILE   (re-records the golden session into FILE)\n",
                   stderr);
        return 2;
    }
    fishtest::ScriptedSession session;
    session.content = fishtest::ShippedContentDir();
    if (session.content.empty()) {
        std::fprintf(stderr, "golden_record: no generated content under %s\n", FISH_RESOURCES_OUT);
        return 1;
    }
    // The session needs a store it may wipe, since PlayScriptedSession deletes this directory
    // before it starts. Use a scratch path here, not one that holds saved data.
    session.store = (std::filesystem::temp_directory_path() / "golden_record_store").string();
    std::string error;
    if (!fishtest::PlayScriptedSession(session, argv[1], error)) {
        std::fprintf(stderr, "golden_record: %s\n", error.c_str());
        return 1;
    }
    // The error_code overloads do not throw, so a failed clean-up of the store does not turn a
    // finished recording into an error.
    std::error_code ec;
    std::filesystem::remove_all(session.store, ec);
    std::printf("recorded %s (%ju bytes)\n", argv[1],
                static_cast<std::uintmax_t>(std::filesystem::file_size(argv[1], ec)));
    return 0;
}
