// The base screen layer; its event hook does nothing until a screen overrides it.
#include "BOLayer.h"

eng::RefPtr<BOLayer> BOLayer::create() { return eng::make<BOLayer>(); }

void BOLayer::onEventFin(eng::Layer* eventLayer) { (void)eventLayer; }
