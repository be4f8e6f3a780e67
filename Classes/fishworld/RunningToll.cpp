/*
 * Answers which level is running, asking the installed source on each call and otherwise returning
 * the last stored value.
 */
#include "Classes/fishworld/RunningToll.h"

namespace FishSpace {

namespace {
RunningTollSource g_source = nullptr;
int g_storedToll = 0;
}  // namespace

void SetRunningTollSource(RunningTollSource source) {
    g_source = source;
}
void SetRunningToll(int toll) {
    g_storedToll = toll;
}
int GetRunningToll() {
    return g_source != nullptr ? g_source() : g_storedToll;
}

}  // namespace FishSpace
