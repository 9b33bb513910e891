#include "content/StageData.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace sw {

using nlohmann::json;

namespace {

// A fault in a data file: names the field (as a dotted path) and what is wrong with it.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Reader {
  public:
    Reader(const json& j, std::string path) : j_(j), path_(std::move(path)) {}

    bool Has(const char* key) const { return j_.is_object() && j_.contains(key); }
    std::string Path(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }

    const json& Field(const char* key) const {
        if (!Has(key)) throw FieldError("missing field '" + Path(key) + "'");
        return j_.at(key);
    }
    Reader Object(const char* key) const {
        const json& f = Field(key);
        if (!f.is_object()) throw FieldError("field '" + Path(key) + "' must be an object");
        return Reader(f, Path(key));
    }
    float Number(const char* key) const {
        const json& f = Field(key);
        if (!f.is_number()) throw FieldError("field '" + Path(key) + "' must be a number");
        return f.get<float>();
    }
    float Number(const char* key, float def) const { return Has(key) ? Number(key) : def; }
    int Int(const char* key) const {
        const json& f = Field(key);
        if (!f.is_number_integer()) throw FieldError("field '" + Path(key) + "' must be a whole number");
        return f.get<int>();
    }
    int Int(const char* key, int def) const { return Has(key) ? Int(key) : def; }
    bool Bool(const char* key, bool def) const {
        if (!Has(key)) return def;
        const json& f = Field(key);
        if (!f.is_boolean()) throw FieldError("field '" + Path(key) + "' must be true or false");
        return f.get<bool>();
    }
    std::string String(const char* key) const {
        const json& f = Field(key);
        if (!f.is_string()) throw FieldError("field '" + Path(key) + "' must be a string");
        return f.get<std::string>();
    }
    std::string String(const char* key, const std::string& def) const { return Has(key) ? String(key) : def; }
    const json& Array(const char* key) const {
        const json& f = Field(key);
        if (!f.is_array()) throw FieldError("field '" + Path(key) + "' must be a list");
        return f;
    }

    static Vec2 Point(const json& v, const std::string& where) {
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
            throw FieldError("field '" + where + "' must be a point [x, y]");
        return {v[0].get<float>(), v[1].get<float>()};
    }
    static Vec3 Point3(const json& v, const std::string& where) {
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
            throw FieldError("field '" + where + "' must be a point [x, y, z]");
        return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    }
    Vec2 Point(const char* key) const { return Point(Field(key), Path(key)); }
    Vec3 Point3(const char* key) const { return Point3(Field(key), Path(key)); }

    std::vector<Vec2> Points(const char* key) const {
        std::vector<Vec2> out;
        const json& a = Array(key);
        for (size_t i = 0; i < a.size(); ++i)
            out.push_back(Point(a[i], Path(key) + "[" + std::to_string(i) + "]"));
        return out;
    }
    std::vector<StageRect> Rects(const char* key) const {
        std::vector<StageRect> out;
        if (!Has(key)) return out;
        const json& a = Array(key);
        for (size_t i = 0; i < a.size(); ++i) {
            Reader r(a[i], Path(key) + "[" + std::to_string(i) + "]");
            if (!a[i].is_object()) throw FieldError("field '" + r.path_ + "' must be an object {min, max}");
            StageRect rect{r.Point("min"), r.Point("max")};
            if (rect.max.x < rect.min.x || rect.max.y < rect.min.y)
                throw FieldError("field '" + r.path_ + "' has max below min");
            out.push_back(rect);
        }
        return out;
    }

    const json& raw() const { return j_; }
    const std::string& path() const { return path_; }

  private:
    const json& j_;
    std::string path_;
};

// How far from the origin any camera figure of a stage may reach.
constexpr float kStageReach = 1000;

std::string Plain(float v) {
    std::ostringstream o;
    o << v;
    return o.str();
}

