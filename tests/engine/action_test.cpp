// Actions and eases driven the way the game drives them: a running scene stepped by the director.
// Covers exact end times, leftover time, instants within a step, repeats, eases, tags, pausing
// and removal while actions are being stepped.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestGuard.h"
#include "eng/Actions.h"
#include "eng/Director.h"
#include "eng/Eases.h"
#include "eng/Log.h"
#include "eng/Scene.h"

using namespace eng;

namespace {

// Runs actions on nodes of a running scene and checks position, scale, opacity, colour and
// visibility after a known number of director steps. Time advances just through steps(), so a
// duration turns straight into a count: 0.5 s is 30 steps of 1/60 s. Each test starts from a reset
// director with two nodes in the default State; table-driven tests put the nodes back into it
// before each case. The tables hold functions that build an action rather than the action itself,
// so each case runs a fresh one.
constexpr double kFrame = 1.0 / 60;

// What the actions under test change on a node.
struct State {
    // The start is away from the origin, so a relative and an absolute move end differently:
    // moving by {30, -12} ends at {130, 88}, moving to {30, -12} would end at that point itself.
    Vec2 position{100, 100};
    float scaleX = 1, scaleY = 1;
    uint8_t opacity = 255;
    Color3 color{255, 255, 255};
    bool visible = true;
};

// Sets all the properties that State covers, so nothing left by an earlier case, such as a hidden
// node or a changed scale, reaches the next one.
void apply(Node& n, const State& s) {
    n.setPosition(s.position);
    n.setScaleX(s.scaleX);
    n.setScaleY(s.scaleY);
    n.setOpacity(s.opacity);
    n.setColor(s.color);
    n.setVisible(s.visible);
}

// Floats are compared with EXPECT_EQ on purpose of exact landing: an end value that is off by a
// rounding error fails.
void expectState(const Node& n, const State& s, const std::string& what) {
    EXPECT_EQ(n.position().x, s.position.x) << what;
    EXPECT_EQ(n.position().y, s.position.y) << what;
    EXPECT_EQ(n.scaleX(), s.scaleX) << what;
    EXPECT_EQ(n.scaleY(), s.scaleY) << what;
    EXPECT_EQ(n.opacity(), s.opacity) << what;
    EXPECT_EQ(n.color().r, s.color.r) << what;
    EXPECT_EQ(n.color().g, s.color.g) << what;
    EXPECT_EQ(n.color().b, s.color.b) << what;
    EXPECT_EQ(n.isVisible(), s.visible) << what;
}

// A state that differs from the default in position alone.
State at(float x, float y) {
    State s;
    s.position = {x, y};
    return s;
}

// Reports its own destruction through the flag, which must outlive the node.
class Watched : public Node {
public:
    explicit Watched(bool* gone) : gone_(gone) {}
    ~Watched() override { *gone_ = true; }

private:
    bool* gone_;
};

struct ActionTest : ::testing::Test {
    void SetUp() override {
        scene = Scene::create();
        node = Node::create();
        other = Node::create();
        scene->addChild(node);
        scene->addChild(other);
        director.runWithScene(scene);
        apply(*node, State{});
        apply(*other, State{});
    }
    void steps(int n, double dt = kFrame) {
        for (int i = 0; i < n; ++i) director.step(dt);
    }

    testsupport::TestGuard guard_;  // first: made before and gone after the rest
    Director& director = Director::instance();
    RefPtr<Scene> scene;
    // The fixture's own references keep both nodes alive when a test removes them from the scene.
    RefPtr<Node> node, other;
};

// Fifty moves of {2, -1} add up to {100, -50}, from {100, 100} to {200, 50}, in 5 s or 300 steps.
// As 0.1 has no exact binary form, the long chain shows whether rounding errors pile up in the
// time or the position.
RefPtr<Action> fiftyMoves() {
    std::vector<RefPtr<Action>> moves;
    for (int i = 0; i < 50; ++i) moves.push_back(MoveBy::create(0.1, {2, -1}));
    return Sequence::create(moves);
}

}  // namespace

