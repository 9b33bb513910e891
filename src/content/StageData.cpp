/*
 * Turns JSON text into StageData and BridgePlan values, refusing input outside fixed ranges and
 * naming the field at fault. The public loaders accept a stage code, a path, text or parsed JSON,
 * and hand the document to ReadStage or ReadBridge, which pull fields through Reader. Faults
 * travel as exceptions inside the unnamed namespace and become nullopt plus an error text at the
 * public functions. ReadStage takes fields in a set order because later ones are checked against
 * earlier ones: needs and guide against the settings, water against the terrain. Apart from the
 * constant list of guide controls, no state is kept between calls.
 */
#include "content/StageData.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace sw {

using nlohmann::json;

namespace {

// The documented ranges (docs/stage-format.md, docs/bridge-format.md). They leave wide headroom
// around what the shipped stages use while keeping every value where Box2D stays sound.
constexpr NumberRange kCoordinate{-1000, 1000};
constexpr NumberRange kBreakLimit{0, 1e9, true};
constexpr NumberRange kMultiplier{0, 100, true};
constexpr NumberRange kMass{0, 1e6, true};
constexpr NumberRange kMassOrFirstVehicle{0, 1e6};  // 0: the first vehicle's own mass
constexpr NumberRange kColourMultiplier{0, 1000};
constexpr NumberRange kScoreReference{0, 1e6, true};
constexpr NumberRange kStarCost{0, 1e6};
constexpr NumberRange kHeight{-1000, 1000};
constexpr NumberRange kColumnSpacing{0.1, 100};
// Measured downwards, so it stays negative; stopping at -0.1 rather than 0 keeps the strip from
// collapsing to no height.
constexpr NumberRange kDepthBelow{-1000, -0.1};
constexpr NumberRange kDepthInto{0.1, 100};
constexpr NumberRange kFieldOfView{10, 120};
constexpr NumberRange kCameraNearest{1, 100};  // distances of the camera from the stage plane
constexpr NumberRange kCameraFarthest{1, 1000};
constexpr NumberRange kTorque{0, 1e6};
constexpr NumberRange kLevel{0, 1000};
constexpr NumberRange kTempo{0, 1e6, true};
constexpr NumberRange kComShift{-2, 2};
constexpr int kMaxCarriages = 8;
constexpr NumberRange kCarriageMass{1, 1e5};
constexpr NumberRange kShipSpeed{0.1, 50};
constexpr NumberRange kShipSide{0.1, 100};
constexpr int kMaxGrid = 60;
constexpr int kMaxSolverIterations = 100;
constexpr int kMaxSubSteps = 16;
// The list caps are checked by Reader::Array before an entry is converted, so an overlong list is
// refused whole and not cut short.
constexpr size_t kMaxAnchors = 1000;
constexpr size_t kMaxAreas = 100;
constexpr size_t kMaxHeights = 2000;
constexpr double kMaxTerrainWidth = 2000;  // heights x spacing: the ground stays within +-1000
constexpr size_t kMaxVehicles = 16;
constexpr size_t kMaxBeams = 1000;
constexpr size_t kMaxUnlock = 1000;

// A fault in a data file: names the field (as a dotted path) and what is wrong with it.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string Quoted(const std::string& path) {
    return "field '" + path + "'";
}

// Numbers go through FormatNumber so that a message shows the same form as the range text beside
// it. Other values are dumped as JSON and cut to 40 characters at most: 37 kept plus three dots.
std::string ValueText(const json& v) {
    if (v.is_number()) return FormatNumber(v.get<double>());
    std::string s = v.dump();
    return s.size() > 40 ? s.substr(0, 37) + "..." : s;
}

// A number inside `range`, or a FieldError naming `where`.
float CheckedNumber(const json& v, const std::string& where, const NumberRange& range) {
    if (!v.is_number()) throw FieldError(Quoted(where) + " must be a number " + range.Text());
    double d = v.get<double>();
    // The range is tested on the double, before narrowing. A value such as 1e300 is therefore
    // reported as written, and the cast below gets a number that a float can hold.
    if (!range.Contains(d))
        throw FieldError(Quoted(where) + " must be a number " + range.Text() + ", not " + FormatNumber(d));
    return static_cast<float>(d);
}

// A view of one JSON object together with its dotted path, so that a fault deep in the document
// can be named in full, as in 'par.beams[3].material'. The getters without a default demand the
// field; those with one accept its absence but still refuse a present value of the wrong type or
// range.
class Reader {
  public:
    Reader(const json& j, std::string path) : j_(j), path_(std::move(path)) {}

    // False for a value that is not an object, so Field then reports a missing field instead of
    // letting nlohmann throw an error without a path.
    bool Has(const char* key) const { return j_.is_object() && j_.contains(key); }
    std::string Path(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }

