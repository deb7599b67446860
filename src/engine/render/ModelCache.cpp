#include "engine/render/ModelCache.h"

#include "engine/core/SealedFile.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <type_traits>
#include <vector>

namespace engine {
namespace {

constexpr char MAGIC[4] = {'K', 'M', 'C', 'A'};

// What a part stores beyond its path, origin and mesh.
enum Extra : std::uint8_t { HAS_BOX = 1, HAS_LIGHT = 2, HAS_SHADOW = 4 };
// How a mesh is stored: with FLAT_NORMALS its normals are left out and
// rebuilt on reading (a quarter of the bytes of most of our models); with
// FANS its indices are, and only each face's corner count is stored (the
// parser's faces are fans over consecutive vertices of their own).
enum MeshFlag : std::uint8_t { FLAT_NORMALS = 1, FANS = 2 };

// A new field in these must be stored too (and VERSION raised).
static_assert(sizeof(Material) == 36, "Material changed: store the new field in the model cache");
static_assert(sizeof(ModelLight) == 40, "ModelLight changed: store the new field in the model cache");

class Writer {
public:
    template <class T>
    void Put(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        m_bytes.append(reinterpret_cast<const char*>(&value), sizeof(T));
    }
    template <class T>
    void PutArray(const std::vector<T>& values) {
        Put(static_cast<std::uint32_t>(values.size()));
        m_bytes.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T));
    }
    void PutString(const std::string& s) {
        Put(static_cast<std::uint32_t>(s.size()));
        m_bytes.append(s);
    }
    std::string Take() { return std::move(m_bytes); }

private:
    std::string m_bytes;
};

// Reads what Writer wrote; the first read past the end (or a failed check)
// leaves it failed, and every later read fails too.
class Reader {
public:
    explicit Reader(std::string_view bytes) : m_rest(bytes) {}

    template <class T>
    bool Get(T& out) {
        static_assert(std::is_trivially_copyable_v<T>);
        if (!Take(sizeof(T))) return false;
        std::memcpy(&out, m_taken, sizeof(T));
        return true;
    }
    template <class T>
    bool GetArray(std::vector<T>& out) {
        std::uint32_t n = 0;
        if (!Get(n) || n > m_rest.size() / sizeof(T) || !Take(n * sizeof(T))) return Fail();
        out.resize(n);
        if (n) std::memcpy(out.data(), m_taken, n * sizeof(T));
        return true;
    }
    bool GetString(std::string& out) {
        std::uint32_t n = 0;
        if (!Get(n) || !Take(n)) return Fail();
        out.assign(m_taken, n);
        return true;
    }
    bool Fail() {
        m_ok = false;
        return false;
    }
    bool Ok() const { return m_ok; }
    bool AtEnd() const { return m_rest.empty(); }

private:
    bool Take(std::size_t n) {
        if (!m_ok || n > m_rest.size()) return Fail();
        m_taken = m_rest.data();
        m_rest.remove_prefix(n);
        return true;
    }

    std::string_view m_rest;
    const char* m_taken = nullptr;
    bool m_ok = true;
};

// The distinct meshes of a model, in the order they were made (their ids).
std::vector<const MeshData*> MeshesInOrder(const Model& model) {
    std::vector<const MeshData*> meshes;
    for (const ModelPart& part : model.parts) {
        if (part.mesh && std::find(meshes.begin(), meshes.end(), part.mesh.get()) == meshes.end()) {
            meshes.push_back(part.mesh.get());
        }
    }
    std::sort(meshes.begin(), meshes.end(), [](const MeshData* a, const MeshData* b) { return a->Id() < b->Id(); });
    return meshes;
}

void PutPart(Writer& w, const ModelPart& part, std::int32_t mesh) {
    w.PutString(part.path);
    w.Put(part.origin);
    w.Put(mesh);
    const Material& m = part.material;
    w.Put(m.baseColour);
    w.Put(m.emissive);
    w.Put(static_cast<std::uint8_t>(m.blend));
    w.Put(static_cast<std::uint8_t>(m.lit));
    w.Put(static_cast<std::uint8_t>(m.castsShadow));
    w.Put(m.queue);
    const std::uint8_t extras = (part.box ? HAS_BOX : 0) | (part.light ? HAS_LIGHT : 0) | (part.shadow ? HAS_SHADOW : 0);
    w.Put(extras);
    if (part.box) w.Put(*part.box);
    if (part.light) {
        const ModelLight& l = *part.light;
        w.Put(static_cast<std::uint8_t>(l.type));
        w.Put(l.colour);
        w.Put(l.intensity);
        w.Put(l.range);
        w.Put(l.spotAngle);
        w.Put(l.direction);
    }
    if (part.shadow) w.Put(*part.shadow);
}

