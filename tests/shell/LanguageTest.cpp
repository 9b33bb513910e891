// The languages and the settings: every text of the sources translated in every shipped
// catalogue, a text in each language on the real stage, the fallback to English (a missing
// entry, an unreadable or broken catalogue), the plural rules, the first launch's chooser, and
// each setting chosen in the settings window kept and applied after a restart.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <regex>
#include <set>

#include "../progression/GameSession.h"
#include "content/StageScene.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Light.h"
#include "engine/services/TextCatalog.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "presentation/AudioManager.h"
#include "presentation/AudioMenu.h"
#include "progression/SavedSettings.h"
#include "shell/CanvasControl.h"
#include "shell/Localization.h"
#include "stage/BridgeSetup.h"

namespace sw::test {
namespace {

namespace fs = std::filesystem;

std::set<std::string> Placeholders(const std::string& s) {
    std::set<std::string> found;
    static const std::regex re("\\{[0-9]+\\}");
    for (auto it = std::sregex_iterator(s.begin(), s.end(), re); it != std::sregex_iterator(); ++it)
        found.insert(it->str());
    return found;
}

std::string LabelOf(const std::string& path) {
    const Text* t = ComponentOf<Text>(GameObject::Find(path));
    return t ? t->text : "<no label " + path + ">";
}

// A compiled catalogue as msgfmt writes it, from (msgid, msgstr) pairs sorted by msgid.
std::string MoFile(const std::vector<std::pair<std::string, std::string>>& entries) {
    const uint32_t n = static_cast<uint32_t>(entries.size());
    std::string out(28 + 16 * n, '\0');
    auto put = [&](size_t at, uint32_t v) { std::memcpy(&out[at], &v, 4); };
    put(0, 0x950412de);
    put(8, n);
    put(12, 28);
    put(16, 28 + 8 * n);
    for (uint32_t i = 0; i < n; ++i)
        for (int side = 0; side < 2; ++side) {
            const std::string& s = side == 0 ? entries[i].first : entries[i].second;
            put(28 + 8 * n * side + 8 * i, static_cast<uint32_t>(s.size()));
            put(28 + 8 * n * side + 8 * i + 4, static_cast<uint32_t>(out.size()));
            out += s;
            out += '\0';
        }
    return out;
}

}  // namespace

// Every text the sources and stage files hand to Tr is in the template the build gathers
// (keys.mo); each shipped language must translate every one of them, with the same
// placeholders, and every plural form its rule asks for.
TEST(Languages, EveryTextOfTheSourcesIsTranslatedInEveryShippedLanguage) {
    std::string error;
    auto keys = TextCatalog::Load(Localization::Dir() / "keys.mo", error);
    ASSERT_TRUE(keys) << error;
    ASSERT_GT(keys->Size(), 100u) << "the template lost the texts";
    for (const char* probe : {"Pause", "Settings", "River valley", "Choose your language"})
        EXPECT_TRUE(keys->Find(probe)) << probe << " is missing from the gathered texts";

    ASSERT_GE(Localization::Languages().size(), 4u);
    EXPECT_EQ(Localization::Languages().front().code, "en");
    for (const Language& lang : Localization::Languages()) {
        if (lang.code == "en") continue;
        SCOPED_TRACE(lang.code);
        auto cat = TextCatalog::Load(Localization::Dir() / (lang.code + ".mo"), error);
        ASSERT_TRUE(cat) << error;
        EXPECT_EQ(cat->Header("Language"), lang.code);
        for (const std::string& key : keys->Keys()) {
            const std::string plural = keys->PluralOf(key);
            if (plural.empty()) {
                auto t = cat->Find(key);
                ASSERT_TRUE(t) << "no " << lang.code << " translation of \"" << key
                               << "\" (cmake --build build --target translations adds it to the catalogues)";
                EXPECT_EQ(Placeholders(*t), Placeholders(key)) << key << " -> " << *t;
                continue;
            }
            EXPECT_EQ(cat->PluralOf(key), plural);
            for (unsigned long n : {0ul, 1ul, 2ul, 3ul, 5ul, 11ul, 15ul, 21ul, 22ul, 101ul}) {
                auto t = cat->FindPlural(key, n);
                ASSERT_TRUE(t) << key << " has no form for " << n;
                EXPECT_EQ(Placeholders(*t), Placeholders(plural)) << key << " -> " << *t;
            }
        }
    }
}

TEST(Languages, RussianCountsTakeTheirThreeForms) {
    ASSERT_TRUE(Localization::SetLanguage("ru"));
    const std::pair<long, const char*> cases[] = {
        {1, "Соберите 1 звезду"},  {3, "Соберите 3 звезды"},    {5, "Соберите 5 звёзд"},
        {11, "Соберите 11 звёзд"}, {21, "Соберите 21 звезду"},  {22, "Соберите 22 звезды"},
        {45, "Соберите 45 звёзд"}, {112, "Соберите 112 звёзд"},
    };
    for (auto [n, want] : cases) EXPECT_EQ(TrN("Collect {0} star", "Collect {0} stars", n).str(), want) << n;
    ASSERT_TRUE(Localization::SetLanguage("en"));
    EXPECT_EQ(TrN("Collect {0} star", "Collect {0} stars", 1).str(), "Collect 1 star");
    EXPECT_EQ(TrN("Collect {0} star", "Collect {0} stars", 15).str(), "Collect 15 stars");
}

// The stage's own labels in each language, switched while the stage is open: the building bar,
// the stage's title (from its file) and the pause panel follow at once.
TEST(Languages, TheStagesInterfaceReadsInEachLanguageAndFollowsASwitch) {
    GameSession s;
    s.Start("1A");
    s.Frames(5);
    struct Case {
        const char* code;
        const char* pause;
        const char* stageName;
        const char* paused;
    };
    const Case cases[] = {
        {"de", "Pause", "Erste Überquerung", "Pausiert"},
        {"es", "Pausa", "Primer cruce", "En pausa"},
        {"ru", "Пауза", "Первая переправа", "Пауза"},
        {"en", "Pause", "First Crossing", "Paused"},
    };
    ASSERT_EQ(LabelOf("StageName"), "First Crossing");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ASSERT_TRUE(Localization::Choose(c.code));
        s.Frames(2);
        EXPECT_EQ(LabelOf("StageName"), c.stageName);
        EXPECT_EQ(LabelOf("Pause/Label"), c.pause);
        ASSERT_TRUE(s.Press("Pause"));
        s.Frames(2);
        EXPECT_EQ(LabelOf("PausePanel/Title"), c.paused) << "a hidden panel reads right once shown";
        ASSERT_TRUE(s.Press("PauseResume"));
        s.Frames(2);
        EXPECT_EQ(PlayerPrefs::GetString(settings::kLocaleKey, ""), c.code);
    }
}