// Every chain ends exactly on its target in the step where its time runs out, never one later;
// a clone taken before the run behaves the same on another node.
TEST_F(ActionTest, ChainsLandExactlyOnTheirTargetsAtTheirEndTimes) {
    struct Case {
        const char* name;
        std::function<RefPtr<Action>()> build;
        int endStep;  // of 1/60 s
        State expected;
    };
    State scaledFaded;
    scaledFaded.scaleX = 2;
    scaledFaded.scaleY = 3;
    scaledFaded.opacity = 10;
    scaledFaded.color = {10, 20, 30};
    // Scale factors multiply: 0.5 times 3 is 1.5 and 0.5 times 4 is 2. Opacity is back at 255
    // after the fade out and in.
    State scaledBy;
    scaledBy.scaleX = 1.5f;
    scaledBy.scaleY = 2;
    // Each channel is held within 0 to 255: 255 - 100 = 155, 255 + 10 stays at 255, and 255 - 300
    // stops at 0.
    State tinted;
    tinted.color = {155, 255, 0};
    State hidden;
    hidden.visible = false;

    // The end step is the total time times 60. The repeated sequence lasts 0.25 + 0.25 = 0.5 s,
    // ten runs take 5 s or 300 steps, and each run leaves the node 4 higher, so y ends at 140.
    const std::vector<Case> cases = {
        {"one second move", [] { return MoveBy::create(1.0, {30, -12}); }, 60, at(130, 88)},
        {"fifty moves of 0.1 s", fiftyMoves, 300, at(200, 50)},
        {"repeat of a sequence",
         [] { return Repeat::create(Sequence::create({MoveBy::create(0.25, {8, 0}), MoveBy::create(0.25, {-8, 4})}), 10); },
         300, at(100, 140)},
        {"move to an inexact point", [] { return MoveTo::create(0.5, {7.3f, -2.1f}); }, 30, at(7.3f, -2.1f)},
        {"place, move to, delay, move by",
         [] {
             // Place takes no time, so 0.3 + 0.2 + 0.5 make 1 s. The last move starts from where
             // the one before ended, {10, 10}, and ends at {15, 10}.
             return Sequence::create({Place::create({0, 0}), MoveTo::create(0.3, {10, 10}), Delay::create(0.2),
                                      MoveBy::create(0.5, {5, 0})});
         },
         60, at(15, 10)},
        {"spawn lasts as long as its longest child",
         [] {
             // The second child lasts 0.2 + 0.8 = 1 s and sets the length. Between 0.2 s and 0.5 s
             // both moves act on the same position, so each must add its own change without
             // overwriting the other's.
             return Spawn::create({MoveBy::create(0.5, {10, 0}),
                                   Sequence::create({Delay::create(0.2), MoveBy::create(0.8, {0, 10})})});
         },
         60, at(110, 110)},
        {"scale, fade and tint together",
         [] {
             return Spawn::create({ScaleTo::create(0.5, 2, 3), FadeTo::create(0.5, 10), TintTo::create(0.5, {10, 20, 30})});
         },
         30, scaledFaded},
        {"fade out and in, scale by twice",
         [] {
             return Sequence::create({FadeOut::create(0.2), FadeIn::create(0.3), ScaleBy::create(0.25, 0.5f),
                                      ScaleBy::create(0.25, 3, 4)});
         },
         60, scaledBy},
        {"tint by stays within the channel range", [] { return TintBy::create(0.4, -100, 10, -300); }, 24, tinted},
        {"back-out slide", [] { return EaseBackOut::create(MoveTo::create(0.2, {66, 268})); }, 12, at(66, 268)},
        {"elastic then bounce",
         [] {
             // Both curves swing on the way, yet each has to finish exactly on its target for the
             // next one to start from the right place.
             return Sequence::create({EaseElasticOut::create(MoveBy::create(0.5, {40, 0})),
                                      EaseBounceOut::create(MoveBy::create(0.5, {0, -40}))});
         },
         60, at(140, 60)},
        {"eased sequence",
         [] {
             // The ease bends the time of the whole sequence, not of each move; its end point and
             // total length stay as they were.
             return EaseInOut::create(Sequence::create({MoveBy::create(0.5, {10, 0}), MoveBy::create(0.5, {0, 10})}), 2);
         },
         60, at(110, 110)},
        {"hide at the end", [] { return Sequence::create({Delay::create(0.25), Hide::create()}); }, 15, hidden},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        apply(*node, State{});
        apply(*other, State{});
        RefPtr<Action> action = c.build();
        // The copy is taken before the original has run and goes to the other node, so both start
        // from the same state and must not share progress.
        RefPtr<Action> copy = action->clone();
        node->runAction(action);
        other->runAction(copy);
        // Stopping one step short and then taking the last step pins the end to a single step: too
        // early fails here, too late fails below.
        steps(c.endStep - 1);
        ASSERT_EQ(node->runningActionCount(), 1u) << "ended early";
        ASSERT_EQ(other->runningActionCount(), 1u) << "clone ended early";
        steps(1);
        EXPECT_EQ(node->runningActionCount(), 0u) << "still running at its end time";
        EXPECT_EQ(other->runningActionCount(), 0u) << "clone still running at its end time";
        expectState(*node, c.expected, c.name);
        expectState(*other, c.expected, std::string(c.name) + " (clone)");
    }
}