// A number of the file that must lie in [lo, hi] (finite, so it is safe to hand to the physics).
float Within(const Reader& r, const char* key, float value, float lo, float hi) {
    if (!(value >= lo && value <= hi))
        throw FieldError("field '" + r.Path(key) + "' must be between " + Plain(lo) + " and " + Plain(hi));
    return value;
}

json ParseFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw FieldError("cannot be read");
    std::stringstream ss;
    ss << in.rdbuf();
    try {
        return json::parse(ss.str());
    } catch (const json::parse_error& e) {
        throw FieldError(std::string("is not valid JSON (") + e.what() + ")");
    }
}

StageBeam ReadBeam(const json& v, const std::string& where) {
    if (!v.is_object()) throw FieldError("field '" + where + "' must be an object {material, from, to}");
    Reader r(v, where);
    StageBeam b{r.String("material"), r.Point("from"), r.Point("to")};
    if (!IsKnownMaterial(b.material))
        throw FieldError("field '" + r.Path("material") + "' has unknown material '" + b.material +
                         "' (road, steel1, steel2, cable, hydraulic, reversed-hydraulic)");
    return b;
}

BridgePlan ReadBridge(const Reader& r) {
    BridgePlan plan;
    const json& beams = r.Array("beams");
    for (size_t i = 0; i < beams.size(); ++i)
        plan.beams.push_back(ReadBeam(beams[i], r.Path("beams") + "[" + std::to_string(i) + "]"));
    if (r.Has("unlock")) plan.unlock = r.Points("unlock");
    return plan;
}

StageVehicle ReadVehicle(const json& v, const std::string& where) {
    if (!v.is_object()) throw FieldError("field '" + where + "' must be an object");
    Reader r(v, where);
    StageVehicle s;
    s.kind = r.String("kind");
    if (s.kind != "car" && s.kind != "truck" && s.kind != "tractor" && s.kind != "train")
        throw FieldError("field '" + r.Path("kind") + "' must be car, truck, tractor or train");
    s.position = r.Point("position");
    s.mass = r.Number("mass");
    if (s.mass <= 0) throw FieldError("field '" + r.Path("mass") + "' must be above 0");
    s.torque = r.Number("torque", s.torque);
    s.powerLevel1 = r.Number("powerLevel1", s.powerLevel1);
    s.powerLevel2 = r.Number("powerLevel2", s.powerLevel2);
    s.tempoPower = r.Number("tempoPower", s.tempoPower);
    s.tempoBrake = r.Number("tempoBrake", s.tempoBrake);
    if (s.tempoPower == 0 || s.tempoBrake == 0)
        throw FieldError("field '" + where + "' needs non-zero tempoPower and tempoBrake");
    s.inputBrake = r.Number("inputBrake", s.inputBrake);
    s.tempoBreak1 = r.Number("tempoBreak1", s.tempoBreak1);
    s.tempoBreak2 = r.Number("tempoBreak2", s.tempoBreak2);
    s.tempoPower1 = r.Number("tempoPower1", s.tempoPower1);
    s.front = r.Bool("front", false);
    s.canFinish = r.Bool("canFinish", true);
    s.trailer = r.Bool("trailer", s.kind == "tractor");
    s.comShift = Within(r, "comShift", r.Number("comShift", 0), -2, 2);
    if (s.kind == "train") {
        s.carriages = r.Int("carriages", s.carriages);
        if (s.carriages < 0 || s.carriages > 8)
            throw FieldError("field '" + r.Path("carriages") + "' must be between 0 and 8");
        s.carriageMass = Within(r, "carriageMass", r.Number("carriageMass", s.carriageMass), 1, 100000);
    }
    return s;
}

bool Offers(const StageData& s, const std::string& material) {
    if (material == "steel2") return s.Beam2Map;
    if (material == "cable") return s.CableMap;
    if (material == "hydraulic" || material == "reversed-hydraulic") return s.HydraulicMap;
    return true;
}

