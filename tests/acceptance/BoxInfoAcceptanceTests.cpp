// The published-box screen driven through the whole app against the stand-in server: the page's frames on a
// 320 x 568 screen, folding, the empty box, refusals and failures, every kind of details link, the music and its
// mute button, and the pictures from the caches.

#include "tests/acceptance/AppFixture.h"

#include "common/ZPWWebViewController.h"
#include "marketing/ZPWBoxInfoViewController.h"
#include "marketing/ZPWBoxInfoViewModel.h"
#include "platform/media/ImageLoader.h"
#include "platform/ui/controls/ProgressHUD.h"
#include "platform/ui/text/Font.h"
#include "tests/support/SignedInMerchant.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace acceptance {
namespace {

using platform::ui::Font;
using platform::ui::Rect;
using server::Failure;

// Route of the box request; a failure set on it replaces the seed answer for the rest of that
// test.
constexpr const char* kBoxRoute = "marketing/ad/detail/business";
constexpr const char* kRichBox = "13800000000";
constexpr const char* kEmptyBox = "13900000000";
constexpr const char* kNoMusic = "13700000001";
constexpr const char* kBadMusicNoPictures = "13700000008";

class BoxInfoAcceptanceTest : public AppTest {
protected:
    // Launches signed in as the seed account `mobile` on the home tab.
    void launchAs(const std::string& mobile) {
        // An empty token means the server knows no such seed account, and the assertion stops the
        // launch there.
        const std::string token = server().signIn(mobile).value_or("");
        ASSERT_FALSE(token.empty()) << mobile;
        launchPastGuide([token, mobile] { testsupport::storeSignedIn(token, mobile, "1"); });
        settle();
        // Advancing the virtual clock one second and settling again lets the home tab finish its
        // start-up work before a box screen opens.
        driver.advance(1);
        settle();
    }
    // Opens the box screen from the home tab's "正在发布" entry.
    std::shared_ptr<ZPWBoxInfoViewController> push() {
        EXPECT_EQ(driver.topScreenClass(), "ZPWHomeViewController");
        // The half second covers the push animation; the checks confirm the screen got its view
        // model and hides the tab bar.
        EXPECT_TRUE(driver.tapId("homePublishEntry"));
        driver.advance(0.5);
        layout();
        auto screen = std::dynamic_pointer_cast<ZPWBoxInfoViewController>(driver.topViewController());
        EXPECT_TRUE(screen);
        if (screen) {
            EXPECT_TRUE(screen->viewModel());
            EXPECT_TRUE(screen->hidesBottomBarWhenPushed());
        }
        return screen;
    }
    // The answer, the pictures and the music arrive.
    void arrive() {
        // Each pass settles the network, then moves the clock 10 ms so callbacks scheduled by the
        // answers run; the three passes let requests started by earlier answers (pictures, music)
        // answer in turn.
        for (int i = 0; i < 3; ++i) {
            settle();
            driver.advance(0.01);
        }
        settle();
        driver.advance(0.5);  // the overlay's fade
        layout();
    }
    // Scrolls the page so that `view` shows.
    void reveal(const std::shared_ptr<ZPWBoxInfoViewController>& screen, const std::shared_ptr<platform::ui::View>& view) {
        // The view's bounds are converted into scroll-view coordinates and scrolled to without
        // animation; the layout afterwards updates frames for the driver's finders.
        screen->scrollView()->scrollRectToVisible(in(view, screen->scrollView()), false);
        layout();
    }
    // Taps the details row; the details screen it opens, if any.
    std::shared_ptr<ZPWWebViewController> openDetails(const std::shared_ptr<ZPWBoxInfoViewController>& screen) {
        reveal(screen, screen->detailsRow());
        // After the tap, the half second covers the push, and the settle lets the web screen's
        // load run.
        driver.tap(screen->detailsRow());
        driver.advance(0.5);
        settle();
        // Null when the tap pushed no web screen.
        return std::dynamic_pointer_cast<ZPWWebViewController>(driver.topViewController());
    }
    // Returns the text of the row's first direct Label subview, or an empty string when there is
    // none.
    static std::string textOf(const std::shared_ptr<platform::ui::View>& row) {
        for (const auto& sub : row->subviews())
            if (auto label = std::dynamic_pointer_cast<platform::ui::Label>(sub)) return label->text();
        return {};
    }
    std::shared_ptr<ZPWBoxInfoViewController> openBox(const std::string& mobile) {
        launchAs(mobile);
        auto screen = push();
        arrive();
        return screen;
    }
    bool overlayShown(const std::shared_ptr<ZPWBoxInfoViewController>& screen) const {
        // The overlay counts as shown while a progress HUD is attached to the screen's view.
        return platform::ui::ProgressHUD::HUDForView(screen->view()) != nullptr;
    }
    std::size_t requestsFor(const std::string& path) {
        std::size_t n = 0;
        for (const auto& r : server().requests()) n += r.path == path;
        return n;
    }
    // Frames are compared in scroll-view coordinates, so the expectations hold whatever the scroll
    // offset is.
    static Rect in(const std::shared_ptr<platform::ui::View>& view, const std::shared_ptr<platform::ui::View>& space) {
        return view->convertRectTo(view->bounds(), space.get());
    }
};

// Height of a picture drawn 300 wide with the given proportions, computed through float because
// picture frames are compared exactly; for example 640 x 320 gives aspect 2 and 150, and 300 x 400
// gives 0.75 and 400.
double heightFor(double width, double height) {
    const auto aspect = static_cast<float>(width / height);
    return static_cast<float>(300.0 / aspect);
}

TEST_F(BoxInfoAcceptanceTest, ThePageFollowsTheLayoutTableAndEachPictureTakesItsLoadedProportions) {
    auto screen = openBox(kRichBox);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->scrollView());
    EXPECT_FALSE(overlayShown(screen));
    const auto& scroll = screen->scrollView();
    // Window frame: the scroll view starts at 65 and fills the rest of the 568-high screen, 503.
    EXPECT_EQ(driver.windowFrame(*scroll), Rect(0, 65, 320, 503));
    EXPECT_EQ(in(screen->companyView(), scroll), Rect(0, 0, 320, 60));
    EXPECT_EQ(in(screen->companyImageView(), scroll), Rect(10, 5, 50, 50));
    // The half-point line at 60 is why the content block starts at 60.5.
    EXPECT_EQ(in(screen->lineView(), scroll), Rect(0, 60, 320, 0.5));
    EXPECT_TRUE(driver.isShowing("老街味道小馆"));

