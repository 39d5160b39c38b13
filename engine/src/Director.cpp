// Director: scene stack, resolution policy, input dispatch and the frame step.
#include "eng/Director.h"

#include <algorithm>

#include "eng/Log.h"
#include "eng/Node.h"
#include "eng/NotificationCenter.h"
#include "eng/Renderer.h"
#include "eng/Scene.h"

namespace eng {

// Gathers input events and scene changes and applies them at set points of a frame: step()
// dispatches the queued events, advances the scheduler and the actions, applies the scene changes
// they asked for, lets the focus follow and then draws. The top of stack_ is the running scene,
// and those below it have exited but keep their state. inStep_, applyingChange_ and
// drainingChanges_ together decide whether a change runs at once or waits in pendingChanges_. The
// view scale and offset tie frame pixels to design points.
Director& Director::instance() {
    static Director director;
    return director;
}

Director::Director() = default;

// Scenes leave top first, before the scheduler, actions and handler lists are emptied, so their
// onExit and cleanup can still unregister there. The renderer, clear colour and sizes are kept.
void Director::reset() {
    pendingChanges_.clear();
    queue_.clear();
    touches_.clear();
    auto old = std::move(stack_);
    stack_.clear();
    for (auto it = old.rbegin(); it != old.rend(); ++it) {
        if ((*it)->isRunning()) (*it)->onExit();
        (*it)->cleanup();
    }
    old.clear();
    actions_.clear();
    scheduler_.clear();
    backKeyHandlers_.clear();
    confirmKeyHandlers_.clear();
    keyListeners_.clear();
    heldKeys_.clear();
    focus_.reset();
    textSink_ = nullptr;
    textArea_ = Rect();
    paused_ = false;
    quitRequested_ = false;
    totalTime_ = 0;
    frames_ = 0;
}

// ---------------------------------------------------------------- scenes

Scene* Director::runningScene() const { return stack_.empty() ? nullptr : stack_.back().get(); }

void Director::runWithScene(const RefPtr<Scene>& scene) {
    if (!stack_.empty()) {
        replaceScene(scene);
        return;
    }
    // The stack is empty here, so the push has no scene to exit.
    if (inStep_) {
        pendingChanges_.push_back({SceneChange::Kind::Push, scene});
    } else {
        applySceneChange({SceneChange::Kind::Push, scene});
    }
}

// A null scene is ignored. During a step the change waits, so the scene whose handler is asking
// stays in place until events and updates are done.
void Director::replaceScene(const RefPtr<Scene>& scene) {
    if (!scene) return;
    SceneChange change{SceneChange::Kind::Replace, scene};
    if (inStep_) pendingChanges_.push_back(change); else applySceneChange(change);
}

void Director::pushScene(const RefPtr<Scene>& scene) {
    if (!scene) return;
    SceneChange change{SceneChange::Kind::Push, scene};
    if (inStep_) pendingChanges_.push_back(change); else applySceneChange(change);
}

// Whether a scene lies beneath is checked when the change is applied, as changes queued earlier
// may still alter the stack.
void Director::popScene() {
    SceneChange change{SceneChange::Kind::Pop, nullptr};
    if (inStep_) pendingChanges_.push_back(change); else applySceneChange(change);
}

void Director::applySceneChange(const SceneChange& change) {
    // A change asked for while another is applied (a scene that leaves as soon as it enters) waits
    // until that one is complete, then follows before anything is drawn.
    if (applyingChange_) {
        pendingChanges_.push_back(change);
        return;
    }
    applyingChange_ = true;
    applyOneSceneChange(change);
    applyingChange_ = false;
    // Only the outermost call outside a step drains here; otherwise step() or the running drain
    // picks the queue up. If A's onEnter asks for B, B waits until A has entered, then replaces it
    // before replaceScene(A) returns.
    if (!inStep_ && !drainingChanges_) applyPendingSceneChanges();
}

void Director::applyOneSceneChange(const SceneChange& change) {
    touches_.cancelAll();
    focus_.letGo();  // the screen that leaves is freed whole; the focus lands on the next one
    switch (change.kind) {
        case SceneChange::Kind::Replace: {
            if (stack_.empty()) {
                // Goes straight to applyOneSceneChange: applyingChange_ is set, so
                // applySceneChange would only queue the push.
                applyOneSceneChange({SceneChange::Kind::Push, change.scene});
                return;
            }
            // This second reference keeps the scene alive through its exit and while its slot is
            // overwritten.
            RefPtr<Scene> old = stack_.back();
            if (old->isRunning()) old->onExit();
            old->cleanup();
            stack_.back() = change.scene;
            // The old screen goes before the new one enters, so that a purge on entering (the
            // loading screen's) finds its pictures unused and two screens' pictures are never held.
            old = nullptr;
            change.scene->onEnter();
            change.scene->notifyShown();
            break;
        }
        case SceneChange::Kind::Push: {
            // The covered scene exits without cleanup, since a later pop enters it again.
            if (!stack_.empty() && stack_.back()->isRunning()) stack_.back()->onExit();
            stack_.push_back(change.scene);
            change.scene->onEnter();
            change.scene->notifyShown();
            break;
        }
        case SceneChange::Kind::Pop: {
            // The bottom scene stays, so a pop never empties the stack.
            if (stack_.size() <= 1) {
                log("popScene: no covered scene to return to");
                return;
            }
            RefPtr<Scene> old = stack_.back();
            stack_.pop_back();
            if (old->isRunning()) old->onExit();
            old->cleanup();
            old = nullptr;  // as for a replacement: gone before the covered screen enters again
            stack_.back()->onEnter();
            stack_.back()->notifyShown();
            break;
        }
    }
}

void Director::applyPendingSceneChanges() {
    // A change may itself ask for another (a screen that replaces itself when shown).
    drainingChanges_ = true;
    // Each round takes what is waiting, and changes asked for meanwhile form the next round. The
    // limit of 16 stops scenes that replace each other endlessly from hanging the frame; what is
    // left waits for the next drain.
    for (int rounds = 0; !pendingChanges_.empty() && rounds < 16; ++rounds) {
        auto changes = std::move(pendingChanges_);
        // A moved-from container is valid but not promised to be empty.
        pendingChanges_.clear();
        for (auto& c : changes) applySceneChange(c);
    }
    drainingChanges_ = false;
}

// ---------------------------------------------------------------- frame

void Director::step(double dt) {
    if (dt < 0) dt = 0;
    inStep_ = true;
    // Events queued by a handler land in the emptied queue and wait for the next step, so the
    // loop's list never changes under it.
    auto events = std::move(queue_);
    queue_.clear();
    for (const auto& e : events) dispatch(e);
    // A pause stops time only: input, scene changes and drawing go on. It is tested after the
    // dispatch, so a pause set by an event holds from this frame.
    if (!paused_) {
        scheduler_.update(dt);
        actions_.update(dt);
        totalTime_ += dt;
    }
    inStep_ = false;
    // By now the step's handlers and updates have returned, so a scene released here has none of
    // them still on the call stack.
    applyPendingSceneChanges();
    // Follows the scene changes, so that the focus looks for its button in the scene about to be
    // drawn.
    focus_.update();
    if (renderer_ && renderer_->wantsFrame()) drawScene(*renderer_);
    ++frames_;
}

bool Director::captureRunningScene(Size pixels, Image& out) {
    Scene* scene = runningScene();
    if (!renderer_ || !scene) return false;
    return renderer_->capture(*scene, clearColor_, pixels, out);
}

// Without a scene the frame is still begun and ended. The focus comes last, to lie over the scene.
void Director::drawScene(Renderer& renderer) {
    renderer.beginFrame(clearColor_);
    if (Scene* scene = runningScene()) scene->visit(renderer, DrawState{});
    focus_.draw(renderer);
    renderer.endFrame();
}

// ---------------------------------------------------------------- resolution

void Director::setFrameSize(Size pixels) {
    frameSize_ = pixels;
    setDesignResolution(designSize_);
}

// Fits the whole design into the frame at one scale and centres it. A 960 x 640 design in a 1920 x
// 1200 frame has ratios 2 and 1.875: the scale is 1.875, and 60 pixels stay free at the left and
// right.
void Director::setDesignResolution(Size design) {
    designSize_ = design;
    if (design.width <= 0 || design.height <= 0 || frameSize_.width <= 0 || frameSize_.height <= 0) {
        // A scale of 1 keeps frameToDesign from dividing by zero while a size is unset.
        viewScale_ = 1;
        viewOffset_ = {};
        return;
    }
    viewScale_ = std::min(frameSize_.width / design.width, frameSize_.height / design.height);
    viewOffset_ = {(frameSize_.width - design.width * viewScale_) / 2, (frameSize_.height - design.height * viewScale_) / 2};
}

// Pixel y runs down and design y runs up, hence the flip. In the 1920 x 1200 example, pixel (60,
// 0) becomes (0, 640); a pixel in the free margin gives a point outside the design.
Vec2 Director::frameToDesign(Vec2 pixel) const {
    return {(pixel.x - viewOffset_.x) / viewScale_, designSize_.height - (pixel.y - viewOffset_.y) / viewScale_};
}

Vec2 Director::designToFrame(Vec2 point) const {
    return {viewOffset_.x + point.x * viewScale_, viewOffset_.y + (designSize_.height - point.y) * viewScale_};
}

// ---------------------------------------------------------------- input

void Director::queueEvent(InputEvent event) { queue_.push_back(std::move(event)); }

// The list holds plain pointers, so a node must be removed before it is destroyed. Adding it again
// keeps its first place.
void Director::addBackKeyHandler(Node* node) {
    if (std::find(backKeyHandlers_.begin(), backKeyHandlers_.end(), node) == backKeyHandlers_.end())
        backKeyHandlers_.push_back(node);
}

void Director::removeBackKeyHandler(Node* node) {
    backKeyHandlers_.erase(std::remove(backKeyHandlers_.begin(), backKeyHandlers_.end(), node), backKeyHandlers_.end());
}

void Director::addConfirmKeyHandler(Node* node) {
    if (std::find(confirmKeyHandlers_.begin(), confirmKeyHandlers_.end(), node) == confirmKeyHandlers_.end())
        confirmKeyHandlers_.push_back(node);
}

void Director::removeConfirmKeyHandler(Node* node) {
    confirmKeyHandlers_.erase(std::remove(confirmKeyHandlers_.begin(), confirmKeyHandlers_.end(), node),
                              confirmKeyHandlers_.end());
}

// Order matters: listeners added later are asked first.
void Director::addKeyListener(KeyListener* listener) {
    if (std::find(keyListeners_.begin(), keyListeners_.end(), listener) == keyListeners_.end())
        keyListeners_.push_back(listener);
}

void Director::removeKeyListener(KeyListener* listener) {
    keyListeners_.erase(std::remove(keyListeners_.begin(), keyListeners_.end(), listener), keyListeners_.end());
}

bool Director::isKeyHeld(Key key) const {
    return std::find(heldKeys_.begin(), heldKeys_.end(), key) != heldKeys_.end();
}

void Director::tellKeyListeners(const InputEvent& e) {
    // Held keys are updated before anyone is told, so isKeyHeld() is current inside a listener. A
    // repeated press is not stored twice but still reaches the listeners.
    if (e.type == InputEvent::Type::KeyPressed && !isKeyHeld(e.key)) heldKeys_.push_back(e.key);
    if (e.type == InputEvent::Type::KeyReleased)
        heldKeys_.erase(std::remove(heldKeys_.begin(), heldKeys_.end(), e.key), heldKeys_.end());
    // Newest first; one that leaves meanwhile is skipped.
    const std::vector<KeyListener*> listeners = keyListeners_;
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
        if (std::find(keyListeners_.begin(), keyListeners_.end(), *it) == keyListeners_.end()) continue;
        bool taken = false;
        switch (e.type) {
            case InputEvent::Type::KeyPressed: taken = (*it)->onKeyPressed(e.key); break;
            case InputEvent::Type::KeyReleased: taken = (*it)->onKeyReleased(e.key); break;
            case InputEvent::Type::ScrollWheel: taken = (*it)->onScrollWheel(e.point, e.wheel); break;
            default: break;
        }
        // The first listener to take the event ends the round, and older ones never hear it.
        if (taken) return;
    }
}

