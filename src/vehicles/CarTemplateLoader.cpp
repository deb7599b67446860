/*
 * Turns a car's JSON record into a template object. FromText parses the text, has Validate check
 * the values that can be judged without the model, then calls Build, which creates the model and
 * passes its root through the Add helpers. These attach components and note the ones other code
 * needs in one shared CarConfig. A helper that finds a part or sound missing throws BuildError;
 * Build then destroys the half-made object and FromText turns the error into a log line and a null
 * result. The helpers rely on Validate having run first, for array sizes and for divisors.
 */
#include "vehicles/CarTemplateLoader.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/BoxVolume.h"
#include "engine/render/Light.h"
#include "engine/render/Model.h"
#include "engine/render/ModelInstance.h"
#include "engine/store/Json.h"
#include "vehicles/CarConfig.h"
#include "vehicles/CarDamage.h"
#include "vehicles/CarShadow.h"
#include "vehicles/CarTrigger.h"
#include "vehicles/LightFlasher.h"
#include "vehicles/WheelVisual.h"

using engine::GameObject;
using engine::Str;
using engine::Vec3;

namespace {

// In m/s², matching the record's kilograms and N/m, so that weight divided by spring rate comes
// out in metres.
constexpr float GRAVITY = 9.81f;

// A failed build: the field and what is wrong with it.
struct BuildError {
    std::string text;
};

// Returns the first problem found, prefixed with the field's path, or an empty string when the
// curve is usable; CheckWheel and Validate follow the same convention.
std::string CheckFriction(const FrictionData& f, const std::string& path) {
    if (f.extremumSlip <= 0.0f || f.extremumValue <= 0.0f) return path + ": the extremum needs a positive slip and value";
    // The curve needs its two points in order along the slip axis: 0.4 then 0.8 passes, while
    // equal slips are refused.
    if (f.asymptoteSlip <= f.extremumSlip) return path + ".asymptoteSlip: must lie beyond extremumSlip";
    if (f.asymptoteValue < 0.0f || f.stiffness < 0.0f) return path + ": values must not be negative";
    return {};
}

std::string CheckWheel(const WheelData& w, const std::string& path) {
    if (w.radius <= 0.0f) return path + ".radius: must be > 0";
    if (w.mass <= 0.0f) return path + ".mass: must be > 0";
    if (w.suspension <= 0.0f) return path + ".suspension: must be > 0";
    if (w.spring <= 0.0f) return path + ".spring: must be > 0";
    if (w.damper < 0.0f) return path + ".damper: must not be negative";
    if (auto e = CheckFriction(w.forwardFriction, path + ".forwardFriction"); !e.empty()) return e;
    return CheckFriction(w.sidewaysFriction, path + ".sidewaysFriction");
}

// Reads three elements without checking; Validate has already refused a body size or centre of any
// other length.
Vec3 ToVec3(const std::vector<float>& v) { return Vec3(v[0], v[1], v[2]); }

engine::FrictionCurve ToCurve(const FrictionData& f) {
    return {f.extremumSlip, f.extremumValue, f.asymptoteSlip, f.asymptoteValue, f.stiffness};
}

// Never returns null, so callers may dereference the result at once; a missing part ends the whole
// build through the exception.
GameObject* Part(GameObject& root, const std::string& path, const std::string& field) {
    GameObject* part = root.FindChild(path);
    if (!part) throw BuildError{Str(field, ": no part \"", path, "\" in the model")};
    return part;
}

// An empty name means the car does without the part and gives null, but a name that is given must
// exist in the model.
GameObject* OptionalPart(GameObject& root, const std::string& path, const std::string& field) {
    return path.empty() ? nullptr : Part(root, path, field);
}

// Loads each clip once and shares it between all templates for the rest of the run. A failed load
// is kept as a null entry too, so a second request for that name throws again without another
// attempt to read the file.
std::shared_ptr<const engine::AudioClip> Clip(const std::string& name, const std::string& field) {
    static std::map<std::string, std::shared_ptr<const engine::AudioClip>> cache;
    auto it = cache.find(name);
    if (it == cache.end()) {
        it = cache.emplace(name, engine::AudioClip::Load(engine::Resources::Path("sounds/" + name))).first;
    }
    if (!it->second) throw BuildError{Str(field, ": no sound \"", name, "\"")};
    return it->second;
}

// A spatial source on `holder` (made under the root when absent), or none when no clip is named.
engine::AudioSource* Sound(GameObject& root, const std::string& holder, const std::string& clip, bool loop,
                           const std::string& field) {
    if (clip.empty()) return nullptr;
    // A part of that name already in the model is reused, so the sound comes from where the model
    // places it; otherwise the new holder goes directly under the root.
    GameObject* object = root.FindChild(holder);
    if (!object) object = GameObject::Create(holder, &root);
    auto* source = object->AddComponent<engine::AudioSource>();
    source->SetClip(Clip(clip, field));
    source->SetLoop(loop);
    source->SetSpatial(true);
    source->SetPlayOnCreate(false);
    return source;
}

void AddBody(GameObject& root, const CarTemplateData& d, CarConfig& config) {
    auto* body = root.AddComponent<engine::RigidBody>();
    body->SetMass(d.mass);
    body->SetDrag(d.drag);
    body->SetAngularDrag(d.angularDrag);
    GameObject* shell = Part(root, d.body.object, "body.object");
    auto* box = shell->AddComponent<engine::BoxCollider>();
    box->SetSize(ToVec3(d.body.size));
    // The record gives the centre in the car's frame but the collider sits on the shell, so the
    // shell's own offset is taken off: centre y 0.7 with the shell at 0.5 gives 0.2. This counts
    // position only, so it fits a shell directly under the root without rotation or scale.
    box->SetCenter(ToVec3(d.body.center) - shell->GetTransform().LocalPosition());
    config.PaintableBody = shell;
    config.COM = Part(root, d.centerOfMass, "centerOfMass");
    config.FrontWheelPos = Part(root, d.frontWheel, "frontWheel");
}

// Puts the collider on a separate holder rather than on the drawn wheel; WheelVisual links the
// two. The restCompression is how far, in metres, the spring gives under the standing car.
engine::WheelCollider* AddWheel(GameObject& root, GameObject& colliders, const std::string& visualName,
                                const WheelData& w, float restCompression, const std::string& field) {
    GameObject* visual = Part(root, visualName, field);
    GameObject* holder = GameObject::Create(visualName, &colliders);
    // Mounted so that at rest the wheel's centre is where the model draws it.
    const float lift = w.suspension - std::min(restCompression, w.suspension);
    // With a travel of 0.2 and a rest compression of 0.05 the mount goes 0.15 above the drawn
    // wheel, the length the spring still extends at rest. A spring too weak for the load is capped
    // at full travel, which makes the lift 0 rather than negative.
    holder->GetTransform().SetLocalPosition(visual->GetTransform().LocalPosition() + Vec3(0.0f, lift, 0.0f));
    auto* wheel = holder->AddComponent<engine::WheelCollider>();
    wheel->SetRadius(w.radius);
    wheel->SetMass(w.mass);
    wheel->SetSuspensionDistance(w.suspension);
    wheel->SetSpring(w.spring);
    wheel->SetDamper(w.damper);
    wheel->SetForwardFriction(ToCurve(w.forwardFriction));
    wheel->SetSidewaysFriction(ToCurve(w.sidewaysFriction));
    auto* follower = holder->AddComponent<WheelVisual>();
    follower->wheel = wheel;
    follower->visual = visual;
    return wheel;
}

void AddAxles(GameObject& root, const CarTemplateData& d, CarConfig& config) {
    GameObject* colliders = GameObject::Create("WheelColliders", &root);
    // Two wheels per axle; Validate refuses an empty axle list, so this is never zero when used as
    // a divisor.
    const float wheelCount = 2.0f * static_cast<float>(d.axles.size());
    for (std::size_t i = 0; i < d.axles.size(); ++i) {
        const AxleData& a = d.axles[i];
        // Each wheel is taken to carry an equal share of the weight, wherever the centre of mass
        // lies. For 1200 kg on two axles that is 2943 N a wheel, and a spring of 30000 N/m gives
        // about 0.098 m.
        const float rest = d.mass * GRAVITY / wheelCount / a.wheel.spring;
        const std::string field = Str("axles[", i, "]");
        AxleInfo axle;
        axle.leftCollider = AddWheel(root, *colliders, a.left, a.wheel, rest, field + ".left");
        axle.rightCollider = AddWheel(root, *colliders, a.right, a.wheel, rest, field + ".right");
        axle.motor = a.motor;
        axle.steering = a.steering;
        config.axleInfos.push_back(axle);
    }
}

void AddTriggers(GameObject& root) {
    // Required of every model, even when the record's children list does not mention it.
    GameObject* triggers = Part(root, "Triggers", "children");
    for (GameObject* volume : triggers->Children()) {
        const auto* box = volume->GetComponent<engine::BoxVolume>();
        // Children without a box volume have no size to copy and are left as they are.
        if (!box) continue;
        auto* collider = volume->AddComponent<engine::BoxCollider>();
        collider->SetSize(box->size);
        collider->SetTrigger(true);
        volume->AddComponent<CarTrigger>();
    }
}

void AddLights(GameObject& root, const LightsData& l, CarConfig& config) {
    config.HeadLights = OptionalPart(root, l.head, "lights.head");
    config.SpecialLights = OptionalPart(root, l.special, "lights.special");
    // Blinking takes a pair, so when either name is empty no flasher is added and no error is
    // raised.
    if (l.flashFirst.empty() || l.flashSecond.empty()) return;
    // Without a special lights holder the flasher goes on the root.
    GameObject* holder = config.SpecialLights ? config.SpecialLights.Get() : &root;
    auto* flasher = holder->AddComponent<LightFlasher>();
    flasher->l1 = Part(root, l.flashFirst, "lights.flashFirst")->GetComponent<engine::Light>();
    flasher->l2 = Part(root, l.flashSecond, "lights.flashSecond")->GetComponent<engine::Light>();
    // The parts exist at this point, but a part need not carry a light component, so that is
    // checked separately.
    if (!flasher->l1 || !flasher->l2) throw BuildError{"lights.flashFirst: both flashing parts need a light"};
    flasher->t1 = flasher->t2 = l.flashTime;
}

void AddSounds(GameObject& root, const SoundsData& s, CarConfig& config) {
    config.EngineSound = Sound(root, "EngineSound", s.engine, true, "sounds.engine");
    // Not recorded in CarConfig, unlike the other sources; it has to be found through its object's
    // name, so renaming the holder here affects whoever looks it up.
    Sound(root, "BrakeSound", s.brake, false, "sounds.brake");
    config.RunningSoundIdle = Sound(root, "RunningSoundIdle", s.idle, true, "sounds.idle");
    config.RunningSoundLow = Sound(root, "RunningSoundLow", s.low, true, "sounds.low");
    config.RunningSoundHigh = Sound(root, "RunningSoundHigh", s.high, true, "sounds.high");
    config.SpecialSound = Sound(root, "SpecialSound", s.special, true, "sounds.special");
    for (std::size_t i = 0; i < s.copStart.size(); ++i) {
        // Holder names count from 1 while error fields count from 0: the first entry becomes
        // "CopStartSound1" and is reported as "sounds.copStart[0]". An empty entry still adds a
        // null reference, so positions keep matching the record.
        config.CopStartSounds.emplace_back(
            Sound(root, Str("CopStartSound", i + 1), s.copStart[i], false, Str("sounds.copStart[", i, "]")));
    }
    config.CopEndSound = Sound(root, "CopEndSound", s.copEnd, false, "sounds.copEnd");
}

void AddShadowFollower(GameObject& root) {
    for (GameObject* child : root.Children()) {
        // The first child with a blob shadow gets the follower and the search ends; a model
        // without one simply has no follower.
        if (!child->GetComponent<engine::BlobShadow>()) continue;
        child->AddComponent<CarShadow>()->playerRef = &root;
        return;
    }
}

// Either returns a complete template or throws BuildError, leaving nothing behind in that case.
GameObject* Build(const CarTemplateData& d, const std::string& name) {
    const std::string modelPath = "models/" + d.model + ".obj";
    auto model = engine::LoadContentModel(modelPath);
    if (!model) throw BuildError{Str("model: cannot load ", modelPath)};
    GameObject* root = engine::ModelInstance::CreateTemplate(*model, name);
    try {
        // Checks the expected children before any component is added, so an incomplete model is
        // reported first.
        for (std::size_t i = 0; i < d.children.size(); ++i) Part(*root, d.children[i], Str("children[", i, "]"));
        auto* config = root->AddComponent<CarConfig>();
        AddBody(*root, d, *config);
        AddAxles(*root, d, *config);
        AddTriggers(*root);
        AddLights(*root, d.lights, *config);
        AddSounds(*root, d.sounds, *config);
        AddShadowFollower(*root);
        root->AddComponent<CarDamage>();
    } catch (const BuildError&) {
        // The root is already a live object here, and the caller gets no pointer to it, so it must
        // be destroyed before the error travels on.
        GameObject::Destroy(root);
        throw;
    }
    return root;
}

std::string StemOf(const std::string& path) { return std::filesystem::path(path).stem().string(); }

}  // namespace