// A single large step must be divided among the actions it spans, with no time lost at the joins.
TEST_F(ActionTest, LeftoverTimeCarriesIntoTheNextAction) {
    struct Case {
        const char* name;
        std::function<RefPtr<Action>()> build;
        double dt;
        Vec2 afterOneStep;
    };
    // In the first case 0.15 s covers the whole first move and half of the second, giving {110,
    // 105}. The repeat gets through two and a half runs in 0.25 s, the endless one through three
    // and a half in 0.35 s.
    const std::vector<Case> cases = {
        {"sequence", [] { return Sequence::create({MoveBy::create(0.1, {10, 0}), MoveBy::create(0.1, {0, 10})}); },
         0.15, {110, 105}},
        {"repeat", [] { return Repeat::create(MoveBy::create(0.1, {10, 0}), 3); }, 0.25, {125, 100}},
        {"repeat forever", [] { return RepeatForever::create(MoveBy::create(0.1, {10, 0})); }, 0.35, {135, 100}},
        {"after a spawn",
         [] {
             // What is left over counts from the spawn's longer child: 0.15 - 0.1 leaves 0.05 s,
             // half of the move, so x is 105. Counting from the shorter child would give 110.
             return Sequence::create({Spawn::create({Delay::create(0.1), Delay::create(0.05)}), MoveBy::create(0.1, {10, 0})});
         },
         0.15, {105, 100}},
        {"across a nested sequence",
         [] {
             // The inner sequence uses 0.1 s and passes the other 0.1 s outwards, half of the move
             // by -20, so y is 90.
             return Sequence::create({Sequence::create({Delay::create(0.05), Delay::create(0.05)}),
                                      MoveBy::create(0.2, {0, -20})});
         },
         0.2, {100, 90}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The endless repeat is still running when its case is over and would move the node in the
        // next one.
        node->stopAllActions();
        apply(*node, State{});
        node->runAction(c.build());
        steps(1, c.dt);
        // These steps end in the middle of a move, so the value is interpolated and compared with
        // a tolerance.
        EXPECT_NEAR(node->position().x, c.afterOneStep.x, 1e-3);
        EXPECT_NEAR(node->position().y, c.afterOneStep.y, 1e-3);
    }
}

TEST_F(ActionTest, InstantActionsRunInTheStepTheyAreReached) {
    std::vector<std::string> calls;
    auto call = [&calls](const char* name) { return CallFunc::create([&calls, name] { calls.push_back(name); }); };
    // The instants before the delay run in the first step, and the delay then holds back "c" and
    // "d" until its second has passed.
    node->runAction(Sequence::create({call("a"), Place::create({5, 6}), Hide::create(), call("b"), Delay::create(1.0),
                                      call("c"), Show::create(), call("d")}));
    steps(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(node->position(), Vec2(5, 6));
    EXPECT_FALSE(node->isVisible());

    // Instants use up no time, so the whole first step already counted towards the delay: 1 + 59
    // steps make 60, which is 1 s.
    steps(59);  // the delay ends at 1 s, counted from the first step
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->runningActionCount(), 0u);
}

// An endless repeat over a child that takes no time would never use up the step and would loop for
// ever inside it. The rule checked here is one run per step for such children, while a counted
// repeat may finish all its runs at once.
TEST_F(ActionTest, ZeroLengthChildrenNeverSpinWithinAStep) {
    int calls = 0;
    auto count = [&calls] { return CallFunc::create([&calls] { ++calls; }); };
    struct Case {
        const char* name;
        std::function<RefPtr<Action>()> build;
        int callsAfterFiveSteps;
        size_t stillRunning;
    };
    // The endless cases expect 5 calls, one for each of the five steps, and stay running; the
    // counted ones make all their calls and end. Two delays of 4e-7 s are treated like zero
    // length: by time alone, about 20,800 runs would fit into one step of 1/60 s.
    const std::vector<Case> cases = {
        {"forever over a zero-length sequence",
         [&] { return RepeatForever::create(Sequence::create({Delay::create(0), count()})); }, 5, 1},
        {"forever over an instant", [&] { return RepeatForever::create(count()); }, 5, 1},
        {"forever over an empty spawn", [&] { return RepeatForever::create(Spawn::create({})); }, 0, 1},
        {"forever over tiny delays",
         [&] { return RepeatForever::create(Sequence::create({Delay::create(4e-7), Delay::create(4e-7), count()})); }, 5, 1},
        {"repeat of an instant", [&] { return Repeat::create(count(), 4); }, 4, 0},
        {"empty sequence", [] { return Sequence::create({}); }, 0, 0},
        {"repeat of a zero-length spawn", [&] { return Repeat::create(Spawn::create({count(), Delay::create(0)}), 3); }, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Endless cases leave their action on the node, so it is stopped before the shared counter
        // goes back to 0.
        node->stopAllActions();
        calls = 0;
        node->runAction(c.build());
        steps(5);
        EXPECT_EQ(calls, c.callsAfterFiveSteps);
        EXPECT_EQ(node->runningActionCount(), c.stillRunning);
    }
}

TEST_F(ActionTest, RepeatRunsExactlyNTimesOnTime) {
    int runs = 0;
    auto repeat = Repeat::create(Sequence::create({Delay::create(0.1), CallFunc::create([&runs] { ++runs; })}), 7);
    EXPECT_DOUBLE_EQ(repeat->duration(), 0.7);
    node->runAction(repeat);
    // Each run takes 0.1 s or 6 steps, so the sixth ends at step 36 and the seventh at step 42,
    // one step after this.
    steps(41);
    EXPECT_EQ(runs, 6);
    steps(1);
    EXPECT_EQ(runs, 7);
    // The test still holds the action, so its count can be read after the node has let go of it.
    EXPECT_EQ(repeat->completedRuns(), 7u);
    EXPECT_EQ(node->runningActionCount(), 0u);
    // Half a second more would have room for five further runs; none may happen.
    steps(30);
    EXPECT_EQ(runs, 7);
}

TEST_F(ActionTest, RepeatForeverKeepsTimeOverManySteps) {
    int laps = 0;
    // A lap goes 10 to the right and back in 1 s, then counts itself in the step in which it ends.
    auto lap = Sequence::create({MoveBy::create(0.5, {10, 0}), MoveBy::create(0.5, {-10, 0}),
                                 CallFunc::create([&laps] { ++laps; })});
    node->runAction(RepeatForever::create(lap));
    // One step before the end of lap 100, so 99 are complete. The way back covers 10 in 30 steps,
    // which leaves the node about 0.33 to the right of its start.
    steps(5999);
    EXPECT_EQ(laps, 99);
    EXPECT_GT(node->position().x, 100.0f) << "the last lap's way back is not over yet";
    steps(1);
    EXPECT_EQ(laps, 100) << "100 laps of 1 s end at step 6000";
    // After a hundred laps the node must be back at exactly its first position, with no drift from
    // adding up small moves.
    EXPECT_EQ(node->position(), Vec2(100, 100));
    EXPECT_EQ(node->runningActionCount(), 1u);
}

TEST_F(ActionTest, SpawnEndsWithItsLongestChild) {
    bool after = false;
    // The children last 0.2, 0.7 and 0.3 + 0.1 = 0.4 s, so the spawn takes 0.7 s or 42 steps and
    // the callback must wait for that.
    auto spawn = Spawn::create({MoveBy::create(0.2, {10, 0}), Delay::create(0.7),
                                Sequence::create({Delay::create(0.3), ScaleTo::create(0.1, 2)})});
    EXPECT_DOUBLE_EQ(spawn->duration(), 0.7);
    node->runAction(Sequence::create({spawn, CallFunc::create([&after] { after = true; })}));
    steps(41);
    EXPECT_FALSE(after);
    // Children that ended earlier keep their final values while the longest one is still going.
    EXPECT_EQ(node->position(), Vec2(110, 100));
    EXPECT_EQ(node->scale(), 2.0f);
    steps(1);
    EXPECT_TRUE(after);
}

TEST_F(ActionTest, EaseCurvesHitTheirEndsExactly) {
    struct Curve {
        const char* name;
        std::function<float(float)> fn;
    };
    // Exact ends matter because an action's last value comes through its curve. The exponential
    // curve 1 - 2^(-10t) would give 1 - 1/1024 at t = 1, so it reaches 1 just by treating the end
    // separately.
    const std::vector<Curve> curves = {
        {"rate in", [](float t) { return ease::rateIn(t, 2.5f); }},
        {"rate out", [](float t) { return ease::rateOut(t, 3); }},
        {"rate in-out", [](float t) { return ease::rateInOut(t, 2); }},
        {"sine in", ease::sineIn},
        {"sine out", ease::sineOut},
        {"sine in-out", ease::sineInOut},
        {"back in", ease::backIn},
        {"back out", ease::backOut},
        {"back in-out", ease::backInOut},
        {"exponential out", ease::exponentialOut},
        {"elastic out", [](float t) { return ease::elasticOut(t); }},
        {"bounce out", ease::bounceOut},
    };
    for (const auto& c : curves) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.fn(0.0f), 0.0f);
        EXPECT_EQ(c.fn(1.0f), 1.0f);
    }

    struct Point {
        const char* name;
        float value, expected;
    };
    // Worked by hand: rateOut(0.25, 2) is 0.25^(1/2) = 0.5. The in-out curve at 0.75 is 1 - 0.5 *
    // (2 - 1.5)^2 = 0.875. The exponential one at 0.5 is 1 - 2^-5 = 0.96875. Back in mirrors back
    // out: 1 - 1.0876975 = -0.0876975.
    const std::vector<Point> points = {
        {"rate in", ease::rateIn(0.5f, 2), 0.25f},
        {"rate out", ease::rateOut(0.25f, 2), 0.5f},
        {"rate in-out, first half", ease::rateInOut(0.25f, 2), 0.125f},
        {"rate in-out, second half", ease::rateInOut(0.75f, 2), 0.875f},
        {"sine out", ease::sineOut(0.5f), 0.70710678f},
        {"back out with overshoot 1.70158", ease::backOut(0.5f), 1.0876975f},
        {"back in", ease::backIn(0.5f), -0.0876975f},
        {"exponential out", ease::exponentialOut(0.5f), 0.96875f},
        {"bounce out", ease::bounceOut(0.5f), 0.765625f},
    };
    for (const auto& p : points) EXPECT_NEAR(p.value, p.expected, 1e-5) << p.name;
}