const char* OfferFlag(const std::string& material) {
    if (material == "steel2") return "Beam2Map";
    if (material == "cable") return "CableMap";
    return "HydraulicMap";
}

void ReadNeeds(const Reader& r, StageData& s) {
    const json& n = r.Array("needs");
    for (size_t i = 0; i < n.size(); ++i) {
        const std::string where = r.Path("needs") + "[" + std::to_string(i) + "]";
        if (!n[i].is_string()) throw FieldError("field '" + where + "' must be a material name");
        const std::string m = n[i].get<std::string>();
        if (m != "steel2" && m != "cable" && m != "hydraulic" && m != "reversed-hydraulic")
            throw FieldError("field '" + where +
                             "' must be steel2, cable, hydraulic or reversed-hydraulic, not '" + m + "'");
        if (!Offers(s, m))
            throw FieldError("field '" + where + "' names " + m +
                             ", which the stage does not offer (settings." + OfferFlag(m) + ")");
        for (const std::string& earlier : s.needs)
            if (earlier == m) throw FieldError("field '" + where + "' names " + m + " twice");
        s.needs.push_back(m);
    }
    if (!s.needs.empty() && !s.hasPar)
        throw FieldError("field 'needs' is given but there is no 'par' bridge");
}

// A number from the file within [lo, hi]; a non-finite one (a float past its range) is refused too.
float Ranged(const Reader& r, const char* key, float lo, float hi, float def) {
    if (!r.Has(key)) return def;
    float v = r.Number(key);
    if (!std::isfinite(v) || v < lo || v > hi)
        throw FieldError("field '" + r.Path(key) + "' must be between " + Plain(lo) + " and " + Plain(hi));
    return v;
}

// A rectangle of the stage plane within reach of the stage, with some width and height.
StageRect ViewRect(const Reader& r, const char* key) {
    const json& f = r.Field(key);
    if (!f.is_object()) throw FieldError("field '" + r.Path(key) + "' must be an object {min, max}");
    Reader v(f, r.Path(key));
    StageRect rect{v.Point("min"), v.Point("max")};
    for (float c : {rect.min.x, rect.min.y, rect.max.x, rect.max.y})
        if (!std::isfinite(c) || std::fabs(c) > kStageReach)
            throw FieldError("field '" + r.Path(key) + "' must lie within " + Plain(kStageReach) +
                             " of the origin");
    if (rect.max.x - rect.min.x < 0.5f || rect.max.y - rect.min.y < 0.5f)
        throw FieldError("field '" + r.Path(key) + "' must be at least 0.5 wide and high (max above min)");
    return rect;
}

void ReadCamera(const Reader& cam, StageData& s) {
    s.cameraFieldOfView = Ranged(cam, "fieldOfView", 10, 120, 60);
    if (cam.Has("buildView")) s.buildView = ViewRect(cam, "buildView");
    if (cam.Has("testView")) s.testView = ViewRect(cam, "testView");
    if (cam.Has("panArea")) s.panArea = ViewRect(cam, "panArea");
    s.cameraNearest = Ranged(cam, "nearest", 1, 100, s.cameraNearest);
    s.cameraFarthest = Ranged(cam, "farthest", 1, kStageReach, 0);
    if (cam.Has("farthest") && s.cameraFarthest < s.cameraNearest)
        throw FieldError("field '" + cam.Path("farthest") + "' must not be below 'nearest'");
}

StageShip ReadShip(const Reader& r) {
    StageShip ship;
    ship.present = true;
    if (r.Has("position")) {
        ship.position = r.Point3("position");
        for (float v : {ship.position.x, ship.position.y, ship.position.z})
            Within(r, "position", v, -kStageReach, kStageReach);
    }
    ship.courseEnd = Ranged(r, "courseEnd", -kStageReach, kStageReach, ship.courseEnd);
    if (std::fabs(ship.courseEnd - ship.position.z) < 1)
        throw FieldError("field '" + r.Path("courseEnd") + "' must lie at least 1 unit from the ship's z");
    ship.speed = Ranged(r, "speed", 0.1f, 50, ship.speed);
    if (r.Has("size")) {
        ship.size = r.Point("size");
        Within(r, "size", ship.size.x, 0.1f, 100);
        Within(r, "size", ship.size.y, 0.1f, 100);
    }
    ship.passage = r.Bool("passage", false);
    return ship;
}

