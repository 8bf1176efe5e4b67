// The stored preferences: the bytes are prefs.json. What is kept must be kept again when written and read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Json.h"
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
    engine::Json j{
        {"ints", engine::Json::object()}, {"floats", engine::Json::object()}, {"strings", engine::Json::object()}};
    for (auto& [k, v] : read->values) {
        if (auto* i = std::get_if<int>(&v))
            j["ints"][k] = *i;
        else if (auto* f = std::get_if<float>(&v))
            j["floats"][k] = *f;
        else
            j["strings"][k] = std::get<std::string>(v);
    }
    std::optional<Prefs::Contents> again =
        Prefs::Parse(j.dump(1, ' ', false, engine::Json::error_handler_t::replace), why);
    if (!again || again->values.size() != read->values.size() || !again->dropped.empty()) std::abort();
    return 0;
}
