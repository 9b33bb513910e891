/*
 * Holds the program's one game services provider and one remote config, each created on first use
 * unless set before. The fallbacks are in-memory services with nothing configured and an empty
 * value table.
 */
#include "engine/services/Services.h"

#include "engine/services/LocalGameServices.h"

namespace sw {
namespace {

std::unique_ptr<GameServices>& GamesSlot() {
    static std::unique_ptr<GameServices> g;
    return g;
}
std::unique_ptr<RemoteConfig>& RemoteSlot() {
    static std::unique_ptr<RemoteConfig> r;
    return r;
}

}  // namespace

GameServices& Services::Games() {
    auto& g = GamesSlot();
    if (!g) g = std::make_unique<LocalGameServices>(std::filesystem::path(), GameServicesConfig{});
    return *g;
}

// Destroys the previous provider, so references obtained from Games() end here. Passing null
// brings the fallback back on next use.
void Services::SetGames(std::unique_ptr<GameServices> provider) {
    GamesSlot() = std::move(provider);
}

RemoteConfig& Services::Remote() {
    auto& r = RemoteSlot();
    if (!r) r = std::make_unique<BuiltInRemoteConfig>(std::map<std::string, RemoteValue>{});
    return *r;
}

void Services::SetRemote(std::unique_ptr<RemoteConfig> provider) {
    RemoteSlot() = std::move(provider);
}

void Services::Reset() {
    GamesSlot().reset();
    RemoteSlot().reset();
}

}  // namespace sw
