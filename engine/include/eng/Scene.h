// A scene: the root of what the director runs. Its content size is the design size.
#pragma once

#include "eng/Node.h"

namespace eng {

class Scene : public Node {
public:
    static RefPtr<Scene> create();
    Scene();
};

}  // namespace eng
