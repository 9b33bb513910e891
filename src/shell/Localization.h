#pragma once
// The one look-up every player-facing text goes through. The English text is the key, so a
// text reads the same in the code as on screen; a language table maps keys to translations and
// a key it lacks falls back to the English text. Only English ships for now.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sw {

// The current translation of `english`.
std::string Tr(std::string_view english);

class Localization {
  public:
    // Replaces the current language's table (an empty table is English).
    static void SetTable(std::map<std::string, std::string, std::less<>> table);
    // Every key looked up so far, in the order first asked for (what a translator needs).
    static const std::vector<std::string>& KeysSeen();
    // Back to English and no keys seen.
    static void Reset();
};

}  // namespace sw
