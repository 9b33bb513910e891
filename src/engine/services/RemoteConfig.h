#pragma once
// Switches and numbers the game can have changed from outside without a new release. Values
// are looked up by key with the caller's default; Fetch asks the provider for fresh values and
// every completion listener hears when it is done (with or without success). The built-in
// provider answers from the defaults the game ships with; fetching from an address is another
// provider behind the same interface.

#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace sw {

using RemoteValue = std::variant<bool, long long, double, std::string>;

class RemoteConfig {
  public:
    virtual ~RemoteConfig() = default;

    virtual void Fetch() = 0;
    // Called every frame: a provider that fetches in the background hands its result over here.
    virtual void Poll() {}
    void AddFetchCompletedListener(std::function<void(bool success)> listener) {
        if (listener) listeners_.push_back(std::move(listener));
    }

    // A value of another type reads as its default, except numbers, which convert between
    // whole and fractional, and a whole number 0/1, which reads as a switch.
    bool GetBool(const std::string& key, bool defaultValue) const;
    long long GetInt(const std::string& key, long long defaultValue) const;
    double GetDouble(const std::string& key, double defaultValue) const;
    std::string GetString(const std::string& key, const std::string& defaultValue) const;
    bool Has(const std::string& key) const { return Find(key) != nullptr; }

  protected:
    virtual const RemoteValue* Find(const std::string& key) const = 0;
    void NotifyFetched(bool success) const;

  private:
    std::vector<std::function<void(bool)>> listeners_;
};

// Answers from a fixed table; a fetch completes at once, successfully.
class BuiltInRemoteConfig : public RemoteConfig {
  public:
    explicit BuiltInRemoteConfig(std::map<std::string, RemoteValue> values) : values_(std::move(values)) {}
    void Fetch() override {
        ++fetches_;
        NotifyFetched(true);
    }
    int FetchCount() const { return fetches_; }

  protected:
    const RemoteValue* Find(const std::string& key) const override;

  private:
    std::map<std::string, RemoteValue> values_;
    int fetches_ = 0;
};

}  // namespace sw