// Stops at the first problem, so a record with several faults reports them one at a time. Whether
// named parts and sounds exist is found out later, in Build.
std::string CarTemplateLoader::Validate(const CarTemplateData& d) {
    if (d.model.empty()) return "model: missing";
    if (d.mass <= 0.0f) return "mass: must be > 0";
    if (d.drag < 0.0f) return "drag: must not be negative";
    if (d.angularDrag < 0.0f) return "angularDrag: must not be negative";
    if (d.centerOfMass.empty()) return "centerOfMass: missing";
    if (d.frontWheel.empty()) return "frontWheel: missing";
    if (d.body.object.empty()) return "body.object: missing";
    if (d.body.size.size() != 3) return "body.size: needs three values";
    for (float s : d.body.size) {
        if (s <= 0.0f) return "body.size: every value must be > 0";
    }
    if (d.body.center.size() != 3) return "body.center: needs three values";
    if (d.axles.empty()) return "axles: a car needs at least one axle";
    for (std::size_t i = 0; i < d.axles.size(); ++i) {
        const AxleData& a = d.axles[i];
        const std::string path = Str("axles[", i, "]");
        if (a.left.empty() || a.right.empty()) return path + ": needs a left and a right wheel";
        if (auto e = CheckWheel(a.wheel, path + ".wheel"); !e.empty()) return e;
    }
    // Checked even for a car that names no flashing lights.
    if (d.lights.flashTime <= 0.0f) return "lights.flashTime: must be > 0";
    return {};
}

