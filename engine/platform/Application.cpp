/*
 * Keeps the process-wide state behind what the game asks of the platform: the persistent folder
 * and its lock, the language list, web links and first seeds. OpenPersistentDataPath takes the
 * folder lock, and the outcome decides whether leftovers are cleared and whether the folder counts
 * as read-only, until ClosePersistentDataPath gives the lock back. OpenURL checks an address, then
 * records it or starts an opener. On Linux a detached thread per opener adds failures to a list
 * behind a mutex, which TakeFailedUrls empties.
 */
#include "engine/platform/Application.h"

#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <mutex>
#include <random>
#include <thread>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/FolderLock.h"

#ifndef TESSALON_VERSION
#define TESSALON_VERSION "0.0.0"
#endif

namespace engine {

std::string Application::version() { return TESSALON_VERSION; }

void Application::SetPersistentDataPath(const std::string& p) {
    persistentPath_ = p;
    if (!p.empty()) Files::CreateDirectories(p);
}

namespace {
// One lock for the whole process, built on first use. Opening a second folder gives up the first,
// because Acquire releases before it locks.
FolderLock& PersistentLock() {
    static FolderLock lock;
    return lock;
}
}  // namespace

void Application::OpenPersistentDataPath(const std::string& p) {
    SetPersistentDataPath(p);
    // Reset first, so that a read-only result for an earlier folder does not carry over to this
    // one.
    persistentReadOnly_ = false;
    if (p.empty()) return;
    switch (PersistentLock().Acquire(p)) {
        case FolderLock::Status::Held:
            // Only under the lock: without it, a temporary file found here could be one that
            // another running copy is still filling.
            Files::RemoveLeftoverTemporaries(p);
            break;
        case FolderLock::Status::HeldByAnother:
            // The path stays set, so reads go on. Files does not look at this flag; writers have
            // to ask persistentDataReadOnly.
            persistentReadOnly_ = true;
            Log::Warning("Application",
                         "another running copy of the game uses " + p + ": this copy will not write there");
            break;
        // Nobody can lock it, so nobody can be told apart: writes go on and report their own failures.
        case FolderLock::Status::Unavailable:
            break;
    }
}

void Application::ClosePersistentDataPath() {
    PersistentLock().Release();
    persistentReadOnly_ = false;
}

std::vector<std::string> Application::preferredLanguages() {
    std::vector<std::string> out;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // SDL ends the array with an entry whose language is null. The country may be null too:
        // "en" with "GB" gives "en-GB", "fr" without one stays "fr".
        for (SDL_Locale* l = locales; l->language; ++l) {
            std::string code = l->language;
            if (l->country) code += std::string("-") + l->country;
            out.push_back(code);
        }
        SDL_free(locales);
    }
    return out;
}

bool Application::IsWebAddress(const std::string& url) {
    if (url.size() > kMaxWebAddressBytes) return false;
    std::string lower(url.substr(0, 8));
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    bool scheme = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
    // No control characters or spaces: the address goes to another program.
    bool clean = std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
    return scheme && clean && url.size() > (lower.rfind("https://", 0) == 0 ? 8u : 7u);
}

namespace {
std::mutex& FailedUrlsLock() {
    static std::mutex lock;
    return lock;
}
std::vector<std::string>& FailedUrls() {
    static std::vector<std::string> urls;
    return urls;
}

#if defined(__linux__)
// SDL hands the address to xdg-open and says it worked whether or not a browser opened. Run the opener ourselves,
// its output away from ours (the automation answers on stdout), and watch its exit code from a thread: it fails
// when it finds no browser, often after this call has returned.
bool OpenWithOpener(const std::string& url) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // argv needs writable strings, hence the copies. No shell is involved, so characters such as &
    // or ; in the address have no special meaning.
    std::string program = Application::urlOpener, address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    const int started = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself, so errno is not consulted.
    if (started != 0) {
        Log::Error("Application", "cannot open " + url + ": no " + program + " (" + std::strerror(started) + ")");
        return false;
    }
    // Captures copies, since the thread outlives this call. Its waitpid also reaps the child,
    // which would otherwise remain a zombie.
    std::thread([pid, url] {
        int status = 0;
        if (waitpid(pid, &status, 0) != pid || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) return;
        std::lock_guard lock(FailedUrlsLock());
        FailedUrls().push_back(url);
    }).detach();
    return true;
}
#endif
}  // namespace

bool Application::OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Warning("Application",
                     "refused to open \"" + Printable(url) + "\": only http and https addresses are opened");
        return false;
    }
    if (recordUrlsOnly || headless) {
        openedUrls.push_back(url);
        Log::Info("Application", "would open " + url);
        return true;
    }
#if defined(__linux__)
    return OpenWithOpener(url);
#else
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Error("Application", "cannot open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
#endif
}

std::vector<std::string> Application::TakeFailedUrls() {
    std::lock_guard lock(FailedUrlsLock());
    std::vector<std::string> taken;
    taken.swap(FailedUrls());
    return taken;
}

uint64_t Application::SeedFor(const SeedRecipe& recipe) {
    // The optional is tested, not the number, so seed 0 counts as given. Unsigned arithmetic wraps
    // at 64 bits. With seed 2, multiplier 3, offset 1 and salt 4: (2 * 3 + 1) ^ 4 = 3.
    if (seed) return (*seed * recipe.multiplier + recipe.offset) ^ recipe.salt;
    std::random_device device;
    return (uint64_t(device()) << 32) ^ device();
}

}  // namespace engine
