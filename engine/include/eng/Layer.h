// A layer: a full-window node that screens derive from. It draws nothing itself.
#pragma once

#include "eng/Node.h"

namespace eng {

class Layer : public Node {
public:
    static RefPtr<Layer> create();
    Layer();
};

}  // namespace eng
