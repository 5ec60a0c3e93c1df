// Application services: which web pages may open, quitting, and the flags the front end reads.
#include "platform/services/Application.h"

#include <gtest/gtest.h>

#include "platform/scene/Engine.h"
#include "platform/base/Log.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// An allowed entry is either one exact address, like this one, or a prefix that ends in '*', like
// the store entry below. With the store entry, any address that starts with the text before the
// '*' is accepted, whatever app id follows.
const char* kPrivacy = "https://example.com/privacy";
const char* kStorePrefix = "https://play.google.com/store/apps/details?id=*";

// Puts a recording opener in place of the real one, so no test starts a browser. An address lands
// in opened only after OpenURL has accepted it, which makes the list a check on what gets past the
// rules. The opener captures this, so it may be called only while the fixture is alive.
class ApplicationTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Application::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    std::vector<std::string> opened;
};

}  // namespace

TEST_F(ApplicationTest, OnlyPagesFromTheGamesListReachTheBrowser) {
    Application::SetAllowedUrls({kPrivacy, kStorePrefix});
    EXPECT_TRUE(Application::OpenURL("https://example.com/privacy"));
    EXPECT_TRUE(Application::OpenURL("https://play.google.com/store/apps/details?id=com.example.playhouse"));
    // The capture begins after the two accepted calls, so the single warning counted below belongs
    // to the refused address.
    LogCapture log;
    EXPECT_FALSE(Application::OpenURL("https://example.com/other"));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/privacy",
                                                "https://play.google.com/store/apps/details?id=com.example.playhouse"}));
    // Application keeps its own record beside the opener's. Both must agree, and the refused
    // address must be in neither.
    EXPECT_EQ(Application::openedUrls(), opened);
    ASSERT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("https://example.com/other"));
}

TEST_F(ApplicationTest, AddressesThatAreRefused) {
    Application::SetAllowedUrls({kPrivacy, kStorePrefix, "https://example.com/help/*"});
    const std::string store = "https://play.google.com/store/apps/details?id=";
    struct Case {
        std::string url;
        bool allowed;
        const char* reason;  // part of the logged reason for a refusal
    };
    // Two rows depend on how their string is built. The one with \0 passes the length 28, which is
    // the 27 characters of the privacy address plus the NUL; without the length the string would
    // end at the NUL and equal the allowed address. The one with 3000 letters starts with the
    // store prefix, so only its length can refuse it.
    std::vector<Case> cases = {
        {"https://example.com/privacy", true, ""},
        {store + "com.example.playhouse", true, ""},
        {"https://example.com/help/topics/sound%20off", true, ""},
        {"http://example.com/privacy", false, "only https://"},
        {"HTTPS://example.com/privacy", false, "only https://"},
        {"javascript:alert(1)", false, "only https://"},
        {"file:///etc/passwd", false, "only https://"},
        {"data:text/html,hi", false, "only https://"},
        {"//example.com/privacy", false, "only https://"},
        {"", false, "empty"},
        {"https://user@example.com/privacy", false, "user information"},
        {"https://example.com@evil.example/privacy", false, "user information"},
        {"https://example.com:pw@evil.example/", false, "user information"},
        {"https://example.com/privacy with space", false, "space"},
        {"https://example.com/privacy\n", false, "control"},
        {"https://example.com/privacy\r\nX: y", false, "control"},
        {"https://example.com/\tprivacy", false, "control"},
        {std::string("https://example.com/privacy\0", 28), false, "control"},
        {"https://ex\xc3\xa4mple.com/privacy", false, "non-ASCII"},
        {"https://example.com\\@evil.example/privacy", false, "backslash"},
        {"https://evil.example/privacy", false, "not on the game's list"},
        {"https://example.com.evil.example/privacy", false, "not on the game's list"},
        {"https://example.com/privacy?track=1", false, "not on the game's list"},
        {"https://example.com/privacy/", false, "not on the game's list"},
        {"https://example.com/help/../admin", false, "'..' segment"},
        {"https://example.com/help/%2e%2E/admin", false, "'..' segment"},
        {"https://example.com/help/./x", false, "'..' segment"},
        {"https://example.com/help/%zz", false, "%-escape"},
        {"https://example.com/help/%4", false, "%-escape"},
        {"https://example.com:99999/privacy", false, "port"},
        {"https://example.com:/privacy", false, "port"},
        {"https://[::1]/privacy", false, "host may only"},
        {"https:///privacy", false, "no host"},
        {store + std::string(3000, 'a'), false, "longer than 2048"},
    };
    for (const Case& c : cases) {
        // Cut to 80 characters so that the 3000-letter row does not flood a failure message.
        SCOPED_TRACE(c.url.substr(0, 80));
        opened.clear();
        // A new capture for each row keeps the count of warnings at one per refusal instead of
        // adding up over the table.
        LogCapture log;
        EXPECT_EQ(Application::OpenURL(c.url), c.allowed);
        EXPECT_EQ(opened.size(), c.allowed ? 1u : 0u);
        if (!c.allowed) {
            // ASSERT rather than EXPECT: without a logged line, lines[0] below would read past the
            // end.
            ASSERT_EQ(log.Count(LogLevel::Warning), 1u);
            EXPECT_TRUE(log.Contains(c.reason)) << log.lines[0].text;
            // Only bytes from 0x20 to 0x7E pass. A raw line break from the address (0x0A) would
            // fail here, and so would the UTF-8 bytes of the non-ASCII row, which are negative
            // where char is signed and above 0x7F where it is not.
            for (char ch : log.lines[0].text)
                EXPECT_TRUE(ch >= 0x20 && ch < 0x7F) << "the message shows the address escaped";
        }
    }
}

