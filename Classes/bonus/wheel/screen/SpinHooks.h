// installSpin: the start screen's lucky-wheel button (tag 1) opens SpinLayer
// on the running scene; the wheel's table is read at start-up.
#pragma once

struct ShellHooks;

void installSpin(ShellHooks& hooks);
