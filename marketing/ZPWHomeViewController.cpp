/*
 * Builds the home tab by hand in viewDidLoad. The banner is pinned under the navigation bar, and
 * the entry panel is pinned to the same bar bottom, offset by the banner height, so it sits right
 * below the banner. The three entry buttons call back into this screen, which builds the next
 * screen with its view model and pushes it. The other builders make styled buttons and separator
 * lines. padding_ is set only by createUI and shrinks the banner.
 */
#include "marketing/ZPWHomeViewController.h"

#include "OtherLibrarys/CommonUtls/CommUtls.h"
#include "common/WeakCall.h"
#include "marketing/ZPWBoxInfoViewController.h"
#include "marketing/ZPWBoxInfoViewModel.h"
#include "marketing/ZPWGiftUsedViewController.h"
#include "marketing/ZPWGiftUsedViewModel.h"
#include "marketing/ZPWMarketingViewController.h"
#include "marketing/ZPWMarketingViewModel.h"
#include "platform/ui/views/ConstraintMaker.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/graphics/Screen.h"
#include "platform/ui/text/Font.h"

using namespace platform::ui;

namespace {

constexpr double kEntryFontSize = 16;

}  // namespace

ZPWHomeViewController::~ZPWHomeViewController() = default;

// Both builders read padding_, which is still 0 here unless createUI ran first, so the banner is
// 148/568 of the screen height.
void ZPWHomeViewController::viewDidLoad() {
    NavigationBarController::viewDidLoad();
    configNavigationBar(kTitle);
    view()->setBackgroundColor(Color::white());
    createsHeadView();
    creatHomeView();
}

void ZPWHomeViewController::viewWillAppear(bool animated) { NavigationBarController::viewWillAppear(animated); }

void ZPWHomeViewController::didReceiveMemoryWarning() { NavigationBarController::didReceiveMemoryWarning(); }

void ZPWHomeViewController::configNavigationBar(const std::string& title) {
    const auto& bar = navigationBarView();
    // Without a bar view, neither the style nor the title is set.
    if (!bar) return;
    bar->setNavagationBarStyle(0);
    bar->titleLabel()->setText(title);
}

double ZPWHomeViewController::bannerHeight() const {
    // With padding 0 on a 667-point-high screen this gives 148 / 568 x 667, about 173.8. With
    // padding 10 on a 480-point screen it gives 128 / 568 x 480, about 108.2.
    return (148 - 2 * padding_) / 568.0 * Screen::main().bounds().height();
}

void ZPWHomeViewController::createsHeadView() {
    auto root = view();
    auto banner = std::make_shared<ImageView>(Image::named("banner"));
    banner->setContentMode(ContentMode::ScaleToFill);
    banner->setAccessibilityIdentifier("homeBanner");
    root->addSubview(banner);
    const double height = bannerHeight();
    banner->makeConstraints([&](ConstraintMaker& make) {
        // The banner is pinned to the bar's bottom rather than the view's top, so it starts below
        // the custom bar.
        make.top().equalTo(navigationBarBottom());
        make.left().equalTo(ViewAttribute::left(root));
        make.right().equalTo(ViewAttribute::right(root));
        make.height().equalTo(height);
    });
}

void ZPWHomeViewController::creatHomeView() {
    auto root = view();
    const double W = Screen::main().bounds().width();
    // The panel is half the screen width high, e.g. 187.5 on a 375-point screen. The left entry is
    // as wide as the panel is high, so it is square except for the 1-point gap at its bottom.
    const double panelHeight = W * 0.5;

    auto panel = std::make_shared<View>();
    // The grey panel shows through the 1-point gaps between the white entries, where it acts as
    // separator lines.
    panel->setBackgroundColor(CommUtls::colorWithHexString("#f0f0f0"));
    panel->setAccessibilityIdentifier("homeEntryPanel");
    root->addSubview(panel);
    const double top = bannerHeight();
    panel->makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(navigationBarBottom()).offset(top);
        make.left().equalTo(ViewAttribute::left(root));
        make.right().equalTo(ViewAttribute::right(root));
        make.height().equalTo(panelHeight);
    });

    // shared_from_this requires this screen to be owned by a shared_ptr when the panel is built.
    // The actions are built from a weak_ptr to it rather than a strong one.
    std::weak_ptr<ZPWHomeViewController> weak =
        std::static_pointer_cast<ZPWHomeViewController>(shared_from_this());

    auto publish = std::make_shared<ImageCenterButton>();
    publish->setTitle(std::string(kPublishTitle));
    publish->setImage(Image::named("publish"));
    publish->setTitleColor(Color::black());
    publish->titleLabel()->setFont(Font::systemFont(kEntryFontSize));
    publish->setBackgroundColor(Color::white());
    // The panel is not laid out yet, so the bottom inset is 0; the button places its title itself.
    publish->setTitleEdgeInsets(EdgeInsets{0, 30, panel->frame().height() / 2, 0});
    publish->setAccessibilityIdentifier("homePublishEntry");
    publish->addAction(weakCall(weak, &ZPWHomeViewController::publishBtnClick), ControlEventTouchUpInside);
    panel->addSubview(publish);
    publish->makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(ViewAttribute::top(panel));
        make.left().equalTo(ViewAttribute::left(panel));
        make.width().equalTo(panelHeight);
        make.bottom().equalTo(ViewAttribute::bottom(panel)).offset(-1);
    });

    // Builds one of the two right-hand entries. The caller constrains each one, because the two
    // differ only in their vertical place.
    auto makeSideEntry = [&](const char* title, const char* image, const char* identifier,
                             void (ZPWHomeViewController::*action)(Control&)) {
        auto button = Button::buttonWithType(ButtonType::Custom);
        button->setTitle(std::string(title));
        button->setImage(Image::named(image));
        button->setTitleColor(Color::black());
        button->titleLabel()->setFont(Font::systemFont(kEntryFontSize));
        button->setBackgroundColor(Color::white());
        button->setAccessibilityIdentifier(identifier);
        button->addAction(weakCall(weak, action), ControlEventTouchUpInside);
        panel->addSubview(button);
        return button;
    };
    auto disseminate = makeSideEntry(kDisseminateTitle, "disseminate", "homeDisseminateEntry",
                                     &ZPWHomeViewController::disseminateBtnClick);
    disseminate->makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(ViewAttribute::top(panel));
        make.left().equalTo(ViewAttribute::right(publish)).offset(1);
        make.right().equalTo(ViewAttribute::right(panel));
        // The top entry takes the top half less 1 point: on a 375-point screen it is 92.75 high,
        // followed by a 1-point gap, and the lower entry runs from 93.75 down to 186.5.
        make.bottom().equalTo(ViewAttribute::top(panel)).offset(panelHeight / 2 - 1);
    });
    auto enroll =
        makeSideEntry(kEnrollTitle, "enroll", "homeEnrollEntry", &ZPWHomeViewController::enrollBtnClick);
    enroll->makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(ViewAttribute::bottom(disseminate)).offset(1);
        make.left().equalTo(ViewAttribute::right(publish)).offset(1);
        make.right().equalTo(ViewAttribute::right(panel));
        make.bottom().equalTo(ViewAttribute::bottom(panel)).offset(-1);
    });
}

