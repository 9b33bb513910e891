/*
 * The constructor records the transform and each live component; Execute writes them back,
 * matching components by identity. Each match is struck off the record, so what remains afterwards
 * is what the object has lost.
 */
#include "stage/GameObjectCommand.h"

#include <algorithm>

namespace sw {

GameObjectCommand::GameObjectCommand(GameObject* target) : receiver(target) {
    if (!target) return;
    name_ = target->name;
    localPosition_ = target->transform.LocalPosition();
    localRotation_ = target->transform.LocalRotation();
    localScale_ = target->transform.LocalScale();
    for (auto& c : target->Components())
        if (!c->IsDestroyed())
            allComponents.emplace_back(Ref<Component>(c.get()), ComponentInfo::Capture(*c));
}

void GameObjectCommand::Execute() {
    GameObject* go = receiver;
    if (!go) return;
    go->transform.SetLocalPosition(localPosition_);
    go->transform.SetLocalRotation(localRotation_);
    go->transform.SetLocalScale(localScale_);

    std::vector<Component*> now;
    // Listed up front, so components added back further down are not taken for newcomers.
    for (auto& c : go->Components())
        if (!c->IsDestroyed()) now.push_back(c.get());
    for (Component* c : now) {
        auto it = std::find_if(allComponents.begin(), allComponents.end(),
                               [&](auto& entry) { return entry.first.get() == c; });
        if (it != allComponents.end()) {
            it->second.ApplyTo(*c);
            allComponents.erase(it);
        } else {
            go->transform.SetLocalPosition({10, 10, 10});
        }
    }
    // What is left was removed since the snapshot.
    for (auto& entry : allComponents) {
        // An empty addTo means the type did not opt in, and the component stays lost.
        if (!entry.second.addTo) continue;
        if (Component* added = entry.second.addTo(*go)) entry.second.ApplyTo(*added);
    }
    // The record is used up: a further Execute would find no matches and treat every component as
    // added.
    allComponents.clear();
}

std::string GameObjectCommand::CommandDescription() {
    // The recorded name stands in once the object has gone.
    return "记录物体 " + (receiver ? receiver->name : name_) + " 的状态";
}

bool GameObjectCommand::Gone() const {
    return !receiver;
}

}  // namespace sw
