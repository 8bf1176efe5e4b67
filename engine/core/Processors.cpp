/*
 * Counts the processors this process may use and divides an index range among threads; the caller
 * runs the first band itself, then joins the others.
 */
#include "engine/core/Processors.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>
#ifdef __linux__
#include <sched.h>
#endif

namespace engine {

int Processors::Usable() {
#ifdef __linux__
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(CPU_COUNT(&set), 1);
#endif
    return std::max(int(std::thread::hardware_concurrency()), 1);
}

void Processors::Split(int count, int minPerBand, const std::function<void(int, int)>& job) {
    if (count <= 0) return;
    static const int usable = Usable();
    // With four processors, count 1000 and minPerBand 300 give 3 bands, starting at 0, 333 and 666
    // since the division rounds down.
    const int bands = std::clamp(count / std::max(minPerBand, 1), 1, std::min(usable, 4));
    std::vector<std::thread> others;
    others.reserve(size_t(bands - 1));
    // Widened to 64 bits because count times b can exceed an int.
    auto bandStart = [&](int b) { return int(int64_t(count) * b / bands); };
    for (int b = 1; b < bands; ++b) {
        const int s = bandStart(b), e = bandStart(b + 1);
        try {
            others.emplace_back([&job, s, e] { job(s, e); });
        } catch (const std::system_error&) {
            job(s, e);  // no thread to spare: here, then
        }
    }
    job(0, bandStart(1));
    for (std::thread& t : others) t.join();
}

}  // namespace engine
