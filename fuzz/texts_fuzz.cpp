// A text table of the languages bundle: the bytes are the table. A table read holds texts; one refused says why.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/core/Log.h"
#include "game/resources/TextTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::quiet = true;
    std::map<std::string, std::string> texts;
    std::string why;
    const bool read = Korvane::Tessalon::TextTable::Read(std::string_view(reinterpret_cast<const char*>(data), size),
                                                         "fuzz", texts, why);
    if (read == texts.empty() || (!read && (why.empty() || why.size() > 300))) std::abort();
    return 0;
}
