/*
 * Follow runs on enable and on each update, turning the target's screen point into canvas units by
 * dividing by the canvas factor.
 */
#include "platform/ui/UiFollowWorld.h"

#include "platform/render/Camera.h"
#include "platform/scene/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(UiFollowWorld)

void UiFollowWorld::Follow() {
    GameObject* t = target.get();
    Camera* cam = Camera::main();
    auto* rt = GetComponent<RectTransform>();
    Canvas* canvas = RectTransform::CanvasOf(gameObject());
    if (!t || !cam || !rt || !canvas) return;
    const float factor = canvas->ScaleFactor(Screen::width(), Screen::height());
    // Written this way round, the test also rejects NaN.
    if (!(factor > 0)) return;
    const Vector3 screen = cam->WorldToScreenPoint(t->position() + worldOffset);
    rt->anchorMin = {0, 0};
    rt->anchorMax = {0, 0};
    rt->anchoredPosition = {screen.x / factor, screen.y / factor};
    // The local position is written too, because a sync would otherwise let one changed elsewhere
    // override the new anchoredPosition.
    Vector3 local = gameObject().localPosition();
    gameObject().SetLocalPosition({rt->anchoredPosition.x, rt->anchoredPosition.y, local.z});
}

}  // namespace engine
