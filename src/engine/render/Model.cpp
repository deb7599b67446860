/*
 * Turns OBJ text into a Model and chooses where a content model comes from. ObjParser reads line
 * by line, gathering file-wide vertex arrays and one PartBuilder per named part; only after the
 * last line does FinishParts build meshes, merge repeated names, add missing parents, share equal
 * meshes and sort. LoadContentModel remembers results by path and prefers a ModelCache file over
 * parsing, while LoadObjModel parses on each call. Parse errors travel up as false or null with a
 * message, which the loaders log.
 */
#include "engine/render/Model.h"

#include "engine/core/Log.h"
#include "engine/core/MappedFile.h"
#include "engine/core/Resources.h"
#include "engine/render/ModelCache.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <map>

namespace engine {
namespace {

// Reads one line's whitespace-separated fields, as an input stream would,
// without the stream's cost: numbers with std::from_chars (correctly rounded,
// like the stream's strtof), words as views. Once a read fails, every later
// read fails too, and the target is left unchanged.
class LineReader {
public:
    explicit LineReader(std::string_view line) : m_rest(line) {}

    LineReader& operator>>(float& out) {
        if (!SkipSpace()) return *this;
        const char* first = m_rest.data();
        const char* last = m_rest.data() + m_rest.size();
        // std::from_chars accepts a minus but no plus, so the plus is stepped over by hand.
        if (*first == '+') ++first;  // the stream takes a leading plus
        const char* digits = first < last && *first == '-' ? first + 1 : first;
        // from_chars also reads "inf" and "nan", which the stream does not.
        const bool number = digits < last && ((*digits >= '0' && *digits <= '9') || *digits == '.');
        float value = 0.0f;
        const auto r = number ? std::from_chars(first, last, value, std::chars_format::general)
                              : std::from_chars_result{first, std::errc::invalid_argument};
        if (r.ec != std::errc()) {
            if (r.ec != std::errc::result_out_of_range) out = 0.0f;  // a stream stores 0 for what is no number
            m_ok = false;
            return *this;
        }
        out = value;
        // The length is measured from the start of m_rest, not from first, so a skipped plus is
        // consumed too.
        m_rest.remove_prefix(static_cast<std::size_t>(r.ptr - m_rest.data()));
        return *this;
    }

    // The word is a view into the line being read, so it must not outlive that text.
    LineReader& operator>>(std::string_view& out) {
        if (!SkipSpace()) return *this;
        std::size_t n = 0;
        while (n < m_rest.size() && !IsSpace(m_rest[n])) ++n;
        out = m_rest.substr(0, n);
        m_rest.remove_prefix(n);
        return *this;
    }

    LineReader& operator>>(std::string& out) {
        std::string_view word;
        if (*this >> word) out.assign(word);
        return *this;
    }

    explicit operator bool() const { return m_ok; }

private:
    static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

    // Running out of text counts as a failure, which is how loops such as the one in ParseFace end
    // and how optional fields keep their defaults.
    bool SkipSpace() {
        if (!m_ok) return false;
        std::size_t n = 0;
        while (n < m_rest.size() && IsSpace(m_rest[n])) ++n;
        m_rest.remove_prefix(n);
        if (m_rest.empty()) m_ok = false;
        return m_ok;
    }

    std::string_view m_rest;
    bool m_ok = true;
};

// Zero-based indices into the parser's file-wide arrays; a normal of -1 means the face gave none
// and is shaded flat.
struct Corner {
    int position = -1;
    int normal = -1;
};

// Builds one part while its lines are read.
struct PartBuilder {
    ModelPart part;
    // Faces are kept as corners until the end, because an origin directive may follow them and
    // BuildMesh subtracts the origin.
    std::vector<std::vector<Corner>> faces;
    bool hasFaces = false;
};

// Serves a single Parse call: the arrays and line counter are not reset between calls.
class ObjParser {
public:
    ObjParser(const std::string& source, std::string* error) : m_source(source), m_error(error) {}

    std::shared_ptr<Model> Parse(std::string_view text);

private:
    bool ParseLine(std::string_view line);
    bool ParseDirective(LineReader& in);
    bool ParseLight(LineReader& in, ModelPart& part);
    bool ParseFace(LineReader& in);
    bool ParseCorner(std::string_view token, Corner& corner);
    bool Fail(const std::string& why);
    PartBuilder& Current();
    void FinishParts(Model& model);
    std::shared_ptr<MeshData> BuildMesh(const PartBuilder& b) const;

