/*
 * Simulates an advertising service on a clock that moves only with frames. Adverts and the network
 * share one Core: calls on an advert change its flags at once and put the resulting event in
 * Core's queue, and Step later advances the clock, handles a tap and fires what has come due.
 * Drawing, hit testing and the query methods read the same flags, so they agree on what is on
 * screen. The network owns Core while adverts, queued functions and the hit test hold weak
 * pointers, so either side may be destroyed first. Without Install nothing calls Step, and no
 * event is delivered unless the owner calls it directly.
 */
#include "platform/services/LocalAdNetwork.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Engine.h"
#include "platform/ui/EventSystem.h"
#include "platform/input/Input.h"
#include "platform/scene/Screen.h"
#include "platform/scene/Time.h"
#include "platform/ui/UiRenderer.h"

namespace engine {

namespace {

// Scripted failures for one AdKind. The counters run down one per failed attempt; with nextLoads =
// 2 and always off, two loads fail and the third succeeds.
struct Failures {
    int nextLoads = 0;
    bool always = false;
    std::string loadMessage = "No fill";
    int nextShows = 0;
    std::string showMessage = "Internal error";
};

// Indexes Core::failures, which has three slots in AdKind's declared order; a new kind needs a
// larger array.
size_t KindIndex(AdKind k) { return static_cast<size_t>(k); }

}  // namespace

// Declared early because Core keeps weak pointers to both advert classes.
class LocalBanner;
class LocalFullScreen;

// Everything the network's adverts share; adverts hold it weakly, so one that
// outlives its network simply goes quiet.
struct LocalAdNetwork::Core {
    struct Pending {
        // In units of Core::clock, not a time of day.
        double due;
        // Breaks ties between equal due times, so events fire in the order they were posted.
        uint64_t seq;
        std::function<void()> fire;
    };
    double clock = 0;  // unscaled seconds of frames stepped
    uint64_t nextSeq = 1;
    // Kept in posting order, not by due time; Step sorts what it takes out.
    std::vector<Pending> queue;
    float initializeDelay = 0.5f;
    float loadDelay = 0.5f;
    float rewardAfter = 1.0f;
    Failures failures[3];
    std::vector<RecordedAdRequest> requests;
    int initializeCalls = 0;
    bool initialized = false;
    // Empty until SetMediationConsent is called, so "never asked" differs from "refused".
    std::optional<bool> consent;
    bool pauseOnBackground = false;
    // Live adverts, for drawing and taps.
    std::vector<std::weak_ptr<LocalBanner>> banners;
    // Closing or destroying an advert does not clear this, so a live pointer alone does not mean
    // something is showing; showing() must be tested too.
    std::weak_ptr<LocalFullScreen> fullScreen;  // the one shown, if any

    // Only queues, never calls fn directly, so a caller finishes its own work before any handler
    // runs. A negative delay counts as 0.
    void Post(float delay, std::function<void()> fn) {
        queue.push_back({clock + std::max(0.0f, delay), nextSeq++, std::move(fn)});
    }
    // The outcome of a load asked for now: empty for success, else the failure message.
    std::optional<std::string> LoadOutcome(AdKind kind) {
        // A reference, because asking for an outcome uses up one of the counted failures.
        Failures& f = failures[KindIndex(kind)];
        if (f.nextLoads > 0) {
            --f.nextLoads;
            return f.loadMessage;
        }
        if (f.always) return f.loadMessage;
        return std::nullopt;
    }
    // Runs before the outcome is chosen, so failed loads are recorded too. Consent is copied, and
    // later changes leave old records alone.
    void Record(AdKind kind, const std::string& unit, const AdRequest& r) {
        requests.push_back({kind, unit, r.keywords, r.extras, consent});
    }
};

// ---------------------------------------------------------------- adverts

class LocalBanner final : public BannerView, public std::enable_shared_from_this<LocalBanner> {
public:
    // Must be created through a shared_ptr, as CreateBanner does; Load and Tap call
    // shared_from_this.
    LocalBanner(std::weak_ptr<LocalAdNetwork::Core> core, std::string unit, AdSize size)
        : core_(std::move(core)), unit_(std::move(unit)), size_(size) {}

