// A libFuzzer-free entry point for the fuzz targets: runs each file named on
// the command line through LLVMFuzzerTestOneInput once. The normal test build
// (any compiler, no sanitizers) links every target with it, so a target that
// no longer compiles, or a kept input that breaks an invariant again, fails
// the ordinary suite and not only the fuzz stage.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s INPUT...\n", argv[0]);
        return 2;
    }
    for (int i = 1; i < argc; ++i) {
        std::ifstream file(argv[i], std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            return 1;
        }
        const std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        // A valid, non-null pointer for an empty input too, as libFuzzer passes.
        static const std::uint8_t empty = 0;
        const auto* data = bytes.empty() ? &empty : reinterpret_cast<const std::uint8_t*>(bytes.data());
        LLVMFuzzerTestOneInput(data, bytes.size());
    }
    std::printf("replayed %d inputs\n", argc - 1);
    return 0;
}
