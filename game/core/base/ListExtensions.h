#pragma once
// In-place list shuffle (forward Fisher-Yates) and element swap.
#include <atomic>
#include <cstdint>
#include <random>
#include <utility>

#include "engine/platform/Application.h"

namespace Korvane::Extensions {

class ListExtensions {
public:
    // A fresh generator per call, seeded from the clock; with a run seed (--seed N) the sequence of shuffles is
    // reproducible instead.
    template <class List>
    static void Shuffle(List& list) {
        std::mt19937_64 rng(NextSeed());
        for (size_t i = 0; i < list.size(); ++i) {
            size_t j = i + Below(rng, list.size() - i);
            Swap(list, int(i), int(j));
        }
    }

    template <class List>
    static void Swap(List& list, int i, int j) {
        using std::swap;
        swap(list.at(size_t(i)), list.at(size_t(j)));
    }

private:
    static uint64_t NextSeed() {
        // The call counter keeps two shuffles within one clock tick from repeating each other.
        static std::atomic<uint64_t> calls{0};
        uint64_t n = calls.fetch_add(1, std::memory_order_relaxed);
        return Mix(engine::Application::SeedFor({.multiplier = 1}) ^ Mix(n + 0x9E3779B97F4A7C15ull));
    }
    static uint64_t Mix(uint64_t z) {  // splitmix64 finaliser
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, n) without modulo bias; written out so seeded runs match across standard libraries.
    static size_t Below(std::mt19937_64& rng, size_t n) {
        const uint64_t bound = uint64_t(n);
        const uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
        uint64_t r;
        do r = rng();
        while (r >= limit);
        return size_t(r % bound);
    }
};

}  // namespace Korvane::Extensions