TEST_F(ActionTest, BackOutOvershootsThenSettles) {
    // Samples the inside of the curve to find its peak, which is about a tenth beyond the end
    // value.
    float farthest = 0;
    for (int i = 1; i < 100; ++i) farthest = std::max(farthest, ease::backOut(i / 100.0f));
    EXPECT_NEAR(farthest, 1.1, 0.01);

    // A menu sliding in from the left passes its place and comes back to it.
    node->setPosition(-166, 268);
    node->runAction(EaseBackOut::create(MoveTo::create(0.2, {66, 268})));
    float farthestX = node->position().x;
    // Stepped one frame at a time, because the overshoot shows just on the way and is gone at the
    // end.
    for (int i = 0; i < 12; ++i) {
        steps(1);
        farthestX = std::max(farthestX, node->position().x);
    }
    EXPECT_GT(farthestX, 66.0f + 10);
    EXPECT_EQ(node->position(), Vec2(66, 268));
}

TEST_F(ActionTest, RemoveSelfDuringAStepIsSafe) {
    bool gone = false;
    bool calledAfter = false;
    {
        // This reference ends with the block, which leaves the scene as the node's holder.
        // RemoveSelf then destroys the node while its own actions are being stepped.
        auto doomed = make<Watched>(&gone);
        scene->addChild(doomed);
        doomed->runAction(Sequence::create({MoveBy::create(0.1, {10, 0}), RemoveSelf::create(),
                                            CallFunc::create([&calledAfter] { calledAfter = true; })}));
        // A second, longer action is still pending when the first removes the node, so the
        // stepping must not go on to it afterwards.
        doomed->runAction(MoveBy::create(1.0, {0, 50}));
    }
    node->runAction(MoveBy::create(0.2, {20, 0}));

    // Six steps are 0.1 s: the move ends and the removal runs in that same step.
    steps(6);
    EXPECT_TRUE(gone) << "removed with cleanup, nothing else holds it";
    EXPECT_FALSE(calledAfter) << "cleanup stops the rest of the sequence";
    EXPECT_EQ(scene->childCount(), 2u);
    // Half of the 0.2 s move is done, so the removal cost the other node neither its turn nor any
    // time.
    EXPECT_EQ(node->position(), Vec2(110, 100)) << "other nodes go on within the same step";
    steps(6);
    EXPECT_EQ(node->position(), Vec2(120, 100));
}

