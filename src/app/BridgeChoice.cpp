// Which bridge a run builds: the stage's own (hint, par), the plain deck made from the stage, or
// a bridge file; then, if asked, one material's beams drawn in steel instead.

#include "app/AppRun.h"
#include "content/StageBridges.h"

namespace sw {

bool ChooseBridge(const AppOptions& opts, const StageData& stage, std::optional<BridgePlan>& plan,
                  std::string& error) {
    plan.reset();
    const std::string file = stage.file.empty() ? "stage " + stage.code : "stage file " + stage.file.string();
    if (opts.hint) {
        if (!stage.hasHint) {
            error = file + ": no 'hint' bridge";
            return false;
        }
        plan = stage.hintBridge;
    } else if (opts.par) {
        if (!stage.hasPar) {
            error = file + ": no 'par' bridge";
            return false;
        }
        plan = stage.parBridge;
    } else if (opts.plainDeck) {
        std::string why;
        plan = PlainDeck(stage, why);
        if (!plan) {
            error = file + ": no plain deck: " + why;
            return false;
        }
    } else if (!opts.bridge.empty()) {
        plan = LoadBridgeFile(opts.bridge, error);
        if (!plan) return false;
    }
    if (!opts.without.empty() && plan) plan = WithoutMaterial(*plan, stage, opts.without);
    return true;
}

}  // namespace sw
