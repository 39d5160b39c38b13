// The director: the scene stack, the design resolution, the input queue, the keyboard focus and
// the one step that does a whole frame (input, scheduler, actions, scene changes, drawing).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "eng/ActionManager.h"
#include "eng/FocusNavigator.h"
#include "eng/Geometry.h"
#include "eng/KeyListener.h"
#include "eng/Ref.h"
#include "eng/Scheduler.h"
#include "eng/TouchDispatcher.h"

namespace eng {

class Node;
class Renderer;
struct Image;
class Scene;

// Receives typed text while a screen has set it as the sink.
class TextInputSink {
public:
    virtual ~TextInputSink() = default;
    virtual void onTextInserted(const std::string& utf8) = 0;
    virtual void onTextDeletedBackward() = 0;
    // The typing is over (Enter on a keyboard); the sink usually lets go of the input.
    virtual void onTextCommitted() {}
};

struct InputEvent {
    enum class Type {
        TouchBegan, TouchMoved, TouchEnded, TouchCancelled, CancelAllTouches,
        BackKey, ConfirmKey, TextInserted, TextDeletedBackward, TextCommitted, EnterBackground,
        EnterForeground, KeyPressed, KeyReleased, ScrollWheel,
        FocusUp, FocusDown, FocusLeft, FocusRight  // arrow keys, a gamepad's pad or stick
    };
    Type type;
    int id = 0;            // touch id
    Vec2 point;            // design points
    std::string text;      // typed text
    Key key = Key::None;   // KeyPressed, KeyReleased
    float wheel = 0;       // ScrollWheel: lines, > 0 up

    // The event that moves the keyboard focus that way.
    static Type focusMove(FocusDirection direction) {
        switch (direction) {
            case FocusDirection::Up: return Type::FocusUp;
            case FocusDirection::Down: return Type::FocusDown;
            case FocusDirection::Left: return Type::FocusLeft;
            case FocusDirection::Right: return Type::FocusRight;
        }
        return Type::FocusUp;
    }
};

class Director {
public:
    static Director& instance();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // Drops every scene, handler, timer, action and queued event (tests start from here).
    void reset();

    // --- scenes; changes asked for during a step take effect at the end of that step ---
    void runWithScene(const RefPtr<Scene>& scene);
    void replaceScene(const RefPtr<Scene>& scene);
    void pushScene(const RefPtr<Scene>& scene);
    void popScene();  // with one scene left it logs and does nothing
    Scene* runningScene() const;
    size_t sceneCount() const { return stack_.size(); }

    // --- one frame ---
    void step(double dt);
    double totalTime() const { return totalTime_; }
    uint64_t frameCount() const { return frames_; }
    void setFrameInterval(double seconds) { frameInterval_ = seconds; }
    double frameInterval() const { return frameInterval_; }

    // Pausing stops actions and timers everywhere; input and drawing go on.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }

    // --- resolution: frame pixels, design points under the show-all policy ---
    void setFrameSize(Size pixels);
    Size frameSize() const { return frameSize_; }
    void setDesignResolution(Size designPoints);
    Size winSize() const { return designSize_; }
    float viewScale() const { return viewScale_; }      // frame pixels per design point
    Vec2 viewOffset() const { return viewOffset_; }     // letterbox offset in frame pixels
    // A frame pixel (origin top-left, y down) to a design point (origin bottom-left, y up).
    Vec2 frameToDesign(Vec2 pixel) const;
    Vec2 designToFrame(Vec2 point) const;

    // --- services ---
    Scheduler& scheduler() { return scheduler_; }
    ActionManager& actionManager() { return actions_; }
    TouchDispatcher& touchDispatcher() { return touches_; }
    // The keyboard focus: arrows move it, the confirm key presses it while it shows (and the
    // confirm-key handlers hear the key otherwise), a touch hides it.
    FocusNavigator& focus() { return focus_; }

    // --- input, queued by backends and test drivers and dispatched inside step ---
    void queueEvent(InputEvent event);
    size_t queuedEventCount() const { return queue_.size(); }
    void setTextInputSink(TextInputSink* sink) { textSink_ = sink; }
    TextInputSink* textInputSink() const { return textSink_; }
    bool isTextInputActive() const { return textSink_ != nullptr; }
    // Where the text being typed shows, in design points, so that an input method can put its
    // candidate list beside it.
    void setTextInputArea(Rect designRect) { textArea_ = designRect; }
    Rect textInputArea() const { return textArea_; }
    void addBackKeyHandler(Node* node);
    void removeBackKeyHandler(Node* node);
    void addConfirmKeyHandler(Node* node);
    void removeConfirmKeyHandler(Node* node);
    // Page keys, Ctrl and the wheel go to these, the last registered first (not owned).
    void addKeyListener(KeyListener* listener);
    void removeKeyListener(KeyListener* listener);
    // Whether the key is down now, as the presses and releases dispatched so far tell: a screen
    // that starts while Ctrl is already held can ask, as it heard no press.
    bool isKeyHeld(Key key) const;

    // --- drawing ---
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* renderer() const { return renderer_; }
    void setClearColor(Color4 c) { clearColor_ = c; }
    // Draws the running scene through `renderer` now, whatever the renderer wants.
    void drawScene(Renderer& renderer);
    // A picture of the running scene at `pixels`, through the renderer in use (Renderer::capture);
    // false without a renderer, a scene, or a renderer that can take one.
    bool captureRunningScene(Size pixels, Image& out);

    // Asked by the game (exit) and read by the desktop loop.
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    Director();
    struct SceneChange {
        enum class Kind { Replace, Push, Pop } kind;
        RefPtr<Scene> scene;
    };
    void applySceneChange(const SceneChange& change);
    void applyOneSceneChange(const SceneChange& change);
    void applyPendingSceneChanges();
    void dispatch(const InputEvent& event);
    void tellKeyListeners(const InputEvent& event);

    std::vector<RefPtr<Scene>> stack_;
    std::vector<SceneChange> pendingChanges_;
    std::vector<InputEvent> queue_;
    std::vector<Node*> backKeyHandlers_;  // not owned: nodes remove themselves on exit
    std::vector<Node*> confirmKeyHandlers_;  // the same
    std::vector<KeyListener*> keyListeners_;  // not owned: listeners remove themselves
    std::vector<Key> heldKeys_;               // pressed and not yet released
    Scheduler scheduler_;
    ActionManager actions_;
    TouchDispatcher touches_;
    FocusNavigator focus_{*this};
    TextInputSink* textSink_ = nullptr;
    Rect textArea_;
    Renderer* renderer_ = nullptr;
    Color4 clearColor_{0, 0, 0, 255};
    Size frameSize_{640, 960};
    Size designSize_{640, 960};
    float viewScale_ = 1;
    Vec2 viewOffset_;
    double frameInterval_ = 1.0 / 60;
    double totalTime_ = 0;
    uint64_t frames_ = 0;
    bool paused_ = false;
    bool inStep_ = false;
    bool applyingChange_ = false;  // a change asked for meanwhile waits for this one
    bool drainingChanges_ = false;
    bool quitRequested_ = false;
};

}  // namespace eng
