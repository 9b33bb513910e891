/*
 * Keeps one counter object alive across scene changes. Instance finds it or makes it, and
 * CountadsRate goes through Instance to advance its counts.
 */
#include "progression/GameControl.h"

#include "engine/prefs/PlayerPrefs.h"
#include "progression/SavedProgress.h"

namespace sw {

void GameControl::Awake() {
    for (GameControl* other : FindObjectsOfType<GameControl>(true))
        if (other != this) {
            Destroy(gameObject);
            return;
        }
    Engine::Current()->DontDestroyOnLoad(gameObject);
}

void GameControl::Counting() {
    ++AdsCheck;
    const int rated = PlayerPrefs::GetInt(progress::kRatedKey, 0);
    if (rated == 1) RateCheck = 0;
    // Runs 0, 1, 2, 3, 4 and back to 0. A stored value other than 0 or 1 leaves the count where it
    // is.
    if (rated == 0) RateCheck = (RateCheck + 1) % 5;
}

GameControl* GameControl::Instance() {
    if (auto* c = FindObjectOfType<GameControl>(true)) return c;
    ConstructionScope scope;
    GameObject* go = GameObject::Create("GameManager");
    return go->AddComponent<GameControl>();
}

void CountAdsRate::CountadsRate() {
    if (GameControl* c = GameControl::Instance()) c->Counting();
}

}  // namespace sw
