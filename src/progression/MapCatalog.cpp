/*
 * Builds a table of sixteen maps from compiled-in defaults and lays the entries of a JSON file
 * over it. Load works on a copy and replaces the table only once the whole document has passed, so
 * a single faulty entry rejects all changes. The checking helpers throw Fault, and Load catches it
 * twice: first to add the position of the entry, then to turn it into the error text. Get fills
 * one shared catalogue on first use, and Reload makes the next Get read the file again.
 */
#include "progression/MapCatalog.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"

namespace sw::progress {
namespace {

using nlohmann::json;

constexpr std::uintmax_t kMaxFileBytes = 256 * 1024;
// Three stars for every stage: sixteen maps of eight stages give 384, and a higher star lock could
// not be opened.
constexpr int kMaxStars = kMaps * kStagesPerMap * 3;

struct Fault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The look names of the sixteen maps, in map order.
constexpr const char* kTitles[kMaps] = {"River valley",  "Red canyon",     "Snow peaks",      "Night city",
                                        "Coast",         "Industrial",     "Autumn forest",   "Dunes",
                                        "Valley sunset", "Canyon dusk",    "Winter twilight", "City",
                                        "Storm coast",   "Works at night", "Misty forest",    "Desert night"};
constexpr uint32_t kSky[kMaps] = {0x8EC5E8, 0xE8B48A, 0xC9DDF0, 0x1B2440, 0x9AD4EA, 0xB7B8B0,
                                  0xE9C79A, 0xF0D9A0, 0xF2A27A, 0xB5707A, 0x5A6A9A, 0xA9CDE6,
                                  0x6F7F8C, 0x2A2A3A, 0xB9C7C4, 0x1E2340};
constexpr uint32_t kGround[kMaps] = {0x6E8B3D, 0xA5522D, 0xE8EEF2, 0x3A3F4A, 0xD8C48E, 0x6B625A,
                                     0x8A5A2B, 0xD9B36A, 0x7A7A3A, 0x7C3A2A, 0xC8D2DC, 0x7A7A78,
                                     0x8C8468, 0x4A4440, 0x4E6A3E, 0x6A5A3A};

// Each cast keeps the low eight bits, so 0x8EC5E8 splits into 0x8E, 0xC5 and 0xE8.
Color FromHex(uint32_t rgb) {
    return Color::FromBytes(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                            static_cast<uint8_t>(rgb));
}

// Reads the number as a double, so 12.0 passes as 12 while 12.5 is refused. The range is tested
// before the cast because converting an out-of-range double to int is undefined.
int Whole(const json& j, const char* field, int lo, int hi) {
    if (!j.is_number()) throw Fault(std::string("field '") + field + "' must be a whole number");
    const double v = j.get<double>();
    if (!std::isfinite(v) || v != std::floor(v) || v < lo || v > hi)
        throw Fault(std::string("field '") + field + "' must be a whole number from " + std::to_string(lo) +
                    " to " + std::to_string(hi));
    return static_cast<int>(v);
}

Color HexColor(const json& j, const char* field) {
    // A value that is not a string becomes empty text, fails the length test and so gets the same
    // message as a malformed colour.
    const std::string s = j.is_string() ? j.get<std::string>() : "";
    bool ok = s.size() == 7 && s[0] == '#';
    for (size_t i = 1; ok && i < s.size(); ++i) ok = std::isxdigit(static_cast<unsigned char>(s[i])) != 0;
    if (!ok) throw Fault(std::string("field '") + field + "' must be a colour \"#RRGGBB\"");
    // Six hex digits are certain by now, so stoul has no reason to throw and the result fits in 24
    // bits.
    return FromHex(static_cast<uint32_t>(std::stoul(s.substr(1), nullptr, 16)));
}

}  // namespace

// With the star formula below, map 2 opens at 12 * 1 - 2 = 10 stars and map 16 at 12 * 15 - 2 =
// 178.
MapCatalog::MapCatalog() {
    for (int i = 0; i < kMaps; ++i) {
        MapInfo& m = maps_[i];
        m.map = i + 1;
        m.title = kTitles[i];
        m.theme = i + 1;
        // About half the stars of the maps before, so a player who passes everything once
        // with a fair bridge moves on; map 1 is open from the start.
        m.minimumStar = i == 0 ? 0 : 12 * i - 2;
        m.sky = FromHex(kSky[i]);
        m.ground = FromHex(kGround[i]);
    }
}

bool MapCatalog::Load(const std::filesystem::path& file, std::string& error) {
    const std::string name = "maps file " + file.string();
    std::error_code ec;
    // The error_code overload reports a missing file through ec instead of throwing.
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = name + ": cannot be read (" + ec.message() + ")";
        return false;
    }
    if (size > kMaxFileBytes) {
        error = name + ": larger than " + std::to_string(kMaxFileBytes) + " bytes";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Also catches a file that could not be opened. An empty file sets the fail bit on text rather
    // than on in, so it passes here and is refused by the parser.
    if (!in) {
        error = name + ": cannot be read";
        return false;
    }
    // The last argument switches parse exceptions off; bad syntax comes back as a discarded value.
    json doc = json::parse(text.str(), nullptr, false);
    if (doc.is_discarded()) {
        error = name + ": not valid JSON";
        return false;
    }
    // Starting from the current table lets an entry give just the fields it changes, and maps
    // without an entry keep all of theirs.
    std::array<MapInfo, kMaps> read = maps_;
    std::array<bool, kMaps> seen{};
    try {
        if (!doc.is_object() || !doc.contains("maps") || !doc["maps"].is_array())
            throw Fault("field 'maps' must be a list");
        int index = 0;
        for (const json& entry : doc["maps"]) {
            // The number is the position in the list counted from 0, not the map number: the first
            // entry is maps[0] even when it describes map 5.
            const std::string where = "maps[" + std::to_string(index++) + "]";
            try {
                if (!entry.is_object()) throw Fault("must be an object");
                // Unknown names are refused so that a misspelt field is reported instead of being
                // silently ignored.
                for (auto& [key, value] : entry.items())
                    if (key != "map" && key != "title" && key != "theme" && key != "minimumStar" &&
                        key != "sky" && key != "ground")
                        throw Fault("unknown field '" + key + "'");
                if (!entry.contains("map")) throw Fault("field 'map' is missing");
                const int map = Whole(entry["map"], "map", 1, kMaps);
                if (seen[map - 1]) throw Fault("map " + std::to_string(map) + " is listed twice");
                seen[map - 1] = true;
                MapInfo& m = read[map - 1];
                if (entry.contains("title")) {
                    // size() counts bytes, so a title with accented UTF-8 letters reaches the
                    // limit before 40 characters.
                    if (!entry["title"].is_string() || entry["title"].get<std::string>().empty() ||
                        entry["title"].get<std::string>().size() > 40)
                        throw Fault("field 'title' must be a text of 1 to 40 bytes");
                    m.title = entry["title"].get<std::string>();
                }
                if (entry.contains("theme")) m.theme = Whole(entry["theme"], "theme", 1, kMaps);
                if (entry.contains("minimumStar"))
                    m.minimumStar = Whole(entry["minimumStar"], "minimumStar", 0, kMaxStars);
                if (entry.contains("sky")) m.sky = HexColor(entry["sky"], "sky");
                if (entry.contains("ground")) m.ground = HexColor(entry["ground"], "ground");
            } catch (const Fault& f) {
                throw Fault(where + ": " + f.what());
            }
        }
    } catch (const Fault& f) {
        error = name + ": " + f.what();
        return false;
    }
    // The only place where Load changes the catalogue; every failure has returned before it.
    maps_ = read;
    return true;
}

std::filesystem::path MapCatalog::DefaultFile() {
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv("SPANWRIGHT_MAPS"); env && *env) return env;
    return std::filesystem::path(SPANWRIGHT_SOURCE_DIR) / "data" / "maps.json";
}

namespace {
MapCatalog& Shared() {
    static MapCatalog c;
    return c;
}
bool& Loaded() {
    static bool loaded = false;
    return loaded;
}
}  // namespace

const MapCatalog& MapCatalog::Get() {
    if (!Loaded()) {
        // Set before the attempt, so a faulty file is not read and logged again on every call.
        Loaded() = true;
        MapCatalog fresh;
        std::string error;
        if (!fresh.Load(DefaultFile(), error))
            Log::Warning(error + "; the maps take their built-in settings");
        // Assigns into the same static object, so references handed out earlier stay valid and
        // show the new values. After a failed load fresh holds the defaults, which then replace
        // whatever an earlier load had read.
        Shared() = fresh;
    }
    return Shared();
}

void MapCatalog::Reload() {
    Loaded() = false;
}

const MapInfo& MapCatalog::Map(int map) const {
    return maps_[static_cast<size_t>(std::clamp(map, 1, kMaps) - 1)];
}

}  // namespace sw::progress