    // Held by reference, so the caller's string must live as long as the parser.
    const std::string& m_source;
    std::string* m_error;
    int m_line = 0;
    // Positions and colours grow together, one entry each per vertex line, so one index serves
    // both; they span all parts, as OBJ indices do.
    std::vector<Vec3> m_positions;
    std::vector<Vec4> m_colours;
    std::vector<Vec3> m_normals;
    std::vector<PartBuilder> m_parts;
};

bool ReadFloats(LineReader& in, float* out, int count) {
    for (int i = 0; i < count; ++i) {
        if (!(in >> out[i])) return false;
    }
    return true;
}

// A 1-based OBJ index (negative: relative to the end) made 0-based; -1 if out of range.
int ResolveIndex(long value, std::size_t count) {
    // With a count of 8, value 3 gives 2, -1 gives 7, and 0, 9 and -9 all give -1.
    const long n = static_cast<long>(count);
    const long i = value > 0 ? value - 1 : n + value;
    return (value == 0 || i < 0 || i >= n) ? -1 : static_cast<int>(i);
}

std::shared_ptr<Model> ObjParser::Parse(std::string_view text) {
    std::size_t start = 0;
    // The <= lets the last line through when no newline ends it; start then becomes size + 1 and
    // the loop stops.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        ++m_line;
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!ParseLine(line)) return nullptr;
        start = end + 1;
    }
    auto model = std::make_shared<Model>();
    model->source = m_source;
    FinishParts(*model);
    return model;
}

// The result is false in every case, so callers can return it directly; the line number is that of
// the line being parsed.
bool ObjParser::Fail(const std::string& why) {
    if (m_error) *m_error = Str(m_source, ":", m_line, ": ", why);
    return false;
}

// Lines before the first "o" or "g" go to a part with an empty path. The reference is good only
// until another part is pushed.
PartBuilder& ObjParser::Current() {
    if (m_parts.empty()) m_parts.push_back({});
    return m_parts.back();
}

bool ObjParser::ParseLine(std::string_view line) {
    LineReader in(line);
    std::string_view tag;
    if (!(in >> tag)) return true;
    // Must come before the plain comment test, which would swallow it. The tag is a whole word, so
    // "#@origin" without a space is just a comment.
    if (tag == "#@") return ParseDirective(in);
    if (tag[0] == '#') return true;
    if (tag == "v") {
        // The last four default to opaque white, for vertices without a colour.
        float v[7] = {0, 0, 0, 1, 1, 1, 1};
        if (!ReadFloats(in, v, 3)) return Fail("a vertex needs x y z");
        // Counts the colour fields read: "v 1 2 3 0.5 0.5 0.5" gives 3 and keeps alpha 1, while
        // one or two extras are an error.
        int extra = 0;
        while (extra < 4 && (in >> v[3 + extra])) ++extra;
        if (extra != 0 && extra != 3 && extra != 4) return Fail("a vertex colour needs r g b [a]");
        m_positions.emplace_back(v[0], v[1], v[2]);
        m_colours.emplace_back(v[3], v[4], v[5], v[6]);
        return true;
    }
    if (tag == "vn") {
        float n[3];
        if (!ReadFloats(in, n, 3)) return Fail("a normal needs x y z");
        m_normals.emplace_back(n[0], n[1], n[2]);
        return true;
    }
    if (tag == "f") return ParseFace(in);
    if (tag == "o" || tag == "g") {
        std::string name;
        if (!(in >> name)) return Fail("a part needs a name");
        // A repeated name still starts a new builder here; FinishParts merges them.
        m_parts.push_back({});
        m_parts.back().part.path = name;
        return true;
    }
    return true;  // vt, s, usemtl, mtllib: not used
}

