#pragma once
// Remote configuration read from an address: a JSON object of switches and numbers
// ({"WarmUp": true, "InAppRate": 1, ...}) at a local path or an https address. The fetch runs on
// a thread of its own; Poll(), called every frame, hands its result over on the frame loop's
// thread and sends the completion notice there. A good document is kept in the cache and used
// when the address cannot be reached; a document that is not valid is ignored with a log line.
// A key the document does not hold answers from the built-in values.

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/net/Fetch.h"
#include "engine/services/RemoteConfig.h"

namespace sw::net {

class AddressRemoteConfig : public RemoteConfig {
  public:
    AddressRemoteConfig(std::string address, std::map<std::string, RemoteValue> builtIn,
                        FetchLimits limits = {},
                        std::filesystem::path cacheFile = CacheDir() / "remote-config.json");
    ~AddressRemoteConfig() override;

    void Fetch() override;
    void Poll() override;
    bool Fetching() const { return fetch_ != nullptr; }

    // Reads a document of switches; false with `error` saying what is wrong.
    static bool ParseDocument(const std::string& text, std::map<std::string, RemoteValue>& values,
                              std::string& error);

  protected:
    const RemoteValue* Find(const std::string& key) const override;

  private:
    void Finish(const FetchResult& result);

    std::string address_;
    std::map<std::string, RemoteValue> builtIn_, fetched_;
    FetchLimits limits_;
    std::filesystem::path cacheFile_;
    std::unique_ptr<AsyncFetch> fetch_;
    bool again_ = false;
};

}  // namespace sw::net