    const json& Field(const char* key) const {
        if (!Has(key)) throw FieldError("missing field '" + Path(key) + "'");
        return j_.at(key);
    }
    // The returned Reader points into the same document and extends the path, so nested faults
    // keep their full name.
    Reader Object(const char* key) const {
        const json& f = Field(key);
        if (!f.is_object()) throw FieldError(Quoted(Path(key)) + " must be an object");
        return Reader(f, Path(key));
    }
    float Number(const char* key, const NumberRange& range) const {
        return CheckedNumber(Field(key), Path(key), range);
    }
    // The default is returned without a range check. Callers rely on this to pass a value outside
    // the range as a mark for "not given", as ReadCamera does with 0 for 'farthest'.
    float Number(const char* key, float def, const NumberRange& range) const {
        return Has(key) ? Number(key, range) : def;
    }
    // Both bounds are inclusive. A number written with a fraction or exponent, such as 3.0, is
    // stored by the parser as a float and refused here even though its value is whole.
    int Int(const char* key, int lo, int hi) const {
        const json& f = Field(key);
        const std::string range = "from " + std::to_string(lo) + " to " + std::to_string(hi);
        if (!f.is_number_integer()) throw FieldError(Quoted(Path(key)) + " must be a whole number " + range);
        // Read wide: a huge value must not wrap into the range.
        int64_t n = 0;
        // The parser stores non-negative integers as unsigned. Those above the int64 maximum are
        // clamped to it, so they stay huge and fail the test against hi. Narrowing straight to int
        // would commonly turn 4294967301 into 5 and let it pass.
        if (f.is_number_unsigned())
            n = static_cast<int64_t>(
                std::min<uint64_t>(f.get<uint64_t>(), std::numeric_limits<int64_t>::max()));
        else
            n = f.get<int64_t>();
        if (n < lo || n > hi)
            throw FieldError(Quoted(Path(key)) + " must be a whole number " + range + ", not " + f.dump());
        return static_cast<int>(n);
    }
    int Int(const char* key, int def, int lo, int hi) const { return Has(key) ? Int(key, lo, hi) : def; }
    // Strict about type: 0, 1 and "true" are refused, so a mistyped flag is reported and does not
    // silently fall back to the default.
    bool Bool(const char* key, bool def) const {
        if (!Has(key)) return def;
        const json& f = Field(key);
        if (!f.is_boolean()) throw FieldError(Quoted(Path(key)) + " must be true or false");
        return f.get<bool>();
    }
    std::string String(const char* key) const {
        const json& f = Field(key);
        if (!f.is_string()) throw FieldError(Quoted(Path(key)) + " must be a string");
        return f.get<std::string>();
    }
    std::string String(const char* key, const std::string& def) const { return Has(key) ? String(key) : def; }
    // Returns a reference into the document, valid as long as the document is. An empty list
    // passes; callers that need an entry test for that themselves.
    const json& Array(const char* key, size_t maxEntries) const {
        const json& f = Field(key);
        if (!f.is_array()) throw FieldError(Quoted(Path(key)) + " must be a list");
        if (f.size() > maxEntries)
            throw FieldError(Quoted(Path(key)) + " may hold at most " + std::to_string(maxEntries) +
                             " entries, not " + std::to_string(f.size()));
        return f;
    }

    // A point [x, y] on the stage plane.
    static Vec2 Point(const json& v, const std::string& where) {
        const std::string want = " must be a point [x, y] with x and y " + kCoordinate.Text();
        // The shape is settled before a number is extracted, because get<double> on a string would
        // throw nlohmann's own error, which does not name the field.
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
            throw FieldError(Quoted(where) + want);
        for (const json& c : v)
            if (!kCoordinate.Contains(c.get<double>()))
                throw FieldError(Quoted(where) + want + ", not [" + ValueText(v[0]) + ", " + ValueText(v[1]) +
                                 "]");
        return {static_cast<float>(v[0].get<double>()), static_cast<float>(v[1].get<double>())};
    }
    // N numbers, each in its own range; `shape` describes them for the message.
    template <size_t N>
    static std::array<float, N> Tuple(const json& v, const std::string& where, const NumberRange (&ranges)[N],
                                      const std::string& shape) {
        // Works in two passes. The first checks the count and the type of the entries, the second
        // checks the ranges, so by the time the message lists what was found, the N entries are
        // known to exist and to be numbers.
        const std::string want = " must be " + shape;
        bool numbers = v.is_array() && v.size() == N;
        for (size_t i = 0; numbers && i < N; ++i) numbers = v[i].is_number();
        if (!numbers) throw FieldError(Quoted(where) + want);
        std::array<float, N> out{};
        for (size_t i = 0; i < N; ++i) {
            // One value out of range puts the whole tuple into the message, so [0.05, -2, 1] is
            // shown complete and the reader can tell which position is wrong.
            if (!ranges[i].Contains(v[i].get<double>())) {
                std::string got;
                for (size_t k = 0; k < N; ++k) got += (k ? ", " : "") + ValueText(v[k]);
                throw FieldError(Quoted(where) + want + ", not [" + got + "]");
            }
            out[i] = static_cast<float>(v[i].get<double>());
        }
        return out;
    }
    Vec2 Point(const char* key) const { return Point(Field(key), Path(key)); }

    // Entries are named by index, so the third bad anchor is reported as 'grid.anchors[2]'. Order
    // and duplicates are kept as given.
    std::vector<Vec2> Points(const char* key, size_t maxEntries) const {
        std::vector<Vec2> out;
        const json& a = Array(key, maxEntries);
        for (size_t i = 0; i < a.size(); ++i)
            out.push_back(Point(a[i], Path(key) + "[" + std::to_string(i) + "]"));
        return out;
    }
    std::vector<StageRect> Rects(const char* key) const {
        std::vector<StageRect> out;
        const json& a = Array(key, kMaxAreas);
        for (size_t i = 0; i < a.size(); ++i) {
            Reader r(a[i], Path(key) + "[" + std::to_string(i) + "]");
            // Tested before min and max are read; otherwise a list or number in this place would
            // be reported as a missing 'min'.
            if (!a[i].is_object()) throw FieldError(Quoted(r.path_) + " must be an object {min, max}");
            StageRect rect{r.Point("min"), r.Point("max")};
            // An empty area holds no grid point and gives Box2D a degenerate box.
            if (!(rect.max.x > rect.min.x && rect.max.y > rect.min.y))
                throw FieldError(Quoted(r.path_) + " must have max above min in both x and y");
            out.push_back(rect);
        }
        return out;
    }

    const json& raw() const { return j_; }
    const std::string& path() const { return path_; }

  private:
    // A reference, not a copy: the document must outlive the Reader and the Readers made from it.
    // The values the getters return by value are free of that tie.
    const json& j_;
    std::string path_;
};

