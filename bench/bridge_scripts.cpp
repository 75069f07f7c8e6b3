// Writes the bridge's page scripts, as the application injects them at
// document start (the message channel, then the script list with the
// built-in groups' scripts in their registration order), one file each, so
// that the bare baseline can carry them (baseline --user-script): the bare
// window then makes the bridge's own invoke calls, answered by its trivial
// handler. The invoke key is a fixed one; the baseline checks no key.
//
//   bridge_scripts DIR      prints the files' paths, in injection order

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "bridge/bridge_scripts.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: bridge_scripts DIR\n";
        return 2;
    }
    using namespace lexora::bridge;
    std::vector<std::string> scripts{messageChannelScript()};
    const ScriptListInputs inputs{"main", "main", FreezePrototype::No, renderRequestScript("00000000000000000000"),
                                  {pathScript(), eventScript(), dragRegionScript(), printOverrideScript()}};
    for (const auto& script : buildScriptList(inputs))
        scripts.push_back(script.source);
    for (std::size_t i = 0; i < scripts.size(); ++i) {
        const std::string path = std::string(argv[1]) + "/bridge-script-" + std::to_string(i) + ".js";
        std::ofstream out(path, std::ios::binary);
        out << scripts[i];
        if (!out) {
            std::cerr << "bridge_scripts: cannot write " << path << "\n";
            return 1;
        }
        std::cout << path << "\n";
    }
    return 0;
}