StageData ReadStage(const json& j, const std::filesystem::path& file) {
    if (!j.is_object()) throw FieldError("must hold an object at the top");
    Reader r(j, "");
    StageData s;
    s.file = file;
    s.code = r.String("code");
    int letter = 0;
    if (!ParseStageCode(s.code, s.map, letter))
        throw FieldError("field 'code' must be a stage code: map 1-16 then a letter A-H, not '" + s.code +
                         "'");
    s.title = r.String("title", s.code);

    Reader c = r.Object("settings");
    s.MaxPowerRoad = c.Number("MaxPowerRoad");
    s.MaxPowerBeam1 = c.Number("MaxPowerBeam1");
    s.MaxPowerBeam2 = c.Number("MaxPowerBeam2", s.MaxPowerBeam1);
    s.MaxPowerCable = c.Number("MaxPowerCable", s.MaxPowerBeam1);
    s.MaxPowerHydro = c.Number("MaxPowerHydro", s.MaxPowerBeam1);
    s.RevMaxPowerHydro = c.Number("RevMaxPowerHydro", s.MaxPowerHydro);
    s.EDIT_MultiplierBeam = c.Number("EDIT_MultiplierBeam", 1);
    s.MassPoint_OnJointBeams = c.Number("MassPoint_OnJointBeams");
    s.Mass_SnapPoints = c.Number("Mass_SnapPoints");
    s.MassVehicle = c.Number("MassVehicle", 0);
    s.ColorMultiSteel1 = c.Number("ColorMultiSteel1", 1);
    s.ColorMultiSteel2 = c.Number("ColorMultiSteel2", 1);
    s.ColorMultiCable = c.Number("ColorMultiCable", 1);
    s.AutoScore = c.Bool("AutoScore", false);
    if (s.AutoScore) {
        s.InputScore = c.Number("InputScore");
    } else {
        s.MaxScore = c.Number("MaxScore");
        s.Star1 = c.Number("Star1");
        s.Star2 = c.Number("Star2");
    }
    s.Beam2Map = c.Bool("Beam2Map", false);
    s.CableMap = c.Bool("CableMap", false);
    s.HydraulicMap = c.Bool("HydraulicMap", false);
    s.Modern = c.Bool("Modern", false);
    s.COM_ForRoadMap1 = c.Bool("COM_ForRoadMap1", false);
    s.isMap1 = c.Bool("isMap1", false);
    s.Hint = c.Bool("Hint", false);

    Reader g = r.Object("grid");
    s.gridWidth = g.Int("width");
    s.gridHeight = g.Int("height");
    if (s.gridWidth < 0 || s.gridHeight < 0 || s.gridWidth > 60 || s.gridHeight > 60)
        throw FieldError("field 'grid' needs width and height between 0 and 60");
    s.anchors = r.Points("anchors");
    s.buildAreas = r.Rects("buildAreas");
    s.forbidden = r.Rects("forbidden");

    if (r.Has("terrain")) {
        Reader t = r.Object("terrain");
        const json& h = t.Array("heights");
        for (size_t i = 0; i < h.size(); ++i) {
            if (!h[i].is_number())
                throw FieldError("field '" + t.Path("heights") + "[" + std::to_string(i) +
                                 "]' must be a number");
            s.terrainHeights.push_back(h[i].get<float>());
        }
        if (t.Has("separation")) s.terrainSeparation = t.Point3("separation");
    }
    if (r.Has("camera")) ReadCamera(r.Object("camera"), s);
    if (r.Has("physics")) {
        Reader p = r.Object("physics");
        s.solverIterations = p.Int("solverIterations", 0);
        s.subSteps = p.Int("subSteps", 0);
    }
    if (r.Has("vehicles")) {
        const json& v = r.Array("vehicles");
        for (size_t i = 0; i < v.size(); ++i)
            s.vehicles.push_back(ReadVehicle(v[i], "vehicles[" + std::to_string(i) + "]"));
    }
    if (r.Has("finish")) s.finish = r.Point("finish");
    if (r.Has("stopMarker")) s.stopMarker = r.Point("stopMarker");
    s.fallDepth = r.Number("fallDepth", s.fallDepth);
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
    if (r.Has("needs")) ReadNeeds(r, s);
    return s;
}

}  // namespace