// Follows a parse through the document, so a value the parser refuses can be named by its field.
class FieldTracker : public json::json_sax_t {
  public:
    // Joins the open levels from the outside in. For {"vehicles":[{"mass":1},{"mass":1e400}]} the
    // levels are key 'vehicles', a list with two values seen, and key 'mass', which gives
    // 'vehicles[1].mass'.
    std::string Where() const {
        std::string path;
        for (const Level& l : levels_) {
            // The index counts values already begun, so the current entry is one less; an empty
            // list is shown as entry 0. An object whose first key has not been read adds nothing
            // to the path.
            if (l.array)
                path += "[" + std::to_string(l.index > 0 ? l.index - 1 : 0) + "]";
            else if (!l.key.empty())
                path += (path.empty() ? "" : ".") + l.key;
        }
        return path;
    }
    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override {
        // Counted in the enclosing level before the new one is pushed; in the other order the
        // count would land on the object itself and the parent's index would lag by one.
        Value();
        levels_.push_back({false, 0, ""});
        return true;
    }
    // A key always follows start_object, so there is a level to write to. The key stays after its
    // value ends, which lets a syntax error between fields be placed near the last one read.
    bool key(string_t& k) override {
        levels_.back().key = k;
        return true;
    }
    bool end_object() override { return Pop(); }
    bool start_array(std::size_t) override {
        Value();
        levels_.push_back({true, 0, ""});
        return true;
    }
    bool end_array() override { return Pop(); }
    // Returning false ends the parse with the levels still open, which is what Where reads
    // afterwards. The refused value did not reach Value(), so it is counted here: in [1, 1e400]
    // the count goes from 1 to 2 and the entry is named [1].
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        // The refused token is the next value of the innermost list.
        if (!levels_.empty() && levels_.back().array) ++levels_.back().index;
        return false;
    }

  private:
    struct Level {
        bool array;
        size_t index;  // values seen so far in a list
        std::string key;
    };
    // Advances the position in a list; inside an object the key already tells the place. A value
    // at the top of the document has no level to count in.
    bool Value() {
        if (!levels_.empty() && levels_.back().array) ++levels_.back().index;
        return true;
    }
    bool Pop() {
        if (!levels_.empty()) levels_.pop_back();
        return true;
    }
    std::vector<Level> levels_;
};

// Parses once in the normal way and, on failure, runs the text again through FieldTracker just to
// find the place. Good files thus pay nothing for the tracking.
json ParseText(const std::string& text) {
    // Tested before parsing. ReadFile delivers one byte more than the limit for an oversized file,
    // and this is where that extra byte turns into a refusal for the stage and bridge loaders.
    if (text.size() > kMaxDataFileBytes)
        throw FieldError("is larger than " + std::to_string(kMaxDataFileBytes) + " bytes");
    try {
        return json::parse(text);
    } catch (const json::exception& e) {
        FieldTracker tracker;
        // The result is ignored on purpose: the text is already known to be bad, and the run is
        // made for the levels it leaves in the tracker.
        json::sax_parse(text, &tracker);
        const std::string where = tracker.Where();
        // The parser refuses numbers beyond what a double holds (1e400) rather than read infinity.
        if (e.id == 406 && !where.empty())
            throw FieldError(Quoted(where) + " holds a number too large to read (" + e.what() + ")");
        throw FieldError(std::string("is not valid JSON (") + e.what() + ")" +
                         (where.empty() ? "" : " near " + Quoted(where)));
    }
}