    // The long ad text is folded: three lines in four line heights, "全文" under it.
    const double L = Font::systemFont(13).lineHeight();
    // Folded: the label sits 5 below the block's top and is 4 L high, the block is 4 L + 20, and
    // the fold button follows the label.
    EXPECT_EQ(in(screen->contentView(), scroll), Rect(0, 60.5, 320, 4 * L + 20));
    EXPECT_EQ(in(screen->detailLabel(), scroll), Rect(10, 65.5, 300, 4 * L));
    EXPECT_EQ(screen->detailLabel()->numberOfLines(), 3);
    ASSERT_TRUE(screen->foldButton());
    EXPECT_EQ(in(screen->foldButton(), scroll), Rect(10, 65.5 + 4 * L, 300, 20));
    EXPECT_TRUE(driver.isShowing("全文"));

    // Pictures at their loaded proportions (wide 2:1, tall 3:4, square, large 4:3), each caption under its picture.
    const double heights[] = {heightFor(640, 320), heightFor(300, 400), heightFor(360, 360), heightFor(1600, 1200)};
    ASSERT_EQ(screen->adImageViews().size(), 4u);
    // y starts at the bottom of the content block; each picture sits 10 below the previous bottom,
    // and its caption starts right under it.
    double y = 60.5 + 4 * L + 20;
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Rect picture = in(screen->adImageViews()[i], scroll);
        EXPECT_EQ(picture, Rect(10, y + 10, 300, heights[i]));
        // A loaded picture has replaced the placeholder named "treasure_normal".
        EXPECT_NE(screen->adImageViews()[i]->image()->name(), "treasure_normal");
        const Rect caption = in(screen->captionLabels()[i], scroll);
        EXPECT_EQ(caption.origin, (platform::ui::Point{10, picture.maxY()}));
        EXPECT_EQ(caption.width(), 300);
        y = caption.maxY();
    }
    // One line of caption, and one of several lines measured at the caption's own width.
    const double oneLine = in(screen->captionLabels()[0], scroll).height();
    const double several = in(screen->captionLabels()[3], scroll).height();
    EXPECT_GT(several, oneLine + 10);
    const auto lastCaption = screen->captionLabels()[3];
    // The caption frame is 20 taller than its text fitted at 300 width, allowing half a point of
    // rounding.
    EXPECT_GE(several - 20, lastCaption->sizeThatFits({300, 10000}).height - 0.5);

    ASSERT_TRUE(screen->detailsRow());
    // The details row sits 10 below the last caption and is 30 high; the sign-up panel sits 10
    // below that and is 180 high.
    EXPECT_EQ(in(screen->detailsRow(), scroll), Rect(0, y + 10, 320, 30));
    EXPECT_EQ(textOf(screen->detailsRow()), "更多详情");
    const Rect panel = in(screen->signUpPanel(), scroll);
    EXPECT_EQ(panel, Rect(0, y + 10 + 30 + 10, 320, 180));
    EXPECT_EQ(in(screen->nameField(), screen->signUpPanel()), Rect(85, 40, 195, 30));
    EXPECT_EQ(in(screen->phoneField(), screen->signUpPanel()), Rect(85, 80, 195, 30));
    EXPECT_EQ(textOf(screen->signUpPanel()), "活动报名");
    EXPECT_FALSE(screen->nameField()->isUserInteractionEnabled());
    // The content size ends 140 below the panel's top (110 + 30), not at the panel's 180-high
    // bottom.
    EXPECT_DOUBLE_EQ(scroll->contentSize().height, panel.y() + 110 + 30);
    snapshot("box-page-top");
    // Offset equals content height minus visible height, which is the lowest scroll position.
    scroll->setContentOffset({0, scroll->contentSize().height - scroll->bounds().height()});
    layout();
    snapshot("box-page-bottom");
}

