/*
 * Keeps named colours and floats in two separate maps, with "_Color" routed to the `color` field
 * so the two cannot disagree. Lookups compare the string_view directly, and a std::string is built
 * only when a name is first stored.
 */
#include "engine/render/Material.h"

namespace sw {

void Material::SetColor(std::string_view property, Color c) {
    if (property == "_Color") {
        color = c;
        return;
    }
    auto it = colors_.find(property);
    if (it != colors_.end())
        it->second = c;
    else
        colors_.emplace(std::string(property), c);
}

Color Material::GetColor(std::string_view property) const {
    if (property == "_Color") return color;
    auto it = colors_.find(property);
    return it != colors_.end() ? it->second : Color::Clear();
}

void Material::SetFloat(std::string_view property, float v) {
    auto it = floats_.find(property);
    if (it != floats_.end())
        it->second = v;
    else
        floats_.emplace(std::string(property), v);
}

float Material::GetFloat(std::string_view property) const {
    auto it = floats_.find(property);
    return it != floats_.end() ? it->second : 0.0f;
}

bool Material::HasProperty(std::string_view property) const {
    return property == "_Color" || property == "_MainTex" || colors_.count(property) > 0 ||
           floats_.count(property) > 0;
}

// "_MainColor" lives in the map, so once it has been set, later changes to `color` no longer alter
// this result.
Color Material::DrawColor() const {
    auto it = colors_.find("_MainColor");
    return it != colors_.end() ? it->second : color;
}

}  // namespace sw
