// WorldRenderer: builds the draw list of the world as a camera sees it.
//
// Walks the live scenes (load order, then the scene that survives loads),
// roots in order, depth first, and lets every enabled renderer on an active
// object add its triangles, projected into the camera's target pixels. The list
// is then sorted by sorting layer, order in layer, and this tree order. UI
// canvases append their items after Build. No SDL here.
#pragma once

#include "platform/render/DrawList.h"

namespace engine {

class Camera;

class WorldRenderer {
public:
    // Clears `list` (keeping its buffers), sets its target size and clear colour
    // from the camera (its render target size, else the screen), fills and sorts it.
    static void Build(const Camera& camera, DrawList& list);
    // Through Camera::main(); with no camera, an empty black list of the screen's size.
    static void BuildMain(DrawList& list);
};

}  // namespace engine
