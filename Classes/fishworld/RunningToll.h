// The level being played, as the shell keeps it (g_GlobalUnits.m_cbToll).
//
// The headless fish world must not depend on the shell, so it reads the
// running level through this hook: the shell installs a source that returns
// its global; without one the value stored by SetRunningToll is used
// (tests, tools, the simulator). 0 means no level is running.
#pragma once

namespace FishSpace {

using RunningTollSource = int (*)();

// Installs the function that answers GetRunningToll (null: the stored value).
void SetRunningTollSource(RunningTollSource source);
// Stores the running level used while no source is installed.
void SetRunningToll(int toll);
// The running level.
int GetRunningToll();

}  // namespace FishSpace
