/*
 * Reads the two sides of a window size, checking their form first and their range second. The
 * outputs are written only after both checks pass, so a refused text leaves the caller's width and
 * height as they were.
 */
#include "app/AppOptions.h"

#include <cctype>

namespace sw {

bool ParseWindowSize(const std::string& text, int& width, int& height, std::string& error) {
    const auto x = text.find_first_of("xX");
    auto number = [](const std::string& s, int& out) {
        // Five digits at most keeps std::stoi from overflowing.
        if (s.empty() || s.size() > 5) return false;
        for (char c : s)
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        out = std::stoi(s);
        return true;
    };
    int w = 0, h = 0;
    // A second x falls into the height part and fails the digit test, so 10x20x30 is refused.
    if (x == std::string::npos || !number(text.substr(0, x), w) || !number(text.substr(x + 1), h)) {
        error = "'" + text + "' is not a window size WIDTHxHEIGHT such as 1280x720";
        return false;
    }
    if (w < kMinWindowSide || h < kMinWindowSide || w > kMaxWindowSide || h > kMaxWindowSide) {
        error = "window size '" + text + "': each side must be " + std::to_string(kMinWindowSide) + " to " +
                std::to_string(kMaxWindowSide);
        return false;
    }
    width = w;
    height = h;
    return true;
}

}  // namespace sw
