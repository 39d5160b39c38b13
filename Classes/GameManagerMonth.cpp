// GameManager's close of a month: the body grows a little, the calendar moves to the first of the
// next month, slot 0 is saved and the next screen is chosen (home, the new-year event, the ending).
// Depends on Player, the task rules, EventLayer, LoadingLayer, SceneRegistry and the engine's
// Random and Director.
#include <algorithm>
#include <cstdio>

#include "EventLayer.h"
#include "GameManager.h"
#include "LoadingLayer.h"
#include "SceneRegistry.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/Random.h"
#include "eng/TextFormat.h"

namespace {

constexpr int kLastYear = 2051;
constexpr double kMeasureCap = 99.0;

void grow(eng::Dictionary& body, const char* key, double amount, bool capped) {
    double value = body.get(key).asDouble() + amount;
    if (capped) value = std::min(value, kMeasureCap);
    body.set(key, eng::format("%.1f", value));
}

}  // namespace

int GameManager::newYearEvent(int year) {
    // Each January has its own night: 114 the first one together, then 770 and the game year.
    constexpr int kFirstNewYear = 2047, kFirstYear = 2046;
    if (year <= kFirstNewYear || year > kLastYear) return 114;
    return 77000 + (year - kFirstYear + 1);
}

void GameManager::moveToNextMonth() {
    Player& p = *player;
    p.dayEventArray.clear();

    eng::Random& random = eng::Random::instance();
    const int a = static_cast<int>(random.next32() & 3u) + 1;
    const int b = static_cast<int>(random.next32() % 5u);
    const int c = static_cast<int>(random.next32() % 3u);
    grow(p.dataDict, "height", a * 0.1, false);
    grow(p.dataDict, "weight", b * 0.1, false);
    grow(p.dataDict, "bust", a * 0.1, true);
    grow(p.dataDict, "waist", c * 0.1, false);
    grow(p.dataDict, "hips", a * 0.1, true);

    p.days = 1;
    eng::Director& director = eng::Director::instance();
    if (p.months <= 11) {
        p.months += 1;
        director.replaceScene(LoadingLayer::sceneWithTargetScene(kTargetMain));
    } else {
        p.months = 1;
        p.years += 1;
        if (p.years > kLastYear) {
            checkTaskComplicated();
            // Without an ending screen the routing table logs it; the finished game is saved
            // at the month after its last, where the home screen opens the ending.
            if (eng::RefPtr<eng::Scene> ending = SceneRegistry::instance().build(kScreenEnding)) {
                director.replaceScene(ending);
            }
        } else {
            const int newYear = newYearEvent(p.years);
            eng::logf("scene: newyear event %d", newYear);
            director.replaceScene(EventLayer::sceneWithID(newYear));
            afterEventTarget = 2;
        }
    }
    p.saveProfile(0);
}
