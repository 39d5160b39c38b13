// The one random generator behind every random draw of the game, so that a
// seeded headless run repeats exactly.
#pragma once

#include <cstdint>
#include <random>

namespace eng {

class Random {
public:
    static Random& instance();

    void seed(uint32_t seed);
    void seedFromClock();
    uint32_t seedValue() const { return seed_; }

    uint32_t next32();                 // uniform over 0 .. 2^32-1
    uint32_t below(uint32_t n);        // next32() % n; 0 when n is 0
    int nextInt();                     // 0 .. RAND_MAX-like 2^31-1, for rand()-style draws
    double nextUnit();                 // [0, 1)

    // The whole generator, to be put back later as it was (tests leave the process's one as found).
    struct State {
        std::mt19937 engine;
        uint32_t seed = 0;
    };
    State state() const { return {engine_, seed_}; }
    void restore(const State& state) {
        engine_ = state.engine;
        seed_ = state.seed;
    }

private:
    Random();
    std::mt19937 engine_;
    uint32_t seed_ = 0;
};

}  // namespace eng
