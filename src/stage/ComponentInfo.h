#pragma once
// Snapshots of component state for the object snapshot command (GameObjectCommand).
//
// C++ has no reflection, so a component opts in by deriving from ISnapshotProperties and
// listing its public values (usually with SnapshotField). A component that does not opt in is
// still recorded by type name, with no values; it cannot be brought back once removed.
//
//   class Crane : public Component, public SnapshotProperties<Crane> {
//   public:
//       float reach = 2;
//       std::vector<PropertyInfo> PublicProperties() const override {
//           return {SnapshotField("reach", &Crane::reach)};
//       }
//   };

#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace sw {

// A recorded value; monostate when it could not be read.
using PropertyValue = std::variant<std::monostate, bool, int, float, std::string, Vec3, Quat, sw::Color>;

struct PropertyInfo {
    std::string name;
    std::function<PropertyValue(const Component&)> get;
    // False when the value could not be written (wrong type, wrong component).
    std::function<bool(Component&, const PropertyValue&)> set;
};

class ISnapshotProperties {
  public:
    virtual ~ISnapshotProperties() = default;
    virtual std::vector<PropertyInfo> PublicProperties() const = 0;
    // Makes a fresh component of the same type on an object (to bring back a removed one); the
    // maker must not refer to this instance, which may be gone by then.
    virtual std::function<Component*(GameObject&)> Maker() const = 0;
    // Empty: the C++ type name is recorded.
    virtual std::string SnapshotTypeName() const = 0;
};

// Supplies the maker and the type name for component type C.
template <class C>
class SnapshotProperties : public ISnapshotProperties {
  public:
    explicit SnapshotProperties(std::string typeName = "") : typeName_(std::move(typeName)) {}
    std::function<Component*(GameObject&)> Maker() const override {
        return [](GameObject& go) -> Component* { return go.AddComponent<C>(); };
    }
    std::string SnapshotTypeName() const override { return typeName_; }

  private:
    std::string typeName_;
};

// A property backed by a public field of component type C.
template <class C, class T>
PropertyInfo SnapshotField(std::string name, T C::*field) {
    PropertyInfo p;
    p.name = std::move(name);
    p.get = [field](const Component& c) -> PropertyValue {
        if (auto* typed = dynamic_cast<const C*>(&c)) return PropertyValue{typed->*field};
        return {};
    };
    p.set = [field](Component& c, const PropertyValue& v) {
        auto* typed = dynamic_cast<C*>(&c);
        const T* value = std::get_if<T>(&v);
        if (!typed || !value) return false;
        typed->*field = *value;
        return true;
    };
    return p;
}

// The recorded state of one component.
struct ComponentInfo {
    std::string typeName;
    std::vector<PropertyInfo> propertyInfos;
    std::vector<PropertyValue> values;
    // Adds a component of the recorded type; empty for types that do not opt in.
    std::function<Component*(GameObject&)> addTo;

    static ComponentInfo Capture(const Component& c);
    // Writes every readable recorded value back; failures are skipped.
    void ApplyTo(Component& c) const;
};

}  // namespace sw
