/*
 * Build resets the list, takes the view from the camera, then has a Walker visit each root and
 * pass world matrices down to the renderers' Draw calls. One Walker serves all scenes, so its tree
 * order keeps counting across them, and sorting comes last.
 */
#include "platform/render/WorldRenderer.h"

#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Screen.h"

namespace engine {

namespace {

struct Walker {
    const RenderView& view;
    DrawList& list;
    uint64_t treeOrder = 0;

    // The world matrix is carried down the tree, so each object's transform is
    // computed once instead of climbing its parents.
    void Visit(const GameObject& go, const Matrix4x4* parent) {
        // Returning here skips the whole subtree as well.
        if (!go.activeInHierarchy()) return;
        Matrix4x4 local = Matrix4x4::TRS(go.localPosition(), go.localRotation(), go.localScale());
        Matrix4x4 world = parent ? *parent * local : local;
        for (const auto& c : go.components()) {
            const auto* r = dynamic_cast<const Renderer*>(c.get());
            if (!r || !r->enabled() || r->destroyPending()) continue;
            // The number is used up even if Draw adds nothing; gaps do no harm, as only the order
            // matters.
            RenderContext ctx{view, world, list, treeOrder++};
            r->Draw(ctx);
        }
        for (const auto& ch : go.children()) Visit(*ch, &world);
    }
};

}  // namespace

void WorldRenderer::Build(const Camera& camera, DrawList& list) {
    list.Clear();
    RenderView view = RenderView::Of(camera);
    list.targetWidth = view.width;
    list.targetHeight = view.height;
    list.clearColor = camera.backgroundColor;
    Walker w{view, list};
    for (Scene* s : Engine::Scenes())
        if (s->live())
            for (const auto& r : s->roots()) w.Visit(*r, nullptr);
    for (const auto& r : Engine::PersistentScene().roots()) w.Visit(*r, nullptr);
    list.Sort();
}

void WorldRenderer::BuildMain(DrawList& list) {
    if (Camera* c = Camera::main()) {
        Build(*c, list);
        return;
    }
    // Build never runs on this path, so the list must be emptied here or the previous frame's
    // items would remain.
    list.Clear();
    list.targetWidth = Screen::width();
    list.targetHeight = Screen::height();
    list.clearColor = Color::black();
}

}  // namespace engine