    void Load(const AdRequest& request) override {
        auto core = core_.lock();
        if (!core || destroyed_) return;
        core->Record(AdKind::Banner, unit_, request);
        // Decided now rather than on delivery, so changing the failure settings during the delay
        // does not affect a load already under way.
        auto outcome = core->LoadOutcome(AdKind::Banner);
        // A newer Load cancels the older one's result: if two loads run as generations 1 and 2,
        // the first delivery finds 2 and returns silently. loaded_ is left alone, so a banner
        // already up stays up while it reloads, even if that reload fails.
        int generation = ++loadGeneration_;
        std::weak_ptr<LocalBanner> self = shared_from_this();
        core->Post(core->loadDelay, [self, generation, outcome] {
            auto b = self.lock();
            if (!b || b->destroyed_ || b->loadGeneration_ != generation) return;
            if (outcome) {
                b->OnAdFailedToLoad.Raise(*outcome);
            } else {
                b->loaded_ = true;
                b->OnAdLoaded.Raise();
            }
        });
    }
    // Sets only the flag. Banners start unhidden, so one appears as soon as its load succeeds,
    // without a call to Show.
    void Show() override { hidden_ = false; }
    void Hide() override { hidden_ = true; }
    // Permanent: nothing resets the flag, and events still queued check it before raising.
    void Destroy() override { destroyed_ = true; }

    // The one test shared by drawing, hit testing and taps; keep them on it so that an invisible
    // banner never catches a touch.
    bool Drawn() const { return !destroyed_ && loaded_ && !hidden_; }
    AdSize size() const { return size_; }
    void Tap() {
        auto core = core_.lock();
        if (!core || !Drawn()) return;
        std::weak_ptr<LocalBanner> self = shared_from_this();
        core->Post(0, [self] {
            if (auto b = self.lock(); b && !b->destroyed_) b->OnAdOpening.Raise();
        });
        // The closing event follows half a second of frame time after the opening one; the banner
        // itself stays drawn throughout.
        core->Post(0.5f, [self] {
            if (auto b = self.lock(); b && !b->destroyed_) b->OnAdClosed.Raise();
        });
    }

private:
    std::weak_ptr<LocalAdNetwork::Core> core_;
    std::string unit_;
    AdSize size_;
    bool destroyed_ = false, loaded_ = false, hidden_ = false;
    int loadGeneration_ = 0;
};

// Interstitials and rewarded adverts: full screen, one at a time.
class LocalFullScreen : public std::enable_shared_from_this<LocalFullScreen> {
public:
    LocalFullScreen(std::weak_ptr<LocalAdNetwork::Core> core, std::string unit, AdKind kind)
        : core_(std::move(core)), unit_(std::move(unit)), kind_(kind) {}
    virtual ~LocalFullScreen() = default;

    AdKind kind() const { return kind_; }
    bool showing() const { return showing_; }
    const std::string& unit() const { return unit_; }

    // Raise hooks, bound to the interface's events by the subclasses.
    virtual void RaiseLoaded() = 0;
    virtual void RaiseFailedToLoad(const std::string& m) = 0;
    virtual void RaiseOpening() = 0;
    virtual void RaiseFailedToShow(const std::string& m) = 0;
    virtual void RaiseClosed() = 0;
    // Does nothing by default; only LocalRewarded overrides it, and DoShow schedules it only for
    // rewarded adverts.
    virtual void RaiseReward() {}

