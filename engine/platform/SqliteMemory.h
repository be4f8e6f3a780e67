// The memory SQLite works in: blocks it frees are kept by size class and
// handed out again, so that a write the game repeats (the record saved every
// few seconds) takes no new memory from the heap once the first has run.
// Blocks above 64 KB come from the heap and go back to it.
//
// installSqliteMemory() takes effect only before SQLite is first used in the
// process (the store calls it before it opens a database); it returns whether
// SQLite allocates from the pools.
#pragma once

#include <cstddef>

namespace engine {

bool installSqliteMemory();
// Blocks taken from the heap for the pools since the program started.
std::size_t sqliteMemoryHeapBlocks();

}  // namespace engine