// Returns at most kMaxDataFileBytes + 1 bytes and does not itself refuse an oversized file.
// Callers must compare the size with the limit, as ParseText and ReadDataFile do.
std::string ReadFile(const std::filesystem::path& file) {
    std::error_code ec;
    // On some systems a folder can be opened as a stream and fails later, so it is caught first
    // with a clearer message. The error_code form keeps a failed lookup from throwing; such a path
    // falls through to the open below.
    if (std::filesystem::is_directory(file, ec)) throw FieldError("is a folder, not a file");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw FieldError("cannot be read");
    // Read one byte past the limit, so a huge file is refused without reading all of it.
    std::string text(kMaxDataFileBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    // A file shorter than the buffer sets eofbit and failbit, which is the normal case here;
    // badbit is the one that means a real read error.
    if (in.bad()) throw FieldError("cannot be read");
    return text;
}

// Checks the type, the coordinates and the material name. Whether the stage offers the material or
// the ends lie on the grid needs stage data and is tested by ReadGuideStep for the beams it reads.
StageBeam ReadBeam(const json& v, const std::string& where) {
    if (!v.is_object()) throw FieldError(Quoted(where) + " must be an object {material, from, to}");
    Reader r(v, where);
    StageBeam b{r.String("material"), r.Point("from"), r.Point("to")};
    if (!IsKnownMaterial(b.material))
        throw FieldError(Quoted(r.Path("material")) + " has unknown material '" + b.material +
                         "' (road, steel1, steel2, cable, hydraulic, reversed-hydraulic)");
    return b;
}

// Serves the hint and par objects inside a stage as well as a bridge document of its own. The
// Reader's path makes the difference in messages: 'par.beams[0]' in a stage, 'beams[0]' in a
// bridge file.
BridgePlan ReadBridge(const Reader& r) {
    BridgePlan plan;
    const json& beams = r.Array("beams", kMaxBeams);
    for (size_t i = 0; i < beams.size(); ++i)
        plan.beams.push_back(ReadBeam(beams[i], r.Path("beams") + "[" + std::to_string(i) + "]"));
    // 'unlock' may be absent, while 'beams' is required but may be an empty list.
    if (r.Has("unlock")) plan.unlock = r.Points("unlock", kMaxUnlock);
    return plan;
}

// Kind, position and mass are required. For most of the tuning values the default passed in is the
// one StageVehicle was built with, so changing a default there changes it for files that omit the
// field.
StageVehicle ReadVehicle(const json& v, const std::string& where) {
    if (!v.is_object()) throw FieldError(Quoted(where) + " must be an object");
    Reader r(v, where);
    StageVehicle s;
    s.kind = r.String("kind");
    if (s.kind != "car" && s.kind != "van" && s.kind != "truck" && s.kind != "tractor" && s.kind != "train")
        throw FieldError(Quoted(r.Path("kind")) + " must be car, van, truck, tractor or train");
    s.position = r.Point("position");
    s.mass = r.Number("mass", kMass);
    s.torque = r.Number("torque", s.torque, kTorque);
    s.powerLevel1 = r.Number("powerLevel1", s.powerLevel1, kLevel);
    s.powerLevel2 = r.Number("powerLevel2", s.powerLevel2, kLevel);
    s.tempoPower = r.Number("tempoPower", s.tempoPower, kTempo);
    s.tempoBrake = r.Number("tempoBrake", s.tempoBrake, kTempo);
    s.inputBrake = r.Number("inputBrake", s.inputBrake, kLevel);
    s.tempoBreak1 = r.Number("tempoBreak1", s.tempoBreak1, kLevel);
    s.tempoBreak2 = r.Number("tempoBreak2", s.tempoBreak2, kLevel);
    s.tempoPower1 = r.Number("tempoPower1", s.tempoPower1, kLevel);
    s.front = r.Bool("front", false);
    s.canFinish = r.Bool("canFinish", true);
    // The default depends on the kind, so a tractor has a trailer unless the file says false, and
    // another kind has none unless it says true. Kind must therefore be read first.
    s.trailer = r.Bool("trailer", s.kind == "tractor");
    s.comShift = r.Number("comShift", 0, kComShift);
    // For other kinds the carriage fields are not looked at, so even a malformed value there goes
    // unreported.
    if (s.kind == "train") {
        s.carriages = r.Int("carriages", s.carriages, 0, kMaxCarriages);
        s.carriageMass = r.Number("carriageMass", s.carriageMass, kCarriageMass);
    }
    return s;
}

// Road and steel1 have no flag and count as offered, as does a name not listed here, so the caller
// must have checked the name. The flags come from 'settings', which has to be read before this is
// called.
bool Offers(const StageData& s, const std::string& material) {
    if (material == "steel2") return s.Beam2Map;
    if (material == "cable") return s.CableMap;
    if (material == "hydraulic" || material == "reversed-hydraulic") return s.HydraulicMap;
    return true;
}

// Called when Offers has returned false, which leaves the two hydraulic kinds for the last line.
const char* OfferFlag(const std::string& material) {
    if (material == "steel2") return "Beam2Map";
    if (material == "cable") return "CableMap";
    return "HydraulicMap";
}

// Must run after the settings, for Offers, and after 'par', for the final test. The cap of 4
// equals the number of names accepted.
void ReadNeeds(const Reader& r, StageData& s) {
    const json& n = r.Array("needs", 4);
    for (size_t i = 0; i < n.size(); ++i) {
        const std::string where = r.Path("needs") + "[" + std::to_string(i) + "]";
        if (!n[i].is_string()) throw FieldError(Quoted(where) + " must be a material name");
        const std::string m = n[i].get<std::string>();
        if (m != "steel2" && m != "cable" && m != "hydraulic" && m != "reversed-hydraulic")
            throw FieldError("field '" + where +
                             "' must be steel2, cable, hydraulic or reversed-hydraulic, not '" + m + "'");
        if (!Offers(s, m))
            throw FieldError("field '" + where + "' names " + m +
                             ", which the stage does not offer (settings." + OfferFlag(m) + ")");
        // Earlier entries are searched directly; with at most four names a set would gain nothing.
        for (const std::string& earlier : s.needs)
            if (earlier == m) throw FieldError("field '" + where + "' names " + m + " twice");
        s.needs.push_back(m);
    }
    // An empty 'needs' list passes without a par bridge, since it claims nothing.
    if (!s.needs.empty() && !s.hasPar)
        throw FieldError("field 'needs' is given but there is no 'par' bridge");
}

// A rectangle of the stage plane a view may show, with some width and height.
StageRect ViewRect(const Reader& r, const char* key) {
    const json& f = r.Field(key);
    if (!f.is_object()) throw FieldError(Quoted(r.Path(key)) + " must be an object {min, max}");
    Reader v(f, r.Path(key));
    StageRect rect{v.Point("min"), v.Point("max")};
    // The difference also catches swapped corners, since max below min gives a negative size.
    if (rect.max.x - rect.min.x < 0.5f || rect.max.y - rect.min.y < 0.5f)
        throw FieldError(Quoted(r.Path(key)) + " must be at least 0.5 wide and high (max above min)");
    return rect;
}

// Views that are absent leave their fields in StageData untouched. 'nearest' is read before
// 'farthest' because the latter is compared with it, including when 'nearest' is left at its
// default.
void ReadCamera(const Reader& cam, StageData& s) {
    s.cameraFieldOfView = cam.Number("fieldOfView", 60, kFieldOfView);
    if (cam.Has("buildView")) s.buildView = ViewRect(cam, "buildView");
    if (cam.Has("testView")) s.testView = ViewRect(cam, "testView");
    if (cam.Has("panArea")) s.panArea = ViewRect(cam, "panArea");
    s.cameraNearest = cam.Number("nearest", s.cameraNearest, kCameraNearest);
    // The range starts at 1, so a stored 0 can come from an absent field alone. The comparison
    // below is skipped in that case, as 0 would fail it.
    s.cameraFarthest = cam.Number("farthest", 0, kCameraFarthest);
    if (cam.Has("farthest") && s.cameraFarthest < s.cameraNearest)
        throw FieldError(Quoted(cam.Path("farthest")) + " must not be below 'nearest' (" +
                         FormatNumber(s.cameraNearest) + "), not " + FormatNumber(s.cameraFarthest));
}

StageShip ReadShip(const Reader& r) {
    StageShip ship;
    ship.present = true;
    if (r.Has("position")) {
        auto p =
            Reader::Tuple<3>(r.Field("position"), r.Path("position"), {kCoordinate, kCoordinate, kCoordinate},
                             "a point [x, y, z] with x, y and z " + kCoordinate.Text());
        ship.position = {p[0], p[1], p[2]};
    }
    ship.courseEnd = r.Number("courseEnd", ship.courseEnd, kCoordinate);
    // Runs on the final values, given or default. A file that sets just 'position' can fail here
    // when its z comes within 1 of the default course end, and the message then names 'courseEnd'.
    // Either direction along z is accepted.
    if (std::fabs(ship.courseEnd - ship.position.z) < 1)
        throw FieldError(Quoted(r.Path("courseEnd")) + " must lie at least 1 unit from the ship's z");
    ship.speed = r.Number("speed", ship.speed, kShipSpeed);
    if (r.Has("size")) {
        auto size = Reader::Tuple<2>(r.Field("size"), r.Path("size"), {kShipSide, kShipSide},
                                     "[width, height] with each " + kShipSide.Text());
        ship.size = {size[0], size[1]};
    }
    ship.passage = r.Bool("passage", false);
    return ship;
}

// A point of the stage grid: whole numbers within the grid, or one of the anchors.
bool OnGrid(const StageData& s, Vec2 p) {
    // Anchors are matched first because they may lie off the whole-number grid. The tolerance of
    // 0.01 in each axis absorbs rounding in the file.
    for (Vec2 a : s.anchors)
        if (std::fabs(a.x - p.x) < 0.01f && std::fabs(a.y - p.y) < 0.01f) return true;
    // Whole within 0.001, so 3.0005 counts as 3 while 3.01 does not.
    auto whole = [](float v) { return std::isfinite(v) && std::fabs(v - std::round(v)) < 0.001f; };
    // The grid reaches its width and height to both sides of the origin: with a width of 20, x may
    // run from -20 to 20.
    return whole(p.x) && whole(p.y) && std::fabs(p.x) <= static_cast<float>(s.gridWidth) &&
           std::fabs(p.y) <= static_cast<float>(s.gridHeight);
}

// Returns the point as written, not snapped to the grid or anchor it matched. Grid size and
// anchors must already be in the stage.
Vec2 GridPoint(const StageData& s, const json& v, const std::string& where) {
    Vec2 p = Reader::Point(v, where);
    if (!OnGrid(s, p))
        throw FieldError("field '" + where +
                         "' must be a grid point (whole numbers within the grid) or an anchor");
    return p;
}

constexpr size_t kMostGuideSteps = 40;
constexpr size_t kMostGuideText = 400;

// Reads one step of the guide. What ends the step is chosen by which one of 'next', 'control',
// 'draw' or 'beams' is present; 'nodes' and 'point' are optional extras that go with any of them.
GuideStep ReadGuideStep(const StageData& s, const json& v, const std::string& where) {
    if (!v.is_object()) throw FieldError("field '" + where + "' must be an object");
    Reader r(v, where);
    GuideStep step;
    step.text = r.String("text");
    if (step.text.empty() || step.text.size() > kMostGuideText)
        throw FieldError("field '" + r.Path("text") + "' must hold 1 to " + std::to_string(kMostGuideText) +
                         " characters");
    // Counts the endings found. Each block overwrites step.until, so with two of them the last
    // would win silently if the count were not tested after the blocks.
    int kinds = 0;
    if (r.Has("next")) {
        // The presence of the field selects this ending, so a false value would contradict itself
        // and is refused.
        if (!r.Bool("next", false))
            throw FieldError("field '" + r.Path("next") + "' must be true when given");
        step.until = GuideStep::Until::Next;
        ++kinds;
    }
    if (r.Has("control")) {
        step.control = r.String("control");
        const auto& known = GuideControls();
        // The match is exact, including case and hyphens. The accepted names are listed in the
        // message so the file's writer can pick one.
        if (std::find(known.begin(), known.end(), step.control) == known.end()) {
            std::string list;
            for (const std::string& k : known) list += (list.empty() ? "" : ", ") + k;
            throw FieldError("field '" + r.Path("control") + "' names no control the guide knows: '" +
                             step.control + "' (" + list + ")");
        }
        const std::string prefix = "Material_";
        // rfind with position 0 tests for the prefix without searching further. What follows is
        // the material name, so 'Material_cable' is refused in a stage whose CableMap is false,
        // which would otherwise leave the player with a step that names a material the stage does
        // not offer.
        if (step.control.rfind(prefix, 0) == 0 && step.control != "Material_lock" &&
            !Offers(s, step.control.substr(prefix.size())))
            throw FieldError("field '" + r.Path("control") + "' names " + step.control +
                             ", a material the stage does not offer");
        step.until = GuideStep::Until::Control;
        ++kinds;
    }
    if (r.Has("draw")) {
        const json& d = r.Array("draw", 60);
        if (d.empty())
            throw FieldError("field '" + r.Path("draw") + "' must list 1 to 60 beams");
        for (size_t i = 0; i < d.size(); ++i) {
            const std::string at = r.Path("draw") + "[" + std::to_string(i) + "]";
            StageBeam b = ReadBeam(d[i], at);
            if (!Offers(s, b.material))
                throw FieldError("field '" + at + ".material' is " + b.material +
                                 ", which the stage does not offer");
            // ReadBeam has already checked the ends as plain points; they are read again from the
            // same JSON so that the grid test can name 'from' or 'to' exactly.
            Reader br(d[i], at);
            b.from = GridPoint(s, br.Field("from"), br.Path("from"));
            b.to = GridPoint(s, br.Field("to"), br.Path("to"));
            // Length is measured straight, not per axis: a beam across 2 and up 3 is about 3.61
            // long and passes, one across 3 and up 3 is about 4.24 and is refused. The small
            // excess over 4 absorbs rounding.
            const float len = std::hypot(b.to.x - b.from.x, b.to.y - b.from.y);
            if (len < 0.5f || len > 4.01f)
                throw FieldError("field '" + at + "' must be a beam 1 to 4 units long (one drag)");
            step.draw.push_back(b);
        }
        step.until = GuideStep::Until::Draw;
        ++kinds;
    }
    if (r.Has("beams")) {
        step.beams = r.Int("beams", 1, 500);
        step.until = GuideStep::Until::Beams;
        ++kinds;
    }
    if (kinds != 1)
        throw FieldError("field '" + where + "' needs exactly one of 'next', 'control', 'draw' or 'beams'");
    if (r.Has("nodes")) {
        const json& n = r.Array("nodes", 200);
        for (size_t i = 0; i < n.size(); ++i)
            step.nodes.push_back(GridPoint(s, n[i], r.Path("nodes") + "[" + std::to_string(i) + "]"));
    }
    if (r.Has("point")) step.point = r.Point("point");
    return step;
}

void ReadGuide(const Reader& r, StageData& s) {
    const json& g = r.Array("guide", kMostGuideSteps);
    for (size_t i = 0; i < g.size(); ++i)
        s.guide.push_back(ReadGuideStep(s, g[i], "guide[" + std::to_string(i) + "]"));
}

// Builds the stage top to bottom and throws at the first fault, so one error is reported per load.
// Keep the order when adding fields: settings, grid and anchors come before the guide, terrain
// before water, and par before needs.
StageData ReadStage(const json& j, const std::filesystem::path& file) {
    if (!j.is_object()) throw FieldError("must hold an object at the top");
    Reader r(j, "");
    StageData s;
    s.file = file;
    s.code = r.String("code");
    int letter = 0;
    // Stores the map number in the stage; the letter is parsed to validate the code and then
    // dropped.
    if (!ParseStageCode(s.code, s.map, letter))
        throw FieldError("field 'code' must be a stage code: map 1-16 then a letter A-H, not '" + s.code +
                         "'");
    s.title = r.String("title", s.code);

    Reader c = r.Object("settings");
    s.MaxPowerRoad = c.Number("MaxPowerRoad", kBreakLimit);
    s.MaxPowerBeam1 = c.Number("MaxPowerBeam1", kBreakLimit);
    // Limits that are left out fall back in a chain. With just MaxPowerBeam1 at 500, the four
    // below become 500; adding MaxPowerHydro at 800 makes RevMaxPowerHydro 800 as well, while
    // cable stays at 500. RevMaxPowerHydro must therefore come after MaxPowerHydro.
    s.MaxPowerBeam2 = c.Number("MaxPowerBeam2", s.MaxPowerBeam1, kBreakLimit);
    s.MaxPowerCable = c.Number("MaxPowerCable", s.MaxPowerBeam1, kBreakLimit);
    s.MaxPowerHydro = c.Number("MaxPowerHydro", s.MaxPowerBeam1, kBreakLimit);
    s.RevMaxPowerHydro = c.Number("RevMaxPowerHydro", s.MaxPowerHydro, kBreakLimit);
    s.EDIT_MultiplierBeam = c.Number("EDIT_MultiplierBeam", 1, kMultiplier);
    s.MassPoint_OnJointBeams = c.Number("MassPoint_OnJointBeams", kMass);
    s.Mass_SnapPoints = c.Number("Mass_SnapPoints", kMass);
    s.MassVehicle = c.Number("MassVehicle", 0, kMassOrFirstVehicle);
    s.ColorMultiSteel1 = c.Number("ColorMultiSteel1", 1, kColourMultiplier);
    s.ColorMultiSteel2 = c.Number("ColorMultiSteel2", 1, kColourMultiplier);
    s.ColorMultiCable = c.Number("ColorMultiCable", 1, kColourMultiplier);
    s.AutoScore = c.Bool("AutoScore", false);
    // The two ways of scoring need different fields. Those of the chosen one are required, and
    // those of the other are ignored if present.
    if (s.AutoScore) {
        s.InputScore = c.Number("InputScore", kScoreReference);
    } else {
        s.MaxScore = c.Number("MaxScore", kScoreReference);
        s.Star1 = c.Number("Star1", kStarCost);
        s.Star2 = c.Number("Star2", kStarCost);
    }
    s.Beam2Map = c.Bool("Beam2Map", false);
    s.CableMap = c.Bool("CableMap", false);
    s.HydraulicMap = c.Bool("HydraulicMap", false);
    // Stages wear the modern look unless the player's style (or the stage file) says classic.
    s.Modern = c.Bool("Modern", true);
    s.COM_ForRoadMap1 = c.Bool("COM_ForRoadMap1", false);
    s.isMap1 = c.Bool("isMap1", false);
    s.Hint = c.Bool("Hint", false);

    Reader g = r.Object("grid");
    s.gridWidth = g.Int("width", 0, kMaxGrid);
    s.gridHeight = g.Int("height", 0, kMaxGrid);
    s.anchors = r.Points("anchors", kMaxAnchors);
    // Without a build area every beam end lies outside and the editor refuses every beam.
    if (!r.Has("buildAreas"))
        throw FieldError("missing field 'buildAreas': a stage needs at least one build area");
    s.buildAreas = r.Rects("buildAreas");
    // A separate test, because an empty list is well formed and passes Rects.
    if (s.buildAreas.empty()) throw FieldError("field 'buildAreas' needs at least one area");
    if (r.Has("forbidden")) s.forbidden = r.Rects("forbidden");

    if (r.Has("terrain")) {
        Reader t = r.Object("terrain");
        const json& h = t.Array("heights", kMaxHeights);
        for (size_t i = 0; i < h.size(); ++i)
            s.terrainHeights.push_back(
                CheckedNumber(h[i], t.Path("heights") + "[" + std::to_string(i) + "]", kHeight));
        if (t.Has("separation")) {
            auto sep = Reader::Tuple<3>(
                t.Field("separation"), t.Path("separation"), {kColumnSpacing, kDepthBelow, kDepthInto},
                "[column spacing " + kColumnSpacing.Text() + ", strip depth below the ground " +
                    kDepthBelow.Text() + ", strip depth into the scene " + kDepthInto.Text() + "]");
            s.terrainSeparation = {sep[0], sep[1], sep[2]};
        }
        // Placed after 'separation' so that the spacing in force is used, given or default. 2000
        // heights at a spacing of 1 just fit, while 1500 heights at 2 would span 3000 and are
        // refused. The product is taken in double to avoid float rounding at the limit.
        if (s.terrainHeights.size() * static_cast<double>(s.terrainSeparation.x) > kMaxTerrainWidth)
            throw FieldError(
                Quoted(t.Path("heights")) + " times the column spacing may span at most " +
                FormatNumber(kMaxTerrainWidth) + " units, not " +
                FormatNumber(s.terrainHeights.size() * static_cast<double>(s.terrainSeparation.x)));
    }
    if (r.Has("camera")) ReadCamera(r.Object("camera"), s);
    // The number of the map whose look the stage takes.
    if (r.Has("theme")) s.theme = r.Int("theme", 1, 16);
    if (r.Has("water")) {
        s.water = true;
        s.waterLevel = r.Number("water", kHeight);
        // Without heights the stage gets the default valley, whose lowest and highest ground are
        // stood in for by -1 and 3. An empty 'heights' list is treated the same way.
        const std::vector<float> ground =
            s.terrainHeights.empty() ? std::vector<float>{-1, 3} : s.terrainHeights;
        float lowest = *std::min_element(ground.begin(), ground.end());
        float highest = *std::max_element(ground.begin(), ground.end());
        // Both ends are excluded: on the default valley a level of 0 passes, while -1 would leave
        // no water and 3 would reach the highest ground.
        if (!std::isfinite(s.waterLevel) || s.waterLevel <= lowest || s.waterLevel >= highest)
            throw FieldError("field 'water' must be a level above the lowest ground (" +
                             FormatNumber(lowest) + ") and below the highest (" + FormatNumber(highest) +
                             "), not " + FormatNumber(s.waterLevel));
    }
    if (r.Has("physics")) {
        Reader p = r.Object("physics");
        // 0 is both the default and an accepted value, so writing 0 in the file means the same as
        // leaving the field out.
        s.solverIterations = p.Int("solverIterations", 0, 0, kMaxSolverIterations);
        s.subSteps = p.Int("subSteps", 0, 0, kMaxSubSteps);
    }
    if (r.Has("vehicles")) {
        const json& v = r.Array("vehicles", kMaxVehicles);
        for (size_t i = 0; i < v.size(); ++i)
            s.vehicles.push_back(ReadVehicle(v[i], "vehicles[" + std::to_string(i) + "]"));
    }
    // Optional points are assigned just when present, so their initial state in StageData tells
    // later code that the file gave none.
    if (r.Has("finish")) s.finish = r.Point("finish");
    if (r.Has("stopMarker")) s.stopMarker = r.Point("stopMarker");
    s.fallDepth = r.Number("fallDepth", s.fallDepth, kCoordinate);
    if (r.Has("ship")) s.ship = ReadShip(r.Object("ship"));
    if (r.Has("hint")) {
        s.hintBridge = ReadBridge(r.Object("hint"));
        s.hintBridge.fromHint = true;
        s.hasHint = true;
    }
    if (r.Has("par")) {
        s.parBridge = ReadBridge(r.Object("par"));
        s.parBridge.fromHint = true;
        s.hasPar = true;
    }
    // Comes after par and the settings, both of which it tests against.
    if (r.Has("needs")) ReadNeeds(r, s);
    if (r.Has("guide")) ReadGuide(r, s);
    return s;
}

BridgePlan ReadBridgeFile(const json& j) {
    if (!j.is_object()) throw FieldError("must hold an object at the top");
    return ReadBridge(Reader(j, ""));
}

}  // namespace