bool GetFlag(Reader& r, bool& out) {
    std::uint8_t v = 0;
    if (!r.Get(v) || v > 1) return r.Fail();
    out = v == 1;
    return true;
}

bool GetLight(Reader& r, ModelLight& l) {
    std::uint8_t type = 0;
    if (!r.Get(type) || type > static_cast<std::uint8_t>(LocalLightType::Spot)) return r.Fail();
    l.type = static_cast<LocalLightType>(type);
    return r.Get(l.colour) && r.Get(l.intensity) && r.Get(l.range) && r.Get(l.spotAngle) && r.Get(l.direction);
}

bool GetPart(Reader& r, ModelPart& part, std::int32_t& mesh) {
    Material& m = part.material;
    std::uint8_t blend = 0;
    std::uint8_t extras = 0;
    if (!r.GetString(part.path) || !r.Get(part.origin) || !r.Get(mesh) || !r.Get(m.baseColour) || !r.Get(m.emissive) ||
        !r.Get(blend) || !GetFlag(r, m.lit) || !GetFlag(r, m.castsShadow) || !r.Get(m.queue) || !r.Get(extras)) {
        return r.Fail();
    }
    if (blend > static_cast<std::uint8_t>(BlendMode::Additive) || extras > (HAS_BOX | HAS_LIGHT | HAS_SHADOW)) {
        return r.Fail();
    }
    m.blend = static_cast<BlendMode>(blend);
    if (extras & HAS_BOX) part.box.emplace();
    if (extras & HAS_LIGHT) part.light.emplace();
    if (extras & HAS_SHADOW) part.shadow.emplace();
    return (!part.box || r.Get(*part.box)) && (!part.light || GetLight(r, *part.light)) &&
           (!part.shadow || r.Get(*part.shadow));
}

// A face's normal as the parser makes it for faces without normals of their
// own: the cross products of its fan from `corner(0)`, summed in order and
// normalised, so the floats come out the same.
template <class Corner>
Vec3 FaceNormal(const std::vector<Vec3>& positions, std::size_t corners, Corner corner) {
    const Vec3 p0 = positions[corner(0)];
    Vec3 n(0.0f);
    for (std::size_t i = 1; i + 1 < corners; ++i) n += glm::cross(positions[corner(i)] - p0, positions[corner(i + 1)] - p0);
    const float len = glm::length(n);
    return len > 1e-12f ? n / len : Vec3(0, 1, 0);
}

// Flat normals of triangles that are fans (first, previous, next), each over
// vertices of its own: every vertex gets its face's normal. Empty when the
// triangles are not such fans.
std::vector<Vec3> FlatNormals(const std::vector<Vec3>& positions, const std::vector<std::uint32_t>& indices) {
    std::vector<Vec3> normals(positions.size());
    std::vector<bool> done(positions.size(), false);
    std::vector<std::uint32_t> face;
    std::size_t t = 0;
    while (t + 2 < indices.size()) {
        const std::uint32_t first = indices[t];
        face.assign({first, indices[t + 1]});
        while (t + 2 < indices.size() && indices[t] == first && indices[t + 1] == face.back()) {
            face.push_back(indices[t + 2]);
            t += 3;
        }
        for (std::uint32_t v : face) {
            if (v >= positions.size() || done[v]) return {};
        }
        const Vec3 n = FaceNormal(positions, face.size(), [&face](std::size_t i) { return face[i]; });
        for (std::uint32_t v : face) {
            normals[v] = n;
            done[v] = true;
        }
    }
    if (t != indices.size() || std::find(done.begin(), done.end(), false) != done.end()) return {};
    return normals;
}

// The same for faces stored as corner counts over consecutive vertices
// (which cover all of them): no search for the faces.
std::vector<Vec3> FanNormals(const std::vector<Vec3>& positions, const std::vector<std::uint8_t>& corners) {
    std::vector<Vec3> normals(positions.size());
    std::size_t first = 0;
    for (const std::uint8_t count : corners) {
        const Vec3 n = FaceNormal(positions, count, [first](std::size_t i) { return first + i; });
        std::fill_n(normals.begin() + static_cast<std::ptrdiff_t>(first), count, n);
        first += count;
    }
    return normals;
}

