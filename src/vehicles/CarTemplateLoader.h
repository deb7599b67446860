#pragma once
// Builds car templates from their content files (content/cars/<name>.json):
// the model's parts as named children, a rigid body with the mass and drags,
// a box collider on the body object, a wheel collider per wheel (mounted
// above the drawn wheel so that the car rests at its modelled height), the
// trigger volumes under "Triggers", the audio sources, the light flasher, the
// shadow follower, CarConfig and CarDamage.
//
// A malformed file, or one with an impossible value (a mass of 0, a wheel
// without radius, a missing part), is reported with one error naming the file
// and the field, and gives no template; nothing else is affected.
#include <map>
#include <string>
#include <string_view>

#include "vehicles/CarTemplateData.h"

namespace engine {
class GameObject;
}

class CarTemplateLoader {
public:
    static constexpr const char* FOLDER = "cars";

    // "cars/car01.json" under the content folder; none on error.
    static engine::GameObject* Load(const std::string& relativePath);
    // From text; `sourceName` names it in errors.
    static engine::GameObject* FromText(std::string_view text, const std::string& sourceName);
    // Every file of the folder, by file name without extension; bad files are skipped.
    static std::map<std::string, engine::GameObject*> LoadAll();

    // Empty when the record can be built, else "field: what is wrong".
    static std::string Validate(const CarTemplateData& data);
};
