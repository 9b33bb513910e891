/*
 * Serves configuration values from a fetched JSON document, with built-in values behind it. Fetch
 * starts a background request, Poll picks up the finished result, and Finish parses it, swaps in
 * the new values, keeps a copy on disk and sends the notice. When the request fails, Finish tries
 * that copy instead.
 */
#include "engine/net/AddressRemoteConfig.h"

#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace sw::net {

AddressRemoteConfig::AddressRemoteConfig(std::string address, std::map<std::string, RemoteValue> builtIn,
                                         FetchLimits limits, std::filesystem::path cacheFile)
    : address_(std::move(address)),
      builtIn_(std::move(builtIn)),
      limits_(std::move(limits)),
      cacheFile_(std::move(cacheFile)) {}

AddressRemoteConfig::~AddressRemoteConfig() = default;

bool AddressRemoteConfig::ParseDocument(const std::string& text, std::map<std::string, RemoteValue>& values,
                                        std::string& error) {
    // Entries read before an error stay in values, so callers use the map only when this returns
    // true.
    values.clear();
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = "is not JSON";
        return false;
    }
    if (!j.is_object()) {
        error = "must hold an object of switches at the top";
        return false;
    }
    for (const auto& [key, v] : j.items()) {
        if (key.empty() || key.size() > 100) {
            error = "has a key that is empty or longer than 100 characters";
            return false;
        }
        if (v.is_boolean()) {
            values[key] = v.get<bool>();
        } else if (v.is_number_unsigned()) {
            // The library's is_number_integer is also true for unsigned values, so this case has
            // to come first. 9223372036854775808, one above LLONG_MAX, is refused here instead of
            // turning negative.
            if (v.get<unsigned long long>() > static_cast<unsigned long long>(LLONG_MAX)) {
                error = "\"" + key + "\" is out of range";
                return false;
            }
            values[key] = static_cast<long long>(v.get<unsigned long long>());
        } else if (v.is_number_integer()) {
            values[key] = v.get<long long>();
        } else if (v.is_number_float()) {
            const double d = v.get<double>();
            if (!std::isfinite(d)) {
                error = "\"" + key + "\" is not a finite number";
                return false;
            }
            values[key] = d;
        } else if (v.is_string()) {
            if (v.get_ref<const std::string&>().size() > 10000) {
                error = "\"" + key + "\" is longer than 10000 characters";
                return false;
            }
            values[key] = v.get<std::string>();
        } else {
            // null, arrays and nested objects end here, and one such entry rejects the whole
            // document.
            error = "\"" + key + "\" must be a switch, a number or a text";
            return false;
        }
    }
    return true;
}

void AddressRemoteConfig::Fetch() {
    // Calls made during a running fetch collapse into a single further one.
    if (fetch_) {
        again_ = true;  // one more once this one is in
        return;
    }
    fetch_ = std::make_unique<AsyncFetch>(address_, limits_);
}

void AddressRemoteConfig::Poll() {
    if (!fetch_ || !fetch_->Done()) return;
    // The result is taken before the reset destroys its fetch, and the reset comes before Finish
    // so that a Fetch() made during the notice starts a new request.
    const FetchResult result = fetch_->Result();
    fetch_.reset();
    Finish(result);
    if (again_) {
        // Cleared before Fetch(), which sets it again if a request is already running.
        again_ = false;
        Fetch();
    }
}

void AddressRemoteConfig::Finish(const FetchResult& result) {
    std::map<std::string, RemoteValue> values;
    std::string error;
    if (result.ok) {
        if (ParseDocument(result.body, values, error)) {
            // Replaces the whole set, so a key missing from the new document falls back to its
            // built-in value.
            fetched_ = std::move(values);
            std::string cacheError;
            if (!cacheFile_.empty() && !WriteFileAtomically(cacheFile_, result.body, cacheError))
                Log::Warning("Remote configuration: the copy was not kept: " + cacheError);
            Log::Write("Remote configuration: " + std::to_string(fetched_.size()) + " values fetched");
            NotifyFetched(true);
            return;
        }
        // A document that is not valid is not cached and changes nothing.
        Log::Warning("Remote configuration: the document at " + ShownAddress(address_) + ": " + error +
                     "; it is ignored");
        NotifyFetched(false);
        return;
    }
    Log::Warning("Remote configuration: " + result.error);
    // The net:: is needed, as the member Fetch() hides the free function. The copy goes through
    // the same limits and parser as a fresh document.
    const FetchResult cached = net::Fetch(cacheFile_.string(), limits_);
    if (!cacheFile_.empty() && cached.ok && ParseDocument(cached.body, values, error)) {
        fetched_ = std::move(values);
        Log::Write("Remote configuration: using the copy kept from the last fetch");
        NotifyFetched(true);
        return;
    }
    NotifyFetched(false);
}

const RemoteValue* AddressRemoteConfig::Find(const std::string& key) const {
    // The pointer leads into the map, so one into fetched_ must not be kept across a Poll().
    if (auto it = fetched_.find(key); it != fetched_.end()) return &it->second;
    if (auto it = builtIn_.find(key); it != builtIn_.end()) return &it->second;
    return nullptr;
}

}  // namespace sw::net