bool ObjParser::ParseDirective(LineReader& in) {
    std::string key;
    in >> key;
    ModelPart& part = Current().part;
    float v[4] = {1, 1, 1, 1};
    if (key == "origin") {
        if (!ReadFloats(in, v, 3)) return Fail("origin needs x y z");
        part.origin = Vec3(v[0], v[1], v[2]);
    } else if (key == "colour") {
        // Alpha is optional: if the line ends after blue, the read that follows leaves v[3] at 1.
        if (!ReadFloats(in, v, 3)) return Fail("colour needs r g b [a]");
        in >> v[3];
        part.material.baseColour = Vec4(v[0], v[1], v[2], v[3]);
    } else if (key == "emissive") {
        if (!ReadFloats(in, v, 3)) return Fail("emissive needs r g b");
        part.material.emissive = Vec3(v[0], v[1], v[2]);
    } else if (key == "blend") {
        std::string mode;
        in >> mode;
        if (mode == "alpha") part.material.blend = BlendMode::Alpha;
        else if (mode == "additive") part.material.blend = BlendMode::Additive;
        else return Fail("blend is alpha or additive, not '" + mode + "'");
        // Blended parts are taken out of the shadow map, whichever of the two modes they use.
        part.material.castsShadow = false;
    } else if (key == "unlit") {
        part.material.lit = false;
    } else if (key == "box") {
        if (!ReadFloats(in, v, 3)) return Fail("box needs sx sy sz");
        part.box = Vec3(v[0], v[1], v[2]);
    } else if (key == "light") {
        return ParseLight(in, part);
    } else if (key == "shadow") {
        if (!ReadFloats(in, v, 2)) return Fail("shadow needs sx sz");
        part.shadow = Vec2(v[0], v[1]);
    }
    return true;  // unknown directives are left for newer readers
}

bool ObjParser::ParseLight(LineReader& in, ModelPart& part) {
    std::string type;
    in >> type;
    ModelLight light;
    float v[5];
    if (type != "point" && type != "spot") return Fail("light is point or spot, not '" + type + "'");
    if (!ReadFloats(in, v, 5)) return Fail("light needs r g b intensity range");
    light.type = type == "spot" ? LocalLightType::Spot : LocalLightType::Point;
    light.colour = Vec3(v[0], v[1], v[2]);
    light.intensity = v[3];
    light.range = v[4];
    if (light.type == LocalLightType::Spot) {
        float d[4];
        if (!ReadFloats(in, d, 4)) return Fail("a spot light needs angle dx dy dz");
        light.spotAngle = d[0];
        const Vec3 dir(d[1], d[2], d[3]);
        // Checked before normalising, since a near-zero vector would divide by almost nothing.
        if (glm::length(dir) < 1e-6f) return Fail("a spot light needs a direction");
        light.direction = glm::normalize(dir);
    }
    // Assigned only once the whole line has parsed; a second light line in the same part replaces
    // the first.
    part.light = light;
    return true;
}

bool ObjParser::ParseCorner(std::string_view token, Corner& corner) {
    // v, v/vt, v//vn or v/vt/vn
    long parts[3] = {0, 0, 0};
    int field = 0;
    std::size_t pos = 0;
    // Splits at slashes, leaving empty fields at 0: "7//3" gives 7, 0, 3 and "7" gives 7, 0, 0.
    // The middle number must parse but is not used.
    while (pos <= token.size() && field < 3) {
        std::size_t slash = token.find('/', pos);
        if (slash == std::string_view::npos) slash = token.size();
        if (slash > pos) {
            const auto r = std::from_chars(token.data() + pos, token.data() + slash, parts[field]);
            // The number has to fill its whole field, so "7x" is refused rather than read as 7.
            if (r.ec != std::errc() || r.ptr != token.data() + slash) {
                return Fail("bad face corner '" + std::string(token) + "'");
            }
        }
        ++field;
        pos = slash + 1;
    }
    // Resolved against the vertices read so far, so a face can name only earlier lines and -1
    // means the latest vertex at this point.
    corner.position = ResolveIndex(parts[0], m_positions.size());
    if (corner.position < 0) return Fail("face corner '" + std::string(token) + "' names no vertex");
    // Zero stands for an absent normal, as OBJ indices start at 1.
    if (parts[2] != 0) {
        corner.normal = ResolveIndex(parts[2], m_normals.size());
        if (corner.normal < 0) return Fail("face corner '" + std::string(token) + "' names no normal");
    }
    return true;
}

bool ObjParser::ParseFace(LineReader& in) {
    std::vector<Corner> face;
    std::string_view token;
    while (in >> token) {
        Corner c;
        if (!ParseCorner(token, c)) return false;
        face.push_back(c);
    }
    if (face.size() < 3) return Fail("a face needs three corners");
    PartBuilder& b = Current();
    b.faces.push_back(std::move(face));
    b.hasFaces = true;
    return true;
}

