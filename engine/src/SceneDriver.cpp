// SceneDriver: input goes through the director's queue exactly as a backend would put it there,
// so taps exercise the real dispatch inside Director::step.
#include "eng/SceneDriver.h"

#include <cmath>
#include <functional>

#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/Node.h"
#include "eng/Scene.h"

namespace eng {
namespace {

// Plays input into the running scene and looks nodes up in it. An input call such as tap or type
// fills an InputEvent, puts it in the director's queue and runs a step, so the event has met a
// frame by the time the call returns. The touch calls share pressed_ and finger_, which say
// whether the simulated finger is down and where it last was. The finders walk the scene depth
// first, a parent before its children, and hand back plain pointers that keep no node alive.
void collect(Node* node, const std::function<bool(const Node&)>& match, std::vector<Node*>& out, bool firstOnly) {
    if (match(*node)) {
        out.push_back(node);
        if (firstOnly) return;
    }
    // A copy: a finder must not trip over a scene that changes under a test's feet.
    std::vector<RefPtr<Node>> children = node->children();
    for (const auto& child : children) {
        collect(child.get(), match, out, firstOnly);
        // A hit deeper down ends the search at every level on the way back up, so out holds one
        // node at most.
        if (firstOnly && !out.empty()) return;
    }
}

std::vector<Node*> findIn(Scene* scene, const std::function<bool(const Node&)>& match, bool firstOnly) {
    std::vector<Node*> out;
    if (scene) collect(scene, match, out, firstOnly);
    return out;
}

InputEvent event(InputEvent::Type type) {
    InputEvent e;
    e.type = type;
    return e;
}

Node* first(const std::vector<Node*>& nodes) { return nodes.empty() ? nullptr : nodes.front(); }

}  // namespace

SceneDriver::SceneDriver() : director_(Director::instance()) {}
SceneDriver::SceneDriver(Director& director) : director_(director) {}

// ---------------------------------------------------------------- time

void SceneDriver::stepFrames(int n, double dt) {
    for (int i = 0; i < n; ++i) director_.step(dt);
}

// A director without a positive interval falls back to kFrame, which keeps stepSeconds from
// dividing by zero.
double SceneDriver::frame() const { return director_.frameInterval() > 0 ? director_.frameInterval() : kFrame; }

void SceneDriver::stepSeconds(double seconds) {
    double dt = frame();
    // Written as a negated test so that NaN is caught as well. Zero returns quietly; a negative or
    // NaN span is logged first.
    if (!(seconds > 0)) {
        if (seconds < 0 || std::isnan(seconds)) logf("SceneDriver: cannot step %g seconds", seconds);
        return;
    }
    // A hair of tolerance so that 0.05 s at 60 frames a second is 3 frames, not 3 and a sliver.
    auto frames = static_cast<long>(std::ceil(seconds / dt - 1e-9));
    if (frames < 1) frames = 1;
    double done = 0;
    for (long i = 0; i + 1 < frames; ++i) {
        director_.step(dt);
        done += dt;
    }
    // The last step takes what is left, so the steps add up to the span asked for: 0.04 s with a
    // dt of 1/60 s gives two full steps and one of about 0.0067 s.
    director_.step(seconds - done);
}

// ---------------------------------------------------------------- input

void SceneDriver::queueTouch(InputEvent::Type type, Vec2 point) {
    InputEvent e = event(type);
    e.id = kFinger;
    e.point = point;
    director_.queueEvent(e);
}

void SceneDriver::tap(Vec2 p) {
    // The simulated finger has one id, so an earlier press is ended before a new touch begins;
    // that release costs a step of its own.
    if (pressed_) release();
    queueTouch(InputEvent::Type::TouchBegan, p);
    // Both events are queued ahead of a single step, so the touch begins and ends within the same
    // frame.
    queueTouch(InputEvent::Type::TouchEnded, p);
    finger_ = p;
    director_.step(frame());
}

void SceneDriver::press(Vec2 p) {
    if (pressed_) release();
    queueTouch(InputEvent::Type::TouchBegan, p);
    pressed_ = true;
    finger_ = p;
    director_.step(frame());
}

void SceneDriver::moveTo(Vec2 p) {
    if (!pressed_) {
        log("SceneDriver: moveTo without a press");
        return;
    }
    queueTouch(InputEvent::Type::TouchMoved, p);
    // release ends the touch here, as it takes no point of its own.
    finger_ = p;
    director_.step(frame());
}

void SceneDriver::release() {
    if (!pressed_) {
        log("SceneDriver: release without a press");
        return;
    }
    queueTouch(InputEvent::Type::TouchEnded, finger_);
    pressed_ = false;
    director_.step(frame());
}

// Takes one step for the press, one for each move and one for the release, plus another if a
// finger was already down.
void SceneDriver::drag(Vec2 from, Vec2 to, int steps) {
    press(from);
    if (steps < 1) steps = 1;
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        // With 4 steps from x 0 to 100 the moves land on 25, 50, 75 and 100. The last one uses the
        // target itself, so rounding cannot leave the finger beside it.
        moveTo(i == steps ? to : from + (to - from) * t);
    }
    release();
}

