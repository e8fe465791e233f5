// One libFuzzer program per loader; PA_FUZZ_LOADER names it. A loader that accepts a file the
// games cannot play with stops the run as a crash would, so that the file is kept.

#include "fuzz/FuzzLoaders.h"

#include "engine/core/Log.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const pa::fuzz::Loader* loader = pa::fuzz::FindLoader(PA_FUZZ_LOADER);
    if (!loader) {
        std::fprintf(stderr, "no loader named %s\n", PA_FUZZ_LOADER);
        std::abort();
    }
    std::string problem = loader->load(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!problem.empty()) {
        std::fprintf(stderr, "%s: %s\n", loader->name, problem.c_str());
        std::abort();
    }
    return 0;
}
