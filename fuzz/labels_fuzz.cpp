// A label set of the remapping screen: the bytes are the set's file, read as a label set and as a text.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzBundle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzzbundle::Path();
    testbundles::BundleWriter()
        .Manifest(R"({"assets": {"Labels": {"kind": "labels", "file": "l.json"}}})")
        .File("l.json", testbundles::Bytes(data, data + size))
        .Write(path);
    fuzzbundle::OpenAndLoadAll(path);
    return 0;
}
