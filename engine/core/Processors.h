#pragma once
// The processors this process may run on (taskset narrows them), not the machine's, and work split across them.
#include <functional>

namespace engine {

class Processors {
public:
    static int Usable();
    // job(begin, end) over [0, count) in bands of at least minPerBand, on up to four threads (this one among
    // them); returns once every band is done. For large, even work on one frame's path (a picture stretched).
    static void Split(int count, int minPerBand, const std::function<void(int begin, int end)>& job);
};

}  // namespace engine