// Built on the first call and shared from then on, so the reference stays valid for the rest of
// the run. ReadGuideStep refuses a control that is not listed, so a new one must be added here
// before a stage file can name it; material entries are 'Material_' plus the material name.
const std::vector<std::string>& GuideControls() {
    static const std::vector<std::string> controls{"Materials",
                                                   "CloseMaterials",
                                                   "Material_road",
                                                   "Material_steel1",
                                                   "Material_steel2",
                                                   "Material_cable",
                                                   "Material_hydraulic",
                                                   "Material_reversed-hydraulic",
                                                   "Material_lock",
                                                   "DeleteMode",
                                                   "DoneDelete",
                                                   "Undo",
                                                   "Grid-Layout",
                                                   "Brightness",
                                                   "Hint",
                                                   "Play",
                                                   "Run",
                                                   "StressColours",
                                                   "BackToBuilding"};
    return controls;
}

// An open bound is excluded and a closed one included. NaN and the infinities are refused first,
// whatever the bounds.
bool NumberRange::Contains(double v) const {
    if (!std::isfinite(v)) return false;
    if (loOpen ? !(v > lo) : !(v >= lo)) return false;
    if (hiOpen ? !(v < hi) : !(v <= hi)) return false;
    return true;
}

// Words the same open and closed bounds that Contains applies, so the message agrees with the
// test: 0 open and 1e9 closed reads "above 0 and at most 1e9".
std::string NumberRange::Text() const {
    const std::string a = FormatNumber(lo), b = FormatNumber(hi);
    if (!loOpen && !hiOpen) return "from " + a + " to " + b;
    if (loOpen && !hiOpen) return "above " + a + " and at most " + b;
    if (loOpen && hiOpen) return "above " + a + " and below " + b;
    return "from " + a + " to below " + b;
}

