#include "app/ZPWRootViewController.h"

#include "OtherLibrarys/CommonUtls/CommUtls.h"
#include "account/ZPWStartLoginViewController.h"
#include "account/ZPWStartLoginViewModel.h"
#include "app/ZPWTableBarController.h"
#include "common/BaseModel.h"
#include "common/WeakCall.h"
#include "common/ZPWLoading.h"
#include "common/ZPWUserInfoManagerShared.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Text.h"
#include "platform/mapping/Conversion.h"
#include "platform/ui/controllers/AlertView.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/graphics/Screen.h"

using namespace platform::ui;
using platform::Value;

namespace {

// The login screen with a view model of type 0.
std::shared_ptr<ViewController> makeLoginScreen() {
    auto login = std::make_shared<ZPWStartLoginViewController>();
    login->setViewModel(ZPWStartLoginViewModel::initWithType(0));
    return login;
}

// The welcome screen with a view model of style 0 and type 0. The app has no welcome screen yet (nothing opens
// the welcome layout that would push it), so there is nothing to push.
std::shared_ptr<ViewController> makeWelcomeScreen() { return nullptr; }

// Whether the version answer's path is a web address the update may open: an http or https URL with a host. Any
// other scheme ("javascript:", "file:", an app's own) is never offered.
bool isUpdateAddress(const std::string& path) {
    if (!platform::Application::isValidURL(path)) return false;
    const std::string lower = platform::Text::lowercase(path);
    for (const std::string_view prefix : {std::string_view("http://"), std::string_view("https://")})
        if (lower.starts_with(prefix) && lower.size() > prefix.size() && lower[prefix.size()] != '/') return true;
    return false;
}

// H x value / 568 for the main screen's actual height.
double scaledHeight(double value) { return Screen::main().bounds().height() * value / 568.0; }

}  // namespace

ZPWRootViewController::~ZPWRootViewController() = default;

void ZPWRootViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    view()->setBackgroundColor(Color::white());
    // The root navigation controller asks this screen before an edge drag may go back to it.
    if (auto navigation = navigationController()) {
        auto self = std::static_pointer_cast<ZPWRootViewController>(sharedFromThis());
        navigation->setDelegate(std::weak_ptr<NavigationControllerDelegate>(
            std::static_pointer_cast<NavigationControllerDelegate>(self)));
    }

    if (viewModel_) {
        Value::Dictionary params;
        params["versionName"] = Value(platform::Bundle::main().shortVersionString());
        params["version"] = Value(std::int64_t{2});
        viewModel_->checkVersion(Value(std::move(params)));
    }

    enter();

    if (viewModel_) {
        std::weak_ptr<ZPWRootViewController> weak = std::static_pointer_cast<ZPWRootViewController>(sharedFromThis());
        viewModel_->updatedContentSignal().subscribe(weakCall(weak, &ZPWRootViewController::versionAnswerArrived));
        // A failed version check is not shown: this screen is covered by the one it pushed, and a tip here would
        // take the shared tip view away from the screen the merchant is using.
        viewModel_->errorSignal().subscribe([](const std::optional<platform::Error>&) {});
    }
}

void ZPWRootViewController::viewWillAppear(bool animated) { ViewController::viewWillAppear(animated); }

void ZPWRootViewController::didReceiveMemoryWarning() { ViewController::didReceiveMemoryWarning(); }

void ZPWRootViewController::enter() {
    std::shared_ptr<ViewController> next;
    if (ZPWUserInfoManagerShared::sharedInstance().checkUserIsLogin())
        next = ZPWTableBarController::initTabBarType(0);
    else
        next = makeLoginScreen();
    auto navigation = navigationController();
    if (navigation && next) navigation->pushViewController(next, false);
}