TEST_F(BoxInfoAcceptanceTest, ShowAllThenFoldMovesEverythingBelowTheText) {
    auto screen = openBox(kRichBox);
    ASSERT_TRUE(screen && screen->foldButton());
    const auto& scroll = screen->scrollView();
    const double L = Font::systemFont(13).lineHeight();
    const double foldedPicture = in(screen->adImageViews()[0], scroll).y();
    const double foldedPanel = in(screen->signUpPanel(), scroll).y();

    driver.tapText("全文");
    layout();
    EXPECT_TRUE(driver.isShowing("收起"));
    // Unfolded, the label has no line limit (0) instead of 3.
    EXPECT_EQ(screen->detailLabel()->numberOfLines(), 0);
    // H is the label height minus 20; at least 5 L shows the text really is longer than the folded
    // block.
    const double H = in(screen->detailLabel(), scroll).height() - 20;
    EXPECT_GE(H, 5 * L);
    EXPECT_DOUBLE_EQ(in(screen->contentView(), scroll).height(), H + 40);
    // Everything below the text moves by the block's growth; for example, with L = 16 and H = 100
    // the block goes from 84 to 140, so it moves by 56.
    const double moved = (H + 40) - (4 * L + 20);
    EXPECT_DOUBLE_EQ(in(screen->adImageViews()[0], scroll).y(), foldedPicture + moved);
    EXPECT_DOUBLE_EQ(in(screen->signUpPanel(), scroll).y(), foldedPanel + moved);
    snapshot("box-text-unfolded");

    // Folding back puts the pictures and the panel exactly where they were.
    driver.tapText("收起");
    layout();
    EXPECT_TRUE(driver.isShowing("全文"));
    EXPECT_EQ(screen->detailLabel()->numberOfLines(), 3);
    EXPECT_DOUBLE_EQ(in(screen->adImageViews()[0], scroll).y(), foldedPicture);
    EXPECT_DOUBLE_EQ(in(screen->signUpPanel(), scroll).y(), foldedPanel);
}

TEST_F(BoxInfoAcceptanceTest, AShortTextWithoutPicturesPutsTheDetailsRowUnderTheTextBlock) {
    auto screen = openBox(kBadMusicNoPictures);
    ASSERT_TRUE(screen && screen->scrollView());
    EXPECT_FALSE(screen->foldButton());
    EXPECT_FALSE(driver.isShowing("全文"));
    EXPECT_TRUE(screen->adImageViews().empty());
    const auto& scroll = screen->scrollView();
    // Without pictures, the details row follows the content block with the same 10-point gap used
    // below pictures.
    EXPECT_DOUBLE_EQ(in(screen->detailsRow(), scroll).y(), in(screen->contentView(), scroll).maxY() + 10);
    EXPECT_DOUBLE_EQ(in(screen->contentView(), scroll).height(), in(screen->detailLabel(), scroll).height() + 20);
}

