// The stored preferences: the bytes are prefs.json. What is kept must be kept again when written and read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/platform/Prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using engine::Prefs;
    std::string why;
    std::optional<Prefs::Contents> read =
        Prefs::Parse(std::string_view(reinterpret_cast<const char*>(data), size), why);
    if (!read) {
        if (why.empty() || why.size() > 300) std::abort();  // a refusal says why, briefly
        return 0;
    }
    std::optional<Prefs::Contents> again = Prefs::Parse(Prefs::Format(read->values), why);
    if (!again || again->values.size() != read->values.size() || !again->dropped.empty()) std::abort();
    return 0;
}
