#pragma once
// The maps of the campaign as the menu shows them: title, look, colours and the star lock,
// from data/maps.json (docs/maps-format.md). A missing or faulty file gives one log line
// naming the file and the fault, and every map then takes the built-in defaults, so the menu
// always has its sixteen maps.

#include <array>
#include <filesystem>
#include <string>

#include "engine/core/Math.h"
#include "progression/SavedProgress.h"

namespace sw::progress {

struct MapInfo {
    int map = 1;
    std::string title;
    int theme = 0;        // the look (1..16), as stage files name it
    int minimumStar = 0;  // stars over all stages that open the map's panel
    Color sky{0.5f, 0.7f, 0.9f, 1};
    Color ground{0.45f, 0.38f, 0.26f, 1};
};

class MapCatalog {
  public:
    // The built-in defaults for all sixteen maps.
    MapCatalog();
    // Reads `file`; on a fault `error` names the file and the field, and the defaults stay.
    bool Load(const std::filesystem::path& file, std::string& error);

    // data/maps.json beside the stage files ($SPANWRIGHT_MAPS overrides it).
    static std::filesystem::path DefaultFile();
    // The catalogue of the default file, loaded once (faults logged once).
    static const MapCatalog& Get();
    static void Reload();

    // Maps outside 1..16 read as the nearest one.
    const MapInfo& Map(int map) const;

  private:
    std::array<MapInfo, kMaps> maps_;
};

}  // namespace sw::progress
