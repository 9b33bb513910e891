/*
 * Typed reads over a provider's key lookup, and the call that tells listeners a fetch has ended.
 * Each getter gives the caller's default when Find returns null or the stored type does not
 * convert.
 */
#include "engine/services/RemoteConfig.h"

#include <cmath>

namespace sw {

void RemoteConfig::NotifyFetched(bool success) const {
    // The loop runs on a copy, so a listener may add another without reallocating the vector being
    // walked; the new one first hears the next fetch.
    auto now = listeners_;
    for (auto& l : now) l(success);
}

bool RemoteConfig::GetBool(const std::string& key, bool defaultValue) const {
    const RemoteValue* v = Find(key);
    if (!v) return defaultValue;
    if (auto* b = std::get_if<bool>(v)) return *b;
    // A stored 1 reads true and 0 false, while 2 gives the default.
    if (auto* i = std::get_if<long long>(v)) return *i == 0 || *i == 1 ? *i == 1 : defaultValue;
    return defaultValue;
}

long long RemoteConfig::GetInt(const std::string& key, long long defaultValue) const {
    const RemoteValue* v = Find(key);
    if (!v) return defaultValue;
    if (auto* i = std::get_if<long long>(v)) return *i;
    // Rounds to nearest, halves away from zero: 2.5 gives 3. NaN, infinities and magnitudes from
    // 9.0e18 give the default.
    if (auto* d = std::get_if<double>(v))
        if (std::isfinite(*d) && std::fabs(*d) < 9.0e18) return static_cast<long long>(std::llround(*d));
    return defaultValue;
}

double RemoteConfig::GetDouble(const std::string& key, double defaultValue) const {
    const RemoteValue* v = Find(key);
    if (!v) return defaultValue;
    if (auto* d = std::get_if<double>(v)) return *d;
    if (auto* i = std::get_if<long long>(v)) return static_cast<double>(*i);
    return defaultValue;
}

std::string RemoteConfig::GetString(const std::string& key, const std::string& defaultValue) const {
    const RemoteValue* v = Find(key);
    if (!v) return defaultValue;
    if (auto* s = std::get_if<std::string>(v)) return *s;
    return defaultValue;
}

const RemoteValue* BuiltInRemoteConfig::Find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

}  // namespace sw
