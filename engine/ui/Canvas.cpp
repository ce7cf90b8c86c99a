/*
 * Gathers a canvas's graphics by walking the hierarchy parent first, then draws each with the
 * alpha its groups add up to. Only root canvases render and are listed for the pointer, because a
 * root's walk already includes the graphics of canvases nested in it.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace banked::engine {
namespace {

void Collect(const GameObject& object, std::vector<Graphic*>& out) {
    // An inactive object ends its whole branch, while a disabled graphic below skips only itself.
    if (!object.ActiveInHierarchy()) return;
    for (Graphic* g : object.GetComponents<Graphic>()) {
        if (g->Enabled()) out.push_back(g);
    }
    for (Transform* child : object.GetTransform().Children()) Collect(child->GetGameObject(), out);
}

}  // namespace

GroupState ResolveGroups(const GameObject& object) {
    GroupState state;
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        bool stop = false;
        for (CanvasGroup* group : t->GetGameObject().GetComponents<CanvasGroup>()) {
            if (!group->Enabled()) continue;
            // Alphas multiply on the way up: 0.5 inside 0.5 gives 0.25. The two flags stay true
            // only if every group counted agrees.
            state.alpha *= group->alpha;
            state.interactable = state.interactable && group->interactable;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
            stop = stop || group->ignoreParentGroups;
        }
        // Tested after all groups on this object, so they still count when one ignores its parents
        // or the object carries a canvas.
        if (stop || t->GetGameObject().GetComponent<Canvas>()) break;
    }
    return state;
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() const {
    std::vector<Graphic*> out;
    const GameObject& root = GetGameObject();
    if (!root.ActiveInHierarchy()) return out;
    for (Graphic* g : root.GetComponents<Graphic>()) {
        if (g->Enabled()) out.push_back(g);
    }
    for (Transform* child : root.GetTransform().Children()) Collect(child->GetGameObject(), out);
    return out;
}

bool Canvas::IsNested() const {
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent()) {
        if (t->GetGameObject().GetComponent<Canvas>()) return true;
    }
    return false;
}

void Canvas::Render(RenderContext& context) {
    // The canvas above draws these graphics, so drawing here would show them twice.
    if (IsNested()) return;
    for (Graphic* g : GraphicsInDrawOrder()) {
        const GroupState groups = ResolveGroups(g->GetGameObject());
        if (groups.alpha <= 0.0f) continue;
        g->Draw(context.renderer, groups.alpha);
    }
}

std::vector<Canvas*> CanvasesTopFirst(Scene& scene) {
    std::vector<Canvas*> canvases;
    for (GameObject* o : scene.AllObjects()) {
        if (!o->ActiveInHierarchy()) continue;
        for (Canvas* c : o->GetComponents<Canvas>()) {
            if (c->Enabled() && !c->IsNested()) canvases.push_back(c);
        }
    }
    // Later creation draws later among equals, so it is also met first.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
    // Reversing also flips ties: A and B at order 0 and C at 1 sort to A, B, C and end as C, B, A.
    std::reverse(canvases.begin(), canvases.end());
    return canvases;
}

}  // namespace banked::engine
