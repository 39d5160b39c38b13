// Keyboard and gamepad play: a focus that the arrow keys move among the buttons a tap could reach
// on the running scene (menu items and the cells of tables that report taps), drawn as a ring,
// and pressed as a tap on its centre would press it. It stays hidden until a key is used and
// hides again on a touch, so that a player with a mouse or a finger never sees it.
// Depends on the director (running scene, touch dispatcher), Menu, ScrollView and TableView.
#pragma once

#include <optional>
#include <vector>

#include "eng/Geometry.h"
#include "eng/Node.h"
#include "eng/Ref.h"

namespace eng {

class Director;
class Node;
class Renderer;
class ScrollView;
class TouchHandler;

enum class FocusDirection { Up, Down, Left, Right };

class FocusNavigator {
public:
    static constexpr int kTouchId = -2;          // the touch id of a press made by a key
    static constexpr float kRingGap = 4;         // design points between a button and its ring
    static constexpr float kRingWidth = 6;       // the bright band
    static constexpr float kRingOutline = 2;     // the dark edge either side of it
    static constexpr int kScrollSteps = 8;       // a list scrolls on by eighths of a button

    // Something a key can focus: where it is on screen and which touch handler hears its tap.
    struct Target {
        Node* node = nullptr;
        Rect rect;                        // design points, cut to the scroll view it sits in
        TouchHandler* handler = nullptr;  // the menu or table a tap on it must reach
        ScrollView* scroller = nullptr;   // the innermost scroll view around it, if any
    };

    explicit FocusNavigator(Director& director);

    // Shows the focus (on the target nearest the last one, or the screen's centre) or moves it
    // to the nearest target in that direction; a list that can scroll further that way scrolls.
    void move(FocusDirection direction);
    // Presses the focused target with a tap at its centre; false (nothing done) while hidden.
    bool press();
    // Shows the focus without moving it; it lands on a target as soon as there is one.
    void show();
    void hide();
    void reset();
    // Drops the focused node but stays shown: the next frame focuses the nearest target again.
    void letGo() {
        focused_ = nullptr;
        if (offered_ && offered_->isRunning()) offered_ = nullptr;  // it leaves with the screen
    }
    // A screen's hint: the button a keyboard player wants next (an event's first answer). While
    // the focus shows it moves there as soon as a key can reach it; hidden, nothing happens.
    void offer(Node* node);
    bool isShown() const { return shown_; }
    // The focused node, null while hidden or while no target can be reached.
    Node* focused() const;

    // Once a frame: a focused target that went away or was covered hands the focus on to the
    // target nearest it; one only hidden or switched off keeps it until it is back.
    void update();
    // The ring around the focused target, in design points, over everything else.
    void draw(Renderer& renderer);

    // What a key can reach now, in the running scene's drawing order.
    std::vector<Target> targets() const;
    // The node as a target when a key can reach it now.
    std::optional<Target> targetFor(Node* node) const;

private:
    std::optional<Target> focusedTarget() const;
    // Still on the running scene and not covered, though hidden or switched off for now.
    bool isResting(Node* node) const;
    void focusOn(const Target& target);
    // Focuses the target nearest the last one focused, or the screen's centre.
    void pickNearest();
    // The best target from `from` in `direction`, or none.
    std::optional<Target> nextFrom(const Target& from, FocusDirection direction) const;
    // Scrolls the list one target's length in `direction`; false when it is at its end.
    bool scrollOn(ScrollView& view, const Target& from, FocusDirection direction);
    // The button of the list nearest `from` that way which a tap cannot reach now (scrolled out
    // of view or lying under something), or none.
    std::optional<Target> nextInList(ScrollView& list, const Target& from, FocusDirection direction) const;
    // Scrolls until a tap reaches the node (none when the list ends first).
    std::optional<Target> scrollUntilReached(ScrollView& list, Node* node, FocusDirection direction);
    // Everything that makes a target but whether a tap reaches it; the rect is not cut.
    std::optional<Target> candidateFor(Node* node) const;
    static void scrollIntoView(ScrollView& view, Node& node);

    Director& director_;
    RefPtr<Node> focused_;  // held so that a node gone from the scene is safely compared
    RefPtr<Node> offered_;  // the hint waiting to be reachable
    bool shown_ = false;
    std::optional<Vec2> anchor_;  // centre of the last focused target
};

}  // namespace eng
