// Places a loaded module's thread-local block 16 bytes into a page, where the
// sanitiser's runtime takes the allocator's chunk header for the C library's
// and has its leak check scan a wild range, then exits so the check runs.
#include <dlfcn.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Chunks of the block's size, held so the leak check finds them reachable.
std::array<void*, 100000> held{};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s MODULE\n", argv[0]);
        return 2;
    }
    void* module = dlopen(argv[1], RTLD_NOW);
    if (module == nullptr) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    auto* block = reinterpret_cast<char* (*)()>(dlsym(module, "ModuleBlock"));
    if (block == nullptr) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    // The allocator hands out chunks of one size in order: walk them until the
    // next one starts 16 bytes into a page; the block takes that one.
    uintptr_t previous = 0;
    for (void*& chunk : held) {
        chunk = std::malloc(40);
        const auto here = reinterpret_cast<uintptr_t>(chunk);
        if (previous != 0 && (here + (here - previous)) % 4096 == 16) {
            break;
        }
        previous = here;
    }
    const auto place = reinterpret_cast<uintptr_t>(block());
    if (place % 4096 != 16) {
        std::fprintf(stderr, "the block landed %ju bytes into its page, not 16\n",
                     static_cast<uintmax_t>(place % 4096));
        return 2;
    }
    std::printf("block 16 bytes into its page\n");
    return 0;
}