// Corners with a normal share a vertex when position and normal indices both match. Corners
// without one get a new vertex per face, since each carries its face's normal: a cube of six such
// quads has 24 vertices and 36 indices.
std::shared_ptr<MeshData> ObjParser::BuildMesh(const PartBuilder& b) const {
    auto mesh = std::make_shared<MeshData>();
    std::map<std::pair<int, int>, std::uint32_t> shared;  // (position, normal) -> vertex
    auto add = [&](const Corner& c, const Vec3& flatNormal) {
        if (c.normal >= 0) {
            const auto key = std::make_pair(c.position, c.normal);
            if (auto it = shared.find(key); it != shared.end()) return it->second;
        }
        const auto index = static_cast<std::uint32_t>(mesh->positions.size());
        mesh->positions.push_back(m_positions[c.position] - b.part.origin);
        mesh->colours.push_back(m_colours[c.position]);
        // The file's normals need not be unit length, so they are normalised on the way in.
        mesh->normals.push_back(c.normal >= 0 ? glm::normalize(m_normals[c.normal]) : flatNormal);
        if (c.normal >= 0) shared.emplace(std::make_pair(c.position, c.normal), index);
        return index;
    };
    for (const auto& face : b.faces) {
        const Vec3 p0 = m_positions[face[0].position];
        Vec3 n(0.0f);
        for (std::size_t i = 1; i + 1 < face.size(); ++i) {
            // Summing over the fan gives a normal weighted by area for the whole polygon, so one
            // thin or degenerate triangle does not decide it.
            n += glm::cross(m_positions[face[i].position] - p0, m_positions[face[i + 1].position] - p0);
        }
        const float len = glm::length(n);
        // A face with no area has no direction to normalise and gets straight up.
        n = len > 1e-12f ? n / len : Vec3(0, 1, 0);
        const std::uint32_t first = add(face[0], n);
        std::uint32_t prev = add(face[1], n);
        for (std::size_t i = 2; i < face.size(); ++i) {
            const std::uint32_t cur = add(face[i], n);
            // A fan around the first corner that keeps the winding: a quad 0 1 2 3 becomes 0 1 2
            // and 0 2 3.
            mesh->indices.insert(mesh->indices.end(), {first, prev, cur});
            prev = cur;
        }
    }
    return mesh;
}

template <class V>
bool Close(const std::vector<V>& a, const std::vector<V>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Each component may differ by up to 0.001.
        if (glm::any(glm::greaterThan(glm::abs(a[i] - b[i]), V(1e-3f)))) return false;
    }
    return true;
}

// Equal up to the rounding of the file's decimals.
bool SameMesh(const MeshData& a, const MeshData& b) {
    // Indices must match exactly and in order, so the same shape with its vertices listed
    // differently is not shared. Comparing them first rejects most pairs cheaply.
    return a.indices == b.indices && Close(a.positions, b.positions) && Close(a.colours, b.colours) &&
           Close(a.normals, b.normals);
}

// Identical meshes (the wheels of a car) become one, so they share uploads and draws.
void ShareIdenticalMeshes(Model& model) {
    for (std::size_t i = 0; i < model.parts.size(); ++i) {
        auto& mesh = model.parts[i].mesh;
        if (!mesh) continue;
        // Looks only backwards, so the earliest matching part supplies the mesh and later ones
        // point to it.
        for (std::size_t j = 0; j < i; ++j) {
            const auto& earlier = model.parts[j].mesh;
            if (earlier && earlier != mesh && SameMesh(*earlier, *mesh)) {
                mesh = earlier;
                break;
            }
        }
    }
}

void ObjParser::FinishParts(Model& model) {
    // Parts named more than once ("o Body" twice) are merged into the first.
    std::map<std::string, std::size_t> byPath;
    for (PartBuilder& b : m_parts) {
        // Drops the unnamed part when it holds only directives; a named part without faces stays
        // as an empty node.
        if (b.part.path.empty() && !b.hasFaces) continue;
        if (auto it = byPath.find(b.part.path); it != byPath.end()) {
            if (b.hasFaces) {
                ModelPart& into = model.parts[it->second];
                // The added faces must be relative to the first part's pivot, because they end up
                // in its mesh. Only faces are taken from a repeat, not its directives.
                b.part.origin = into.origin;
                auto more = BuildMesh(b);
                if (!into.mesh) into.mesh = std::make_shared<MeshData>();
                into.mesh->Append(*more, Mat4(1.0f));
            }
            continue;
        }
        if (b.hasFaces) b.part.mesh = BuildMesh(b);
        // The size before the push is the index this part is about to get.
        byPath.emplace(b.part.path, model.parts.size());
        model.parts.push_back(std::move(b.part));
    }
    // Implicit parents ("Lights" for "Lights/Head") become empty nodes at the model origin.
    for (std::size_t i = 0; i < model.parts.size(); ++i) {
        // The list grows while it is walked, so added nodes get parents too: "A/B/C" adds "A/B",
        // which later adds "A". The name is copied because ParentPath views a string that
        // push_back may move.
        const std::string parent(model.parts[i].ParentPath());
        if (parent.empty() || byPath.count(parent)) continue;
        ModelPart node;
        node.path = parent;
        byPath.emplace(parent, model.parts.size());
        model.parts.push_back(node);
    }
    // Has to follow the merging above: appending to a mesh that was already shared would change
    // every part using it.
    ShareIdenticalMeshes(model);
    // Parents first: sort by depth, keeping file order within a depth.
    std::stable_sort(model.parts.begin(), model.parts.end(), [](const ModelPart& a, const ModelPart& b) {
        // Depth is the number of slashes: "Body" is 0, "Lights/Head" is 1. Sorting comes last
        // because it makes the indices in byPath stale.
        return std::count(a.path.begin(), a.path.end(), '/') < std::count(b.path.begin(), b.path.end(), '/');
    });
}

}  // namespace