void ZPWHomeViewController::pushEntryScreen(const std::shared_ptr<ViewController>& screen) {
    // A null screen, or a screen pushed with no navigation controller, is dropped without a push.
    if (!screen) return;
    screen->setHidesBottomBarWhenPushed(true);
    if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}

// Each entry pushes its screen with a new view model.
void ZPWHomeViewController::publishBtnClick(Control&) {
    auto screen = std::make_shared<ZPWBoxInfoViewController>();
    screen->setViewModel(std::make_shared<ZPWBoxInfoViewModel>());
    pushEntryScreen(screen);
}

void ZPWHomeViewController::disseminateBtnClick(Control&) {
    auto screen = std::make_shared<ZPWMarketingViewController>();
    screen->setViewModel(std::make_shared<ZPWMarketingViewModel>());
    pushEntryScreen(screen);
}

void ZPWHomeViewController::enrollBtnClick(Control&) {
    auto screen = std::make_shared<ZPWGiftUsedViewController>();
    screen->setViewModel(std::make_shared<ZPWGiftUsedViewModel>());
    pushEntryScreen(screen);
}

void ZPWHomeViewController::createUI(bool, bool) {
    padding_ = 0;
    const auto& screen = Screen::main();
    const Rect bounds = screen.bounds();
    // Only a screen of 640 x 960 pixels (320 x 480 points at scale 2) gets padding 10, which
    // shrinks the banner. Every other screen keeps 0.
    if (bounds.width() * screen.scale() == 640 && bounds.height() * screen.scale() == 960) padding_ = 10;
    if (viewModel_) viewModel_->loadButtonData();
    createsHeadView();
}

std::shared_ptr<Button> ZPWHomeViewController::createHeadBaceButton(const std::string& title) {
    // A red outline on white, with corners rounded to 20 and the content clipped to them by
    // setMasksToBounds.
    const Color red = CommUtls::colorWithHexString("#ee5f50");
    auto button = Button::buttonWithType(ButtonType::Custom);
    button->setTitle(title);
    button->setBackgroundColor(Color::white());
    button->setTitleColor(red);
    button->setCornerRadius(20);
    button->setMasksToBounds(true);
    button->setBorderWidth(1);
    button->setBorderColor(red);
    return button;
}

std::shared_ptr<Button> ZPWHomeViewController::createBaceButton(const std::string& title) {
    auto button = Button::buttonWithType(ButtonType::Custom);
    button->setTitle(title);
    // The filled counterpart of createHeadBaceButton: the same red as background, a white 16-point
    // title and corner radius 15.
    button->setBackgroundColor(CommUtls::colorWithHexString("#ee5f50"));
    button->setTitleColor(Color::white());
    button->titleLabel()->setFont(Font::systemFont(16));
    button->setCornerRadius(15);
    button->setMasksToBounds(true);
    return button;
}

void ZPWHomeViewController::addLines(const Rect& rect, const std::shared_ptr<View>& view) {
    // A null parent gets no line. Otherwise the line uses `rect` as its frame in the parent's
    // coordinates.
    if (!view) return;
    auto line = std::make_shared<View>(rect);
    line->setBackgroundColor(CommUtls::colorWithHexString("#eeeeee"));
    view->addSubview(line);
}