    void DoLoad(const AdRequest& request) {
        auto core = core_.lock();
        if (!core || destroyed_) return;
        core->Record(kind_, unit_, request);
        auto outcome = core->LoadOutcome(kind_);
        // Same rule as for banners: only the latest load reports its result.
        int generation = ++loadGeneration_;
        Later(core->loadDelay, [generation, outcome](LocalFullScreen& a) {
            if (a.loadGeneration_ != generation) return;
            if (outcome) {
                a.RaiseFailedToLoad(*outcome);
            } else {
                a.loaded_ = true;
                a.RaiseLoaded();
            }
        });
    }
    bool DoIsLoaded() const { return loaded_ && !destroyed_; }
    // Every refusal is reported through a queued event, not to the caller. The checks run in
    // order, so a counted show failure is used up only by an advert that is loaded while no other
    // is up.
    void DoShow() {
        auto core = core_.lock();
        if (!core || destroyed_) return;
        Failures& f = core->failures[KindIndex(kind_)];
        std::string failure;
        // The advert found in fullScreen may be this one: if it was loaded again while up, a
        // second Show is still refused.
        if (!loaded_) failure = "The advert is not loaded yet";
        else if (auto other = core->fullScreen.lock(); other && other->showing_) failure = "Another advert is showing";
        else if (f.nextShows > 0) {
            --f.nextShows;
            failure = f.showMessage;
            // A counted failure spends the advert, which must be loaded again; the two refusals
            // above leave loaded_ as it was.
            loaded_ = false;
        }
        if (!failure.empty()) {
            Later(0, [failure](LocalFullScreen& a) { a.RaiseFailedToShow(failure); });
            return;
        }
        loaded_ = false;  // an advert is shown once
        showing_ = true;
        // Identifies this showing for the reward timer. With rewardAfter 1, an advert shown at
        // 10.0, closed at 10.4 and shown again at 10.95 gets nothing from the first timer at 11.0,
        // as the number is now 2; the second timer pays at 11.95.
        int show = ++showGeneration_;
        core->fullScreen = weak_from_this();
        Later(0, [](LocalFullScreen& a) { a.RaiseOpening(); });
        if (kind_ == AdKind::Rewarded)
            Later(core->rewardAfter, [show](LocalFullScreen& a) {
                if (a.showing_ && a.showGeneration_ == show) a.RaiseReward();
            });
    }
    // The flag drops at once, so another advert may be shown before OnAdClosed is delivered. A
    // second Close finds it down and raises nothing.
    void Close() {
        if (!showing_) return;
        showing_ = false;
        Later(0, [](LocalFullScreen& a) { a.RaiseClosed(); });
    }
    // Clearing showing_ frees the screen for the next advert. No OnAdClosed follows, because Later
    // drops every event of a destroyed advert.
    void DoDestroy() {
        destroyed_ = true;
        showing_ = false;
        loaded_ = false;
    }

private:
    // fn(*this) during a later frame step, unless destroyed meanwhile.
    void Later(float delay, std::function<void(LocalFullScreen&)> fn) {
        auto core = core_.lock();
        if (!core) return;
        // Weak, so a queued event does not keep alive an advert the game has dropped; its event is
        // then skipped.
        std::weak_ptr<LocalFullScreen> self = weak_from_this();
        core->Post(delay, [self, fn = std::move(fn)] {
            if (auto a = self.lock(); a && !a->destroyed_) fn(*a);
        });
    }

