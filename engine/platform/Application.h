#pragma once
// What the game asks of the platform: version, folders, language, quitting, web links, frame pacing.
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Application {
public:
    static std::string version();
    static void Quit() { quitRequested_ = true; }
    static bool quitRequested() { return quitRequested_; }

    // Read-only data folder (the bundles) and persistent data folder (saved game, preferences).
    static const std::string& dataPath() { return dataPath_; }
    static const std::string& persistentDataPath() { return persistentPath_; }
    static void SetDataPath(const std::string& p) { dataPath_ = p; }
    static void SetPersistentDataPath(const std::string& p);
    // The run's own use of the persistent folder: makes it, locks it for this copy and clears the temporary files
    // a killed run left. When another running copy holds the lock, this copy reads but never writes the folder.
    static void OpenPersistentDataPath(const std::string& p);
    static void ClosePersistentDataPath();
    static bool persistentDataReadOnly() { return persistentReadOnly_; }

    // The user's languages in order of preference, as codes such as "fr" or "en-GB".
    static std::vector<std::string> preferredLanguages();
    static inline std::string languageOverride;  // "--lang fr": wins over the device languages

    // Opens http and https addresses in the system browser; anything else is refused and logged. False when no
    // opener could be started; an opener that starts but finds no browser is told later by TakeFailedUrls.
    static bool OpenURL(const std::string& url);
    // The addresses whose opener ended in failure since the last call (polled once a frame).
    static std::vector<std::string> TakeFailedUrls();
    static inline std::string urlOpener = "xdg-open";  // on Linux: the program given the address
    // http or https, no spaces or control characters, at most kMaxWebAddressBytes.
    static bool IsWebAddress(const std::string& url);
    static constexpr size_t kMaxWebAddressBytes = 2048;
    static inline std::vector<std::string> openedUrls;  // headless runs record instead of opening
    static inline bool recordUrlsOnly = false;

    static inline std::optional<uint64_t> seed;  // "--seed N": every generator reproducible
    // How a generator's first seed follows from "--seed N": (N * multiplier + offset) ^ salt, on 64 bits; a 32-bit
    // generator keeps the low half. A new generator gives its own salt only; the multipliers and offsets of the older
    // ones are the derivations their seeded runs were recorded with, kept so that those replays stay the same.
    struct SeedRecipe {
        uint64_t salt = 0;
        uint64_t multiplier = 2246822519u;
        uint64_t offset = 0;
    };
    // The one source of every generator's first seed: from "--seed" by its recipe, else from the device.
    static uint64_t SeedFor(const SeedRecipe& recipe);
    static uint32_t SeedFor(uint32_t salt) { return uint32_t(SeedFor(SeedRecipe{.salt = salt})); }
    static inline bool isFocused = true;
    static inline bool isPaused = false;  // in the background
    static inline bool headless = false;
    // Frames per second to aim for; -1 = as fast as the display allows (vsync) or uncapped headless.
    static inline int targetFrameRate = -1;
    static inline bool uncapped = false;  // while loading: no frame pacing at all

    static void ResetQuit() { quitRequested_ = false; }

private:
    static inline std::atomic<bool> quitRequested_ = false;  // also set from a signal handler
    static inline std::string dataPath_;
    static inline std::string persistentPath_;
    static inline bool persistentReadOnly_ = false;
};

}  // namespace engine