GameObject* CarTemplateLoader::FromText(std::string_view text, const std::string& sourceName) {
    CarTemplateData data;
    if (engine::JsonResult r = engine::Json::Read(text, data); !r) {
        engine::Log::Error(Str(sourceName, ": ", r.error));
        return nullptr;
    }
    if (std::string e = Validate(data); !e.empty()) {
        engine::Log::Error(Str(sourceName, ": ", e));
        return nullptr;
    }
    try {
        // The template is named after the source: "cars/car01.json" gives "car01".
        return Build(data, StemOf(sourceName));
    } catch (const BuildError& e) {
        engine::Log::Error(Str(sourceName, ": ", e.text));
        return nullptr;
    }
}

GameObject* CarTemplateLoader::Load(const std::string& relativePath) {
    const std::optional<std::string> text = engine::Resources::ReadText(relativePath);
    if (!text) return nullptr;
    return FromText(*text, relativePath);
}

std::map<std::string, GameObject*> CarTemplateLoader::LoadAll() {
    std::map<std::string, GameObject*> out;
    const std::filesystem::path folder = engine::Resources::Path(FOLDER);
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // With the error code passed in, a folder that cannot be opened yields no entries instead of
    // throwing; the failure is logged after the loop and the result is an empty map.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    if (ec) engine::Log::Error(Str(folder.string(), ": ", ec.message()));
    // Directory order is unspecified, so sorting makes the order of loading and of logged errors
    // repeatable.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        const std::string stem = file.stem().string();
        // Load resolves paths under the content folder itself, so it gets "cars/car01.json" rather
        // than the full path found above.
        if (GameObject* t = Load(Str(FOLDER, "/", file.filename().string()))) out[stem] = t;
    }
    return out;
}
