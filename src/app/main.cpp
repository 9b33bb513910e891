// Spanwright: the game window, or with --headless the same scenes without a window, for tests,
// tools and benchmarks.

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "app/AppOptions.h"
#include "app/AppRun.h"
#include "content/StageData.h"
#include "engine/prefs/PlayerPrefs.h"
#include "shell/Localization.h"

namespace {

// CLI11's own ranges let "nan" through (every comparison with it is false) and say nothing of
// why a bound is there, so the numeric options check here, with the reason in the message.
CLI::Validator InRange(sw::NumberRange range, bool whole, const std::string& why) {
    // Captured by value along with `range` and `whole`, because the validator is kept by its
    // option and runs during parsing, after this function has returned. `why` follows the range
    // text directly, so a caller's reason brings its own leading space.
    const std::string want = std::string(whole ? "a whole number " : "a number ") + range.Text() + why;
    return CLI::Validator(
        [range, whole, want](std::string& in) -> std::string {
            char* end = nullptr;
            double v = std::strtod(in.c_str(), &end);
            // The pointer test refuses trailing text: "12x" stops at the x, short of the end. An
            // empty string needs its own test, since there the start is also the end. With
            // `whole`, "2.5" fails because trunc gives 2, and "nan" fails because it never equals
            // itself.
            if (in.empty() || end != in.c_str() + in.size() || (whole && v != std::trunc(v)))
                return "must be " + want + ", not '" + in + "'";
            if (!range.Contains(v)) return "must be " + want + ", not " + in;
            return {};
        },
        range.Text(), "");
}

}  // namespace