TEST_F(BoxInfoAcceptanceTest, AnEmptyBoxSaysSoAndClosesTwoSecondsLater) {
    launchAs(kEmptyBox);
    // The answer comes only after the push has finished, so the clock below counts from it.
    server().setFailure(kBoxRoute, Failure::delayed(std::chrono::milliseconds(200)));
    // The 200 ms delay keeps the answer back until the push has finished.
    auto screen = push();
    arrive();
    ASSERT_TRUE(screen);
    EXPECT_FALSE(overlayShown(screen));
    EXPECT_TRUE(driver.isShowing("暂时未有发布的广告"));
    EXPECT_FALSE(screen->scrollView());
    snapshot("box-empty");
    driver.advance(1.3);  // about 1.8 s after the answer
    EXPECT_EQ(driver.topViewController(), screen);
    driver.advance(1.0);  // the pop at 2 s and its animation
    EXPECT_NE(driver.topViewController(), screen);
    // The close does not ask again, so the route was requested exactly once.
    EXPECT_EQ(requestsFor(kBoxRoute), 1u);
}

TEST_F(BoxInfoAcceptanceTest, ARefusalShowsTheServersMessageAndFailuresTheBusyTip) {
    struct Case {
        Failure failure;
        std::string tip;
    };
    // Only a code with a non-empty message shows that message; an empty message and every failed
    // or malformed body show the busy tip.
    const Case cases[] = {
        {Failure::withCode(300001, "广告正在审核中"), "广告正在审核中"},
        {Failure::withCode(300002, ""), "系统繁忙,稍后再试"},
        {Failure::serverError(), "系统繁忙,稍后再试"},
        {Failure::nullBody(), "系统繁忙,稍后再试"},
        {Failure::arrayBody(), "系统繁忙,稍后再试"},
        {Failure::textBody(), "系统繁忙,稍后再试"},
        {Failure::emptyBody(), "系统繁忙,稍后再试"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tip + " " + std::to_string(static_cast<int>(c.failure.kind)));
        // Each case relaunches, and the failure is set after the launch so that it applies to this
        // screen's request.
        launchAs(kRichBox);
        server().setFailure(kBoxRoute, c.failure);
        auto screen = push();
        ASSERT_TRUE(screen);
        arrive();
        EXPECT_FALSE(overlayShown(screen));
        EXPECT_TRUE(driver.isShowing(c.tip));
        EXPECT_FALSE(screen->scrollView());
        EXPECT_FALSE(screen->player());
        // Unlike the empty box, which closes at 2 s, a failure leaves the screen open after 3 s.
        driver.advance(3);
        EXPECT_EQ(driver.topViewController(), screen);  // the empty screen stays
        // SetUp runs once per test, not per case, so the failure is cleared by hand before the
        // next case.
        server().clearFailures();
    }
}

TEST_F(BoxInfoAcceptanceTest, EachKindOfDetailsLinkShowsOrHidesTheRowAndOpensAsGiven) {
    struct Case {
        const char* mobile;
        std::optional<std::string> opened;  // none: no details row
    };
    // The real port is used because the server listens on whatever free port it got.
    const std::string host = "127.0.0.1:" + std::to_string(server().port());
    const Case cases[] = {
        {"13800000000", "http://" + host + "/details/box.html"},
        {"13700000002", std::nullopt},  // missing
        {"13700000003", std::nullopt},  // ""
        {"13700000004", std::nullopt},  // "http://"
        {"13700000005", "HTTP://EXAMPLE/Path?q=A"},
        {"13700000006", "https://" + host + "/details/Box.html?From=App"},
        {"13700000007", "http://" + host + "/details/box.html"},  // no scheme
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mobile);
        auto screen = openBox(c.mobile);
        ASSERT_TRUE(screen && screen->scrollView());
        EXPECT_EQ(screen->detailsRow() != nullptr, c.opened.has_value());
        // Without a details row, the sign-up panel sits 10 below preView.
        if (!c.opened) {
            EXPECT_DOUBLE_EQ(in(screen->signUpPanel(), screen->scrollView()).y(),
                             in(screen->preView(), screen->scrollView()).maxY() + 10);
            continue;
        }
        auto web = openDetails(screen);
        ASSERT_TRUE(web);
        EXPECT_EQ(web->url(), c.opened);
        EXPECT_EQ(web->titleStr(), "更多详情");
        EXPECT_TRUE(driver.alerts().empty());
        if (std::string(c.mobile) == kRichBox) snapshot("box-details-page");
    }
}

