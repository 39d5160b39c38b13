// --frame-stats: the wall time of every frame the program steps (input, updates and drawing),
// and the one line it prints at exit, naming the screen of the worst frame. Depends on nothing.
#pragma once

#include <string>
#include <vector>

namespace desktop {

class FrameStats {
public:
    // One frame of `milliseconds`, drawn on the screen named `screen`.
    void add(double milliseconds, const std::string& screen);
    size_t frames() const { return times_.size(); }
    // "frame stats: N frames, median X ms, p99 Y ms, worst Z ms (SCREEN)".
    std::string summary() const;

private:
    std::vector<double> times_;  // milliseconds, in the order stepped
    double worst_ = -1;
    std::string worstScreen_;
};

}  // namespace desktop
