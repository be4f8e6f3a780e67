// Scene: the root of a screen's node tree; the director runs one at a time.
// Its content size is the design size and its position its bottom-left.
#pragma once

#include "engine/core/Node.h"

namespace engine {

class Scene : public Node {
public:
    // Use create(); public so that the create() helpers can construct.
    Scene();
    static Scene* create();
    bool init() override;
};

}  // namespace engine