TEST_F(ActionTest, StopAndFindByTag) {
    // Kept in variables so that the actions can be compared by address and asked for their state
    // after the node drops them.
    auto right = MoveBy::create(1.0, {60, 0});
    auto up = MoveBy::create(1.0, {0, 60});
    right->setTag(7);
    up->setTag(8);
    node->runAction(right);
    node->runAction(up);
    EXPECT_EQ(node->actionByTag(7), right.get());
    EXPECT_EQ(node->actionByTag(9), nullptr);

    // After half of the second both actions have moved the node by 30. The first is then stopped
    // and the second goes on, which ends at {130, 160}.
    steps(30);
    node->stopActionByTag(7);
    EXPECT_EQ(node->actionByTag(7), nullptr);
    EXPECT_TRUE(right->isStopped());
    EXPECT_EQ(node->runningActionCount(), 1u);
    steps(30);
    EXPECT_EQ(node->position(), Vec2(130, 160));

    // Stopping from inside a callback: the tagged action stops before its next step.
    auto pulse = RepeatForever::create(Sequence::create({ScaleTo::create(0.3, 1.1f), ScaleTo::create(0.2, 1.0f)}));
    pulse->setTag(1);
    other->runAction(pulse);
    other->runAction(Sequence::create({Delay::create(0.1), CallFunc::create([this] { other->stopActionByTag(1); })}));
    steps(6);
    const float frozen = other->scale();
    steps(30);
    EXPECT_EQ(other->scale(), frozen);
    // The pulse was stopped, and the sequence that stopped it ran out in the same step, so nothing
    // is left.
    EXPECT_EQ(other->runningActionCount(), 0u);
}

