// The application configuration: member defaults, store keys, malformed documents, the choice
// of promoted games, the provider's start-up failure and the packed document itself.

#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "framework/AlarmNotificationsSettings.h"
#include "framework/AppConfig.h"
#include "framework/AppConfigProvider.h"
#include "framework/AppContainer.h"
#include "framework/AppStatic.h"
#include "framework/ServerUriProvider.h"
#include "framework/TargetStore.h"
#include "tests/ads/AdsTestSupport.h"

namespace framework_test {
namespace {

using namespace VantaSubmodules::VantaCommon::Config;
using ads_test::SettingsGuard;

// Captures log lines for the life of the test.
class CaptureLog {
public:
    // capture is declared further down, but its initialiser runs before this body, so the sink
    // already exists when it is added.
    CaptureLog() { engine::Log::AddSink(capture); }
    ~CaptureLog() { engine::Log::RemoveSink(capture); }
    std::shared_ptr<engine::LogCapture> capture = std::make_shared<engine::LogCapture>();
};

// The store entry is present but empty, so each value below comes from a default and not from the
// document. An absent store would have no entry, and at() would throw.
TEST(FrameworkAppConfigTest, OmittedMembersTakeTheirDefaults) {
    auto config = AppConfig::Parse(R"({"MobileStoreConfigs": {"STORE_GOOGLEPLAY": {}}})", "test");
    ASSERT_TRUE(config);
    const MobileStoreConfig& c = config->MobileStoreConfigs.at(StoreId::STORE_GOOGLEPLAY);
    struct Case {
        const char* member;
        int value, expected;
    };
    // Where a network has both waits, the default is 1 second after a normal load and 15 after an
    // error. The names only label a failing row.
    const Case ints[] = {
        {"BannerCheckDelaySeconds", c.BannerCheckDelaySeconds, 0},
        {"InterstitialColdownSeconds", c.InterstitialColdownSeconds, 0},
        {"Admob_waitLoadAfterNormalSeconds", c.Admob_waitLoadAfterNormalSeconds, 1},
        {"Admob_waitLoadAfterErrorSeconds", c.Admob_waitLoadAfterErrorSeconds, 15},
        {"UnityAds_waitLoadAfterNormalSeconds", c.UnityAds_waitLoadAfterNormalSeconds, 1},
        {"UnityAds_waitLoadAfterErrorSeconds", c.UnityAds_waitLoadAfterErrorSeconds, 15},
        {"Yandex_waitLoadAfterNormalSeconds", c.Yandex_waitLoadAfterNormalSeconds, 1},
        {"Yandex_waitLoadAfterErrorSeconds", c.Yandex_waitLoadAfterErrorSeconds, 15},
        {"Kidoz_waitLoadAfterErrorSeconds", c.Kidoz_waitLoadAfterErrorSeconds, 15},
        {"Huawei_waitLoadAfterErrorSeconds", c.Huawei_waitLoadAfterErrorSeconds, 15},
    };
    for (const Case& k : ints) EXPECT_EQ(k.value, k.expected) << k.member;
    EXPECT_FALSE(c.Admob_useAppOpen);
    EXPECT_FALSE(c.BackFill_skippableReward);
    EXPECT_EQ(c.Admob_appOpenOrientation, ScreenOrientation::Portrait);
    EXPECT_EQ(c.Account, AccountId::Account0);
    EXPECT_TRUE(c.Admob_idBanner.empty());
    EXPECT_TRUE(c.Admob_testDevices.empty());
    EXPECT_TRUE(config->AppId.empty());
    EXPECT_EQ(config->Rating, 0);
    // A store config made in code has the same defaults.
    EXPECT_EQ(MobileStoreConfig{}.Admob_waitLoadAfterErrorSeconds, 15);
}

// A store key may be the enumerator's name or its number written as text. Enum values work in both
// forms too: Account is given as 3 and the orientation as a name. Unknown members, here "Unknown"
// and "SomethingNew", do not stop the members around them from being read.
TEST(FrameworkAppConfigTest, MembersAreMatchedByNameAndStoreKeysByMemberName) {
    auto config = AppConfig::Parse(R"({
        "AppId": "com.example.game", "Unknown": {"deep": [1, 2]}, "Rating": 4.5, "VotesCount": 1200,
        "MobileStoreConfigs": {
            "STORE_GOOGLEPLAY": {"BannerCheckDelaySeconds": 30, "Admob_idBanner": "banner-id", "Admob_useNpa": true,
                                 "Admob_testDevices": ["a", "b"], "Admob_appOpenOrientation": "LandscapeLeft",
                                 "Account": 3, "SomethingNew": 1},
            "5": {"Yandex_idReward": "yandex-reward"}},
        "CrossPromoConfig": {"AvailableCrossPromos": {"DEFAULT": ["one"], "STORE_APPSTORE": ["two", "three"]}},
        "LocalizedAppName": {"en": "Game", "pt-BR": "Jogo"},
        "LocalizedAppNameStores": {"STORE_GOOGLEPLAY": {"en": "Game for Play"}},
        "Links": {"STORE_GOOGLEPLAY": "https://store.invalid/game"},
        "OverrideAppID": {"STORE_AMAZON": "amazon.id"}})",
                                   "test");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->AppId, "com.example.game");
    EXPECT_FLOAT_EQ(config->Rating, 4.5f);
    EXPECT_EQ(config->VotesCount, 1200);
    const auto& gp = config->MobileStoreConfigs.at(StoreId::STORE_GOOGLEPLAY);
    EXPECT_EQ(gp.BannerCheckDelaySeconds, 30);
    EXPECT_EQ(gp.Admob_idBanner, "banner-id");
    EXPECT_TRUE(gp.Admob_useNpa);
    EXPECT_EQ(gp.Admob_testDevices, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(gp.Admob_appOpenOrientation, ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(gp.Account, AccountId::Account3);
    // The document calls this store "5", so the lookup succeeds only if numeric keys are converted
    // to the enum.
    EXPECT_EQ(config->MobileStoreConfigs.at(StoreId::STORE_YANDEX).Yandex_idReward,
              "yandex-reward");
    EXPECT_EQ(config->CrossPromoConfig.AvailableCrossPromos.at(StoreId::STORE_APPSTORE).size(), 2u);
    EXPECT_EQ(config->LocalizedAppName.at("pt-BR"), "Jogo");
    EXPECT_EQ(config->LocalizedAppNameStores.at(StoreId::STORE_GOOGLEPLAY).at("en"),
              "Game for Play");
    EXPECT_EQ(config->Links.at(StoreId::STORE_GOOGLEPLAY), "https://store.invalid/game");
    EXPECT_EQ(config->OverrideAppID.at(StoreId::STORE_AMAZON), "amazon.id");
}

// Parse reports failure through an empty result and a log line, not through an exception that
// callers would have to catch.
TEST(FrameworkAppConfigTest, MalformedDocumentsAreRefusedWithOneLineNamingTheSource) {
    // The array, null and the string are valid JSON, so the check that the top level is an object
    // is separate from the syntax check. The trailing comma rules out lenient parsing, and the
    // last entry begins with bytes that are not valid UTF-8.
    const char* documents[] = {
        "", "{", "[1, 2]", "null", "\"text\"", "{\"AppId\": \"x\",}", "\xff\xfe{}"};
    for (const char* text : documents) {
        // A new capture for each document, so the expected count of one applies to that document
        // alone.
        CaptureLog log;
        EXPECT_FALSE(AppConfig::Parse(text, "AppConfig/broken")) << text;
        EXPECT_EQ(log.capture->Size(), 1u) << text;
        EXPECT_TRUE(log.capture->Contains("AppConfig: 'AppConfig/broken'")) << text;
    }
}

// An error costs only the smallest part that holds it: a member falls back to its default, a map
// entry is dropped, and parsing goes on.
TEST(FrameworkAppConfigTest, WrongTypedMembersKeepTheirDefaultsAndTheRestCounts) {
    CaptureLog log;
    // Nothing is coerced: 1.5 is not truncated to an int, 1 is not taken as true, and 12 does not
    // become a string. 99999999999 is a whole number but does not fit a 32-bit int, so it is
    // refused instead of wrapping.
    auto config = AppConfig::Parse(R"({
        "AppId": 12, "VotesCount": 1.5, "Rating": "high",
        "MobileStoreConfigs": {
            "STORE_GOOGLEPLAY": {"Admob_waitLoadAfterErrorSeconds": "soon", "Admob_useNpa": 1,
                                 "BannerCheckDelaySeconds": 99999999999, "InterstitialColdownSeconds": 45,
                                 "Admob_testDevices": ["a", 2], "Account": 9, "Admob_appOpenOrientation": "Sideways"},
            "STORE_NOWHERE": {"BannerCheckDelaySeconds": 5},
            "STORE_YANDEX": "not an object"},
        "Links": {"STORE_GOOGLEPLAY": 7, "DEFAULT": "https://ok.invalid"},
        "CrossPromoConfig": {"AvailableCrossPromos": {"DEFAULT": "vault-runner"}}})",
                                   "AppConfig/mixed");
    ASSERT_TRUE(config);
    const auto& gp = config->MobileStoreConfigs.at(StoreId::STORE_GOOGLEPLAY);
    EXPECT_EQ(gp.Admob_waitLoadAfterErrorSeconds, 15);
    EXPECT_FALSE(gp.Admob_useNpa);
    EXPECT_EQ(gp.BannerCheckDelaySeconds, 0);
    EXPECT_EQ(gp.InterstitialColdownSeconds, 45);
    // One number among the strings discards the whole list; the valid "a" is not kept on its own.
    EXPECT_TRUE(gp.Admob_testDevices.empty());
    // 9 is a well-formed integer but not an accepted account, so enum numbers are checked against
    // the known values and not simply cast.
    EXPECT_EQ(gp.Account, AccountId::Account0);
    EXPECT_EQ(gp.Admob_appOpenOrientation, ScreenOrientation::Portrait);
    // Only STORE_GOOGLEPLAY remains. An unknown store name and a store whose value is not an
    // object leave no entry at all, rather than one filled with defaults.
    EXPECT_EQ(config->MobileStoreConfigs.size(), 1u);
    EXPECT_EQ(config->Links.size(), 1u);
    EXPECT_EQ(config->Links.at(StoreId::DEFAULT), "https://ok.invalid");
    // A bare string is not promoted to a list of one, so DEFAULT gets no entry here.
    EXPECT_TRUE(config->CrossPromoConfig.AvailableCrossPromos.empty());
    // Each complaint quotes the dotted path from the document root. Including the quotes in the
    // search makes it match the complete path and not part of a longer one.
    for (const char* member :
         {"'AppId'", "'VotesCount'", "'Rating'",
          "'MobileStoreConfigs.STORE_GOOGLEPLAY.Admob_waitLoadAfterErrorSeconds'",
          "'MobileStoreConfigs.STORE_GOOGLEPLAY.Admob_useNpa'",
          "'MobileStoreConfigs.STORE_GOOGLEPLAY.BannerCheckDelaySeconds'",
          "'MobileStoreConfigs.STORE_GOOGLEPLAY.Admob_testDevices'",
          "'MobileStoreConfigs.STORE_GOOGLEPLAY.Account'",
          "'MobileStoreConfigs.STORE_GOOGLEPLAY.Admob_appOpenOrientation'",
          "'MobileStoreConfigs.STORE_NOWHERE'", "'MobileStoreConfigs.STORE_YANDEX'",
          "'Links.STORE_GOOGLEPLAY'", "'CrossPromoConfig.AvailableCrossPromos.DEFAULT'"})
        EXPECT_EQ(log.capture->Count(member), 1) << member;
    // 3 top-level members, 6 in STORE_GOOGLEPLAY, 2 stores, 1 link and 1 promo list make 13, so
    // nothing beyond the listed complaints was logged.
    EXPECT_EQ(log.capture->Size(), 13u);
}