TEST(Languages, AMissingTextOrAnUnusableCatalogueFallsBackToEnglish) {
    const fs::path dir = fs::temp_directory_path() / ("spanwright-locale-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    Localization::SetDir(dir);
    // A German catalogue that knows only one text, and an empty translation of another.
    {
        std::ofstream(dir / "de.mo", std::ios::binary)
            << MoFile({{"", "Language: de\nContent-Type: text/plain; charset=UTF-8\n"},
                       {"Pause", "Pause!"},
                       {"Resume", ""}});
    }
    ASSERT_TRUE(Localization::SetLanguage("de"));
    EXPECT_EQ(Tr("Pause").str(), "Pause!");
    EXPECT_EQ(Tr("Resume").str(), "Resume") << "an empty translation is no label";
    EXPECT_EQ(Tr("Map {0}", 12).str(), "Map 12") << "a text the catalogue lacks is English";

    // Files that are no catalogue: the texts stay English and the log names the file.
    struct Broken {
        const char* why;
        std::string bytes;
        const char* message;
    };
    std::string cut = MoFile({{"Pause", "Pause!"}});
    cut.resize(cut.size() - 4);
    std::string farOffset = MoFile({{"Pause", "Pause!"}});
    const uint32_t huge = 0x7fffffff;
    std::memcpy(&farOffset[28 + 8 + 4], &huge, 4);
    std::string badText = MoFile({{"Pause", "Pa\xff\xfe"}});
    const Broken broken[] = {
        {"empty", "", "too short"},
        {"not a catalogue", "hello, this is plain text", "not a compiled gettext catalogue"},
        {"cut short", cut, "lies outside the file"},
        {"offset beyond the end", farOffset, "lies outside the file"},
        {"not UTF-8", badText, "not UTF-8"},
        {"bad plural rule", MoFile({{"", "Plural-Forms: nplurals=2; plural=(n != ;\n"}}), "Plural-Forms"},
    };
    for (const Broken& b : broken) {
        SCOPED_TRACE(b.why);
        Log::Clear();
        std::ofstream(dir / "es.mo", std::ios::binary | std::ios::trunc) << b.bytes;
        EXPECT_FALSE(Localization::SetLanguage("es"));
        EXPECT_EQ(Localization::Current(), "en");
        EXPECT_EQ(Tr("Pause").str(), "Pause");
        EXPECT_TRUE(Log::Contains("language file " + (dir / "es.mo").string() + ": "));
        EXPECT_TRUE(Log::Contains(b.message));
    }
    fs::remove(dir / "ru.mo");
    EXPECT_FALSE(Localization::SetLanguage("ru")) << "a catalogue that is not there";
    EXPECT_FALSE(Localization::SetLanguage("xx")) << "a language that does not ship";
    EXPECT_EQ(Tr("Pause").str(), "Pause");
    Localization::SetDir({});
    fs::remove_all(dir);
}

TEST(Languages, TheKeptLanguageWinsOverTheDesktopsAndABadKeptValueIsIgnored) {
    EXPECT_EQ(Localization::FromLocaleNames("de_AT.UTF-8"), "de");
    EXPECT_EQ(Localization::FromLocaleNames("fr_FR:ru:en"), "ru");
    EXPECT_EQ(Localization::FromLocaleNames("C.UTF-8"), "");
    EXPECT_EQ(Localization::FromLocaleNames(""), "");

    GameSession s;
    ::setenv("LANGUAGE", "es_ES", 1);
    Localization::ApplySaved();
    EXPECT_EQ(Localization::Current(), "es") << "nothing kept: the desktop's language";
    PlayerPrefs::SetString(settings::kLocaleKey, "ru");
    Localization::ApplySaved();
    EXPECT_EQ(Localization::Current(), "ru");
    PlayerPrefs::SetString(settings::kLocaleKey, "../../etc/passwd");
    Localization::ApplySaved();
    EXPECT_EQ(Localization::Current(), "es") << "a kept value that names no language is ignored";
    ::unsetenv("LANGUAGE");
}

// The Cyrillic texts get glyphs from the interface font: a label lays out one quad per letter
// with ink, not the nothing a missing glyph gives.
TEST(Languages, TheInterfaceFontHasTheGlyphsOfEveryShippedLanguage) {
    Font* font = Font::Get(false);
    ASSERT_NE(font, nullptr);
    for (const std::string text : {"Настройки", "Größe", "Español", "Выберите язык"}) {
        const size_t letters = Font::DecodeUtf8(text).size();
        size_t inked = 0;
        for (const GlyphQuad& q : font->Layout(text, {0, 0, 900, 60}, {}))
            if (q.pixels.width > 0 && q.pixels.height > 0) ++inked;
        const size_t spaces = std::count(text.begin(), text.end(), ' ');
        EXPECT_EQ(inked, letters - spaces) << text;
    }
}

// The first launch asks for a language: the chooser's buttons switch the texts at once, the
// confirmation keeps the choice and the chooser never comes back.
TEST(Settings, TheFirstLaunchChooserKeepsTheLanguageAndIsShownOnlyOnce) {
    char pattern[] = "/tmp/spanwright-lang-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path dir = pattern;
    {
        // The warm-up done, the chooser never confirmed.
        GameSession s([] { PlayerPrefs::SetInt(settings::kLanguageKey, 0); }, true, dir);
        Localization::ApplySaved();
        s.Start("Menu");
        ASSERT_TRUE(s.WaitFor([] { return GameObject::Find("FirstLanguage") != nullptr; }, 3));
        EXPECT_EQ(LabelOf("FirstLanguage/Title"), "Choose your language");
        ASSERT_TRUE(s.Press("Language_de"));
        s.Frames(2);
        EXPECT_EQ(LabelOf("FirstLanguage/Title"), "Wähle deine Sprache");
        EXPECT_EQ(LabelOf("Settings/Label"), "Einstellungen") << "the menu behind follows";
        EXPECT_EQ(PlayerPrefs::GetInt(settings::kLanguageKey), 0) << "not confirmed yet";
        ASSERT_TRUE(s.Press("ConfirmLanguage"));
        EXPECT_EQ(GameObject::Find("FirstLanguage"), nullptr);
        EXPECT_EQ(PlayerPrefs::GetInt(settings::kLanguageKey), 1);
    }
    Localization::Reset();
    {
        GameSession s({}, true, dir);
        Localization::ApplySaved();
        s.Start("Menu");
        s.Frames(10);
        EXPECT_EQ(GameObject::Find("FirstLanguage"), nullptr) << "confirmed once: never again";
        EXPECT_EQ(Localization::Current(), "de");
        EXPECT_EQ(LabelOf("Settings/Label"), "Einstellungen");
    }
    fs::remove_all(dir);
}

// Each setting chosen in the menu's settings window, then the game closed and opened again on
// a stage: the store holds each under its own key and the stage applies it.
TEST(Settings, EachSettingIsKeptAndAppliedAfterARestart) {
    char pattern[] = "/tmp/spanwright-settings-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path dir = pattern;
    {
        GameSession s({}, true, dir);
        Localization::ApplySaved();
        s.Start("Menu");
        s.Frames(5);
        EXPECT_EQ(GameObject::Find("SettingsWindow"), nullptr);
        ASSERT_TRUE(s.Press("Settings"));
        ASSERT_NE(GameObject::Find("SettingsWindow"), nullptr);
        ASSERT_TRUE(s.Press("Brightness2"));
        ASSERT_TRUE(s.Press("StyleModern"));
        ASSERT_TRUE(s.Press("FogOff"));
        auto* volume = ComponentOf<Slider>(GameObject::Find("SettingsWindow/Volume"));
        ASSERT_NE(volume, nullptr);
        volume->SetValue(0.3f);
        ASSERT_NE(FindObjectOfType<AudioMenu>(), nullptr);
        EXPECT_FLOAT_EQ(FindObjectOfType<AudioMenu>()->Volume(), 0.3f) << "the menu's music follows at once";
        ASSERT_TRUE(s.Press("Languages"));
        ASSERT_NE(GameObject::Find("LanguageWindow"), nullptr);
        ASSERT_TRUE(s.Press("Language_ru"));
        EXPECT_EQ(LabelOf("SettingsWindow/Title"), "Настройки") << "applied live";
        ASSERT_TRUE(s.Press("CloseLanguages"));
        ASSERT_TRUE(s.Press("CloseSettings"));
        EXPECT_EQ(GameObject::Find("SettingsWindow"), nullptr);
        EXPECT_FALSE(RenderSettings::fog) << "applied live";
    }
    Localization::Reset();
    RenderSettings::Reset();
    {
        GameSession s({}, true, dir);
        EXPECT_EQ(PlayerPrefs::GetFloat(settings::kPanelKey, -1), 2.0f);
        EXPECT_EQ(PlayerPrefs::GetInt(settings::kStyleKey), settings::kStyleModern);
        EXPECT_EQ(PlayerPrefs::GetInt(settings::kFogKey, -1), 0);
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(settings::kVolumeKey, -1), 0.3f);
        EXPECT_EQ(PlayerPrefs::GetString(settings::kLocaleKey, ""), "ru");
        Localization::ApplySaved();
        RenderSettings::fog = true;
        s.Start("1A");
        s.Frames(5);
        EXPECT_EQ(Localization::Current(), "ru");
        EXPECT_EQ(LabelOf("StageName"), "Первая переправа");
        auto* shade = FindObjectOfType<CanvasControl>();
        ASSERT_NE(shade, nullptr);
        EXPECT_FLOAT_EQ(ComponentOf<CanvasGroup>(shade->Panel)->alpha, 0.7f);
        EXPECT_TRUE(shade->Bar2 && shade->Bar2->ActiveSelf());
        EXPECT_TRUE(shade->Bar3 && shade->Bar3->ActiveSelf());
        EXPECT_TRUE(CurrentStage()->Modern) << "style 2 keeps the stage's modern look";
        EXPECT_FALSE(RenderSettings::fog);
        ASSERT_NE(AudioManager::OfScene(), nullptr);
        EXPECT_FLOAT_EQ(AudioManager::OfScene()->FromSlide, 0.3f);

        // The classic button while the stage is open: the stage takes it at once and keeps it.
        ASSERT_TRUE(s.Press("Pause"));
        ASSERT_TRUE(s.Press("PauseSettings"));
        ASSERT_TRUE(s.Press("StyleClassic"));
        EXPECT_EQ(PlayerPrefs::GetInt(settings::kStyleKey), settings::kStyleClassic);
        EXPECT_FALSE(CurrentStage()->Modern);
        ASSERT_TRUE(s.Press("Brightness0"));
        EXPECT_FLOAT_EQ(ComponentOf<CanvasGroup>(shade->Panel)->alpha, 0.55f);
        EXPECT_FALSE(shade->Bar2->ActiveSelf());
    }
    {
        GameSession s({}, true, dir);
        s.Start("Menu");
        s.Frames(3);
        ASSERT_NE(FindObjectOfType<AudioMenu>(), nullptr);
        EXPECT_FLOAT_EQ(FindObjectOfType<AudioMenu>()->Volume(), 0.3f)
            << "the menu starts at the kept volume";
    }
    fs::remove_all(dir);
}

