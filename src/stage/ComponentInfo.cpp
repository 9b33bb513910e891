/*
 * Records a component's type name, property accessors and current values, and later writes the
 * values back through the same accessors. Capture learns by dynamic_cast whether the component
 * opted in; if not, only the name is filled and ApplyTo has nothing to write.
 */
#include "stage/ComponentInfo.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace sw {

namespace {

// Turns sw::Crane into Crane. A template name stays whole, because its last :: may lie inside the
// arguments.
std::string Demangled(const char* mangled) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the pointer must release it with free,
    // not delete.
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                               std::free);
    std::string name = (status == 0 && out) ? out.get() : mangled;
    // The class name without its namespaces, as the game names component types.
    if (name.find('<') == std::string::npos)
        if (size_t at = name.rfind("::"); at != std::string::npos) name = name.substr(at + 2);
    return name;
}

}  // namespace

ComponentInfo ComponentInfo::Capture(const Component& c) {
    ComponentInfo info;
    auto* props = dynamic_cast<const ISnapshotProperties*>(&c);
    if (!props) {
        info.typeName = Demangled(typeid(c).name());
        return info;
    }
    info.typeName = props->SnapshotTypeName();
    if (info.typeName.empty()) info.typeName = Demangled(typeid(c).name());
    info.propertyInfos = props->PublicProperties();
    info.values.reserve(info.propertyInfos.size());
    // A property without a getter still takes a slot, so values[i] keeps matching
    // propertyInfos[i].
    for (auto& p : info.propertyInfos) info.values.push_back(p.get ? p.get(c) : PropertyValue{});
    info.addTo = props->Maker();
    return info;
}

void ComponentInfo::ApplyTo(Component& c) const {
    for (size_t i = 0; i < propertyInfos.size() && i < values.size(); ++i) {
        if (std::holds_alternative<std::monostate>(values[i]) || !propertyInfos[i].set) continue;
        propertyInfos[i].set(c, values[i]);
    }
}

}  // namespace sw
