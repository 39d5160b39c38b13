// The event viewer for content authors: plays one event script as a whole screen and, when asked,
// taps for the player (the bubble, the caption, a choice) and prints one plain line per row played.
// Depends on EventLayer, GameManager, Player and the engine's director and input queue.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "eng/Ref.h"
#include "eng/Scene.h"

class EventLayer;

namespace desktop {

struct EventViewerOptions {
    int eventID = 0;
    bool autotap = false;
    std::vector<int> choices;  // 1-based picks in order; the first choice once they run out
    double tapAfter = 1.0;     // seconds a wait stays on screen before the auto-tapper taps
};

class EventViewer {
public:
    using Printer = std::function<void(const std::string& line)>;

    EventViewer(EventViewerOptions options, Printer print);
    ~EventViewer();
    EventViewer(const EventViewer&) = delete;
    EventViewer& operator=(const EventViewer&) = delete;

    // "2,1,3" -> {2, 1, 3}; none when a piece is not a choice number 1..3.
    static std::optional<std::vector<int>> parseChoices(const std::string& text);

    // Builds the event's whole-screen scene and runs it in place of any running scene. False, with
    // a printed line, for event 0 or a script without rows. The game manager must exist already.
    bool start();
    // Call before every Director::step(dt) with the dt of that step: queues the auto-tapper's taps.
    void beforeStep(double dt);
    // The script has ended ("fin", or a fault that ends it as "fin" does).
    bool isFinished() const;
    // Why the event did not reach its end, "" when it did: a fault that ended it early, or, when
    // the run was to last until the end (`stoppedOnRequest` false), the row it was still on.
    std::string whyNotEnded(bool stoppedOnRequest) const;

    EventLayer* layer() const { return layer_.get(); }
    eng::Scene* scene() const { return scene_.get(); }

private:
    void printRow(int rowNumber, const std::vector<std::string>& row);
    void tapAt(const eng::Node& node);

    EventViewerOptions options_;
    Printer print_;
    eng::RefPtr<eng::Scene> scene_;
    eng::RefPtr<EventLayer> layer_;
    size_t nextChoice_ = 0;      // index into options_.choices
    // The wait being timed: row, page and kind; a change starts the clock again.
    int waitRow_ = -1;
    size_t waitPage_ = 0;
    int waitKind_ = 0;
    double waited_ = 0;
    int pick_ = 0;               // 0-based choice for the current choice wait
    bool fallbackSaid_ = false;  // the "cannot be taken" line, once per wait
};

}  // namespace desktop
