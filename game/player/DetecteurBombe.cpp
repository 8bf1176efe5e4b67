/*
 * Turns taps and the jump button into a timed leap, and settles what a bomb does when it touches
 * the frog. StartUp waits for the loaders and fetches pictures and sounds; Update then reads input
 * and starts the Jump routine, which drives the scale frame by frame and finishes through Land.
 * isJumping links the two halves: the trigger callback reads it at the moment of contact to choose
 * between a hit and a dodge. Timing runs on unscaled time, so slowed game time does not stretch a
 * jump.
 */
#include "game/player/DetecteurBombe.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/assets/AssetRequest.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/InputManager.h"
#include "engine/input/Player.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "game/core/base/Constantes.h"
#include "game/core/base/FlowState.h"
#include "game/core/base/Helpers.h"
#include "game/core/base/LoadingState.h"
#include "game/core/base/MenuState.h"
#include "game/core/base/SpeechBubble.h"
#include "game/economy/StuffManager.h"
#include "game/player/Explosion.h"
#include "game/player/RobotFrog.h"
#include "game/resources/AssetsLoadingHelper.h"

namespace Korvane::Tessalon {

std::mt19937& DetecteurBombe::_randomizer() {
    static std::mt19937 generator(engine::Application::SeedFor(0xB0B5u));
    return generator;
}

void DetecteurBombe::Awake() { player = engine::InputManager::GetPlayer(playerId); }

void DetecteurBombe::Start() { StartRoutine("StartUp", StartUp()); }

// Runs over several frames. A missing bundle leaves its pictures or clips null, and the code that
// uses them copes: Pose keeps the current picture and PlayOn stays silent.
engine::Routine DetecteurBombe::StartUp() {
    while (!AssetsLoadingHelper::Instance() || !AssetsLoadingHelper::Instance()->isInitialized ||
           !LoadingState::Instance() || !LoadingState::Instance()->isInitialized)
        co_await engine::NextFrame();
    if (!player || player->id != playerId) player = engine::InputManager::GetPlayer(playerId);  // set after Awake
    collider = GetComponent<engine::Collider2D>();

    // Five loads, five reports: the loading bar counts them whether or not a bundle holds the asset.
    auto* loader = AssetsLoadingHelper::Instance();
    std::shared_ptr<engine::AssetBundle> sprites = loader->GetLoadedAssetBundle(AssetsBundlesEnum::sprites);
    std::shared_ptr<engine::Sprite>* pictures[] = {&jumpingFrog, &flyingFrog};
    const char* pictureNames[] = {"jumpingfrog", "flyingfrog"};
    for (int i = 0; i < 2; ++i) {
        if (sprites) {
            std::shared_ptr<engine::AssetRequest> request = sprites->LoadAssetAsync<engine::Sprite>(pictureNames[i]);
            while (!request->isDone()) co_await engine::NextFrame();
            *pictures[i] = request->asset<engine::Sprite>();
        }
        LoadingState::Instance()->ProgressOnLoad(1);
    }

    if (!audiosrcBomb) audiosrcBomb = sceneObject()->AddComponent<engine::AudioSource>();
    if (!audiosrcDodge) audiosrcDodge = sceneObject()->AddComponent<engine::AudioSource>();
    for (auto* source : {audiosrcBomb.get(), audiosrcDodge.get()}) {
        source->priority = 3;
        source->playOnAwake = false;
        source->loop = false;
    }
    std::shared_ptr<engine::AssetBundle> sounds = loader->GetLoadedAssetBundle(AssetsBundlesEnum::sounds);
    std::shared_ptr<engine::AudioClip>* clips[] = {&bombApproaching, &bombIncoming, &bombAvoided};
    const char* clipNames[] = {BOMB_APPROACHING, BOMB_INCOMING, BOMB_AVOIDED};
    for (int i = 0; i < 3; ++i) {
        if (sounds) {
            std::shared_ptr<engine::AssetRequest> request = sounds->LoadAssetAsync<engine::AudioClip>(clipNames[i]);
            while (!request->isDone()) co_await engine::NextFrame();
            *clips[i] = request->asset<engine::AudioClip>();
        }
        LoadingState::Instance()->ProgressOnLoad(1);
    }
    // The dodge source has a single sound, so its clip is set once here. The bomb source is shared
    // by two warnings and gets its clip at each play.
    if (audiosrcDodge) audiosrcDodge->clip = bombAvoided;
    isInitialized = true;
}

void DetecteurBombe::Update() {
    std::lock_guard lock(syncLock);
    FlowState* flow = FlowState::Instance();
    const bool paused = flow && flow->jeuEnPause;
    MenuState* menu = MenuState::Instance();
    if (!paused && !(menu && menu->isMenuOpen)) {
        const float dt = engine::Time::unscaledDeltaTime;
        if (isJumping) {
            isJumpingTimer += dt;
            // A backstop for a jump whose routine has not landed by itself. Stopping the routine
            // skips its own call to Land, hence the explicit one. This timer also stands still
            // while a menu is open, whereas the routine waits only for the pause.
            if (isJumpingTimer >= kJumpTimeOut) {
                StopRoutine("Jump");
                Land();
            }
        }
        ReadTaps(dt);
        const bool jumpPressed = player && player->GetButtonDown("Jump");
        // Tested before the window expires below, so a second tap on the very frame that crosses
        // the limit still counts: 0.49 s plus a 0.02 s frame gives 0.51, yet tapCount is already 2
        // and the frog leaps. Taps made in the air stay pending until the window closes, so a late
        // pair can start the next jump on landing.
        if ((tapCount > 1 || jumpPressed) && !isJumping) {
            StopRoutine("Jump");
            // Set before the routine starts, because its way down runs only while this is true.
            isJumping = true;
            StartRoutine("Jump", Jump());
            tapCount = 0;
            doubleTapTimer = 0;
        }
        if (doubleTapTimer > kDoubleTapWindow) {
            tapCount = 0;
            doubleTapTimer = 0;
        }
    }
    // Outside the block above, since the sounds must be paused exactly when that block is skipped.
    PauseSounds(paused);
}

void DetecteurBombe::ReadTaps(float dt) {
    const bool pressed = engine::Input::GetMouseButtonDown(0);
    frogTapped = false;
    if (collider && (pressed || engine::Input::GetMouseButton(0))) {
        const engine::Vector2 at = Helpers::ScreenToWorldPosition2D(engine::Input::mousePosition());
        // Every collider there: the saw wheel or a fly over the frog must not hide it from the finger.
        const std::vector<engine::Collider2D*> found = engine::Physics2D::Get().OverlapPointAll(at);
        frogTapped = std::find(found.begin(), found.end(), collider.get()) != found.end();
        // Holding the pointer sets frogTapped but adds no tap; only the frame of the press does.
        if (frogTapped && pressed) ++tapCount;
    }
    if (tapCount > 0) doubleTapTimer += dt;
}

void DetecteurBombe::PauseSounds(bool paused) {
    for (auto* source : {audiosrcBomb.get(), audiosrcDodge.get()}) {
        if (!source) continue;
        if (paused && source->isPlaying())
            source->Pause();
        else if (!paused && source->isPaused())
            source->UnPause();
    }
}

// The resting size, read afresh at each call because the frog can turn berserk or back between
// jumps, or during one.
float DetecteurBombe::BaseScale() {
    RobotFrog* frog = RobotFrog::Instance();
    return frog && frog->isBerserk ? Constantes::kingsize.x : 1.0f;
}

void DetecteurBombe::SetScale(float s) { transform().SetLocalScale({s, s, s}); }

// Places the parts from the body's own position instead of moving them by a step, so repeated
// calls do not pile up and a lift of 0 brings them back down.
void DetecteurBombe::Pose(const std::shared_ptr<engine::Sprite>& body, float lift) {
    engine::SpriteRenderer* sr = flyingfrogSR.get();
    if (!sr) return;
    if (body) sr->sprite = body;
    // In the frog's own units, so the torso sits where the jumping picture draws it at any size.
    const engine::Vector3 at = sr->transform().localPosition() + engine::Vector3{0, lift, 0};
    for (auto* part : {ventremask.get(), bouche.get(), bouchedessus.get()})
        if (part) part->transform().SetLocalPosition(at);
}

// Ends a jump from either side, the routine or the time-out in Update. It sets the size outright,
// so it works from whatever step the scale had reached.
void DetecteurBombe::Land() {
    Pose(flyingFrog, 0);
    if (StuffManager* stuff = StuffManager::Instance()) stuff->UnsetJumpingEquipment();
    SetScale(BaseScale());
    isJumping = false;
    isJumpingTimer = 0;
}

// One scale step per frame up, a hold until kJumpRise, then one step per frame down. At 60 frames
// a second from size 1, the frog reaches 2 after about 0.17 s, holds until 0.5 s and lands near
// 0.67 s. At a low frame rate it may turn back before the top, and kJumpTimeOut cuts the descent
// short.
engine::Routine DetecteurBombe::Jump() {
    Pose(jumpingFrog, kTorsoLift);
    if (StuffManager* stuff = StuffManager::Instance()) stuff->SetJumpingEquipment();
    const float base = BaseScale();
    // Counted in steps so the top is exactly twice the base: ten frames up from 1, fifteen from the king size.
    const int topSteps = int(std::lround(base / kScaleStep));
    int steps = 0;
    float t = 0;
    auto notPaused = [] { return !FlowState::Instance() || !FlowState::Instance()->jeuEnPause; };
    do {
        if (steps < topSteps) {
            ++steps;
            SetScale(base + kScaleStep * float(steps));
        }
        // Waiting out the pause before adding the frame keeps paused time out of t, so the jump
        // resumes where it stood.
        co_await engine::WaitUntil(notPaused);
        co_await engine::EndOfFrame();
        t += engine::Time::unscaledDeltaTime;
    } while (t < kJumpRise);
    // Counts down the steps really climbed, so the descent ends at the base size even if the top
    // was never reached.
    while (t < kJumpTimeOut && isJumping && steps > 0) {
        --steps;
        SetScale(base + kScaleStep * float(steps));
        co_await engine::WaitUntil(notPaused);
        co_await engine::EndOfFrame();
        t += engine::Time::unscaledDeltaTime;
    }
    Land();
}

void DetecteurBombe::OnTriggerEnter2D(engine::Collider2D* other) {
    std::lock_guard lock(syncLock);
    engine::SceneObject* obj = other ? other->sceneObject() : nullptr;
    // Bombs are recognised by the start of their object's name, so renaming them would make the
    // frog immune. One already destroyed is ignored.
    if (!obj || obj->destroyed() || !std::string_view(obj->name()).starts_with(bombStartsWith)) return;
    FlowState* flow = FlowState::Instance();
    if (!isJumping) {
        const bool shield = flow && flow->bonus2Activebouclierantibombe;
        // Training and the shield both keep the hit off the record, but the explosion below plays
        // in either case.
        if (flow && !flow->trainingMode && !shield) flow->hasBeenBombed = true;
        if (shield) {
            flow->StopBonus(BonusEnum::Bonus_002);  // the glass takes this bomb and breaks
        } else {
            const bool hurts = std::uniform_int_distribution<int>(0, 1)(_randomizer()) == 1;
            SpeechBubble::Say(hurts ? Constantes::BULLE_BD_IT_HURTS : Constantes::BULLE_BD_ILL_BE_BACK);
            if (RobotFrog* frog = RobotFrog::Instance()) frog->RestartRougir();
        }
        if (expl) expl->mustExplode = true;
        engine::Scene::Destroy(obj);
    } else if (!(expl && expl->isExploding)) {
        PlaySoundAvoided();
        const bool ole = std::uniform_int_distribution<int>(0, 1)(_randomizer()) == 1;
        SpeechBubble::Say(ole ? Constantes::BULLE_BD_OLE : Constantes::BULLE_BD_NO_PROBLEMO);
        // The bomb falls on past the frog and leaves with the view.
    }
}

// Stops first, so a new warning cuts off the one still playing on the same source. A null clip
// leaves the source silent.
void DetecteurBombe::PlayOn(engine::AudioSource* source, const std::shared_ptr<engine::AudioClip>& clip) {
    if (!source) return;
    source->Stop();
    source->clip = clip;
    if (clip) source->Play();
}

void DetecteurBombe::PlaySoundApproaching() {
    // Counted even when the clip or the source is missing, so the count follows the requests and
    // not the sound heard.
    ++approachingPlayed;
    PlayOn(audiosrcBomb.get(), bombApproaching);
}

void DetecteurBombe::PlaySoundIncoming() {
    ++incomingPlayed;
    PlayOn(audiosrcBomb.get(), bombIncoming);
}

void DetecteurBombe::PlaySoundAvoided() {
    if (!audiosrcDodge) return;
    audiosrcDodge->Stop();
    audiosrcDodge->Play();
}

}  // namespace Korvane::Tessalon