// Used for messages, where 0.1 should read as 0.1 and not as a long run of digits.
std::string FormatNumber(double v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    // Whole numbers below a million are printed without a decimal point or exponent. The size test
    // also keeps the cast to long long within range.
    if (v == std::trunc(v) && std::fabs(v) < 1e6) return std::to_string(static_cast<long long>(v));
    // The shortest form that reads back as the same number.
    char buf[40];
    // Tries more digits until the text reads back as v: 0.25 fails with one digit and stops at
    // two. 17 significant digits are enough for any double, so the loop ends with an exact form.
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    // "1e+39" reads better as "1e39", "1e-05" as "1e-5".
    std::string s = buf;
    // Tidies the exponent. 1e9 is printed as "1e+09", splits into "1" and "+09", loses the sign
    // and the leading zero, and comes out as "1e9".
    auto e = s.find('e');
    if (e == std::string::npos) return s;
    std::string mantissa = s.substr(0, e), exponent = s.substr(e + 1);
    bool negative = exponent[0] == '-';
    if (exponent[0] == '+' || exponent[0] == '-') exponent.erase(0, 1);
    // The min keeps the last digit in place even if the exponent were all zeros, where
    // find_first_not_of returns npos.
    exponent.erase(0, std::min(exponent.find_first_not_of('0'), exponent.size() - 1));
    return mantissa + "e" + (negative ? "-" : "") + exponent;
}