// A bad entry costs only itself: of six entries the good one stays and the other five log one
// error each. A '*' is accepted only once the host has ended and the path has begun, since
// otherwise the host itself could be continued.
TEST_F(ApplicationTest, ListEntriesThatCouldBeStretchedAreDropped) {
    LogCapture log;
    Application::SetAllowedUrls({
        kPrivacy,
        "https://example.com*",           // would also allow https://example.com.evil.example/
        "https://example.com?x=*",        // the prefix stops before the path
        "http://example.com/",            // not https
        "https://user@example.com/page",  // user information
        "javascript:*",
    });
    EXPECT_EQ(Application::allowedUrls(), (std::vector<std::string>{kPrivacy}));
    EXPECT_EQ(log.Count(LogLevel::Error), 5u);
    EXPECT_FALSE(Application::OpenURL("https://example.com.evil.example/"));
    EXPECT_TRUE(opened.empty());
}

// OpenURL's result says that the address was accepted, not that a browser came up. Without an
// opener it still returns true and still adds the address to openedUrls.
TEST_F(ApplicationTest, WithoutAnOpenerAnAcceptedPageIsOnlyLogged) {
    Application::SetUrlOpener(nullptr);  // tests and headless runs: nothing is started
    Application::SetAllowedUrls({kPrivacy});
    LogCapture log;
    EXPECT_TRUE(Application::OpenURL(kPrivacy));
    EXPECT_TRUE(log.Contains("would open \"https://example.com/privacy\""));
    EXPECT_EQ(Application::openedUrls(), (std::vector<std::string>{kPrivacy}));
}

TEST_F(ApplicationTest, FlagsForTheFrontEndAndTheirReset) {
    int quittingCalls = 0;
    Application::quitting().Add(nullptr, [&] { ++quittingCalls; });
    Application::SetAllowedUrls({kPrivacy});
    // Quit raises a flag for the loop to read. The handler count of 1 after both Quit and
    // NotifyQuitting shows that the two do not each run the handlers.
    Application::Quit();
    Application::SetKeepScreenAwake(true);
    Application::SetTargetFrameRate(60);
    Application::OverrideInternetReachability(NetworkReachability::NotReachable);
    Application::SetPersistentDataPath("/tmp/playhouse-data");
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_TRUE(Application::keepScreenAwake());
    EXPECT_EQ(Application::targetFrameRate(), 60);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
    EXPECT_EQ(Application::persistentDataPath(), "/tmp/playhouse-data");
    Application::NotifyQuitting();
    EXPECT_EQ(quittingCalls, 1);

    // Every value set above has to fall back here, or one test's settings would leak into the
    // next. For the frame rate, -1 means that the game asks for none.
    Engine::Reset();
    EXPECT_FALSE(Application::quitRequested());
    EXPECT_FALSE(Application::keepScreenAwake());
    EXPECT_EQ(Application::targetFrameRate(), -1);
    EXPECT_TRUE(Application::allowedUrls().empty());
    EXPECT_TRUE(Application::openedUrls().empty());
    EXPECT_FALSE(Application::persistentDataPath().empty()) << "falls back to the stored settings' folder";
    // The handler refers to quittingCalls on this test's stack, so one that survived the reset
    // could later write to a variable that no longer exists.
    Application::NotifyQuitting();
    EXPECT_EQ(quittingCalls, 1) << "handlers do not outlive a reset";
    EXPECT_STREQ(Application::platformName(), "Linux");
}
