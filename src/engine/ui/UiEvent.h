#pragma once
// A list of actions run together, like a button's "on click": game code adds listeners, the
// widget (or code, to click from a script) invokes them in the order added.

#include <functional>
#include <utility>
#include <vector>

namespace sw {

template <class... Args>
class UiEvent {
public:
    using Action = std::function<void(Args...)>;

    void AddListener(Action action) {
        if (action) listeners_.push_back(std::move(action));
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int ListenerCount() const { return static_cast<int>(listeners_.size()); }

    void Invoke(Args... args) const {
        // A listener may add or clear listeners: run the ones present when invoked.
        std::vector<Action> now = listeners_;
        for (const Action& a : now) a(args...);
    }

private:
    std::vector<Action> listeners_;
};

}  // namespace sw