// Must agree with the list spelled out in ReadBeam's message; Offers needs a case too when a new
// material depends on a stage setting.
bool IsKnownMaterial(const std::string& m) {
    return m == "road" || m == "steel1" || m == "steel2" || m == "cable" || m == "hydraulic" ||
           m == "reversed-hydraulic";
}

// Accepts 1A to 16H and gives the letter as 0 to 7, so "16H" yields map 16 and letter 7. map and
// letter are written on success alone; after a false return they hold what the caller put there.
bool ParseStageCode(const std::string& code, int& map, int& letter) {
    if (code.size() < 2 || code.size() > 3) return false;
    char l = code.back();
    if (l < 'A' || l > 'H') return false;
    std::string digits = code.substr(0, code.size() - 1);
    for (char ch : digits)
        if (ch < '0' || ch > '9') return false;
    // Refusing a leading zero leaves one spelling per stage, which matters because LoadStage
    // builds the file name from the code as typed.
    if (digits[0] == '0') return false;
    // Cannot throw: the text is one or two digits by now.
    int m = std::stoi(digits);
    if (m < 1 || m > 16) return false;
    map = m;
    letter = l - 'A';
    return true;
}

std::filesystem::path StagesDir() {
    // An empty variable counts as unset. It is read on each call, so a change takes effect at the
    // next lookup.
    if (const char* env = std::getenv("SPANWRIGHT_STAGES"); env && *env) return env;
    return std::filesystem::path(SPANWRIGHT_SOURCE_DIR) / "data" / "stages";
}