TEST_F(BoxInfoAcceptanceTest, AHostileDetailsLinkOpensAnEmptyPageAndNoLocalFile) {
    // "STORED" stands for the app's own data file (the login token is in it).
    const std::string hostile[] = {
        "file:///etc/passwd",
        "FILE:///etc/passwd",
        "file://localhost/etc/passwd",
        "file://attacker.example/etc/passwd",
        "file://STORED",
        "file://RESOURCES/../../../../../../../../etc/passwd",
        "javascript://%0Aalert(document.cookie)",
        "JavaScript://x/%0Aalert(1)",
        "Data://text/html,root",
    };
    // The link is copied per iteration, so the replacements below change only this case's text.
    for (std::string link : hostile) {
        launchAs(kRichBox);
        // Reading the stored defaults file first shows it exists before its path is put into a
        // link.
        const std::string stored = platform::UserDefaults::standardFilePath();
        ASSERT_TRUE(platform::FileManager::readFile(stored));
        for (const auto& [name, path] : {std::pair<std::string, std::string>{"STORED", stored},
                                         {"RESOURCES", platform::Bundle::main().resourcePath()}}) {
            // Only the first occurrence of each marker is replaced, with the real file path or the
            // bundle's resource path.
            if (const auto at = link.find(name); at != std::string::npos) link.replace(at, name.size(), path);
        }
        SCOPED_TRACE(link);
        // A complete box answer whose only unusual part is the link; withBody serves it instead of
        // the seed box.
        const nlohmann::json box = {{"code", 100000},
                                    {"message", "ok"},
                                    {"resultCode", {{"storeId", "1"}, {"title", "店"}, {"content", "文"}, {"link", link}}}};
        server().setFailure(kBoxRoute, Failure::withBody(box.dump()));
        auto screen = push();
        ASSERT_TRUE(screen);
        arrive();
        ASSERT_TRUE(screen->detailsRow());
        auto web = openDetails(screen);
        ASSERT_TRUE(web);
        ASSERT_TRUE(web->myWebView());
        // The web view has no request URL, no document and no text, nothing was passed to the
        // system to open, and no alert appeared.
        EXPECT_FALSE(web->myWebView()->requestURL());
        EXPECT_FALSE(web->myWebView()->document());
        EXPECT_EQ(web->myWebView()->pageText(), "");
        EXPECT_TRUE(driver.openedURLs().empty());
        EXPECT_TRUE(driver.alerts().empty());
        snapshot("box-hostile-details-link");
        server().clearFailures();
    }
}

TEST_F(BoxInfoAcceptanceTest, TheMusicLoopsUntilTheScreenIsPoppedButPlaysOnUnderTheDetailsPage) {
    auto screen = openBox(kRichBox);
    ASSERT_TRUE(screen);
    auto player = screen->player();
    ASSERT_TRUE(player);
    // Waits for the clip's item to leave Unknown, then runs queued callbacks so the status change
    // is handled.
    ASSERT_TRUE(driver.waitForNetwork([&] {
        return player->currentItem()->status() != platform::media::AudioPlayerItem::Status::Unknown;
    }));
    driver.runPending();
    ASSERT_EQ(player->currentItem()->status(), platform::media::AudioPlayerItem::Status::ReadyToPlay);
    EXPECT_TRUE(player->isSounding());
    EXPECT_EQ(player->volume(), 1.0f);
    const double duration = player->currentItem()->duration();
    EXPECT_NEAR(duration, 3.0, 0.15);
    const int starts = player->startCount();
    const double playedSoFar = player->currentTime();
    // Advancing one duration plus 0.1 gives one restart; the position ends at playedSoFar + 0.1
    // (for example 0.4 becomes 0.5).
    driver.advance(duration + 0.1);
    EXPECT_EQ(player->startCount(), starts + 1);  // the end notification seeks to 0 and plays again
    EXPECT_NEAR(player->currentTime(), playedSoFar + 0.1, 1e-6);

    reveal(screen, screen->detailsRow());
    driver.tap(screen->detailsRow());
    driver.advance(0.5);
    EXPECT_TRUE(std::dynamic_pointer_cast<ZPWWebViewController>(driver.topViewController()));
    EXPECT_TRUE(player->isSounding());
    // With the details page on top, one more duration gives a second restart.
    driver.advance(duration);
    EXPECT_EQ(player->startCount(), starts + 2);

    driver.tapId("navgationBarLeftButton");  // back from the details page
    driver.advance(0.5);
    EXPECT_EQ(driver.topViewController(), screen);
    EXPECT_TRUE(player->isSounding());
    // The test drops its own references, so once the screen is popped nothing keeps the screen or
    // the player alive.
    std::weak_ptr<ZPWBoxInfoViewController> weakScreen = screen;
    std::weak_ptr<platform::media::AudioPlayer> weakPlayer = player;
    player.reset();
    screen.reset();
    driver.tapId("navgationBarLeftButton");
    driver.advance(0.5);
    EXPECT_TRUE(weakPlayer.expired());
    EXPECT_TRUE(weakScreen.expired());
    // Returning from the details page did not request the box again.
    EXPECT_EQ(requestsFor(kBoxRoute), 1u);
}