bool IsKnownMaterial(const std::string& m) {
    return m == "road" || m == "steel1" || m == "steel2" || m == "cable" || m == "hydraulic" ||
           m == "reversed-hydraulic";
}

bool ParseStageCode(const std::string& code, int& map, int& letter) {
    if (code.size() < 2 || code.size() > 3) return false;
    char l = code.back();
    if (l < 'A' || l > 'H') return false;
    std::string digits = code.substr(0, code.size() - 1);
    for (char ch : digits)
        if (ch < '0' || ch > '9') return false;
    if (digits[0] == '0') return false;
    int m = std::stoi(digits);
    if (m < 1 || m > 16) return false;
    map = m;
    letter = l - 'A';
    return true;
}

std::filesystem::path StagesDir() {
    if (const char* env = std::getenv("SPANWRIGHT_STAGES"); env && *env) return env;
    return std::filesystem::path(SPANWRIGHT_SOURCE_DIR) / "data" / "stages";
}

std::optional<StageData> LoadStageFile(const std::filesystem::path& file, std::string& error) {
    try {
        return ReadStage(ParseFile(file), file);
    } catch (const FieldError& e) {
        error = "stage file " + file.string() + ": " + e.what();
    } catch (const std::exception& e) {
        error = "stage file " + file.string() + ": " + e.what();
    }
    return std::nullopt;
}

std::optional<StageData> LoadStage(const std::string& codeOrPath, std::string& error) {
    int map = 0, letter = 0;
    if (ParseStageCode(codeOrPath, map, letter)) {
        std::filesystem::path file = StagesDir() / (codeOrPath + ".json");
        if (!std::filesystem::exists(file)) {
            error = "stage " + codeOrPath + ": no stage file " + file.string();
            return std::nullopt;
        }
        return LoadStageFile(file, error);
    }
    std::filesystem::path file(codeOrPath);
    if (!std::filesystem::exists(file)) {
        error = "'" + codeOrPath + "' is neither a stage code (1A .. 16H) nor an existing stage file";
        return std::nullopt;
    }
    return LoadStageFile(file, error);
}

std::optional<BridgePlan> LoadBridgeFile(const std::filesystem::path& file, std::string& error) {
    try {
        json j = ParseFile(file);
        if (!j.is_object()) throw FieldError("must hold an object at the top");
        return ReadBridge(Reader(j, ""));
    } catch (const FieldError& e) {
        error = "bridge file " + file.string() + ": " + e.what();
    } catch (const std::exception& e) {
        error = "bridge file " + file.string() + ": " + e.what();
    }
    return std::nullopt;
}

std::optional<BridgePlan> BridgeFromJson(const json& j, const std::string& where, std::string& error) {
    try {
        if (!j.is_object()) throw FieldError("must hold an object");
        return ReadBridge(Reader(j, ""));
    } catch (const FieldError& e) {
        error = where + ": " + e.what();
    } catch (const std::exception& e) {
        error = where + ": " + e.what();
    }
    return std::nullopt;
}

}  // namespace sw