// Without an argument the lookup uses the target store, then DEFAULT, then gives an empty
// optional. The store's own list replaces the default one; the two are not merged, as "both"
// shows.
TEST(FrameworkCrossPromoConfigTest, StoreListThenDefaultThenNone) {
    CrossPromoConfig both{
        {{StoreId::STORE_GOOGLEPLAY, {"gp-game"}}, {StoreId::DEFAULT, {"default-game"}}}};
    CrossPromoConfig onlyDefault{{{StoreId::DEFAULT, {"default-game"}}}};
    CrossPromoConfig otherStore{{{StoreId::STORE_APPSTORE, {"ios-game"}}}};
    CrossPromoConfig none;
    EXPECT_EQ(both.GetPromosList(), (std::vector<std::string>{"gp-game"}));
    EXPECT_EQ(both.BackFillAppId(), "gp-game");
    EXPECT_EQ(onlyDefault.GetPromosList(), (std::vector<std::string>{"default-game"}));
    EXPECT_EQ(onlyDefault.BackFillAppId(), "default-game");
    // A list meant for a different store is never borrowed. It is reachable only by naming that
    // store, as the explicit call below does.
    EXPECT_FALSE(otherStore.GetPromosList());
    EXPECT_FALSE(otherStore.BackFillAppId());
    EXPECT_FALSE(none.GetPromosList());
    EXPECT_FALSE(none.BackFillAppId());
    EXPECT_EQ(otherStore.GetPromosList(StoreId::STORE_APPSTORE),
              (std::vector<std::string>{"ios-game"}));
    // The expectations above hold only for this build target; with another store "both" would give
    // the default list.
    EXPECT_EQ(TargetStore::StoreId, StoreId::STORE_GOOGLEPLAY);
}