std::size_t CornerTotal(const std::vector<std::uint8_t>& corners) {
    std::size_t total = 0;
    for (const std::uint8_t n : corners) total += n;
    return total;
}

// The triangles of faces with these corner counts, each a fan over
// consecutive vertices from where the last one ended: (first, i - 1, i).
std::vector<std::uint32_t> FanIndices(const std::vector<std::uint8_t>& corners) {
    std::size_t triangles = 0;
    for (const std::uint8_t n : corners) triangles += n > 2 ? n - 2 : 0;
    std::vector<std::uint32_t> indices(3 * triangles);
    std::uint32_t* out = indices.data();
    std::uint32_t first = 0;
    for (const std::uint8_t n : corners) {
        for (std::uint32_t i = 2; i < n; ++i, out += 3) {
            out[0] = first;
            out[1] = first + i - 1;
            out[2] = first + i;
        }
        first += n;
    }
    return indices;
}

// The corner counts FanIndices turns back into exactly `indices`, fans that
// cover all `vertices`; empty when there are none.
std::vector<std::uint8_t> FanCorners(const std::vector<std::uint32_t>& indices, std::size_t vertices) {
    std::vector<std::uint8_t> corners;
    std::uint32_t first = 0;
    std::size_t t = 0;
    while (t + 2 < indices.size()) {
        std::uint32_t n = 2;
        while (t + 2 < indices.size() && n < 255 && indices[t] == first && indices[t + 1] == first + n - 1 &&
               indices[t + 2] == first + n) {
            ++n;
            t += 3;
        }
        if (n == 2) return {};
        corners.push_back(static_cast<std::uint8_t>(n));
        first += n;
    }
    if (t != indices.size() || CornerTotal(corners) != vertices || FanIndices(corners) != indices) return {};
    return corners;
}

// The normals a reader rebuilds for a mesh stored with FLAT_NORMALS.
std::vector<Vec3> RebuiltNormals(const MeshData& mesh, const std::vector<std::uint8_t>& corners) {
    return corners.empty() ? FlatNormals(mesh.positions, mesh.indices) : FanNormals(mesh.positions, corners);
}

// Bit for bit: a rebuilt normal one rounding away would shade differently.
bool SameBits(const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Vec3)) == 0);
}

void PutMesh(Writer& w, const MeshData& mesh) {
    const std::vector<std::uint8_t> corners = FanCorners(mesh.indices, mesh.positions.size());
    const bool flat = !mesh.positions.empty() && SameBits(RebuiltNormals(mesh, corners), mesh.normals);
    w.Put(static_cast<std::uint8_t>((flat ? FLAT_NORMALS : 0) | (corners.empty() ? 0 : FANS)));
    w.PutArray(mesh.positions);
    if (!flat) w.PutArray(mesh.normals);
    w.PutArray(mesh.colours);
    if (corners.empty()) {
        w.PutArray(mesh.indices);
    } else {
        w.PutArray(corners);
    }
}

bool GetMesh(Reader& r, MeshData& mesh) {
    std::uint8_t flags = 0;
    if (!r.Get(flags) || flags > (FLAT_NORMALS | FANS)) return r.Fail();
    const bool flat = flags & FLAT_NORMALS;
    std::vector<std::uint8_t> corners;
    if (!r.GetArray(mesh.positions) || (!flat && !r.GetArray(mesh.normals)) || !r.GetArray(mesh.colours) ||
        !((flags & FANS) ? r.GetArray(corners) : r.GetArray(mesh.indices))) {
        return false;
    }
    // Fans cover the vertices once each, every face with three corners or
    // more: a corrupted count cannot ask for more triangles than that, nor
    // for a face past the last vertex.
    if (flags & FANS) {
        const bool faces = std::all_of(corners.begin(), corners.end(), [](std::uint8_t n) { return n >= 3; });
        if (!faces || CornerTotal(corners) != mesh.positions.size()) return r.Fail();
        mesh.indices = FanIndices(corners);
    }
    if (flat) mesh.normals = RebuiltNormals(mesh, corners);
    return true;
}

// Parts' paths are unique and every parent comes before its children, as the parser leaves them.
std::string CheckParts(const Model& model) {
    std::map<std::string_view, bool> seen;
    for (const ModelPart& part : model.parts) {
        if (!seen.emplace(part.path, true).second) return Str("part '", part.path, "' is stored twice");
        const std::string_view parent = part.ParentPath();
        if (!parent.empty() && !seen.count(parent)) return Str("part '", part.path, "' comes before its parent");
    }
    return {};
}

