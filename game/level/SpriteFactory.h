#pragma once
// Makes ready-to-use copies of the flies, bonuses and weapon loads from inactive templates built once at start-up.
//
// For the level builder: GetMouches returns fresh inactive flies as engine::Ref<Mouche> (keep them as Refs);
// GetBonus / GetLoad return the component of a fresh inactive pickup (null only if the factory is not ready).
#include <map>
#include <memory>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture.h"
#include "game/core/base/ArmeEnum.h"
#include "game/core/base/BonusEnum.h"
#include "game/core/base/MouchesEnum.h"
#include "game/core/base/Singleton.h"

namespace Korvane::Tessalon {

class Mouche;
class Bonus;
class ArmeLoad;

class SpriteFactory : public Singleton<SpriteFactory> {
public:
    static constexpr const char* MOUCHE_IDLE_AUDIO_FILE = "sf_mouche_01";
    static constexpr const char* BOSS_AUDIO_FILE = "sf_guepe";
    static constexpr const char* MOUCHE_TOUCHED_AUDIO_FILE = "prout";

    std::map<MouchesEnum, std::shared_ptr<engine::Texture>> dicoSpritesTextures;
    std::map<MouchesEnum, engine::Ref<engine::SceneObject>> dicoSpritesObjects;
    std::map<BonusEnum, std::shared_ptr<engine::Texture>> dicoBonusTextures;
    std::map<BonusEnum, engine::Ref<engine::SceneObject>> dicoBonusObjects;
    // Arme_002 ... Arme_006 and Arme_BombPackante: the basic weapon has no load.
    std::map<ArmeEnum, std::shared_ptr<engine::Texture>> dicoLoadsTextures;
    std::map<ArmeEnum, engine::Ref<engine::SceneObject>> dicoLoadsObjects;

    // Set in the scene; handed on to every fly's SetScreenBounds.
    engine::Ref<engine::SceneObject> uiBarPanel;
    engine::Ref<engine::SceneObject> bonusBarPanel;
    engine::Ref<engine::SceneObject> nuageGlidy;

    engine::Ref<engine::SceneObject> malefice256;
    engine::Ref<engine::SceneObject> malefice512;
    engine::Ref<engine::SceneObject> malefice1024;
    std::shared_ptr<engine::Texture> malefice256Texture;
    std::shared_ptr<engine::Texture> malefice512Texture;
    std::shared_ptr<engine::Texture> malefice1024Texture;

    std::shared_ptr<engine::AssetBundle> spritesBundle;
    std::shared_ptr<engine::AssetBundle> soundsBundle;
    std::shared_ptr<engine::AudioClip> moucheIdleAudioclip;
    std::shared_ptr<engine::AudioClip> moucheTouchedAudioclip;
    std::shared_ptr<engine::AudioClip> bossAudioclip;

    // Effect objects set in the scene (inactive); every fly gets its own copies.
    engine::Ref<engine::SceneObject> fumeeMoucheAbattue;
    engine::Ref<engine::SceneObject> fumeeToxique;
    engine::Ref<engine::SceneObject> bulletDeMouche;
    engine::Ref<engine::SceneObject> impactDeBalle;
    engine::Ref<engine::SceneObject> impactDeFlammes;
    engine::Ref<engine::SceneObject> impactDeLaser;
    engine::Ref<engine::SceneObject> impactDeSlash;
    engine::Ref<engine::SceneObject> mortDeBoss;

    bool isInitialized = false;

    // Loading events announced to the loading bar.
    int GetInitialLoadingEventsNumber() const;

    engine::Routine Initialize();
    engine::SceneObject* GenerateSprite(MouchesEnum moucheType, std::shared_ptr<engine::Texture> texture, bool active);
    engine::SceneObject* GenerateBonus(BonusEnum bonusType, std::shared_ptr<engine::Texture> texture, bool active);
    engine::SceneObject* GenerateLoad(ArmeEnum armeType, std::shared_ptr<engine::Texture> texture, bool active);

    // nbSprites fresh inactive flies of a kind, each with its own effect children; empty for nbSprites <= 0 or an
    // unknown template.
    std::vector<engine::Ref<Mouche>> GetMouches(MouchesEnum moucheType, int nbSprites, bool isDegagezLesMouchesStage,
                                                bool isFileIndienne);
    Bonus* GetBonus(BonusEnum bonusType);
    ArmeLoad* GetLoad(ArmeEnum armeType);

    // A new random identifier in its 36-character text form (8-4-4-4-12 hexadecimal digits).
    static std::string NewIdentifier();

    void Start() override;

private:
    engine::Routine StartUp();
    // The bundle's pixels per unit for a picture, 100 when it does not say.
    float PixelsPerUnit(const std::string& assetName) const;
    engine::SceneObject* CopyEffect(const engine::Ref<engine::SceneObject>& effect, engine::SceneObject* fly);
};

}  // namespace Korvane::Tessalon
