// Lets the page's tests ask where an element of the interface is on the
// screen and what a tap there would hit, by the element's name or by the
// end of its path ("Content/restartBtn").
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIModule.h"
#include "engine/ui/UIPointerTarget.h"

namespace {

std::string PathOf(const engine::GameObject& object) {
    std::string path = object.Name();
    for (const engine::GameObject* p = object.Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
    return path;
}

bool EndsWithPath(const std::string& path, std::string_view tail) {
    if (path.size() < tail.size() || path.compare(path.size() - tail.size(), tail.size(), tail) != 0) return false;
    return path.size() == tail.size() || path[path.size() - tail.size() - 1] == '/';
}

engine::GameObject* FindShown(std::string_view name) {
    if (!engine::Engine::HasCurrent()) return nullptr;
    for (engine::GameObject* o : engine::Engine::Current().SceneObjects()) {
        if (o->ActiveInHierarchy() && o->GetComponent<engine::UIElement>() && EndsWithPath(PathOf(*o), name)) return o;
    }
    return nullptr;
}

std::string g_answer;

}  // namespace

// "x0 y0 x1 y1 path" in screen pixels from the top left, or "" when no
// element of that name is shown.
extern "C" EMSCRIPTEN_KEEPALIVE const char* kestrova_element_box(const char* name) {
    g_answer.clear();
    engine::GameObject* o = FindShown(name);
    if (!o) return g_answer.c_str();
    const auto* element = o->GetComponent<engine::UIElement>();
    const engine::UIRect r = element->Rect();
    const engine::Mat3 m = element->ToScreen();
    engine::Vec2 lo(1e9f), hi(-1e9f);
    for (const engine::Vec2 corner : {r.min, r.min + engine::Vec2(r.size.x, 0.0f), r.min + r.size,
                                      r.min + engine::Vec2(0.0f, r.size.y)}) {
        const engine::Vec2 p = engine::ui::Apply(m, corner);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const float height = engine::UIModule::CurrentScreenSize().y;
    char box[96];
    std::snprintf(box, sizeof box, "%.1f %.1f %.1f %.1f ", lo.x, height - hi.y, hi.x, height - lo.y);
    g_answer = box + PathOf(*o);
    return g_answer.c_str();
}

// The path of what a tap at screen pixel (x, y) from the top left would
// press ("" for nothing).
extern "C" EMSCRIPTEN_KEEPALIVE const char* kestrova_element_at(float x, float y) {
    g_answer.clear();
    engine::UIModule* ui = engine::UIModule::Existing();
    if (!ui) return g_answer.c_str();
    const engine::UIPointerHit hit = ui->HitTest(engine::Vec2(x, engine::UIModule::CurrentScreenSize().y - y));
    if (hit.clickTarget) g_answer = PathOf(hit.clickTarget->Object());
    return g_answer.c_str();
}
#endif