TEST_F(BoxInfoAcceptanceTest, TheMuteButtonIsHonouredBeforeAndAfterTheMusicStarts) {
    launchAs(kRichBox);
    // The 300 ms delay keeps the overlay up while the mute call is made.
    server().setFailure(kBoxRoute, Failure::delayed(std::chrono::milliseconds(300)));
    auto screen = push();
    ASSERT_TRUE(screen);
    const auto& button = screen->navigationBarView()->rightButton();
    // Before the answer the overlay takes every touch; the bar's call is what a tap would make.
    EXPECT_TRUE(overlayShown(screen));
    EXPECT_TRUE(driver.isShowing("正在获取信息"));
    // Called directly, because the overlay takes touches.
    screen->rightButtonClick();
    EXPECT_TRUE(button->isSelected());
    EXPECT_EQ(button->currentImage()->name(), "boxInfo_nosound");
    EXPECT_FALSE(screen->player());
    arrive();
    ASSERT_TRUE(screen->player());
    // The player is created with volume 0 because the mute was chosen first.
    EXPECT_EQ(screen->player()->volume(), 0.0f);  // the earlier tap is kept
    driver.waitForNetwork([&] {
        return screen->player()->currentItem()->status() != platform::media::AudioPlayerItem::Status::Unknown;
    });
    driver.runPending();
    driver.advance(screen->player()->currentItem()->duration() + 0.1);
    EXPECT_EQ(screen->player()->volume(), 0.0f);  // still muted across the loop
    // Each tap toggles: unselected gives volume 1 and the "boxInfo_sound" image, and the next tap
    // gives 0 again.
    driver.tap(button);
    EXPECT_FALSE(button->isSelected());
    EXPECT_EQ(button->currentImage()->name(), "boxInfo_sound");
    EXPECT_EQ(screen->player()->volume(), 1.0f);
    driver.tap(button);
    EXPECT_EQ(screen->player()->volume(), 0.0f);
}

TEST_F(BoxInfoAcceptanceTest, AMissingOrUnusableMusicAddressGivesThePageWithoutAPlayer) {
    for (const char* mobile : {kNoMusic, kBadMusicNoPictures}) {
        SCOPED_TRACE(mobile);
        auto screen = openBox(mobile);
        ASSERT_TRUE(screen && screen->scrollView());
        EXPECT_FALSE(screen->player());
        EXPECT_TRUE(screen->signUpPanel());
        const auto& button = screen->navigationBarView()->rightButton();
        // The mute button still toggles without a player and does not create one; the music file
        // is never requested.
        driver.tap(button);
        EXPECT_TRUE(button->isSelected());
        EXPECT_FALSE(screen->player());
    }
    EXPECT_EQ(requestsFor("music/melody.mp3"), 0u);
}

