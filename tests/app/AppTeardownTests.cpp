// The app's ending with transfers under way: the app exits cleanly, and an environment that ends while a picture,
// a song and a page are still arriving starts nothing anew, in itself or in the environment after it.

#include "common/ZPWLoginModel.h"
#include "tests/support/AppProgram.h"
#include "tests/support/SignedInMerchant.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/RunLoop.h"
#include "platform/media/AudioPlayer.h"
#include "platform/media/ImageLoader.h"
#include "platform/media/WebViewImageFetcher.h"
#include "platform/web/WebView.h"
#include "platform/web/WebViewHttpFetcher.h"
#include "server/StandInServer.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>


namespace {

using namespace std::chrono_literals;

// The routes of the published box's pictures, its song and its details page; each answers long after a test ends.
const std::vector<std::string> kSlowRoutes = {"images/ad/wide.jpg", "images/ad/square.png", "images/store.png",
                                              "music/melody.mp3", "details/box.html"};

class SlowServer {
public:
    SlowServer() {
        started = server.start();
        for (const auto& route : kSlowRoutes) server.setFailure(route, server::Failure::delayed(60s));
    }
    ~SlowServer() { server.stop(); }
    bool arrivingCount(std::size_t count) { return server.waitForRequests(count, 30s); }

    server::StandInServer server;
    bool started = false;
};

// The merchant-app program, run with a script on a home signed in with the guide seen; its exit status as
// waitpid reports it.
int runApp(const std::string& home, const std::string& script, const server::StandInServer& server) {
    const std::string scriptPath = home + "/../script.txt";
    std::ofstream(scriptPath) << script;
    const pid_t child = testsupport::spawnAppProgram(MERCHANT_APP_PATH, scriptPath, home, server);
    if (child < 0) return -1;
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

// Stores what a signed-in merchant who has seen the guide leaves in `home`.
void prepareSignedInHome(const std::string& home, server::StandInServer& server) {
    platform::EnvironmentScope scope({.virtualClock = true, .temporaryHome = false});
    platform::FileManager::setAppHome(home);
    testsupport::markGuideSeen();
    testsupport::storeSignedIn(server.signIn("13800000000").value_or(""), "13800000000");
}

TEST(AppTeardown, TheAppExitsCleanlyWhileTheBoxsPicturesAndSongAreStillArriving) {
    SlowServer slow;
    ASSERT_TRUE(slow.started);
    platform::EnvironmentScope scope;  // a home of this test's own
    const std::string home = scope.home() + "/app-home";
    prepareSignedInHome(home, slow.server);
    const int status = runApp(home,
                              "wait 0.5\n"
                              "tap id:homePublishEntry\n"
                              "wait 3\n",
                              slow.server);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The box's song and at least one picture were on their way when the app ended.
    bool songAsked = false;
    bool pictureAsked = false;
    for (const auto& request : slow.server.requests()) {
        songAsked = songAsked || request.route == "music/melody.mp3";
        pictureAsked = pictureAsked || request.route.rfind("images/", 0) == 0;
    }
    EXPECT_TRUE(songAsked);
    EXPECT_TRUE(pictureAsked);
}

TEST(AppTeardown, AnEnvironmentEndingWithAPictureASongAndAPageArrivingStartsNothingAnew) {
    SlowServer slow;
    ASSERT_TRUE(slow.started);
    const std::size_t outerMembers = platform::Environment::current().memberCount();
    // Held past the environment, as a screen of a test that ends would be: released after their worker is gone.
    std::shared_ptr<platform::media::AudioPlayer> song;
    std::shared_ptr<platform::ui::WebView> page;
    {
        platform::EnvironmentScope scope;
        // The image loader is made first, as in the app, so it ends after the transfer worker.
        platform::media::WebViewImageFetcher::install();
        platform::ui::WebViewHttpFetcher::install();
        bool pictureDelivered = false;
        auto picture = platform::media::ImageLoader::shared().load(
            slow.server.imageBaseUrl() + "ad/wide.jpg", [&](const auto&) { pictureDelivered = true; });
        song = platform::media::AudioPlayer::playerWithURL(slow.server.baseUrl() + "music/melody.mp3");
        page = std::make_shared<platform::ui::WebView>();
        ASSERT_TRUE(page->loadRequest(slow.server.baseUrl() + "details/box.html"));
        ASSERT_TRUE(slow.arrivingCount(3));
        EXPECT_FALSE(pictureDelivered);
    }
    song.reset();
    page.reset();
    // Nothing of the ended environment reached into the one now current.
    EXPECT_EQ(platform::Environment::current().memberCount(), outerMembers);
}

}  // namespace
