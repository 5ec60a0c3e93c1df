/*
 * Enabled followers share one static list, and a single LateFrame hook walks it and calls Place on
 * them, so no follower needs an Update of its own. Place measures how far the element's pivot is
 * from the target's screen point and moves the element by that difference. OnEnable makes sure the
 * hook exists, joins the list and places the element at once; OnDisable leaves the list.
 */
#include "platform/ui/FollowWorldObject.h"

#include <algorithm>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Screen.h"
#include "platform/ui/RectTransform.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(FollowWorldObject)

namespace {

struct Followers {
    int hookId = -1;
    std::vector<Ref<FollowWorldObject>> list;     // enabled ones, in enable order
    std::vector<Ref<FollowWorldObject>> scratch;  // the walk's copy (Place may enable others)
};

Followers& F() {
    static Followers f;
    return f;
}

}  // namespace

void FollowWorldObject::InstallHook() {
    static const bool registered = [] {
        Engine::RegisterStaticReset([] {
            F().hookId = -1;  // Engine::Reset has removed it
            F().list.clear();
        });
        return true;
    }();
    (void)registered;
    if (F().hookId >= 0) return;
    F().hookId = Engine::AddHook(FramePhase::LateFrame, [] {
        Followers& f = F();
        std::erase_if(f.list, [](const Ref<FollowWorldObject>& r) { return !r; });
        // Place can lead to another OnEnable, and growing list while looping over it would
        // invalidate the loop. A follower that joins during the walk has already been placed by
        // its own OnEnable.
        f.scratch = f.list;
        for (auto& r : f.scratch)
            if (FollowWorldObject* w = r.get(); w && w->isActiveAndEnabled()) w->Place();
        f.scratch.clear();
    });
}

void FollowWorldObject::OnEnable() {
    InstallHook();
    F().list.emplace_back(this);
    Place();
}

void FollowWorldObject::OnDisable() {
    std::erase_if(F().list, [this](const Ref<FollowWorldObject>& r) { return !r || r.get() == this; });
}

void FollowWorldObject::Place() {
    GameObject* t = target.get();
    Camera* cam = Camera::main();
    GameObject& go = gameObject();
    GameObject* parent = go.parent();
    if (!t || !cam || !parent) return;
    Vector3 screen = cam->WorldToScreenPoint(t->position() + worldOffset);
    const int w = Screen::width(), h = Screen::height();
    // The element's pivot now, and how many screen pixels one of its parent's units is.
    UiFrame mine = RectTransform::FrameOf(go, w, h);
    UiFrame parentFrame = RectTransform::FrameOf(*parent, w, h);
    if (parentFrame.scale.x == 0 || parentFrame.scale.y == 0) return;
    // The screen distance is divided by the parent's scale because local positions are in the
    // parent's units: pivot at 300, target at 360 and scale 2 give a shift of 30, plus
    // screenOffset.
    Vector2 shift{(screen.x - mine.pivotScreen.x) / parentFrame.scale.x + screenOffset.x,
                  (screen.y - mine.pivotScreen.y) / parentFrame.scale.y + screenOffset.y};
    Vector2 at = go.localPosition().xy() + shift;
    if (auto* rt = go.GetComponent<RectTransform>()) {
        // The first sync takes in a local position moved since the last layout; the second copies
        // the new value back to the object.
        rt->anchoredPosition = rt->SyncAnchoredPosition() + shift;
        rt->SyncAnchoredPosition();
    } else {
        go.SetLocalPosition({at.x, at.y, go.localPosition().z});
    }
}

}  // namespace engine