TEST_F(ActionTest, ActionsAdvanceOnlyWhileTheNodeRuns) {
    auto loose = Node::create();  // never added to the running scene
    loose->setPosition(0, 0);
    loose->runAction(MoveBy::create(0.5, {10, 0}));
    node->runAction(MoveBy::create(1.0, {60, 0}));
    // Half a second would be enough for the loose node's whole move, yet it does not start, while
    // the node in the scene covers half its way.
    steps(30);
    EXPECT_EQ(loose->position(), Vec2(0, 0));
    EXPECT_EQ(node->position(), Vec2(130, 100));

    node->pause();
    // Steps taken before a node joins the running scene do not count for it, so its move of 0.5 s
    // begins now and takes all 30 steps.
    scene->addChild(loose);
    steps(30);
    EXPECT_EQ(node->position(), Vec2(130, 100)) << "paused by hand";
    EXPECT_EQ(loose->position(), Vec2(10, 0)) << "runs once it is in the running scene";

    // Resuming continues from where the action stood: the remaining half of the move leads from
    // 130 to 160.
    node->resume();
    steps(30);
    EXPECT_EQ(node->position(), Vec2(160, 100));

    // A covered scene's nodes hold still until it shows again.
    node->runAction(MoveBy::create(1.0, {0, 60}));
    director.pushScene(Scene::create());
    steps(30);
    EXPECT_EQ(node->position(), Vec2(160, 100));
    director.popScene();
    // The covered time is not made up for: the move still needs its full 60 steps after the scene
    // is back.
    steps(60);
    EXPECT_EQ(node->position(), Vec2(160, 160));
}