void SceneDriver::back() {
    director_.queueEvent(event(InputEvent::Type::BackKey));
    director_.step(frame());
}

void SceneDriver::type(const std::string& utf8) {
    InputEvent e = event(InputEvent::Type::TextInserted);
    e.text = utf8;
    director_.queueEvent(e);
    director_.step(frame());
}

void SceneDriver::deleteBackward() {
    director_.queueEvent(event(InputEvent::Type::TextDeletedBackward));
    director_.step(frame());
}

void SceneDriver::commitText() {
    director_.queueEvent(event(InputEvent::Type::TextCommitted));
    director_.step(frame());
}

void SceneDriver::confirmKey() {
    director_.queueEvent(event(InputEvent::Type::ConfirmKey));
    director_.step(frame());
}

void SceneDriver::pressKey(Key key) {
    InputEvent e = event(InputEvent::Type::KeyPressed);
    e.key = key;
    director_.queueEvent(e);
    director_.step(frame());
}

void SceneDriver::releaseKey(Key key) {
    InputEvent e = event(InputEvent::Type::KeyReleased);
    e.key = key;
    director_.queueEvent(e);
    director_.step(frame());
}

void SceneDriver::scrollWheel(Vec2 designPoint, float lines) {
    InputEvent e = event(InputEvent::Type::ScrollWheel);
    e.point = designPoint;
    e.wheel = lines;
    director_.queueEvent(e);
    director_.step(frame());
}
void SceneDriver::arrowKey(FocusDirection direction) {
    director_.queueEvent(event(InputEvent::focusMove(direction)));
    director_.step(frame());
}

Node* SceneDriver::focusedNode() const { return director_.focus().focused(); }

// ---------------------------------------------------------------- finders

std::vector<Node*> SceneDriver::findAllByTag(int tag) const {
    return findIn(director_.runningScene(), [tag](const Node& n) { return n.tag() == tag; }, false);
}

std::vector<Node*> SceneDriver::findAllByPicture(const std::string& name) const {
    return findIn(director_.runningScene(), [&](const Node& n) { return n.pictureName() == name; }, false);
}

std::vector<Node*> SceneDriver::findAllByText(const std::string& text) const {
    return findIn(director_.runningScene(), [&](const Node& n) { return n.text() == text; }, false);
}

// An empty fragment is found in any string, so it matches every node in the scene.
std::vector<Node*> SceneDriver::findAllTextContaining(const std::string& fragment) const {
    return findIn(director_.runningScene(),
                  [&](const Node& n) { return n.text().find(fragment) != std::string::npos; }, false);
}

Node* SceneDriver::findByTag(int tag) const {
    return first(findIn(director_.runningScene(), [tag](const Node& n) { return n.tag() == tag; }, true));
}

Node* SceneDriver::findByPicture(const std::string& name) const {
    return first(findIn(director_.runningScene(), [&](const Node& n) { return n.pictureName() == name; }, true));
}

Node* SceneDriver::findByText(const std::string& text) const {
    return first(findIn(director_.runningScene(), [&](const Node& n) { return n.text() == text; }, true));
}

Node* SceneDriver::findTextContaining(const std::string& fragment) const {
    return first(findIn(director_.runningScene(),
                        [&](const Node& n) { return n.text().find(fragment) != std::string::npos; }, true));
}

Vec2 SceneDriver::worldCenter(const Node& node) {
    Size s = node.contentSize();
    return node.convertToWorldSpace({s.width / 2, s.height / 2});
}

// Climbs to the root, and the loop leaves at the root without testing it, which is why the last
// line does. A detached node, or one in another scene, ends at a different root and counts as not
// visible.
bool SceneDriver::visibleInScene(const Node& node) const {
    const Node* n = &node;
    for (; n->parent(); n = n->parent())
        if (!n->isVisible()) return false;
    return n == director_.runningScene() && n->isVisible();
}

}  // namespace eng
