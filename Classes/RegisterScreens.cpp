// The screens the scene registry builds by target number, listed in one place: the loading
// screen's targets and the few screens the game reaches by name. Depends on the screens.
#include "EndLayer.h"
#include "ExecuteLayer.h"
#include "FestivalLayer.h"
#include "GameManager.h"
#include "LoadLayer.h"
#include "LogoLayer.h"
#include "MainLayer.h"
#include "MapLayer.h"
#include "PlaceLayer.h"
#include "SceneRegistry.h"
#include "ScheduleLayer.h"
#include "SetNameLayer.h"
#include "StateLayer.h"
#include "StoreLayer.h"
#include "TaskLayer.h"
#include "TitleLayer.h"
#include "WardrobeLayer.h"

void registerScreens(SceneRegistry& registry) {
    registry.add(kTargetTitle, [] { return TitleLayer::scene(); });
    registry.add(kTargetMain, [] { return MainLayer::scene(); });
    registry.add(kTargetExecute, [] { return ExecuteLayer::scene(); });
    registry.add(kTargetStore, [] { return StoreLayer::scene(); });
    registry.add(kTargetMap, [] { return MapLayer::scene(); });
    registry.add(kTargetSchedule, [] { return ScheduleLayer::scene(); });
    registry.add(kTargetPlace, [] { return PlaceLayer::scene(); });
    registry.add(kTargetWardrobe, [] { return WardrobeLayer::scene(); });
    registry.add(kTargetState, [] { return StateLayer::scene(); });
    registry.add(kTargetTask, [] { return TaskLayer::scene(); });
    registry.add(kTargetSetName, [] { return SetNameLayer::scene(); });
    registry.add(kScreenLogo, [] { return LogoLayer::scene(); });
    registry.add(kScreenEnding, [] { return EndLayer::scene(); });
    // The home screen's holiday pop-ups open the festival of the player's holidayKind through here.
    registry.add(kScreenFestival, [] { return FestivalLayer::scene(); });
    registry.add(kScreenSaveGame, [] { return LoadLayer::createScene(true); });
}
