// TaskGroups: which task kinds are bosses and which are formations whose fish
// leave together; one answer for the accounts, the tasks and the fish layer.
#pragma once

// The boss task kinds 6, 11, 12, 13, 19 and 23.
inline bool IsBossTask(int task) {
    switch (task) {
        case 6:
        case 11:
        case 12:
        case 13:
        case 19:
        case 23:
            return true;
        default:
            return false;
    }
}

// The formation task kinds 3, 10, 14, 15, 16, 18, 20, 21 and 22.
inline bool IsFormationTask(int task) {
    switch (task) {
        case 3:
        case 10:
        case 14:
        case 15:
        case 16:
        case 18:
        case 20:
        case 21:
        case 22:
            return true;
        default:
            return false;
    }
}
