// A bundle's manifest: the bytes are manifest.json of a bundle holding a picture, a sound, a text and a label set.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzBundle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzzbundle::Path();
    fuzzbundle::WriteWithManifest(std::string(reinterpret_cast<const char*>(data), size), path);
    fuzzbundle::OpenAndLoadAll(path);
    return 0;
}
