// Links out: the allow-list from the build's links file, hostile package
// names, and no gate meaning no link.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "platform/base/Log.h"
#include "platform/services/Application.h"
#include "platform/ui/UiText.h"
#include "shell/ExternalLinks.h"
#include "shell/GrownUpGate.h"
#include "support/ShellFixture.h"

using namespace engine;
using game::ExternalLinks;

namespace {
// Feeds names and settings files to ExternalLinks and asks Application whether the resulting
// addresses may be opened, then drives the gate that stands before a link. Loading a links file
// changes what the later calls return, since the store prefix, the policy address and the
// allow-list all follow from it. The gate tests build their own small scenes, because the gate is
// reached through the scene that holds it.
class GrownUpGateTest : public ShellFixture {};
}  // namespace

TEST_F(GrownUpGateTest, PackageNamesThatCouldBendTheStoreLinkOpenNothing) {
    // These names carry characters that mean something in an address or don't belong in a package
    // name: slash, ampersand, space, question mark, hash, percent sign, colon and a two-byte
    // letter. The good name further down shows that dots, digits and underscores pass.
    const char* bad[] = {"", "com.example/../../evil", "com.example&id=other", "com example", "com.example?x=1",
                         "com.example#frag", "ex\xC3\xA4mple", "com.example%2F", "https://evil.example"};
    for (const char* name : bad) {
        SCOPED_TRACE(name);
        // The capture is made anew for each name, so an error logged for one name can't satisfy
        // the count of the next.
        LogCapture log;
        EXPECT_EQ(ExternalLinks::StoreLink(name), "");
        EXPECT_GE(log.Count(LogLevel::Error), 1u);
    }
    EXPECT_EQ(ExternalLinks::StoreLink("com.playhouse.police_station2"),
              "https://play.google.com/store/apps/details?id=com.playhouse.police_station2");
    EXPECT_TRUE(Application::IsUrlAllowed(ExternalLinks::StoreLink("com.playhouse.police_station2")));
    EXPECT_TRUE(Application::IsUrlAllowed(ExternalLinks::PrivacyPolicyUrl()));
    // Being https is not enough: an address has to be on the list.
    EXPECT_FALSE(Application::IsUrlAllowed("https://playhouse-studio.example/other"));
}

TEST_F(GrownUpGateTest, ABadLinksFileIsReportedWithItsPlaceAndOpensNothing) {
    const std::filesystem::path dir = UseTempAssets();
    // One file holds three kinds of mistake and one good entry: an http address, a number where
    // text belongs, an unknown key, and a usable store prefix.
    WriteAsset("links.json", R"({"privacyPolicy": "http://plain.example/privacy", "homePage": 7,
                                 "storeLinkPrefix": "https://store.example/app?id=", "extra": 1})");
    std::vector<std::string> errors;
    EXPECT_FALSE(ExternalLinks::Load(dir / "links.json", &errors));
    // Looks for a part of a message, so the folder before the file name doesn't matter.
    auto has = [&](const std::string& s) {
        for (auto& e : errors)
            if (e.find(s) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("links.json: /privacyPolicy: not a safe https address"));
    EXPECT_TRUE(has("links.json: /homePage: expected an https address"));
    EXPECT_TRUE(has("links.json: /extra: unknown key"));
    EXPECT_EQ(ExternalLinks::PrivacyPolicyUrl(), "");
    // Load returned false, yet the good prefix of the same file is in use: a bad entry is dropped
    // by itself and doesn't take the others with it.
    EXPECT_EQ(ExternalLinks::StoreLink("com.good"), "https://store.example/app?id=com.good");
    EXPECT_FALSE(Application::IsUrlAllowed("http://plain.example/privacy"));
}

TEST_F(GrownUpGateTest, WithoutAGateInTheSceneNoLinkOpens) {
    LoadScene(R"({"objects": [{"name": "Empty"}]})");
    // Capturing starts after the scene is loaded, so loading messages stay out of the check.
    LogCapture log;
    EXPECT_FALSE(game::GrownUpGate::RequestLink(ExternalLinks::HomePageUrl()));
    // Four seconds pass so that a link opened late would show up too.
    Step(4);
    EXPECT_TRUE(Application::openedUrls().empty());
    EXPECT_TRUE(log.Contains("no grown-up gate"));
}

TEST_F(GrownUpGateTest, EveryAnswerIsADifferentNumberHoweverManyAnswersAScenePuts) {
    std::string answers, texts, objects;
    const int n = 16;
    for (int i = 0; i < n; ++i) {
        const std::string name = "A" + std::to_string(i);
        // The leading comma is needed because these objects follow a first child already written
        // in the panel's list.
        objects += R"(, {"name": ")" + name + R"(", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}],
                     "children": [{"name": "T", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]})";
        answers += std::string(i ? ", " : "") + "\"Gate/Panel/" + name + "\"";
        texts += std::string(i ? ", " : "") + "\"Gate/Panel/" + name + "/T\"";
    }
    LoadScene(R"({"objects": [{"name": "Gate", "components": [{"type": "Canvas"},
        {"type": "GrownUpGate", "gatePanel": "Gate/Panel", "answerButtons": [)" + answers + R"(], "answerTexts": [)" + texts +
              R"(]}], "children": [{"name": "Panel", "components": [{"type": "RectTransform"}], "children": [{"name": "Q"})" +
              objects + "]}]}]}");
    StepFrames(1);
    // Twenty rounds, as a repeated number could turn up in one round and not in another.
    for (int round = 0; round < 20; ++round) {
        game::GrownUpGate::instance->Ask([] {});
        // Equal texts collapse in the set, so it reaches 16 entries only if no two answers match.
        std::set<std::string> seen;
        for (int i = 0; i < n; ++i)
            seen.insert(GameObject::FindByPath("Gate/Panel/A" + std::to_string(i) + "/T")->GetComponent<Text>()->text);
        EXPECT_EQ(seen.size(), static_cast<size_t>(n));
    }
}