namespace {
// Every node that opted in hears the key, in the order they opted in; one that goes away
// meanwhile is skipped.
void tellKeyHandlers(const std::vector<Node*>& live, void (Node::*hear)()) {
    // The loop runs over a copy while `live` still refers to the member list, so removals made by
    // a handler show up in the check below.
    auto handlers = live;
    for (Node* n : handlers) {
        if (std::find(live.begin(), live.end(), n) == live.end()) continue;
        // Holds the node until its handler returns, even if the handler drops the last other
        // reference.
        RefPtr<Node> keep(n);
        (n->*hear)();
    }
}
}  // namespace

void Director::dispatch(const InputEvent& e) {
    using T = InputEvent::Type;
    switch (e.type) {
        case T::TouchBegan:
            focus_.hide();  // a player with a finger or a mouse does not see the keyboard's focus
            touches_.touchBegan(e.id, e.point);
            break;
        case T::TouchMoved: touches_.touchMoved(e.id, e.point); break;
        case T::TouchEnded: touches_.touchEnded(e.id, e.point); break;
        case T::TouchCancelled: touches_.touchCancelled(e.id, e.point); break;
        case T::CancelAllTouches: touches_.cancelAll(); break;
        case T::BackKey: tellKeyHandlers(backKeyHandlers_, &Node::onBackKey); break;
        case T::ConfirmKey:
            // A focused button comes first, then the confirm handlers. With neither, the key
            // brings up the focus, so that the next press can have a button to act on.
            if (focus_.press()) break;
            if (confirmKeyHandlers_.empty()) focus_.show(); else tellKeyHandlers(confirmKeyHandlers_, &Node::onConfirmKey);
            break;
        case T::FocusUp: focus_.move(FocusDirection::Up); break;
        case T::FocusDown: focus_.move(FocusDirection::Down); break;
        case T::FocusLeft: focus_.move(FocusDirection::Left); break;
        case T::FocusRight: focus_.move(FocusDirection::Right); break;
        // Text is dropped while no sink is set.
        case T::TextInserted: if (textSink_) textSink_->onTextInserted(e.text); break;
        case T::TextDeletedBackward: if (textSink_) textSink_->onTextDeletedBackward(); break;
        case T::TextCommitted: if (textSink_) textSink_->onTextCommitted(); break;
        case T::EnterBackground: NotificationCenter::instance().post(kNotificationDidEnterBackground); break;
        case T::EnterForeground: NotificationCenter::instance().post(kNotificationWillEnterForeground); break;
        case T::KeyPressed:
        case T::KeyReleased:
        case T::ScrollWheel: tellKeyListeners(e); break;
    }
}

}  // namespace eng