int main(int argc, char** argv) {
    // Every option below is bound to a field of `opts` or to a local by reference and filled in by
    // the parse, so a field whose option is absent keeps its initial value.
    sw::AppOptions opts;
    CLI::App app{"Spanwright - build bridges, then watch the traffic find out whether they hold."};
    app.set_version_flag("--version", std::string("spanwright ") + SPANWRIGHT_VERSION);
    app.add_flag("--headless", opts.headless, "Run without a window, sound or real input");
    // The default string only appears in the help text; the field itself stays empty when the
    // option is absent and is filled after the parse.
    app.add_option("--data-dir", opts.dataDir, "Folder for saved settings and the log")
        ->default_str(sw::PlayerPrefs::DefaultDataDir().string());
    app.add_option("--stage", opts.stage, "Open this stage (a code such as 1A, or a stage file)");
    std::vector<std::string> languages;
    for (const sw::Language& l : sw::Localization::Languages()) languages.push_back(l.code);
    app.add_option("--language", opts.language,
                   "Show the texts in this language for this run (the saved choice stays)")
        ->check(CLI::IsMember(languages));
    app.add_option("--bridge", opts.bridge, "Bridge file to build on the stage (headless)");
    auto* hint = app.add_flag("--hint", opts.hint, "Build the stage's hint bridge");
    auto* par = app.add_flag("--par", opts.par, "Build the stage's par bridge");
    auto* deck =
        app.add_flag("--plain-deck", opts.plainDeck, "Build a plain road deck across the stage's gap");
    // Looked up by name, which throws unless --bridge has been added already. CLI11 makes an
    // exclusion mutual, so each pair among the four bridge sources is stated once: three, two and
    // one, six in all.
    auto* bridge = app.get_option("--bridge");
    hint->excludes(par, deck, bridge);
    par->excludes(deck, bridge);
    deck->excludes(bridge);
    app.add_option("--without", opts.without, "Draw the bridge's beams of this material in steel instead")
        ->check(CLI::IsMember({"steel2", "cable", "hydraulic", "reversed-hydraulic"}));
    app.add_flag("--run", opts.run, "Test the bridge and print the result as one JSON line (headless)");
    app.add_option("--seconds", opts.seconds, "Simulated seconds of the test run")
        ->check(InRange({sw::kMinRunSeconds, sw::kMaxRunSeconds}, false,
                        " (one physics step to an hour of simulated time)"));
    app.add_option("--frame-rate", opts.frameRate,
                   "Frames per second of a headless session (the physics step stays 0.02 s)")
        ->check(InRange({1, 1000}, false, ""));
    app.add_option("--screenshot", opts.screenshot,
                   "Render some frames in the window, save the last as PNG, exit");
    app.add_flag("--dev", opts.dev, "Show the developer overlay in the window");
    app.add_option("--frames", opts.frames, "Frames to render before --screenshot")
        ->check(InRange({1, sw::kMaxFrames}, true, ""));
    // The upper bound is in MB: 16 x 1024 x 1024 = 16777216, the 16 TB of the message.
    app.add_option("--device-memory", opts.deviceMemory,
                   "Pretend the machine has this many MB of memory (the warm-up quits below 3000)")
        ->check(InRange({1, 16777216}, true, " (1 MB to 16 TB)"));
    CLI::App* progressCmd =
        app.add_subcommand("progress", "Print the saved progress as one JSON document and exit");
    progressCmd->fallthrough();  // --data-dir may come after the command too
    // Kept as text until the parse is over. Empty means the option was not given, and the size
    // already in `opts` stands.
    std::string windowSize;
    app.add_option("--window-size", windowSize, "Open the window at this size, WIDTHxHEIGHT (e.g. 600x700)")
        ->default_str("1280x720");

    app.add_option("--remote-config", opts.remoteConfig,
                   "Read the remote switches from this address (a local path or https://)");
    app.add_option("--stage-pack", opts.stagePack,
                   "Open a stage pack from this address (a local path or https://); --stage picks its stage");
    app.add_option("--stage-pack-sha256", opts.stagePackSha256, "The stage pack's SHA-256, as `pack` printed it");
    CLI::App* packCmd = app.add_subcommand("pack", "Make a stage pack of a folder of stage files; prints its SHA-256");
    // Required only once `pack` itself is on the command line; other runs are not asked for it.
    packCmd->add_option("folder", opts.packFolder, "Folder of stage files (<code>.json)")->required();
    packCmd->add_option("archive", opts.packOut, "The pack to write (a tar archive)")->required();
    packCmd->add_option("--name", opts.packName, "The pack's name")->default_str("Stage pack");

    CLI::App* verify = app.add_subcommand(
        "verify",
        "Test every stage (or the named ones) with its hint, its par bridge, no bridge and a plain deck");
    verify->add_option("--jobs", opts.jobs, "Worker processes (default: one per core)")
        ->check(CLI::Range(1, 256));
    verify->add_option("stages", opts.verifyStages, "Stage codes or stage files (default: every stage)");

    try {
        // Help and version requests arrive as exceptions too, of types derived from ParseError.
        // Their handlers must stay ahead of the general one, or --help would end with code 2.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        // Prints the error; the code it returns is dropped so that every bad command line ends
        // with 2, whatever CLI11's own number for it.
        app.exit(e);
        std::cerr << app.help();
        return 2;
    }
    if (!windowSize.empty()) {
        std::string error;
        // Writes width and height straight into `opts` and explains a refusal in `error`. A bad
        // size ends with 2, like the parse errors.
        if (!sw::ParseWindowSize(windowSize, opts.windowWidth, opts.windowHeight, error)) {
            std::cerr << "spanwright: --window-size " << error << "\n";
            return 2;
        }
    }
    // Must come before the dispatch, as each of the runs below receives the same `opts`.
    if (opts.dataDir.empty()) opts.dataDir = sw::PlayerPrefs::DefaultDataDir();
    // The first match wins, so a command takes precedence over the ordinary session, and
    // --headless is consulted here only when no command was given.
    if (progressCmd->parsed()) return sw::RunProgress(opts);
    if (*verify) return sw::RunVerify(opts);
    if (*packCmd) return sw::RunPack(opts);
    return opts.headless ? sw::RunHeadless(opts) : sw::RunWindow(opts);
}
