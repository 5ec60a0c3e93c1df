// Application: services of the running program that the game asks for: opening
// a web page, quitting, keeping the screen awake, network reachability, the
// platform's name, the data folder and the wanted frame rate.
//
// The front end reads the flags (quitRequested, keepScreenAwake,
// targetFrameRate) every frame and acts on them; nothing here touches a window.
// Game thread only. Engine::Reset puts everything back to the defaults below.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Event.h"

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer, Other };

class Application {
public:
    // ---- web pages ----
    // The addresses the game may open, from the game's settings. An entry is
    // either an exact address ("https://example.com/privacy") or, ending in '*',
    // a prefix ("https://play.google.com/store/apps/details?id=*"). Every entry
    // must itself be a valid address (see OpenURL); a prefix must reach at least
    // the '/' after the host, so it cannot be stretched to another host.
    // Invalid entries are dropped with Log::Error. Replaces the previous list.
    static void SetAllowedUrls(std::vector<std::string> entries);
    static const std::vector<std::string>& allowedUrls();

    // Opens url in the user's browser if it is valid and allowed; returns true if
    // it was accepted and the opener (when one is installed) succeeded. Valid means: at most 2048 bytes of printable
    // ASCII (no spaces, no control characters, no backslashes), scheme exactly
    // "https://", a host of letters, digits, '-' and '.' with an optional :port,
    // no user-info ('@' before the path), well-formed %-escapes, and no "." or
    // ".." path segments (escaped or not). Anything else, or a valid address not
    // on the list, is refused with Log::Warning and nothing is started.
    static bool OpenURL(std::string_view url);
    // The check OpenURL makes; the reason for a refusal in *reason.
    static bool IsUrlAllowed(std::string_view url, std::string* reason = nullptr);
    static bool IsValidUrl(std::string_view url, std::string* reason = nullptr);

    // Who actually opens an accepted address; returns false if it could not.
    // Until the front end installs one (OpenWithXdgOpen in a window; never in
    // tests or headless runs), accepted addresses are only logged.
    using UrlOpener = std::function<bool(const std::string& url)>;
    static void SetUrlOpener(UrlOpener opener);
    // Starts `xdg-open url` with posix_spawnp (an argument vector, no shell) and
    // does not wait for it; children that have exited are reaped on later calls.
    static bool OpenWithXdgOpen(const std::string& url);
    // Every address that was handed to the opener, in order.
    static const std::vector<std::string>& openedUrls();

    // ---- quitting ----
    // Asks the front end to end the run after this frame.
    static void Quit();
    static bool quitRequested();
    // Raised once by the front end as the run ends, before the scenes are torn down.
    static Event<>& quitting();
    static void NotifyQuitting();

    // ---- device ----
    static bool keepScreenAwake();
    static void SetKeepScreenAwake(bool value);

    // Network reachability as the game sees it. Unless overridden, a network
    // interface other than loopback that is up counts as the local network
    // (checked on each call, without sending anything). The front end overrides it
    // to NotReachable for --offline; tests override it as they need.
    static NetworkReachability internetReachability();
    static void OverrideInternetReachability(NetworkReachability value);
    static void ClearInternetReachabilityOverride();

    static RuntimePlatform platform();
    static const char* platformName();  // "Linux", "Windows", ...

    // Where the game keeps its files: the folder set by the front end (the one it
    // opened the stored settings in, e.g. from --data-dir), else
    // StoredSettings::DefaultFolder().
    static std::filesystem::path persistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path folder);

    // Frames per second the game asks for; -1 means the display's own rate.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
};

}  // namespace engine