TEST_F(ActionTest, RemovingFromTheParentWithCleanupStopsActions) {
    auto move = MoveBy::create(1.0, {60, 0});
    node->runAction(move);
    other->runAction(MoveBy::create(1.0, {60, 0}));
    steps(30);

    // Both nodes leave the scene halfway through the same move, at x = 130. With cleanup the
    // action is stopped for good; without it the action stays with the node.
    node->removeFromParent(true);
    other->removeFromParent(false);
    EXPECT_TRUE(move->isStopped());
    EXPECT_EQ(node->runningActionCount(), 0u);
    EXPECT_EQ(other->runningActionCount(), 1u) << "without cleanup the action waits";

    scene->addChild(node);
    scene->addChild(other);
    // The half second that was left takes the second node on to 160, while the first stays at 130
    // because it has no action any more.
    steps(30);
    EXPECT_EQ(node->position(), Vec2(130, 100));
    EXPECT_EQ(other->position(), Vec2(160, 100));
}

TEST_F(ActionTest, EmptyInputLogsAndGoesOn) {
    // Set up before any action is made, so messages are caught whether they are logged at creation
    // or while running.
    LogCapture capture;
    bool called = false;
    // The null entry is dropped and the callback after it still runs.
    node->runAction(Sequence::create({nullptr, CallFunc::create([&called] { called = true; })}));
    other->runAction(RepeatForever::create(nullptr));
    auto eased = EaseOut::create(nullptr, 2);
    node->runAction(eased);
    steps(1);
    EXPECT_TRUE(called);
    EXPECT_TRUE(capture.contains("Sequence: 1 empty action(s) left out"));
    EXPECT_TRUE(capture.contains("RepeatForever: no action to repeat"));
    EXPECT_TRUE(capture.contains("Ease: no action to ease"));
    // An endless repeat or an ease with nothing inside must end as well, or it would stay on its
    // node for ever.
    EXPECT_EQ(node->runningActionCount(), 0u);
    EXPECT_EQ(other->runningActionCount(), 0u);
}