std::shared_ptr<Model> Refuse(std::string* why, const std::string& reason) {
    if (why) *why = reason;
    return nullptr;
}

}  // namespace

// A changed OBJ must not pass as the old one, and hashing the largest
// (0.7 MB) must cost far less than parsing it.
std::uint64_t ModelCache::Hash(std::string_view bytes) { return HashBytes(bytes); }

std::string ModelCache::Encode(const Model& model, std::string_view objText) {
    Writer w;
    w.Put(MAGIC);
    w.Put(VERSION);
    w.Put(static_cast<std::uint64_t>(objText.size()));
    w.Put(Hash(objText));
    const std::vector<const MeshData*> meshes = MeshesInOrder(model);
    w.Put(static_cast<std::uint32_t>(meshes.size()));
    for (const MeshData* mesh : meshes) PutMesh(w, *mesh);
    w.Put(static_cast<std::uint32_t>(model.parts.size()));
    for (const ModelPart& part : model.parts) {
        const auto it = std::find(meshes.begin(), meshes.end(), part.mesh.get());
        PutPart(w, part, it == meshes.end() ? -1 : static_cast<std::int32_t>(it - meshes.begin()));
    }
    return w.Take();
}

std::shared_ptr<Model> ModelCache::Decode(std::string_view cache, std::string_view objText,
                                          const std::string& sourceName, std::string* why) {
    return DecodeChecked(cache, &objText, sourceName, why);
}

std::shared_ptr<Model> ModelCache::DecodeAlone(std::string_view cache, const std::string& sourceName,
                                               std::string* why) {
    return DecodeChecked(cache, nullptr, sourceName, why);
}

std::shared_ptr<Model> ModelCache::DecodeChecked(std::string_view cache, const std::string_view* objText,
                                                 const std::string& sourceName, std::string* why) {
    Reader r(cache);
    char magic[4] = {};
    std::uint32_t version = 0;
    std::uint64_t size = 0;
    std::uint64_t hash = 0;
    if (!r.Get(magic) || std::memcmp(magic, MAGIC, sizeof(MAGIC)) != 0) return Refuse(why, "not a model cache");
    if (!r.Get(version) || version != VERSION) return Refuse(why, Str("format ", version, ", not ", VERSION));
    if (!r.Get(size) || !r.Get(hash)) return Refuse(why, "truncated");
    if (objText && (size != objText->size() || hash != Hash(*objText))) {
        return Refuse(why, "stale: the OBJ has changed since it was made");
    }
    std::uint32_t meshCount = 0;
    if (!r.Get(meshCount) || meshCount > cache.size()) return Refuse(why, "truncated");
    std::vector<std::shared_ptr<MeshData>> meshes;
    meshes.reserve(meshCount);
    for (std::uint32_t i = 0; i < meshCount; ++i) {
        auto mesh = std::make_shared<MeshData>();
        if (!GetMesh(r, *mesh)) return Refuse(why, "truncated");
        if (const std::string bad = mesh->Validate(); !bad.empty() || mesh->normals.size() != mesh->positions.size()) {
            return Refuse(why, Str("mesh ", i, ": ", bad.empty() ? "normals do not match positions" : bad));
        }
        meshes.push_back(std::move(mesh));
    }
    auto model = std::make_shared<Model>();
    model->source = sourceName;
    std::uint32_t partCount = 0;
    if (!r.Get(partCount) || partCount > cache.size()) return Refuse(why, "truncated");
    model->parts.resize(partCount);
    for (ModelPart& part : model->parts) {
        std::int32_t mesh = -1;
        if (!GetPart(r, part, mesh)) return Refuse(why, "a part is truncated or holds a value out of range");
        if (mesh < -1 || mesh >= static_cast<std::int32_t>(meshes.size())) return Refuse(why, "a part names no mesh");
        if (mesh >= 0) part.mesh = meshes[static_cast<std::size_t>(mesh)];
    }
    if (!r.AtEnd()) return Refuse(why, "data after the last part");
    if (const std::string bad = CheckParts(*model); !bad.empty()) return Refuse(why, bad);
    return model;
}

std::string ModelCache::PathFor(const std::string& relativePath) {
    const char* env = std::getenv("KESTROVA_MODEL_CACHE");
    const std::filesystem::path root = env && *env ? env : KESTROVA_MODEL_CACHE_DIR;
    return (root / (relativePath + ".mesh")).string();
}

}  // namespace engine
