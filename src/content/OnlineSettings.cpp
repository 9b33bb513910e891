/*
 * Reads the optional online settings from a JSON file and checks each value before the game uses
 * it. LoadOnlineSettings goes through the fields in order and stops at the first bad one. ReadText
 * checks type and length, and Address adds the rule on permitted addresses. The helpers return a
 * bare reason, to which the loader adds the file name. Fields stored before a fault keep their new
 * values, so a caller should not rely on the settings after a false result.
 */
#include "content/OnlineSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace sw {

namespace fs = std::filesystem;
using nlohmann::json;

fs::path OnlineSettingsFile() {
    return net::ConfigDir() / "online.json";
}

namespace {

bool ReadText(const json& j, const char* key, std::string& out, std::string& error) {
    // An absent key is no fault: out keeps the value it had, which is how defaults survive.
    if (!j.contains(key)) return true;
    if (!j[key].is_string() || j[key].get_ref<const std::string&>().size() > 2000) {
        error = std::string("\"") + key + "\" must be a text of at most 2000 characters";
        return false;
    }
    out = j[key].get<std::string>();
    return true;
}

bool Address(const json& j, const char* key, std::string& out, std::string& error) {
    if (!ReadText(j, key, out, error)) return false;
    // An empty address passes, since it means that the feature is off.
    if (!out.empty() && net::KindOf(out) == net::AddressKind::Refused) {
        error = std::string("\"") + key + "\" must be a local path or an https:// address";
        return false;
    }
    return true;
}

}  // namespace

bool LoadOnlineSettings(const fs::path& file, OnlineSettings& s, std::string& error) {
    std::error_code ec;
    if (!fs::exists(file, ec)) return true;
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    auto fail = [&](const std::string& why) {
        error = "settings file " + file.string() + ": " + why;
        return false;
    };
    if (!in && !in.eof()) return fail("cannot be read");
    if (text.str().size() > 100000) return fail("is over 100000 bytes");
    // With exceptions turned off, a syntax error comes back as a discarded value, tested on the
    // next line.
    json j = json::parse(text.str(), nullptr, false);
    if (j.is_discarded()) return fail("is not JSON");
    if (!j.is_object()) return fail("must hold an object at the top");
    std::string why;
    if (!Address(j, "remote_config", s.remoteConfig, why)) return fail(why);
    if (j.contains("stage_pack")) {
        const json& p = j["stage_pack"];
        if (!p.is_object()) return fail("\"stage_pack\" must be an object");
        if (!Address(p, "address", s.stagePack.address, why)) return fail("stage_pack: " + why);
        if (!ReadText(p, "sha256", s.stagePack.sha256, why)) return fail("stage_pack: " + why);
        // The checksum is demanded only together with an address; a pack section without one may
        // leave it out.
        if (!s.stagePack.address.empty() && !net::IsSha256Hex(s.stagePack.sha256))
            return fail("stage_pack: \"sha256\" must be the pack's SHA-256, 64 hex digits");
        if (!ReadText(p, "stage", s.stagePack.stage, why)) return fail("stage_pack: " + why);
        // The parsed numbers are thrown away; the call only proves that the code is valid.
        int map = 0, letter = 0;
        if (!s.stagePack.stage.empty() && !ParseStageCode(s.stagePack.stage, map, letter))
            return fail("stage_pack: \"stage\" must be a stage code (1A .. 16H)");
    }
    std::string ca;
    if (!ReadText(j, "ca_file", ca, why)) return fail(why);
    s.limits.caFile = ca;
    if (j.contains("timeout_seconds")) {
        const json& t = j["timeout_seconds"];
        // The type is tested first, so the number is read only from an integer: 2.5, 0 and 301 are
        // all refused, while 1 and 300 pass.
        if (!t.is_number_integer() || t.get<long long>() < 1 || t.get<long long>() > 300)
            return fail("\"timeout_seconds\" must be a whole number from 1 to 300");
        s.limits.timeoutSeconds = static_cast<long>(t.get<long long>());
    }
    return true;
}

}  // namespace sw
