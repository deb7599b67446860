/*
 * Recolours a car by rewriting the vertex colours of its "Body" child's mesh. Apply lets FindPaint
 * pick the colour to change, Repaint is told it, and RepaintNear collects several by nearness and
 * share; all three leave the writing to Replace. ShareNear only measures. Each of them starts at
 * BodyRenderer, where null stands for a missing body, renderer or mesh.
 */
#include "race/CarPaint.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/render/MeshData.h"
#include "engine/render/MeshRenderer.h"

using engine::Vec3;
using engine::Vec4;

namespace {

constexpr float MIN_SATURATION = 0.25f;  // max - min channel: paint, not grey trim or glass
// A distance in RGB space with channels from 0 to 1, about five steps of 255. It must stay wider
// than the rounding in FindPaint, or Replace would miss the paint just found.
constexpr float MATCH = 0.02f;

float Saturation(const Vec4& c) {
    // A grey of 0.5, 0.5, 0.5 gives 0, while 0.8, 0.2, 0.1 gives 0.7 and counts as paint.
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
}

// The most common strongly coloured vertex colour of the mesh.
bool FindPaint(const engine::MeshData& mesh, Vec3& paint) {
    std::map<std::tuple<int, int, int>, int> counts;
    for (const Vec4& c : mesh.colours) {
        if (Saturation(c) < MIN_SATURATION) continue;
        // Channels are rounded to whole steps of 255 so that nearly equal floats share one count:
        // 0.5 becomes 128.
        counts[{static_cast<int>(c.r * 255.0f + 0.5f), static_cast<int>(c.g * 255.0f + 0.5f),
                static_cast<int>(c.b * 255.0f + 0.5f)}]++;
    }
    if (counts.empty()) return false;
    // On a tie max_element keeps the first entry, the one with the lowest red, then green, then
    // blue, so the choice is repeatable.
    const auto best = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    const auto [r, g, b] = best->first;
    paint = Vec3(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b)) / 255.0f;
    return true;
}

const engine::MeshRenderer* BodyRenderer(const engine::GameObject& car) {
    const engine::GameObject* body = car.FindChild("Body");
    const auto* renderer = body ? body->GetComponent<engine::MeshRenderer>() : nullptr;
    return renderer && renderer->Mesh() ? renderer : nullptr;
}

engine::MeshRenderer* BodyRenderer(engine::GameObject& car) {
    engine::GameObject* body = car.FindChild("Body");
    auto* renderer = body ? body->GetComponent<engine::MeshRenderer>() : nullptr;
    return renderer && renderer->Mesh() ? renderer : nullptr;
}

bool Replace(engine::MeshRenderer& renderer, const Vec3& from, const Vec3& to) {
    const auto wears = [&](const Vec4& c) { return glm::length(Vec3(c) - from) < MATCH; };
    const auto& colours = renderer.Mesh()->colours;
    // Looks before asking for the mutable mesh, so a body without the colour is left untouched.
    if (std::none_of(colours.begin(), colours.end(), wears)) return false;
    engine::MeshData* mesh = renderer.MutableMesh();
    for (Vec4& c : mesh->colours) {
        if (wears(c)) c = Vec4(to, c.a);
    }
    mesh->MarkChanged();
    return true;
}

}  // namespace

bool CarPaint::Apply(engine::GameObject& car, const Vec3& paint) {
    engine::MeshRenderer* renderer = BodyRenderer(car);
    Vec3 old;
    return renderer && FindPaint(*renderer->Mesh(), old) && Replace(*renderer, old, paint);
}

bool CarPaint::Repaint(engine::GameObject& car, const Vec3& from, const Vec3& to) {
    engine::MeshRenderer* renderer = BodyRenderer(car);
    return renderer && Replace(*renderer, from, to);
}

int CarPaint::RepaintNear(engine::GameObject& car, const Vec3& near, float distance, float minShare, const Vec3& to) {
    engine::MeshRenderer* renderer = BodyRenderer(car);
    if (!renderer || renderer->Mesh()->colours.empty()) return 0;
    // Keyed by the exact floats, so slightly different shades are counted apart and each must
    // reach minShare alone: at 0.05 of 1000 vertices, that is 50.
    std::map<std::tuple<float, float, float>, int> counts;
    for (const Vec4& c : renderer->Mesh()->colours) {
        if (glm::distance(Vec3(c), near) < distance) counts[{c.r, c.g, c.b}]++;
    }
    const float total = static_cast<float>(renderer->Mesh()->colours.size());
    int repainted = 0;
    for (const auto& [colour, count] : counts) {
        if (static_cast<float>(count) / total < minShare) continue;
        const auto [r, g, b] = colour;
        // Replace also takes shades within MATCH of this one, so a later entry may find nothing
        // left and then adds 0. The counts were taken before any repainting and do not shift.
        repainted += Replace(*renderer, Vec3(r, g, b), to) ? 1 : 0;
    }
    return repainted;
}

float CarPaint::ShareNear(const engine::GameObject& car, const Vec3& near, float distance) {
    const engine::MeshRenderer* renderer = BodyRenderer(car);
    if (!renderer || renderer->Mesh()->colours.empty()) return 0.0f;
    const auto& colours = renderer->Mesh()->colours;
    const auto count = std::count_if(colours.begin(), colours.end(),
                                     [&](const Vec4& c) { return glm::distance(Vec3(c), near) < distance; });
    return static_cast<float>(count) / static_cast<float>(colours.size());
}
