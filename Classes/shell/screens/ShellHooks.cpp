/*
 * Holds the one set of hooks for the process, built empty on the first call of get().
 */
#include "Classes/shell/screens/ShellHooks.h"

ShellHooks& ShellHooks::get() {
    static ShellHooks hooks;
    return hooks;
}
