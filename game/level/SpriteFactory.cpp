/*
 * Builds one inactive template object for each fly, bonus and weapon-load kind whose texture
 * loads, then serves copies of these on request. StartUp waits for the asset loader and the
 * loading screen, and Initialize then fills the texture and template maps. GetMouches, GetBonus
 * and GetLoad look a kind up in those maps and instantiate its template. isInitialized is set
 * last; a request made before then may find no template and get an empty list or null.
 */
#include "game/level/SpriteFactory.h"

#include <cstdio>
#include <random>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Application.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/ArmeLoad.h"
#include "game/level/Bonus.h"
#include "game/level/Mouche.h"
#include "game/level/RotatingObject.h"
#include "game/resources/AssetsLoadingHelper.h"
#include "game/resources/LoadingProgress.h"

namespace Korvane::Tessalon {

namespace {
constexpr const char* kLog = "SpriteFactory";
// Given to the fly templates only; MakePickup leaves the layer of its objects as created.
constexpr int kFlyLayer = 9;

// Waits for one asynchronous load; the request is named outside the lambda so it outlives the wait.
engine::Routine WaitFor(const std::shared_ptr<engine::AssetRequest>& request) {
    while (request && !request->isDone()) co_await engine::NextFrame();
}

// Without a texture the renderer is still added but has no sprite, so callers must test
// renderer->sprite before they size a collider from it. With a ppu of 100, a picture 200 pixels
// wide is 2 world units wide.
engine::SpriteRenderer* AddPicture(engine::SceneObject* obj, const std::shared_ptr<engine::Texture>& texture,
                                   float ppu) {
    auto* renderer = obj->AddComponent<engine::SpriteRenderer>();
    if (texture) renderer->sprite = engine::Sprite::Create(texture, ppu);
    renderer->maskInteraction = engine::SpriteMaskInteraction::VisibleOutsideMask;
    return renderer;
}
}  // namespace

// Must match the number of LoadingProgress::Report(1) calls in Initialize. The final - 1 stands
// for Arme_001, which is skipped there, and the three malefice overlays report nothing, so they
// aren't counted.
int SpriteFactory::GetInitialLoadingEventsNumber() const {
    // What it reports: three sounds, one texture per fly kind and bonus kind, one per weapon load.
    return 3 + EnumCount<MouchesEnum>() + EnumCount<BonusEnum>() + EnumCount<ArmeEnum>() - 1;
}

void SpriteFactory::Start() { StartRoutine("StartUp", StartUp()); }

engine::Routine SpriteFactory::StartUp() {
    while (true) {
        AssetsLoadingHelper* loader = AssetsLoadingHelper::Instance();
        // The instance is fetched anew each frame because it may not exist yet. The screen has to
        // be ready too, since Initialize reports progress to it.
        if (loader && loader->isInitialized && LoadingProgress::ScreenInitialized()) break;
        co_await engine::NextFrame();
    }
    co_await Initialize();
}

float SpriteFactory::PixelsPerUnit(const std::string& assetName) const {
    if (spritesBundle)
        if (const engine::AssetBundle::Entry* entry = spritesBundle->FindEntry(assetName)) return entry->ppu;
    // Used when there is no bundle or the bundle has no entry of that name, so a sprite can still
    // be created with a usable scale.
    return 100.0f;
}

engine::Routine SpriteFactory::Initialize() {
    AssetsLoadingHelper* loader = AssetsLoadingHelper::Instance();
    // Leaving here keeps isInitialized unset, as nothing has been loaded.
    if (!loader) co_return;
    spritesBundle = loader->GetLoadedAssetBundle(AssetsBundlesEnum::sprites);
    soundsBundle = loader->GetLoadedAssetBundle(AssetsBundlesEnum::sounds);
    // A missing bundle doesn't end the routine: its requests stay null, WaitFor returns at once,
    // each asset is logged as missing and progress is still reported.
    if (!spritesBundle) engine::Log::Error(kLog, "no sprites bundle: the flies have no pictures");
    if (!soundsBundle) engine::Log::Error(kLog, "no sounds bundle: the flies are silent");

    // A missing picture is logged and its kind gets no template, rather than stopping the whole start-up.
    std::shared_ptr<engine::AssetRequest> request;
    // This lambda and loadedTexture share the one request variable, so each load must be started,
    // awaited and read before the next begins. The wait stays outside both, in the coroutine
    // itself, where co_await can suspend Initialize.
    auto loadTexture = [this, &request](const std::string& name) {
        request = spritesBundle ? spritesBundle->LoadAssetAsync<engine::Texture>(name) : nullptr;
    };
    auto loadedTexture = [&request](const std::string& name) {
        std::shared_ptr<engine::Texture> texture = request ? request->asset<engine::Texture>() : nullptr;
        if (!texture) engine::Log::Error(kLog, "no texture \"" + name + "\" in the sprites bundle");
        return texture;
    };

    // Holds the addresses of the members to fill, so one loop can load all three overlays and
    // store each result in its own field.
    struct Overlay {
        const char* name;
        engine::Ref<engine::SceneObject>* object;
        std::shared_ptr<engine::Texture>* texture;
    };
    for (const Overlay& overlay : {Overlay{"malefice256", &malefice256, &malefice256Texture},
                                   Overlay{"malefice512", &malefice512, &malefice512Texture},
                                   Overlay{"malefice1024", &malefice1024, &malefice1024Texture}}) {
        loadTexture(overlay.name);
        co_await WaitFor(request);
        *overlay.texture = loadedTexture(overlay.name);
        // Unlike the kinds below, an overlay gets its object even if its texture is missing; it
        // then has a renderer with no sprite.
        engine::SceneObject* obj = engine::SceneObject::Create(overlay.name);
        obj->SetActive(false);
        obj->DontDestroyOnLoad();
        AddPicture(obj, *overlay.texture, PixelsPerUnit(overlay.name))->SetSortingOrder(1);
        auto* spin = obj->AddComponent<RotatingObject>();
        spin->x = spin->y = spin->z = 15;
        *overlay.object = obj;
    }

    struct Clip {
        const char* name;
        std::shared_ptr<engine::AudioClip>* clip;
    };
    // The sounds must be loaded before the flies, because GenerateSprite copies these clip
    // pointers into each template. In the other order the templates would keep null clips.
    for (const Clip& clip :
         {Clip{MOUCHE_IDLE_AUDIO_FILE, &moucheIdleAudioclip}, Clip{MOUCHE_TOUCHED_AUDIO_FILE, &moucheTouchedAudioclip},
          Clip{BOSS_AUDIO_FILE, &bossAudioclip}}) {
        request = soundsBundle ? soundsBundle->LoadAssetAsync<engine::AudioClip>(clip.name) : nullptr;
        co_await WaitFor(request);
        *clip.clip = request ? request->asset<engine::AudioClip>() : nullptr;
        if (!*clip.clip) engine::Log::Error(kLog, std::string("no clip \"") + clip.name + "\" in the sounds bundle");
        // Reported after a failure too, here and in the loops below; otherwise the count would
        // fall short of GetInitialLoadingEventsNumber.
        LoadingProgress::Report(1);
    }

    for (MouchesEnum kind : EnumValues<MouchesEnum>()) {
        // The asset name is the enumerator's name in lower case, so renaming an enumerator also
        // changes which texture is looked up.
        const std::string name = EnumNameLower(kind);
        loadTexture(name);
        co_await WaitFor(request);
        if (auto texture = loadedTexture(name)) {
            dicoSpritesTextures[kind] = texture;
            dicoSpritesObjects[kind] = GenerateSprite(kind, texture, false);
        }
        LoadingProgress::Report(1);
    }
    for (BonusEnum kind : EnumValues<BonusEnum>()) {
        const std::string name = EnumNameLower(kind);
        loadTexture(name);
        co_await WaitFor(request);
        if (auto texture = loadedTexture(name)) {
            dicoBonusTextures[kind] = texture;
            dicoBonusObjects[kind] = GenerateBonus(kind, texture, false);
        }
        LoadingProgress::Report(1);
    }
    for (ArmeEnum kind : EnumValues<ArmeEnum>()) {
        if (kind == ArmeEnum::Arme_001) continue;  // the basic weapon has no load
        const std::string name = EnumNameLower(kind);
        loadTexture(name);
        co_await WaitFor(request);
        if (auto texture = loadedTexture(name)) {
            dicoLoadsTextures[kind] = texture;
            dicoLoadsObjects[kind] = GenerateLoad(kind, texture, false);
        }
        LoadingProgress::Report(1);
    }
    // Set only once all the loops are done, so whoever sees it true finds the maps filled as far
    // as the pictures loaded.
    isInitialized = true;
}

engine::SceneObject* SpriteFactory::GenerateSprite(MouchesEnum moucheType, std::shared_ptr<engine::Texture> texture,
                                                   bool active) {
    const int k = int(moucheType);
    const Mouche::KindValues values = Mouche::ValuesOf(moucheType);
    // Built inactive so that nothing runs until the object is asked to be active.
    engine::SceneObject* obj = engine::SceneObject::Create(std::string(EnumName(moucheType)));
    obj->SetActive(false);
    engine::SpriteRenderer* renderer = AddPicture(obj, texture, PixelsPerUnit(EnumNameLower(moucheType)));

    auto* body = obj->AddComponent<engine::Rigidbody2D>();
    // A kinematic body is moved by the velocity it is given, not by forces or by being bumped.
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    body->SetGravityScale(0);

    auto* capsule = obj->AddComponent<engine::CapsuleCollider2D>();
    capsule->SetIsTrigger(false);
    if (renderer->sprite) {
        // Fitted to the body rather than the wing tips.
        const engine::Vector2 size = renderer->sprite->size();
        // A sprite of 2 by 1 units gets a capsule of 1.6 by 0.6. Without a sprite the collider
        // keeps its default size.
        capsule->SetSize({size.x * 0.8f, size.y * 0.6f});
        capsule->SetDirection(engine::CapsuleDirection2D::Horizontal);
    }

    auto* fly = obj->AddComponent<Mouche>();
    fly->TypeMouche = moucheType;
    fly->Vitesse = values.Vitesse;
    fly->ResistanceInitiale = values.Resistance;
    // Starts equal to ResistanceInitiale, so a fresh copy has its full resistance.
    fly->ResistanceActuelle = values.Resistance;
    fly->toxic = values.toxic;
    fly->isBoss = values.isBoss;

    // Each kind sounds a little higher than the one before: an enum value of 3 gives 1.3. The
    // factor multiplies the pitch the source already has, for both sources below.
    const float pitch = 1.0f + float(k) / 10.0f;
    auto* buzz = obj->AddComponent<engine::AudioSource>();
    buzz->priority = 200;
    buzz->playOnAwake = true;  // starts whenever the fly becomes active
    buzz->volume = values.isBoss ? 1.0f : 0.5f;
    buzz->pitch *= pitch;
    buzz->clip = values.isBoss ? bossAudioclip : moucheIdleAudioclip;
    buzz->loop = true;

    // A second source, so that the hit sound can play over the looping buzz instead of replacing
    // its clip.
    auto* hit = obj->AddComponent<engine::AudioSource>();
    hit->priority = 50;
    hit->playOnAwake = false;
    hit->volume = 0.5f;
    hit->pitch *= pitch;
    hit->clip = moucheTouchedAudioclip;
    hit->loop = false;

    obj->transform().SetLocalScale({0.7f, 0.7f, 0.7f});
    obj->SetLayer(kFlyLayer);
    obj->DontDestroyOnLoad();
    // Activation comes last, when the components have their values; with active set, the buzz
    // would otherwise start before its clip and pitch were in place.
    obj->SetActive(active);
    return obj;
}

namespace {
// Shared by bonuses and weapon loads. The pointer to member is needed because the two classes name
// their kind field differently, TypeBonus and Type.
template <class Pickup, class Kind>
engine::SceneObject* MakePickup(Kind kind, const std::shared_ptr<engine::Texture>& texture, float ppu, bool active,
                                Kind Pickup::*typeField) {
    engine::SceneObject* obj = engine::SceneObject::Create(std::string(EnumName(kind)));
    obj->SetActive(false);
    engine::SpriteRenderer* renderer = AddPicture(obj, texture, ppu);
    obj->transform().SetLocalScale(obj->transform().localScale() * 1.3f);
    auto* body = obj->AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    body->SetGravityScale(0);
    auto* circle = obj->AddComponent<engine::CircleCollider2D>();
    // A trigger reports overlaps without pushing, whereas the flies' capsules are solid.
    circle->SetIsTrigger(true);
    if (renderer->sprite) {
        const engine::Vector2 size = renderer->sprite->size();
        // Half the longer side, so the circle spans the whole picture along it: a sprite of 2 by 1
        // units gives a radius of 1.
        circle->SetRadius(std::max(size.x, size.y) / 2);
    }
    auto* pickup = obj->AddComponent<Pickup>();
    pickup->*typeField = kind;
    // Speed grows with the enum value: 0 gives 1 and 3 gives 16. The + 1 keeps the kind with value
    // 0 from standing still.
    pickup->Vitesse = 5 * int(kind) + 1;
    obj->DontDestroyOnLoad();
    obj->SetActive(active);
    return obj;
}
}  // namespace

engine::SceneObject* SpriteFactory::GenerateBonus(BonusEnum bonusType, std::shared_ptr<engine::Texture> texture,
                                                  bool active) {
    return MakePickup<Bonus>(bonusType, texture, PixelsPerUnit(EnumNameLower(bonusType)), active, &Bonus::TypeBonus);
}

engine::SceneObject* SpriteFactory::GenerateLoad(ArmeEnum armeType, std::shared_ptr<engine::Texture> texture,
                                                 bool active) {
    return MakePickup<ArmeLoad>(armeType, texture, PixelsPerUnit(EnumNameLower(armeType)), active, &ArmeLoad::Type);
}

// Each fly gets its own copy, so switching an effect on for one leaves the others alone. An effect
// that isn't set gives null, which isn't logged.
engine::SceneObject* SpriteFactory::CopyEffect(const engine::Ref<engine::SceneObject>& effect,
                                               engine::SceneObject* fly) {
    if (!effect) return nullptr;
    engine::SceneObject* copy = engine::Scene::Instantiate(effect.get(), fly);
    if (copy) copy->SetActive(false);
    return copy;
}

// The list can be shorter than nbSprites, since an instance that can't be made is skipped, and it
// is empty for a count of zero or less or for a kind without a template. Callers should go by its
// size.
std::vector<engine::Ref<Mouche>> SpriteFactory::GetMouches(MouchesEnum moucheType, int nbSprites,
                                                           bool isDegagezLesMouchesStage, bool isFileIndienne) {
    std::vector<engine::Ref<Mouche>> flies;
    if (nbSprites <= 0) return flies;
    // Comes after the test above because a negative count cast to size_t would ask for an enormous
    // capacity.
    flies.reserve(size_t(nbSprites));
    auto found = dicoSpritesObjects.find(moucheType);
    if (found == dicoSpritesObjects.end() || !found->second) {
        engine::Log::Error(kLog, "no template for " + std::string(EnumName(moucheType)));
        return flies;
    }
    const std::string kindName(EnumName(moucheType));
    for (int i = 1; i <= nbSprites; ++i) {
        engine::SceneObject* obj = engine::Scene::Instantiate(found->second.get());
        if (!obj) continue;
        char index[16];
        // Pads to three digits, so 7 becomes 007; 1000 simply takes four. Sixteen characters hold
        // any int.
        std::snprintf(index, sizeof index, "%03d", i);
        obj->SetName(kindName + "_" + index + "_" + NewIdentifier());
        Mouche* fly = obj->GetComponent<Mouche>();
        if (!fly) continue;
        fly->SetScreenBounds(uiBarPanel.get(), bonusBarPanel.get(), nuageGlidy.get(), isDegagezLesMouchesStage);
        fly->fumeeMoucheAbattue = CopyEffect(fumeeMoucheAbattue, obj);
        fly->bulletDeMouche = CopyEffect(bulletDeMouche, obj);
        fly->impactDeBalle = CopyEffect(impactDeBalle, obj);
        fly->impactDeFlammes = CopyEffect(impactDeFlammes, obj);
        fly->impactDeLaser = CopyEffect(impactDeLaser, obj);
        fly->impactDeSlash = CopyEffect(impactDeSlash, obj);
        if (fly->isBoss) fly->mortDeBoss = CopyEffect(mortDeBoss, obj);
        // A boss that is also toxic gets mortDeBoss but not fumeeToxique.
        if (fly->toxic && !fly->isBoss) fly->fumeeToxique = CopyEffect(fumeeToxique, obj);
        fly->isFileMouche = isFileIndienne;
        flies.emplace_back(fly);
    }
    return flies;
}

// Returns null without logging if the kind has no template, the copy fails or it has no Bonus
// component, so the caller must test the result.
Bonus* SpriteFactory::GetBonus(BonusEnum bonusType) {
    auto found = dicoBonusObjects.find(bonusType);
    if (found == dicoBonusObjects.end() || !found->second) return nullptr;
    engine::SceneObject* obj = engine::Scene::Instantiate(found->second.get());
    if (!obj) return nullptr;
    obj->SetName(std::string(EnumName(bonusType)) + "_" + NewIdentifier());
    Bonus* bonus = obj->GetComponent<Bonus>();
    // Pickups are given no panels and no stage flag, unlike the flies, which get the factory's own
    // panels.
    if (bonus) bonus->SetScreenBounds(nullptr, nullptr, nullptr, false);
    return bonus;
}

// Works as GetBonus does. Initialize makes no template for Arme_001, so asking for that kind gives
// null.
ArmeLoad* SpriteFactory::GetLoad(ArmeEnum armeType) {
    auto found = dicoLoadsObjects.find(armeType);
    if (found == dicoLoadsObjects.end() || !found->second) return nullptr;
    engine::SceneObject* obj = engine::Scene::Instantiate(found->second.get());
    if (!obj) return nullptr;
    obj->SetName(std::string(EnumName(armeType)) + "_" + NewIdentifier());
    ArmeLoad* load = obj->GetComponent<ArmeLoad>();
    if (load) load->SetScreenBounds(nullptr, nullptr, nullptr, false);
    return load;
}

std::string SpriteFactory::NewIdentifier() {
    // Seeded once, on the first call; later calls carry on along the same sequence instead of
    // starting it again, which would repeat identifiers.
    static std::mt19937_64 generator(engine::Application::SeedFor({.salt = 0x6a09e667f3bcc909ull, .multiplier = 1}));
    uint64_t hi = generator(), lo = generator();
    // Version 4, variant 1, as random identifiers are written.
    hi = (hi & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
    // Clears the top two bits and sets the highest, so the fourth group begins with 8, 9, a or b.
    lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
    // Room for 32 hex digits, four hyphens and the closing null.
    char text[37];
    // hi fills the first three groups; lo fills the last two with its top 16 and low 48 bits. If
    // hi ends in 0x4abc, the third group reads 4abc.
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", unsigned(hi >> 32), unsigned((hi >> 16) & 0xFFFF),
                  unsigned(hi & 0xFFFF), unsigned(lo >> 48), static_cast<unsigned long long>(lo & 0xFFFFFFFFFFFFull));
    return text;
}

}  // namespace Korvane::Tessalon