// The choice is drawn on each call and not remembered, so a caller that needs the same id twice
// has to keep the first result.
TEST(FrameworkCrossPromoConfigTest, BackFillAppIdPicksAnewOnEveryRead) {
    CrossPromoConfig one{{{StoreId::DEFAULT, {"only"}}}};
    for (int i = 0; i < 20; ++i) EXPECT_EQ(one.BackFillAppId(), "only");
    CrossPromoConfig three{{{StoreId::STORE_GOOGLEPLAY, {"a", "b", "c"}}}};
    // The fixed seed makes the draws repeatable. An even split of 300 over three ids is 100 each,
    // so requiring more than 60 tolerates random spread but catches an id that is rarely picked.
    engine::Random::InitState(7);
    std::map<std::string, int> seen;
    for (int i = 0; i < 300; ++i) ++seen[*three.BackFillAppId()];
    EXPECT_EQ(seen.size(), 3u);
    for (auto& [id, count] : seen) EXPECT_GT(count, 60) << id;
    // The key exists but its list is empty, which is a different path from a missing key. It must
    // give no id instead of drawing an index from zero elements.
    CrossPromoConfig empty{{{StoreId::STORE_GOOGLEPLAY, {}}}};
    EXPECT_FALSE(empty.BackFillAppId());
}

