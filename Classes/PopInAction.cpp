// PopInAction: the three scale steps of a pop-up's entrance.
#include "PopInAction.h"

#include "eng/Actions.h"

eng::RefPtr<eng::Action> PopInAction::create() {
    return eng::Sequence::create(
        {eng::ScaleTo::create(0.2, 1.1f), eng::ScaleTo::create(0.1, 0.9f), eng::ScaleTo::create(0.1, 1.0f)});
}

void PopInAction::run(eng::Node& panel) {
    panel.setScale(0);
    panel.runAction(create());
}