void ZPWRootViewController::versionAnswerArrived() {
    if (!viewModel_) return;
    const auto model = viewModel_->rootModel();
    if (!model) return;
    if (platform::Text::lowercase(model->update.value_or("")) != "yes") return;
    if (!isUpdateAddress(model->path.value_or(""))) return;
    // The alert holds the view model, so "现在更新" still works after this screen has gone (after a login).
    AlertView::showWithTitle(kUpdateTitle, model->update_log, std::string(kUpdateLater), {kUpdateNow},
                             [viewModel = viewModel_](AlertView&, long index) {
                                 if (index != 1) return;
                                 const auto current = viewModel->rootModel();
                                 const std::string path = current ? current->path.value_or("") : "";
                                 if (isUpdateAddress(path)) platform::Application::shared().openURL(path);
                             });
}

bool ZPWRootViewController::shouldBeginInteractivePop(NavigationController& navigationController) {
    const auto& stack = navigationController.viewControllers();
    if (stack.size() < 2) return false;
    return !stack[stack.size() - 2]->isKindOf<ZPWRootViewController>();
}

// --- Welcome layout -------------------------------------------------------------------------------------------

void ZPWRootViewController::createBackgoundView() {
    auto root = view();
    const Rect screen = Screen::main().bounds();
    auto background = std::make_shared<ImageView>(root->bounds());
    background->setImage(Image::named("Loading_bg"));
    background->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    root->addSubview(background);
    auto logo = std::make_shared<ImageView>(Rect((screen.width() - 125) / 2, scaledHeight(90), 125, 122));
    logo->setImage(Image::named("Loading_logo"));
    root->addSubview(logo);
}

void ZPWRootViewController::createButton() {
    auto root = view();
    const double width = root->bounds().width() - 35 - 35;
    double top = scaledHeight(380);
    struct Entry {
        const char* title;
        const char* action;
        void (ZPWRootViewController::*handler)(Control&);
    };
    static constexpr Entry kButtons[] = {{"广告发布中心", "yClick:", &ZPWRootViewController::yClick},
                                         {"商城管理后台", "dClick:", &ZPWRootViewController::dClick},
                                         {"商家入驻说明", "sClick:", &ZPWRootViewController::sClick}};
    std::weak_ptr<ZPWRootViewController> weak = std::static_pointer_cast<ZPWRootViewController>(sharedFromThis());
    for (const auto& entry : kButtons) {
        auto button = createBaceButton(entry.title);
        button->setFrame(Rect(35, top, width, 40));
        button->addTarget(
            sharedFromThis(), entry.action,
            weakCall(weak, entry.handler),
            ControlEventTouchUpInside);
        root->addSubview(button);
        top += 40 + 10;
    }
}

std::shared_ptr<Button> ZPWRootViewController::createBaceButton(const std::string& title) {
    const Color red = CommUtls::colorWithHexString("#ee5f50");
    auto button = Button::buttonWithType(ButtonType::Custom);
    button->setBackgroundColor(Color::white());
    button->setTitle(title, ControlStateNormal);
    button->setTitleColor(red, ControlStateNormal);
    button->setCornerRadius(4);
    button->setMasksToBounds(true);
    button->setBorderWidth(1);
    button->setBorderColor(red);
    return button;
}

void ZPWRootViewController::yClick(Control&) {
    auto& store = ZPWUserInfoManagerShared::sharedInstance();
    const auto status = store.readStatus();
    const auto statusValue = status ? status->integerLenient() : std::nullopt;
    if (store.checkUserIsLogin() && statusValue == 1) {
        auto window = view()->window();
        if (!window) window = Window::keyWindow();
        if (window) window->setRootViewController(ZPWTableBarController::initTabBarType(0));
        return;
    }
    auto navigation = navigationController();
    if (auto welcome = makeWelcomeScreen(); navigation && welcome) navigation->pushViewController(welcome, true);
}

void ZPWRootViewController::dClick(Control&) { ZPWLoading::ZPWToolTipInWindow(std::string("暂未开通"), view()); }

void ZPWRootViewController::sClick(Control&) {}

void ZPWRootViewController::loginView() {}
