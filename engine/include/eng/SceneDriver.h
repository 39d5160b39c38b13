// Drives the running scene headless the way a player would: exact frame steps, taps and drags at
// design points, the back, confirm and arrow keys, typed text, and finders over what the scene shows.
// Depends on Director (input queue and step) and on Node::pictureName() / Node::text().
#pragma once

#include <string>
#include <vector>

#include "eng/Director.h"
#include "eng/Geometry.h"

namespace eng {

class Node;

class SceneDriver {
public:
    static constexpr double kFrame = 1.0 / 60;
    static constexpr int kFinger = 1;  // the touch id the driver's finger uses

    SceneDriver();
    explicit SceneDriver(Director& director);

    // --- time ---
    void stepFrames(int n, double dt = kFrame);
    // Steps whole frames of the director's frame interval, the last one shortened so that the
    // time stepped is exactly `seconds`.
    void stepSeconds(double seconds);

    // --- input; each call queues its events and steps one frame of the director's frame
    //     interval so they are dispatched ---
    void tap(Vec2 designPoint);  // began and ended in the same frame
    void press(Vec2 designPoint);
    void moveTo(Vec2 designPoint);
    void release();              // where the finger last was
    // Press at `from`, `steps` moves along the line ending at `to`, release there.
    void drag(Vec2 from, Vec2 to, int steps = 8);
    void back();
    void type(const std::string& utf8);
    void deleteBackward();   // Backspace while text is typed
    void commitText();       // Enter while text is typed
    void confirmKey();       // Enter or Space while no text is typed
    void pressKey(Key key);   // held down until releaseKey
    void releaseKey(Key key);
    // The wheel turned by `lines` (> 0 up) with the pointer at `designPoint`.
    void scrollWheel(Vec2 designPoint, float lines);
    void arrowKey(FocusDirection direction);  // an arrow key, or a gamepad's pad or stick
    // The button the keyboard's focus is on, null while the focus is hidden.
    Node* focusedNode() const;
    bool isPressed() const { return pressed_; }

    // --- finders over the running scene, depth first, parents before children ---
    Node* findByTag(int tag) const;
    Node* findByPicture(const std::string& pictureName) const;
    Node* findByText(const std::string& text) const;  // exact
    Node* findTextContaining(const std::string& fragment) const;
    std::vector<Node*> findAllByTag(int tag) const;
    std::vector<Node*> findAllByPicture(const std::string& pictureName) const;
    std::vector<Node*> findAllByText(const std::string& text) const;
    std::vector<Node*> findAllTextContaining(const std::string& fragment) const;

    // The centre of a node's content in design points, where a tap lands on it.
    static Vec2 worldCenter(const Node& node);
    // The node belongs to the running scene and neither it nor any ancestor is hidden.
    bool visibleInScene(const Node& node) const;

private:
    void queueTouch(InputEvent::Type type, Vec2 point);
    double frame() const;

    Director& director_;
    bool pressed_ = false;
    Vec2 finger_;  // last point of the finger
};

}  // namespace eng