TEST_F(BoxInfoAcceptanceTest, MusicThatFailsToLoadEndsQuietlyAndThePageStays) {
    // Both a server error and a non-audio body on the music path end in the Failed status.
    for (const auto& failure : {Failure::serverError(), Failure::notJson()}) {
        SCOPED_TRACE(static_cast<int>(failure.kind));
        launchAs(kRichBox);
        server().setFailure("music/melody.mp3", failure);
        auto screen = push();
        arrive();
        ASSERT_TRUE(screen && screen->player());
        ASSERT_TRUE(driver.waitForNetwork([&] {
            return screen->player()->currentItem()->status() != platform::media::AudioPlayerItem::Status::Unknown;
        }));
        driver.runPending();
        EXPECT_EQ(screen->player()->currentItem()->status(), platform::media::AudioPlayerItem::Status::Failed);
        EXPECT_FALSE(screen->player()->isSounding());
        // Ten seconds later the page, its four pictures and the mute button all still work.
        driver.advance(10);
        EXPECT_EQ(driver.topViewController(), screen);
        EXPECT_EQ(screen->adImageViews().size(), 4u);
        driver.tap(screen->navigationBarView()->rightButton());
        EXPECT_TRUE(screen->navigationBarView()->rightButton()->isSelected());
        server().clearFailures();
    }
}

TEST_F(BoxInfoAcceptanceTest, ASecondVisitShowsThePicturesFromTheCacheWithoutAskingAgain) {
    auto first = openBox(kRichBox);
    ASSERT_TRUE(first && first->adImageViews().size() == 4u);
    const auto pictureRequests = requestsFor("images/ad/wide.jpg");
    EXPECT_EQ(pictureRequests, 1u);
    // Going back and releasing the first screen leaves only the picture cache to carry over;
    // push() then starts again from the home tab.
    driver.tapId("navgationBarLeftButton");
    driver.advance(0.5);
    first.reset();

    auto second = push();
    arrive();
    ASSERT_TRUE(second && second->adImageViews().size() == 4u);
    for (const auto& picture : second->adImageViews()) EXPECT_NE(picture->image()->name(), "treasure_normal");
    // Each picture and the store logo were fetched once across both visits, while the box itself
    // was asked for twice.
    for (const char* path : {"images/ad/wide.jpg", "images/ad/tall.png", "images/ad/square.jpg", "images/ad/large.jpg",
                             "images/store.png"})
        EXPECT_EQ(requestsFor(path), 1u) << path;
    EXPECT_EQ(requestsFor(kBoxRoute), 2u);
}

TEST_F(BoxInfoAcceptanceTest, AFailedPictureKeepsItsPlaceholderAndItsProportions) {
    launchAs(kRichBox);
    server().setFailure("images/ad/tall.png", Failure::serverError());
    server().setFailure("images/store.png", Failure::notJson());
    auto screen = push();
    arrive();
    ASSERT_TRUE(screen && screen->adImageViews().size() == 4u);
    const auto placeholder = platform::ui::Image::named("treasure_normal");
    const auto& failed = screen->adImageViews()[1];
    // The failed tall picture keeps the placeholder and takes the placeholder's proportions
    // instead of 3:4.
    EXPECT_EQ(failed->image(), placeholder);
    EXPECT_DOUBLE_EQ(failed->frame().height(),
                     heightFor(placeholder->size().width, placeholder->size().height));
    EXPECT_NE(screen->adImageViews()[0]->image(), placeholder);
    // A failed store logo falls back to "login_logo.png".
    EXPECT_EQ(screen->companyImageView()->image(), platform::ui::Image::named("login_logo.png"));
    snapshot("box-failed-picture");
}

TEST_F(BoxInfoAcceptanceTest, LeavingWhileTheBoxIsAskedForLeavesNothingBehind) {
    launchAs(kRichBox);
    server().setFailure(kBoxRoute, Failure::delayed(std::chrono::milliseconds(300)));
    auto screen = push();
    // The overlay shows because the delayed answer is still pending.
    EXPECT_TRUE(overlayShown(screen));
    std::weak_ptr<ZPWBoxInfoViewController> weak = screen;
    screen->leftButtonClick();  // the back button's call (the overlay takes touches)
    screen.reset();
    driver.advance(0.5);
    EXPECT_TRUE(weak.expired());
    // The late answer is then let in; it must not show the busy tip or start a music request.
    settle();
    driver.advance(3);
    EXPECT_FALSE(driver.isShowing("系统繁忙,稍后再试"));
    EXPECT_EQ(requestsFor("music/melody.mp3"), 0u);
}

}  // namespace
}  // namespace acceptance
