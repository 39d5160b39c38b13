// Mersenne-twister generator shared by the whole process.
#include "eng/Random.h"

#include <chrono>

namespace eng {

// Hands out numbers from one shared engine that is seeded from the clocks on first use, while
// calling seed with a fixed value makes the sequence that follows repeatable.
Random& Random::instance() {
    static Random r;
    return r;
}

Random::Random() { seedFromClock(); }

void Random::seed(uint32_t s) {
    seed_ = s;
    engine_.seed(s);
}

void Random::seedFromClock() {
    auto now = std::chrono::steady_clock::now().time_since_epoch().count() ^
               std::chrono::system_clock::now().time_since_epoch().count();
    seed(static_cast<uint32_t>(now ^ (now >> 32)));
}

uint32_t Random::next32() { return static_cast<uint32_t>(engine_()); }

uint32_t Random::below(uint32_t n) { return n == 0 ? 0 : next32() % n; }

// Dropping one bit leaves 31, so the result lies between 0 and 2147483647 and is not negative.
int Random::nextInt() { return static_cast<int>(next32() >> 1); }

// Dividing by 2^32 gives a value from 0 up to, but not including, 1.
double Random::nextUnit() { return next32() / 4294967296.0; }

}  // namespace eng
