// One director step of a scene of 500 nodes, each running an endless chain of actions, with no
// renderer. Depends on eng/Actions.h and eng/Director.h. Target: at most 1 us per node per step.
#include <benchmark/benchmark.h>

#include <chrono>

#include "eng/Actions.h"
#include "eng/Director.h"
#include "eng/Scene.h"

namespace {

constexpr int kNodes = 500;

void BM_StepFiveHundredAnimatedNodes(benchmark::State& state) {
    eng::Director& director = eng::Director::instance();
    director.reset();
    director.setRenderer(nullptr);
    auto scene = eng::Scene::create();
    long laps = 0;
    for (int i = 0; i < kNodes; ++i) {
        auto node = eng::Node::create();
        node->setPosition(static_cast<float>(i % 25) * 24, static_cast<float>(i / 25) * 40);
        scene->addChild(node);
        // Offsets keep the nodes out of step with each other, as on a real screen.
        const double d = 0.2 + 0.01 * (i % 7);
        node->runAction(eng::RepeatForever::create(eng::Sequence::create({
            eng::MoveBy::create(d, {12, 6}),
            eng::ScaleTo::create(d, 1.2f),
            eng::FadeTo::create(d, 128),
            eng::Delay::create(0.05),
            eng::CallFunc::create([&laps] { ++laps; }),
            eng::MoveBy::create(d, {-12, -6}),
            eng::ScaleTo::create(d, 1.0f),
            eng::FadeTo::create(d, 255),
        })));
    }
    director.runWithScene(scene);

    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) director.step(1.0 / 60);
    const auto end = std::chrono::steady_clock::now();

    benchmark::DoNotOptimize(laps);
    // The shortest chain reaches its call at 0.65 s, step 39.
    if (state.iterations() >= 40 && laps == 0) state.SkipWithError("the actions did not run");
    const double ns = std::chrono::duration<double, std::nano>(end - begin).count();
    state.counters["ns_per_node"] =
        benchmark::Counter(state.iterations() > 0 ? ns / static_cast<double>(state.iterations()) / kNodes : 0);
    director.reset();
}
BENCHMARK(BM_StepFiveHundredAnimatedNodes);

}  // namespace