// Constructing the provider for an absent resource does not throw. The failure shows in Loaded(),
// in StartupFailed() and in a single error line.
TEST(FrameworkAppConfigProviderTest, MissingConfigurationFailsStartUpWithOneLineNamingIt) {
    ads_test::AdsGame game;
    game.Boot();
    // StartupFailed is a free function, so the failure is recorded outside the provider and
    // outlives it. Hence the Reset here and again at the end.
    VantaSubmodules::VantaCommon::Framework::AppContainer::Reset();
    // Drops what Boot logged, so the single line counted below can only come from the provider.
    game.log().Clear();
    AppConfigProvider provider("AppConfig/com.example.absent");
    EXPECT_FALSE(provider.Loaded());
    EXPECT_TRUE(VantaSubmodules::VantaCommon::Framework::StartupFailed());
    ASSERT_EQ(game.log().Size(), 1u);
    EXPECT_EQ(game.log().Lines()[0].level, engine::LogLevel::Error);
    EXPECT_TRUE(game.log().Contains("'AppConfig/com.example.absent'"));
    // The accessor still returns a usable, empty configuration after a failed load, so callers can
    // read it without a null check.
    EXPECT_TRUE(provider.AppConfig().MobileStoreConfigs.empty());
    VantaSubmodules::VantaCommon::Framework::AppContainer::Reset();
}

TEST(FrameworkAppConfigProviderTest, ReadsTheDocumentNamedAfterTheApplication) {
    ads_test::AdsGame game;
    // The document and the identifier are both in place before Boot. A provider built without a
    // name then derives its path from the identifier, so changing either string alone would make
    // the load fail.
    game.game.content.Write("resources/AppConfig/com.example.other.json",
                            ads_test::TestAppConfig(12, 3));
    engine::Settings::Set("applicationIdentifier", "com.example.other");
    game.Boot();
    AppConfigProvider provider;
    EXPECT_EQ(AppConfigProvider::ResourcePath(), "AppConfig/com.example.other");
    ASSERT_TRUE(provider.Loaded());
    // 12 is the value passed to TestAppConfig above. An omitted member would read 0, so this
    // proves the written document was used.
    EXPECT_EQ(provider.AppConfig()
                  .MobileStoreConfigs.at(StoreId::STORE_GOOGLEPLAY)
                  .InterstitialColdownSeconds,
              12);
    // Equal addresses show that the accessor returns a reference to one stored object, neither a
    // copy nor a fresh load.
    EXPECT_EQ(&provider.AppConfig(), &provider.AppConfig());
}

