// A whole bundle file: the bytes are the archive, opened and every asset it names loaded as every kind.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzBundle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzzbundle::Path();
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    fuzzbundle::OpenAndLoadAll(path);
    return 0;
}
