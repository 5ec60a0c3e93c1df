/*
 * Keeps the program-wide settings of a run in one AppState behind State(), and decides which web
 * pages may be opened. An address has to pass IsValidUrl and then match the list kept by
 * SetAllowedUrls before OpenURL records it and hands it to the opener; with an empty list every
 * address is refused. Quit sets a flag that SdlWindow::PollEvents reads, while NotifyQuitting
 * raises the quitting event separately. Nothing here locks the state, so calls belong on one
 * thread.
 */
#include "platform/services/Application.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>

#include "platform/scene/Engine.h"
#include "platform/base/Log.h"
#include "platform/io/StoredSettings.h"

// Passed on to the spawned program, so that it sees the same environment as the game.
extern char** environ;

namespace engine {

namespace {

// In bytes; exactly 2048 is accepted. The refusal text in IsValidUrl spells the number out, so
// change both together.
constexpr size_t kMaxUrlLength = 2048;

// The initial values double as what a static reset restores, so a new field needs a default that
// suits a fresh run.
struct AppState {
    std::vector<std::string> allowed;
    Application::UrlOpener opener;
    std::vector<std::string> opened;
    bool quitRequested = false;
    Event<> quitting;
    bool keepScreenAwake = false;
    // Empty means the system is asked; a value overrides it.
    std::optional<NetworkReachability> reachability;
    std::filesystem::path persistentDataPath;
    int targetFrameRate = -1;
};

// The reset is registered once, on first use. It assigns a fresh AppState over the old one, so
// references to the state stay valid but their contents change.
AppState& State() {
    static AppState state;
    static const bool registered = [] {
        Engine::RegisterStaticReset([] { State() = AppState{}; });
        return true;
    }();
    (void)registered;
    return state;
}

// A URL as it may be shown in a message: printable, and not too long.
std::string Printable(std::string_view url) {
    // The limit counts input bytes before escaping: a newline comes out as the four characters
    // \x0a, so 200 bytes can grow to 800. Quotes and backslashes are escaped too, because callers
    // put the result between quotes.
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned char c : url.substr(0, 200)) {
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') out += static_cast<char>(c);
        else {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    if (url.size() > 200) out += "...";
    return out;
}

// Returns false whatever it is given, so a check can refuse and explain in one statement; reason
// may be null.
bool Refuse(std::string* reason, std::string text) {
    if (reason) *reason = std::move(text);
    return false;
}

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool IsHostChar(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// End of the authority part (host and port) of a URL that starts with "https://".
size_t AuthorityEnd(std::string_view url) {
    size_t end = url.find_first_of("/?#", 8);
    return end == std::string_view::npos ? url.size() : end;
}

// A path segment after undoing %2e / %2E.
std::string DecodedDots(std::string_view segment) {
    std::string out;
    for (size_t i = 0; i < segment.size(); ++i) {
        if (segment[i] == '%' && i + 2 < segment.size() && segment[i + 1] == '2' && (segment[i + 2] == 'e' || segment[i + 2] == 'E')) {
            out += '.';
            i += 2;
        } else {
            out += segment[i];
        }
    }
    return out;
}

// Kept outside AppState, so a static reset does not forget programs that still have to be
// collected.
std::vector<pid_t>& Children() {
    static std::vector<pid_t> children;
    return children;
}

}  // namespace

bool Application::IsValidUrl(std::string_view url, std::string* reason) {
    if (url.empty()) return Refuse(reason, "the address is empty");
    if (url.size() > kMaxUrlLength) return Refuse(reason, "the address is longer than 2048 characters");
    for (size_t i = 0; i < url.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(url[i]);
        if (c == ' ') return Refuse(reason, "the address has a space at position " + std::to_string(i));
        if (c < 0x20 || c == 0x7F)
            return Refuse(reason, "the address has a control character at position " + std::to_string(i));
        if (c > 0x7F) return Refuse(reason, "the address has a non-ASCII byte at position " + std::to_string(i));
        if (c == '\\') return Refuse(reason, "the address has a backslash");
    }
    // The comparison is case-sensitive. From here on offset 8 is known to be the start of the
    // host.
    if (url.substr(0, 8) != "https://") return Refuse(reason, "only https:// addresses may be opened");
    size_t authorityEnd = AuthorityEnd(url);
    std::string_view authority = url.substr(8, authorityEnd - 8);
    if (authority.find('@') != std::string_view::npos) return Refuse(reason, "the address carries user information ('@')");
    for (char c : authority)
        if (!IsHostChar(c) && c != ':') return Refuse(reason, "the host may only hold letters, digits, '-' and '.'");
    std::string_view host = authority;
    if (size_t colon = authority.find(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        std::string_view port = authority.substr(colon + 1);
        // The length and digit tests come first, so std::stoi sees one to five digits and cannot
        // throw: "443" passes, "65536" and "0" do not.
        if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string_view::npos ||
            std::stoi(std::string(port)) > 65535 || std::stoi(std::string(port)) == 0)
            return Refuse(reason, "the address has a bad port");
    }
    if (host.empty()) return Refuse(reason, "the address has no host");
    for (char c : host)
        if (!IsHostChar(c)) return Refuse(reason, "the host may only hold letters, digits, '-' and '.'");
    if (host.front() == '.' || host.front() == '-' || host.find("..") != std::string_view::npos)
        return Refuse(reason, "the host is malformed");
    std::string_view rest = url.substr(authorityEnd);
    for (size_t i = 0; i < rest.size(); ++i)
        if (rest[i] == '%' && (i + 2 >= rest.size() || !IsHex(rest[i + 1]) || !IsHex(rest[i + 2])))
            return Refuse(reason, "the address has a malformed %-escape");
    // Dots are checked in the path alone; a query or fragment may hold them. Without either,
    // find_first_of gives npos and min takes the whole rest.
    std::string_view path = rest.substr(0, std::min(rest.find_first_of("?#"), rest.size()));
    size_t start = 0;
    // start sits on a slash at each turn. For "/a/%2E./b" the segments are "a" and then "..",
    // which is refused; the empty segment after a final slash passes.
    while (start < path.size()) {
        size_t slash = path.find('/', start + 1);
        if (slash == std::string_view::npos) slash = path.size();
        std::string segment = DecodedDots(path.substr(start + 1, slash - start - 1));
        if (segment == "." || segment == "..") return Refuse(reason, "the path has a '.' or '..' segment");
        start = slash;
    }
    return true;
}

bool Application::IsUrlAllowed(std::string_view url, std::string* reason) {
    if (!IsValidUrl(url, reason)) return false;
    for (const std::string& entry : State().allowed) {
        if (!entry.empty() && entry.back() == '*') {
            // Plain text comparison without the '*': an entry ending in "/help*" matches "/help/1"
            // and also "/helpdesk".
            if (url.substr(0, entry.size() - 1) == std::string_view(entry).substr(0, entry.size() - 1)) return true;
        } else if (url == entry) {
            return true;
        }
    }
    return Refuse(reason, "the address is not on the game's list of pages");
}

// Replaces the whole list. A bad entry is logged and left out while the others are kept.
void Application::SetAllowedUrls(std::vector<std::string> entries) {
    std::vector<std::string> kept;
    for (std::string& e : entries) {
        bool prefix = !e.empty() && e.back() == '*';
        std::string base = prefix ? e.substr(0, e.size() - 1) : e;
        std::string reason;
        if (!IsValidUrl(base, &reason)) {
            Log::Error("allowed page \"" + Printable(e) + "\" dropped: " + reason);
            continue;
        }
        size_t authorityEnd = AuthorityEnd(base);
        // Without the slash a prefix could end inside the host name, and would then match longer
        // hosts that merely begin the same way.
        if (prefix && (authorityEnd >= base.size() || base[authorityEnd] != '/')) {
            Log::Error("allowed page prefix \"" + Printable(e) + "\" dropped: it must reach the '/' after the host");
            continue;
        }
        kept.push_back(std::move(e));
    }
    State().allowed = std::move(kept);
}

const std::vector<std::string>& Application::allowedUrls() { return State().allowed; }

bool Application::OpenURL(std::string_view url) {
    std::string reason;
    if (!IsUrlAllowed(url, &reason)) {
        Log::Warning("not opening \"" + Printable(url) + "\": " + reason);
        return false;
    }
    AppState& s = State();
    std::string accepted(url);
    // Recorded before the opener runs, so openedUrls also lists addresses whose opener is absent
    // or returns false.
    s.opened.push_back(accepted);
    if (!s.opener) {
        Log::Info("would open \"" + accepted + "\" (no browser in this run)");
        return true;
    }
    UrlOpener opener = s.opener;  // it may replace itself
    return opener(accepted);
}

void Application::SetUrlOpener(UrlOpener opener) { State().opener = std::move(opener); }

bool Application::OpenWithXdgOpen(const std::string& url) {
    std::vector<pid_t>& children = Children();
    // waitpid with WNOHANG gives 0 while a child still runs. Finished ones are collected here, at
    // the next call, so opening a page never waits for the program.
    std::erase_if(children, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
    char program[] = "xdg-open";
    std::string arg = url;
    // argv needs writable strings, hence the local copies. No shell is involved, so '&' or ';' in
    // the address has no special meaning.
    char* argv[] = {program, arg.data(), nullptr};
    pid_t pid = 0;
#ifdef __EMSCRIPTEN__
    // A page starts no programs (and the browser build opens no links).
    (void)argv;
    // Takes the same error path as a failed start: logged, and false returned.
    const int err = ENOSYS;
#else
    // posix_spawnp returns the error number itself, so err and not errno goes to strerror. Success
    // means the program was started, not that a page was shown.
    int err = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
#endif
    if (err != 0) {
        Log::Error("cannot start xdg-open for \"" + Printable(url) + "\": " + std::strerror(err));
        return false;
    }
    children.push_back(pid);
    return true;
}

const std::vector<std::string>& Application::openedUrls() { return State().opened; }

void Application::Quit() { State().quitRequested = true; }
bool Application::quitRequested() { return State().quitRequested; }
Event<>& Application::quitting() { return State().quitting; }
void Application::NotifyQuitting() { State().quitting.Raise(); }

bool Application::keepScreenAwake() { return State().keepScreenAwake; }
void Application::SetKeepScreenAwake(bool value) { State().keepScreenAwake = value; }

// An override wins. Otherwise one interface besides loopback whose state is "up" is enough,
// whatever its kind; this tells of a link, not that a server answers.
NetworkReachability Application::internetReachability() {
    if (State().reachability) return *State().reachability;
    std::error_code ec;
    // With the error code a missing folder gives an empty loop instead of an exception, and the
    // answer is NotReachable.
    for (const auto& entry : std::filesystem::directory_iterator("/sys/class/net", ec)) {
        if (entry.path().filename() == "lo") continue;
        std::ifstream in(entry.path() / "operstate");
        std::string state;
        if (in >> state && state == "up") return NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    return NetworkReachability::NotReachable;
}

void Application::OverrideInternetReachability(NetworkReachability value) { State().reachability = value; }
void Application::ClearInternetReachabilityOverride() { State().reachability.reset(); }

RuntimePlatform Application::platform() {
#if defined(__ANDROID__)
    // Tested before __linux__, which Android compilers define as well.
    return RuntimePlatform::Android;
#elif defined(__linux__)
    return RuntimePlatform::LinuxPlayer;
#elif defined(_WIN32)
    return RuntimePlatform::WindowsPlayer;
#elif defined(__APPLE__)
    return RuntimePlatform::OSXPlayer;
#else
    return RuntimePlatform::Other;
#endif
}

const char* Application::platformName() {
    switch (platform()) {
        case RuntimePlatform::LinuxPlayer: return "Linux";
        case RuntimePlatform::WindowsPlayer: return "Windows";
        case RuntimePlatform::OSXPlayer: return "macOS";
        case RuntimePlatform::Android: return "Android";
        case RuntimePlatform::IPhonePlayer: return "iOS";
        case RuntimePlatform::Other: break;
    }
    return "Other";
}

std::filesystem::path Application::persistentDataPath() {
    // An empty path stands for "not set", so setting an empty one brings the default folder back.
    if (!State().persistentDataPath.empty()) return State().persistentDataPath;
    return StoredSettings::DefaultFolder();
}
void Application::SetPersistentDataPath(std::filesystem::path folder) { State().persistentDataPath = std::move(folder); }

int Application::targetFrameRate() { return State().targetFrameRate; }
// Zero and negative rates are all stored as -1, so readers meet either a positive rate or -1.
void Application::SetTargetFrameRate(int fps) { State().targetFrameRate = fps > 0 ? fps : -1; }

}  // namespace engine