// Runs against the real content directory, so editing the packed settings or configuration can
// fail this test without any code change.
TEST(FrameworkAppConfigPackedTest, PackedConfigurationIsCompleteAndPromotesThreeGames) {
    SettingsGuard settings;
    // Emptied first, so that values left by earlier tests cannot stand in for ones absent from the
    // packed file.
    engine::Settings::Clear();
    ASSERT_TRUE(engine::Settings::LoadFile(std::string(CELLBREAK_CONTENT_DIR) + "/settings.json"));
    engine::RuntimeOptions options;
    options.contentDir = CELLBREAK_CONTENT_DIR;
    options.logToStderr = options.logToFile = false;
    engine::Runtime rt(options);
    auto config = AppConfig::Load(AppConfigProvider::ResourcePath());
    ASSERT_TRUE(config);
    // A malformed member still lets the load succeed with a default in its place, so the non-null
    // result is not enough and the log has to be checked as well.
    EXPECT_FALSE(rt.capture()->Contains("AppConfig:")) << "no member is malformed";
    EXPECT_EQ(config->AppId, AppStatic::UniqueAppId());
    const MobileStoreConfig& gp = config->MobileStoreConfigs.at(StoreId::STORE_GOOGLEPLAY);
    // An omitted id parses to an empty string without any complaint, so each one has to be checked
    // here.
    for (const std::string* id :
         {&gp.Admob_appIdKey, &gp.Admob_idInterstitial, &gp.Admob_idReward,
          &gp.Admob_idRewardInterstitial, &gp.Admob_idBanner, &gp.Admob_idAppopen,
          &gp.UnityAds_gameId, &gp.UnityAds_idInterstitial, &gp.UnityAds_idReward,
          &gp.UnityAds_idBanner, &gp.Yandex_idInterstitial, &gp.Yandex_idReward,
          &gp.Yandex_idBanner})
        EXPECT_FALSE(id->empty());
    // Both delays default to 0 when omitted, so the lower bounds also catch a member that was left
    // out.
    EXPECT_GE(gp.InterstitialColdownSeconds, 30);
    EXPECT_LE(gp.InterstitialColdownSeconds, 180);
    EXPECT_GE(gp.BannerCheckDelaySeconds, 10);
    EXPECT_LE(gp.BannerCheckDelaySeconds, 120);
    // Vector equality compares order as well as content, so reordering the packed list fails too.
    EXPECT_EQ(config->CrossPromoConfig.GetPromosList(),
              (std::vector<std::string>{"vault-runner", "lantern-keep", "tidewatch"}));
}

TEST(FrameworkServerUriTest, AddressesAreSettingsWithNeverResolvingDefaults) {
    SettingsGuard settings;
    // With no settings at all, the first three checks see the built-in fallbacks.
    engine::Settings::Clear();
    EXPECT_EQ(ServerUriProvider::Uri(ServerId::Prod), "https://config.vanta.invalid/config");
    EXPECT_EQ(ServerUriProvider::Uri(ServerId::Alpha), "alpha-config.vanta.invalid/AppConfigs");
    EXPECT_EQ(AppStatic::UniqueAppId(), "com.cellbreak.escape");
    // Set after the first read: the next call must return the new value, so the address is looked
    // up each time and not cached.
    engine::Settings::Set("configServerProd", "https://config.example.invalid/config");
    EXPECT_EQ(ServerUriProvider::Uri(ServerId::Prod), "https://config.example.invalid/config");
    EXPECT_EQ(ServerUriProvider::Headers().size(), 1u);
    EXPECT_EQ(ServerUriProvider::Headers().at("User-Agent"),
              "Mozilla/5.0 (Windows NT 10.0; WOW64) AppleWebKit/537.36 (KHTML, like Gecko) "
              "Chrome/55.0.2883.87 "
              "Safari/537.36");
    EXPECT_FALSE(AlarmNotificationsSettings::DisableForAndroid33);
}

}  // namespace
}  // namespace framework_test
