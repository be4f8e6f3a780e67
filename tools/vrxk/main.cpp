// vrxk: command-line front of VrxkTool (see VrxkTool.h).
#include <string>
#include <vector>

#include "tools/vrxk/VrxkTool.h"

int main(int argc, char** argv) {
    return vrxk::runTool(std::vector<std::string>(argv + 1, argv + argc));
}