// Gives "Head" for "Lights/Head" and the whole path when there is no slash. The view points into
// path and ends with it.
std::string_view ModelPart::Name() const {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string_view(path) : std::string_view(path).substr(slash + 1);
}

std::string_view ModelPart::ParentPath() const {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string_view() : std::string_view(path).substr(0, slash);
}

// Matches the full path, not the last element; the pointer is into parts, so changing that vector
// can invalidate it.
const ModelPart* Model::Find(std::string_view path) const {
    for (const ModelPart& p : parts) {
        if (p.path == path) return &p;
    }
    return nullptr;
}

std::shared_ptr<Model> ParseObjModel(std::string_view text, const std::string& sourceName, std::string* error) {
    ObjParser parser(sourceName, error);
    return parser.Parse(text);
}

namespace {

std::shared_ptr<Model> ParseFile(std::string_view text, const std::string& path) {
    std::string error;
    auto model = ParseObjModel(text, path, &error);
    if (!model) Log::Error(Str("model is malformed: ", error));
    return model;
}

// A model shipped as its cache alone, beside where its OBJ would be (the
// browser's package carries no OBJ files).
std::shared_ptr<Model> LoadShippedCache(const std::string& path) {
    // Without the OBJ there is nothing to compare the cache with, so it is decoded on its own, and
    // a failure here is final.
    const auto cache = MappedFile::Open(path + ".mesh");
    if (!cache) {
        Log::Error(Str("model not found or unreadable: ", path));
        return nullptr;
    }
    std::string why;
    auto model = ModelCache::DecodeAlone(cache->Bytes(), path, &why);
    if (!model) Log::Error(Str("model is malformed: ", path, ".mesh: ", why));
    return model;
}

// The build's cache of the model when it is one of exactly this OBJ, else the OBJ parsed.
std::shared_ptr<Model> LoadCachedOrParse(const std::string& relativePath) {
    const std::string path = Resources::Path(relativePath);
    // The OBJ is opened even when a cache exists, because Decode is given its bytes to check the
    // cache against.
    const auto text = MappedFile::Open(path);
    if (!text) return LoadShippedCache(path);
    const std::string cachePath = ModelCache::PathFor(relativePath);
    if (const auto cache = MappedFile::Open(cachePath)) {
        std::string why;
        // On failure control falls through to parsing, so a bad cache costs time and a warning but
        // not the model.
        if (auto model = ModelCache::Decode(cache->Bytes(), text->Bytes(), path, &why)) return model;
        Log::Warning(Str("model cache ", cachePath, " not used (", why, "); reading ", path));
    }
    return ParseFile(text->Bytes(), path);
}

}  // namespace

std::shared_ptr<Model> LoadObjModel(const std::string& path) {
    const auto text = Resources::TryReadFile(path);
    if (!text) {
        Log::Error(Str("model not found or unreadable: ", path));
        return nullptr;
    }
    return ParseFile(*text, path);
}

std::shared_ptr<const Model> LoadContentModel(const std::string& relativePath) {
    // Lives until the program ends and so keeps each loaded model alive. Keys are compared as
    // written, so two spellings of one path load twice.
    static std::map<std::string, std::shared_ptr<const Model>> cache;
    if (auto it = cache.find(relativePath); it != cache.end()) return it->second;
    auto model = LoadCachedOrParse(relativePath);
    // Null results are stored as well, so a broken model is logged on its first request only.
    cache.emplace(relativePath, model);
    return model;
}

}  // namespace engine
