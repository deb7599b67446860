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
constexpr float MATCH = 0.02f;

float Saturation(const Vec4& c) {
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
}

// The most common strongly coloured vertex colour of the mesh.
bool FindPaint(const engine::MeshData& mesh, Vec3& paint) {
    std::map<std::tuple<int, int, int>, int> counts;
    for (const Vec4& c : mesh.colours) {
        if (Saturation(c) < MIN_SATURATION) continue;
        counts[{static_cast<int>(c.r * 255.0f + 0.5f), static_cast<int>(c.g * 255.0f + 0.5f),
                static_cast<int>(c.b * 255.0f + 0.5f)}]++;
    }
    if (counts.empty()) return false;
    const auto best = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    const auto [r, g, b] = best->first;
    paint = Vec3(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b)) / 255.0f;
    return true;
}

}  // namespace

bool CarPaint::Apply(engine::GameObject& car, const Vec3& paint) {
    engine::GameObject* body = car.FindChild("Body");
    auto* renderer = body ? body->GetComponent<engine::MeshRenderer>() : nullptr;
    if (!renderer || !renderer->Mesh()) return false;
    Vec3 old;
    if (!FindPaint(*renderer->Mesh(), old)) return false;
    engine::MeshData* mesh = renderer->MutableMesh();
    for (Vec4& c : mesh->colours) {
        if (glm::length(Vec3(c) - old) < MATCH) c = Vec4(paint, c.a);
    }
    mesh->MarkChanged();
    return true;
}