// Hands back the raw text without parsing it. On failure `why` holds the bare reason, without the
// file name, which the caller has to add.
std::optional<std::string> ReadDataFile(const std::filesystem::path& file, std::string& why) {
    try {
        std::string text = ReadFile(file);
        // ReadFile stops one byte past the limit, so a longer file shows up here as exactly that
        // one byte too many.
        if (text.size() > kMaxDataFileBytes)
            throw FieldError("is larger than " + std::to_string(kMaxDataFileBytes) + " bytes");
        return text;
    } catch (const std::exception& e) {
        why = e.what();
    }
    return std::nullopt;
}

// `file` is not opened here; it is stored in the stage and named in the error. `error` is left
// alone on success.
std::optional<StageData> LoadStageText(const std::string& text, const std::filesystem::path& file,
                                       std::string& error) {
    try {
        // The parsed document is a temporary that lives until the end of this statement, long
        // enough for the Readers that refer into it. The stage returned holds its own values.
        return ReadStage(ParseText(text), file);
    } catch (const std::exception& e) {
        error = "stage file " + file.string() + ": " + e.what();
    }
    return std::nullopt;
}

std::optional<StageData> LoadStageFile(const std::filesystem::path& file, std::string& error) {
    try {
        // LoadStageText catches its own faults and returns nullopt, so the handler below sees
        // failures of ReadFile and the message gets its prefix once.
        return LoadStageText(ReadFile(file), file, error);
    } catch (const std::exception& e) {
        error = "stage file " + file.string() + ": " + e.what();
    }
    return std::nullopt;
}

// A text that parses as a code is taken as one, even if a file of that name lies in the working
// folder; writing "./1A" reaches the file instead.
std::optional<StageData> LoadStage(const std::string& codeOrPath, std::string& error) {
    int map = 0, letter = 0;
    if (ParseStageCode(codeOrPath, map, letter)) {
        std::filesystem::path file = StagesDir() / (codeOrPath + ".json");
        // The error_code form reports a failed lookup as "does not exist" instead of throwing,
        // which matters because this function has no handler of its own.
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) {
            error = "stage " + codeOrPath + ": no stage file " + file.string();
            return std::nullopt;
        }
        return LoadStageFile(file, error);
    }
    std::filesystem::path file(codeOrPath);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        error = "'" + codeOrPath + "' is neither a stage code (1A .. 16H) nor an existing stage file";
        return std::nullopt;
    }
    return LoadStageFile(file, error);
}

// Same contract as LoadStageText: nothing is read from disk, and the path serves the message.
std::optional<BridgePlan> LoadBridgeText(const std::string& text, const std::filesystem::path& file,
                                         std::string& error) {
    try {
        return ReadBridgeFile(ParseText(text));
    } catch (const std::exception& e) {
        error = "bridge file " + file.string() + ": " + e.what();
    }
    return std::nullopt;
}

// As in LoadStageFile, the handler covers the reading, since LoadBridgeText deals with its own
// faults.
std::optional<BridgePlan> LoadBridgeFile(const std::filesystem::path& file, std::string& error) {
    try {
        return LoadBridgeText(ReadFile(file), file, error);
    } catch (const std::exception& e) {
        error = "bridge file " + file.string() + ": " + e.what();
    }
    return std::nullopt;
}

// For a bridge held inside a document that the caller has already parsed. `j` is used during the
// call alone, and `where` becomes the prefix of the error in place of a file name.
std::optional<BridgePlan> BridgeFromJson(const json& j, const std::string& where, std::string& error) {
    try {
        if (!j.is_object()) throw FieldError("must hold an object");
        // The Reader starts with an empty path, so fields are named from the bridge down, as in
        // 'beams[2].from', and `where` has to say where that bridge sits.
        return ReadBridge(Reader(j, ""));
    } catch (const FieldError& e) {
        error = where + ": " + e.what();
    } catch (const std::exception& e) {
        error = where + ": " + e.what();
    }
    return std::nullopt;
}

}  // namespace sw
