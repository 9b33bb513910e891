#pragma once
// The colliders a trigger counts, kept one by one instead of as a bare number. A collider that
// is destroyed, or switched off, while it lies in a trigger sends no exit notice, so a bare
// count keeps it for ever (a removed beam end would hold its node occupied through every later
// run). Prune drops what has gone; an enter of a collider already counted (one switched off
// and on again where it lies) does not count it twice.

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "stage/Leaving.h"

namespace sw {

template <class C>
class TriggerOccupants {
  public:
    // False when `c` was already counted.
    bool Enter(C* c) {
        if (!c || Has(c)) return false;
        list_.emplace_back(c);
        return true;
    }
    // False when `c` was not counted.
    bool Exit(C* c) {
        auto it = std::find_if(list_.begin(), list_.end(), [c](const Ref<C>& r) { return r.get() == c; });
        if (!c || it == list_.end()) return false;
        list_.erase(it);
        return true;
    }
    // Drops the colliders that have gone: destroyed ones always (their ends have left the
    // bridge), switched-off ones only when `exitsCount`, that is when their exit would have
    // been counted. True when anything was dropped.
    bool Prune(bool exitsCount) {
        size_t before = list_.size();
        list_.erase(std::remove_if(list_.begin(), list_.end(),
                                   [exitsCount](const Ref<C>& r) {
                                       C* c = r.get();
                                       return IsLeaving(c) || (exitsCount && !c->IsActiveAndEnabled());
                                   }),
                    list_.end());
        return list_.size() != before;
    }
    bool Has(const C* c) const {
        return std::any_of(list_.begin(), list_.end(), [c](const Ref<C>& r) { return r.get() == c; });
    }
    int Count() const { return static_cast<int>(list_.size()); }
    bool Empty() const { return list_.empty(); }

  private:
    std::vector<Ref<C>> list_;
};

}  // namespace sw