// The settings file comes from outside: values no button writes read as the defaults (or the
// nearest value in range), and a shade level that is none leaves the shade as it is.
TEST(Settings, StoredValuesOutOfRangeReadAsDefaults) {
    GameSession s;
    const std::pair<float, float> volumes[] = {
        {0.5f, 0.5f}, {-1, 0}, {5, 1}, {std::nanf(""), 1}, {INFINITY, 1}};
    for (auto [stored, read] : volumes) {
        PlayerPrefs::SetFloat(settings::kVolumeKey, stored);
        EXPECT_FLOAT_EQ(settings::Volume(), read) << stored;
    }
    EXPECT_FALSE(settings::SetVolume(std::nanf("")));
    for (auto [stored, modern] :
         std::initializer_list<std::pair<int, bool>>{{0, false}, {1, false}, {2, true}, {-4, true}}) {
        PlayerPrefs::SetInt(settings::kStyleKey, stored);
        EXPECT_EQ(settings::ModernStyle(), modern) << stored;
    }
    PlayerPrefs::SetInt(settings::kFogKey, 7);
    EXPECT_TRUE(settings::FogOn());

    PlayerPrefs::SetFloat(settings::kPanelKey, 7);
    s.Start("1A");
    s.Frames(3);
    auto* shade = FindObjectOfType<CanvasControl>();
    ASSERT_NE(shade, nullptr);
    const float before = ComponentOf<CanvasGroup>(shade->Panel)->alpha;
    shade->SetLevel(9);
    EXPECT_FLOAT_EQ(ComponentOf<CanvasGroup>(shade->Panel)->alpha, before);
    EXPECT_EQ(PlayerPrefs::GetFloat(settings::kPanelKey, 0), 7.0f)
        << "nothing written for a level that is none";
    shade->Klik();
    EXPECT_EQ(PlayerPrefs::GetFloat(settings::kPanelKey, -1), 0.0f) << "the cycle starts again";
}

// Esc closes the window on top: the language window, then the settings window, then the pause.
TEST(Settings, EscapeClosesTheTopWindowFirst) {
    GameSession s;
    s.Start("1A");
    s.Frames(5);
    ASSERT_TRUE(s.Press("Pause"));
    ASSERT_TRUE(s.Press("PauseSettings"));
    ASSERT_TRUE(s.Press("Languages"));
    auto escape = [&] {
        Input::FeedKey(KeyCode::Escape, true);
        s.Frames(1);
        Input::FeedKey(KeyCode::Escape, false);
        s.Frames(1);
    };
    const char* order[][3] = {{"", "SettingsWindow", "PausePanel"}, {"", "", "PausePanel"}, {"", "", ""}};
    for (auto& shown : order) {
        escape();
        EXPECT_EQ(GameObject::Find("LanguageWindow") != nullptr, *shown[0] != 0);
        EXPECT_EQ(GameObject::Find("SettingsWindow") != nullptr, *shown[1] != 0);
        EXPECT_EQ(GameObject::Find("PausePanel") != nullptr, *shown[2] != 0);
    }
}

}  // namespace sw::test