    std::weak_ptr<LocalAdNetwork::Core> core_;
    std::string unit_;
    AdKind kind_;
    bool destroyed_ = false, loaded_ = false, showing_ = false;
    int loadGeneration_ = 0, showGeneration_ = 0;
};

// One local full-screen advert of either kind: the SDK side (Base) wired to the shared logic.
template <class Base, AdKind Kind>
class LocalFullScreenAd : public Base, public LocalFullScreen {
public:
    LocalFullScreenAd(std::weak_ptr<LocalAdNetwork::Core> core, std::string unit)
        : LocalFullScreen(std::move(core), std::move(unit), Kind) {}
    void Load(const AdRequest& r) override { DoLoad(r); }
    bool IsLoaded() const override { return DoIsLoaded(); }
    void Show() override { DoShow(); }
    void Destroy() override { DoDestroy(); }
    // this-> is needed here and below because the events are members of a base that depends on a
    // template parameter.
    void RaiseLoaded() override { this->OnAdLoaded.Raise(); }
    void RaiseFailedToLoad(const std::string& m) override { this->OnAdFailedToLoad.Raise(m); }
    void RaiseOpening() override { this->OnAdOpening.Raise(); }
    void RaiseFailedToShow(const std::string& m) override { this->OnAdFailedToShow.Raise(m); }
    void RaiseClosed() override { this->OnAdClosed.Raise(); }
};

using LocalInterstitial = LocalFullScreenAd<InterstitialAd, AdKind::Interstitial>;

class LocalRewarded final : public LocalFullScreenAd<RewardedAd, AdKind::Rewarded> {
public:
    using LocalFullScreenAd::LocalFullScreenAd;
    // The reward is fixed: type "reward", amount 1.
    void RaiseReward() override { OnUserEarnedReward.Raise(AdReward{"reward", 1}); }
};

// ---------------------------------------------------------------- network

LocalAdNetwork::LocalAdNetwork() : core_(std::make_shared<Core>()) {}

// The hook and the overlay capture this, so they must be removed before the object goes. The
// current SDK is cleared only if it is this one, which leaves a replacement in place.
LocalAdNetwork::~LocalAdNetwork() {
    Uninstall();
    if (AdsSdk::Current() == this) AdsSdk::SetCurrent(nullptr);
}

void LocalAdNetwork::Install() {
    Uninstall();
    hookId_ = Engine::AddHook(FramePhase::Input, [this] { Step(); });
    overlayId_ = UiRenderer::AddOverlay([this](DrawList& l, int w, int h) { Append(l, w, h); });
    std::weak_ptr<Core> weak = core_;
    // Captures a weak Core instead of this. A full-screen advert claims every point, a banner only
    // its own rectangle.
    EventSystem::SetOverlayHitTest([weak](Vector2 p) {
        auto core = weak.lock();
        if (!core) return false;
        if (auto f = core->fullScreen.lock(); f && f->showing()) return true;
        for (auto& wb : core->banners)
            if (auto b = wb.lock(); b && b->Drawn() && BannerRect(b->size(), Screen::width(), Screen::height()).Contains(p))
                return true;
        return false;
    });
}

void LocalAdNetwork::Uninstall() {
    if (hookId_) Engine::RemoveHook(hookId_);
    // The hit test is cleared only by a network that installed one, so destroying an uninstalled
    // network does not disturb another's.
    if (overlayId_) {
        UiRenderer::RemoveOverlay(overlayId_);
        EventSystem::SetOverlayHitTest(nullptr);
    }
    // Zero means "not installed", which makes a repeated Uninstall harmless.
    hookId_ = overlayId_ = 0;
}

void LocalAdNetwork::SetInitializeDelay(float s) { core_->initializeDelay = s; }
// Read when a load is asked for, so loads already queued keep their old delay.
void LocalAdNetwork::SetLoadDelay(float s) { core_->loadDelay = s; }
void LocalAdNetwork::SetRewardAfter(float s) { core_->rewardAfter = s; }

void LocalAdNetwork::FailNextLoads(AdKind kind, int count, const std::string& message) {
    Failures& f = core_->failures[KindIndex(kind)];
    // Replaces the remaining count rather than adding to it; zero or a negative number cancels it.
    f.nextLoads = std::max(0, count);
    f.loadMessage = message;
}
void LocalAdNetwork::SetFailAlways(AdKind kind, bool on, const std::string& message) {
    Failures& f = core_->failures[KindIndex(kind)];
    f.always = on;
    // The same text field that FailNextLoads sets, so the later of the two calls decides the
    // message for both.
    f.loadMessage = message;
}
void LocalAdNetwork::FailNextShows(AdKind kind, int count, const std::string& message) {
    Failures& f = core_->failures[KindIndex(kind)];
    // Only full-screen adverts consult this count; banners have no failing show.
    f.nextShows = std::max(0, count);
    f.showMessage = message;
}

const std::vector<RecordedAdRequest>& LocalAdNetwork::requests() const { return core_->requests; }
int LocalAdNetwork::initializeCalls() const { return core_->initializeCalls; }
bool LocalAdNetwork::initialized() const { return core_->initialized; }
std::optional<bool> LocalAdNetwork::mediationConsent() const { return core_->consent; }
bool LocalAdNetwork::pauseOnBackground() const { return core_->pauseOnBackground; }

bool LocalAdNetwork::bannerShowing() const {
    for (auto& wb : core_->banners)
        if (auto b = wb.lock(); b && b->Drawn()) return true;
    return false;
}
bool LocalAdNetwork::interstitialShowing() const {
    auto f = core_->fullScreen.lock();
    return f && f->showing() && f->kind() == AdKind::Interstitial;
}
bool LocalAdNetwork::rewardedShowing() const {
    auto f = core_->fullScreen.lock();
    return f && f->showing() && f->kind() == AdKind::Rewarded;
}

void LocalAdNetwork::CloseInterstitialForTest() {
    // The kind is checked so that a test cannot close the other sort of advert; Close itself
    // ignores one that is not showing.
    if (auto f = core_->fullScreen.lock(); f && f->kind() == AdKind::Interstitial) f->Close();
}
void LocalAdNetwork::CloseRewardedForTest() {
    if (auto f = core_->fullScreen.lock(); f && f->kind() == AdKind::Rewarded) f->Close();
}
// Taps only the first drawn banner in creation order, and does nothing if there is none.
void LocalAdNetwork::TapBannerForTest() {
    for (auto& wb : core_->banners)
        if (auto b = wb.lock(); b && b->Drawn()) {
            b->Tap();
            return;
        }
}

// Each call counts and gets its own completion, even when already initialized. An empty onComplete
// is allowed.
void LocalAdNetwork::Initialize(std::function<void()> onComplete) {
    ++core_->initializeCalls;
    // Core's own queue stores this function, so a strong pointer here would make Core keep itself
    // alive.
    std::weak_ptr<Core> weak = core_;
    core_->Post(core_->initializeDelay, [weak, done = std::move(onComplete)] {
        auto core = weak.lock();
        if (!core) return;
        // Set before the callback, so code run by it already sees initialized() as true.
        core->initialized = true;
        if (done) done();
    });
}

void LocalAdNetwork::SetiOSAppPauseOnBackground(bool pause) { core_->pauseOnBackground = pause; }
void LocalAdNetwork::SetMediationConsent(bool consent) { core_->consent = consent; }

// The position is ignored, since BannerRect has one fixed place at the top.
std::shared_ptr<BannerView> LocalAdNetwork::CreateBanner(const std::string& unit, AdSize size, AdPosition) {
    auto b = std::make_shared<LocalBanner>(core_, unit, size);
    // Drops entries for banners that no longer exist, so the list does not grow with each one
    // created.
    std::erase_if(core_->banners, [](const std::weak_ptr<LocalBanner>& w) { return w.expired(); });
    core_->banners.push_back(b);
    return b;
}
std::shared_ptr<InterstitialAd> LocalAdNetwork::CreateInterstitial(const std::string& unit) {
    // Not listed in Core as banners are; DoShow registers the advert when it goes up.
    return std::make_shared<LocalInterstitial>(core_, unit);
}
std::shared_ptr<RewardedAd> LocalAdNetwork::CreateRewarded(const std::string& unit) {
    return std::make_shared<LocalRewarded>(core_, unit);
}

// At 1920 x 1080 the height is round(97.2) = 97, so y is 983; a banner other than SmartBanner is
// 97 * 6.4 = 620.8 wide and starts at x = 649.6. On a 480-pixel-high screen the minimum of 50
// applies.
UiRect LocalAdNetwork::BannerRect(AdSize size, int w, int h) {
    float height = std::max(50.0f, std::round(static_cast<float>(h) * 0.09f));
    float width = size == AdSize::SmartBanner ? static_cast<float>(w) : std::min(static_cast<float>(w), height * 6.4f);
    return {(static_cast<float>(w) - width) * 0.5f, static_cast<float>(h) - height, width, height};
}

// At 1920 x 1080 the side is 108 and the margin 27, which puts the corner at (1785, 945). The side
// never drops below 48.
UiRect LocalAdNetwork::CloseButtonRect(int w, int h) {
    float side = std::max(48.0f, std::round(static_cast<float>(h) * 0.1f));
    float margin = std::round(side * 0.25f);
    return {static_cast<float>(w) - margin - side, static_cast<float>(h) - margin - side, side, side};
}

void LocalAdNetwork::Step() {
    Core& core = *core_;
    // Advanced before taps and delivery, so an event posted by a tap below is due at the new time
    // and goes out in this same step.
    core.clock += Time::unscaledDeltaTime();

    if (Input::GetMouseButtonUp(0)) {
        Vector2 p = Input::mousePosition().xy();
        int w = Screen::width(), h = Screen::height();
        // While a full-screen advert is up, banners get no taps, even when the tap misses the
        // close button.
        if (auto f = core.fullScreen.lock(); f && f->showing()) {
            if (CloseButtonRect(w, h).Contains(p)) f->Close();
        } else {
            for (auto& wb : core.banners)
                if (auto b = wb.lock(); b && b->Drawn() && BannerRect(b->size(), w, h).Contains(p)) {
                    b->Tap();
                    break;
                }
        }
    }

    if (core.queue.empty()) return;
    // Take what is due now; whatever the handlers post waits for a later step.
    std::vector<Core::Pending> due;
    std::erase_if(core.queue, [&](Core::Pending& p) {
        // The small tolerance lets an event fire when summed frame times land just short of its
        // due time.
        if (p.due > core.clock + 1e-6) return false;
        due.push_back(std::move(p));
        return true;
    });
    // Orders by due time, not by call: if one long frame makes events for 2.5 and 2.2 due
    // together, the 2.2 one fires first even if posted second.
    std::sort(due.begin(), due.end(), [](const Core::Pending& a, const Core::Pending& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    std::shared_ptr<Core> keep = core_;  // a handler may destroy the network
    // Works on the local list, so handlers can post to the queue without disturbing this loop.
    // Nothing after this point may use this.
    for (auto& p : due) p.fire();
}

void LocalAdNetwork::Append(DrawList& list, int w, int h) const {
    const Core& core = *core_;
    int order = 0;
    // treeOrder rises with each item added, so a background must be added before its text, and
    // banners before the full-screen advert.
    auto stamp = [&](DrawItem& item) {
        item.sortingLayer = UiRenderer::kOverlaySortingLayer;
        item.sortingOrder = 0;
        item.treeOrder = static_cast<uint64_t>(order++);
        return &item;
    };
    auto addText = [&](const std::string& text, float size, Color color, const UiRect& r) {
        // Rectangles here have a bottom-left origin while the text's y is measured from the top: a
        // banner at y 983 with height 97 on a 1080-pixel-high screen gives 0.
        stamp(list.AddText(text, size, color, r.x, static_cast<float>(h) - (r.y + r.height), r.width, r.height));
    };
    for (auto& wb : core.banners) {
        auto b = wb.lock();
        if (!b || !b->Drawn()) continue;
        UiRect r = BannerRect(b->size(), w, h);
        stamp(UiRenderer::AddRect(list, r, h, nullptr, {1, 0.93f, 0.55f, 1}));
        addText("Test advert", r.height * 0.45f, {0.1f, 0.1f, 0.1f, 1}, r);
    }
    if (auto f = core.fullScreen.lock(); f && f->showing()) {
        UiRect screen{0, 0, static_cast<float>(w), static_cast<float>(h)};
        stamp(UiRenderer::AddRect(list, screen, h, nullptr, {0.12f, 0.16f, 0.3f, 1}));
        const char* title = f->kind() == AdKind::Rewarded ? "Test advert (rewarded)" : "Test advert";
        addText(title, static_cast<float>(h) * 0.08f, {1, 1, 1, 1}, screen);
        UiRect unit{0, static_cast<float>(h) * 0.3f, static_cast<float>(w), static_cast<float>(h) * 0.1f};
        addText(f->unit(), static_cast<float>(h) * 0.03f, {0.8f, 0.8f, 0.8f, 1}, unit);
        // The same rectangle that Step tests for taps, so the drawn button and the active area
        // match.
        UiRect close = CloseButtonRect(w, h);
        stamp(UiRenderer::AddRect(list, close, h, nullptr, {0.9f, 0.9f, 0.9f, 1}));
        addText("X", close.height * 0.6f, {0.1f, 0.1f, 0.1f, 1}, close);
    }
}

}  // namespace engine
