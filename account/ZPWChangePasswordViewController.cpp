/*
 * Runs the change-password screen. It builds a red header with the avatar and the signed-in phone
 * number, a white panel of three secure fields, a hint and a confirm button. It checks the fields
 * locally, then sends the change through viewModel_. The answer returns through the two callbacks
 * registered in viewDidLoad: success ends the session through ZPWRootScreenInstaller, and failure
 * shows the server's message. Views are built in a fixed order because each later piece is
 * constrained to an earlier one.
 */
#include "account/ZPWChangePasswordViewController.h"

#include "OtherLibrarys/CommonUtls/CommUtls.h"
#include "account/ZPWAccountViews.h"
#include "account/ZPWRootScreenInstaller.h"
#include "common/BaseModel.h"
#include "common/ServerMessage.h"
#include "common/WeakCall.h"
#include "common/ZPWLoading.h"
#include "common/ZPWUserInfoManagerShared.h"
#include "platform/foundation/Text.h"
#include "platform/mapping/Conversion.h"
#include "platform/ui/controllers/AlertView.h"
#include "platform/ui/views/ConstraintMaker.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/graphics/Screen.h"
#include "platform/ui/text/Font.h"

using namespace platform::ui;
using platform::Value;

namespace {

// The header is placed by frame at this y, not by constraints.
constexpr double kHeaderTop = 64;
constexpr double kHeaderHeight = 100;
constexpr double kRowHeight = 40;
// The panel holds exactly the three rows, so it is 120 high and the last rule lies on its bottom
// edge.
constexpr double kPanelHeight = 3 * kRowHeight;
constexpr double kRuleHeight = 0.5;

bool lengthOutOfRange(const std::string& text) {
    // Counts UTF-16 units, so a character outside the basic plane counts as two; the bounds are
    // inclusive, so a length equal to kMinLength or kMaxLength passes.
    const std::size_t length = platform::Text::utf16Length(text);
    return length < ZPWChangePasswordViewController::kMinLength || length > ZPWChangePasswordViewController::kMaxLength;
}

}  // namespace

ZPWChangePasswordViewController::~ZPWChangePasswordViewController() = default;

std::shared_ptr<ZPWChangePasswordViewController> ZPWChangePasswordViewController::sharedSelf() {
    // Works only once the controller is owned by a std::shared_ptr; otherwise shared_from_this
    // throws std::bad_weak_ptr.
    return std::static_pointer_cast<ZPWChangePasswordViewController>(shared_from_this());
}

void ZPWChangePasswordViewController::viewDidLoad() {
    ZPWBaseViewController::viewDidLoad();
    // Order matters: createBackView pins its panel to headerView_, and createInput pins the hint
    // to backView_, so each must already exist.
    configNavgationBar(kTitle);
    createHeadView();
    createBackView();
    createInput();

    // Without a view model the screen still shows, but no answer is ever observed and
    // modifyPassword also stops before sending.
    if (!viewModel_) return;
    // The callbacks receive the controller itself. The value of a success is ignored;
    // changeAnswerArrived reads the result from the view model instead.
    viewModel_->observe(
        sharedSelf(), [](auto& self, const Value&) { self.changeAnswerArrived(); },
        [](auto& self, const std::optional<platform::Error>& failure) { self.changeFailed(failure); });
}

// --- Building the view ----------------------------------------------------------------------------------------

void ZPWChangePasswordViewController::createHeadView() {
    auto root = view();
    const double W = Screen::main().bounds().width();

    // W wide and 100 high; the avatar and account label are constrained inside it.
    headerView_ = std::make_shared<View>(Rect(0, kHeaderTop, W, kHeaderHeight));
    headerView_->setBackgroundColor(CommUtls::colorWithHexString("#ee5f50"));
    root->addSubview(headerView_);

    auto avatar = std::make_shared<ImageView>();
    avatar->setImage(Image::named("Loading_photo"));
    headerView_->addSubview(avatar);
    avatar->makeConstraints([&](ConstraintMaker& make) {
        make.width().equalTo(50);
        make.height().equalTo(50);
        make.top().equalTo(ViewAttribute::top(headerView_));
        // (W - 50) / 2 centres the 50-point avatar across the screen.
        make.left().equalTo(ViewAttribute::left(headerView_)).offset((W - 50) / 2);
    });

    auto account = std::make_shared<Label>();
    // Shows the phone number read from the user store when the view is built, after the
    // kAccountFormat prefix; it is not refreshed later.
    account->setText(kAccountFormat + ZPWUserInfoManagerShared::sharedInstance().readMobilePhone());
    account->setFont(Font::systemFont(13));
    account->setTextColor(Color::white());
    account->setTextAlignment(TextAlignment::Center);
    // No background colour lets the red header show through.
    account->setBackgroundColor(std::nullopt);
    headerView_->addSubview(account);
    account->makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(ViewAttribute::bottom(avatar)).offset(15);
        // Pinned to the root's sides so the centred text spans the screen.
        make.left().equalTo(ViewAttribute::left(root));
        make.right().equalTo(ViewAttribute::right(root));
        make.height().equalTo(20);
    });
}

void ZPWChangePasswordViewController::createBackView() {
    auto root = view();
    backView_ = std::make_shared<View>();
    backView_->setBackgroundColor(Color::white());
    root->addSubview(backView_);
    backView_->makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(ViewAttribute::bottom(headerView_));
        make.left().equalTo(ViewAttribute::left(root));
        make.right().equalTo(ViewAttribute::right(root));
        // Three rows of 40.
        make.height().equalTo(kPanelHeight);
    });

    struct Row {
        const char* title;
        const char* placeholder;
        std::shared_ptr<TextField>* field;
    };
    // Each row keeps the address of the member that should hold its field, so the loop fills
    // yPswField_, nPswField_ and sPswField_ in turn.
    const Row rows[] = {{"  原密码:", "请输入原密码", &yPswField_},
                        {"  新密码:", "请输入新密码", &nPswField_},
                        {"  确认密码:", "请再次确认新密码", &sPswField_}};
    // Chains the rows: each label's top follows the previous field's bottom, and because every
    // field is 40 high the rows start at 0, 40 and 80.
    std::shared_ptr<View> above;  // the field of the row before
    for (const Row& row : rows) {
        auto label = createBaceLabel(row.title);
        backView_->addSubview(label);
        label->makeConstraints([&](ConstraintMaker& make) {
            if (above)
                make.top().equalTo(ViewAttribute::bottom(above));
            else
                make.top().equalTo(ViewAttribute::top(backView_));
            make.left().equalTo(ViewAttribute::left(root)).offset(10);
            make.width().equalTo(90);
            make.height().equalTo(kRowHeight);
        });
        auto field = createBaceTextField(row.placeholder);
        // All three fields hide what is typed.
        field->setSecureTextEntry(true);
        backView_->addSubview(field);
        field->makeConstraints([&](ConstraintMaker& make) {
            // The field shares its label's top and fills the width to the right of the 90-point
            // label, 10 from the label and 10 from the screen's right edge.
            make.top().equalTo(ViewAttribute::top(label));
            make.left().equalTo(ViewAttribute::right(label)).offset(10);
            make.right().equalTo(ViewAttribute::right(root)).offset(-10);
            make.height().equalTo(kRowHeight);
        });
        *row.field = field;
        above = field;
    }

    const Color ruleColor = CommUtls::colorWithHexString("#d9d9d9");
    // Between the rows, inset 10 from both edges; along the panel's lower edge, full width.
    struct Rule {
        double top;
        double inset;
    };
    // Example: the rules at 40 and 80 separate the rows, inset 10; the one at 120 lies on the
    // panel's bottom edge at full width. Each is 0.5 high.
    for (const Rule place : {Rule{kRowHeight, 10}, Rule{2 * kRowHeight, 10}, Rule{kPanelHeight, 0}}) {
        auto rule = std::make_shared<View>();
        rule->setBackgroundColor(ruleColor);
        backView_->addSubview(rule);
        rule->makeConstraints([&](ConstraintMaker& make) {
            // The offsets are measured from the panel's top, while the sides are measured from
            // root.
            make.top().equalTo(ViewAttribute::top(backView_)).offset(place.top);
            make.left().equalTo(ViewAttribute::left(root)).offset(place.inset);
            make.right().equalTo(ViewAttribute::right(root)).offset(-place.inset);
            make.height().equalTo(kRuleHeight);
        });
    }
}

void ZPWChangePasswordViewController::createInput() {
    auto root = view();
    auto hint = createBaceLabel(kHint);
    hint->setFont(Font::systemFont(11));
    root->addSubview(hint);
    hint->makeConstraints([&](ConstraintMaker& make) {
        // Hangs 10 under the panel, which is why createBackView must run first.
        make.top().equalTo(ViewAttribute::bottom(backView_)).offset(10);
        make.left().equalTo(ViewAttribute::left(root)).offset(30);
        make.right().equalTo(ViewAttribute::right(root)).offset(10);
        make.height().equalTo(12);
    });

    auto confirm = createBaceButton(kConfirmTitle);
    confirm->titleLabel()->setFont(Font::systemFont(14));
    confirm->addTarget(
        sharedSelf(), "modifyPassword:",
        weakCall(sharedSelf(), &ZPWChangePasswordViewController::modifyPassword),
        ControlEventTouchUpInside);
    root->addSubview(confirm);
    confirm->makeConstraints([&](ConstraintMaker& make) {
        // Twenty under the hint, inset 35 on both sides, 32 high.
        make.top().equalTo(ViewAttribute::bottom(hint)).offset(20);
        make.left().equalTo(ViewAttribute::left(root)).offset(35);
        make.right().equalTo(ViewAttribute::right(root)).offset(-35);
        make.height().equalTo(32);
    });
}

// The shared style of the row titles and the hint; callers change the font afterwards where
// needed, as the hint does with 11.
std::shared_ptr<Label> ZPWChangePasswordViewController::createBaceLabel(const std::string& text) {
    auto label = std::make_shared<Label>();
    label->setTextAlignment(TextAlignment::Left);
    label->setFont(Font::systemFont(13));
    label->setTextColor(CommUtls::colorWithHexString("#323232"));
    label->setText(text);
    return label;
}

std::shared_ptr<TextField> ZPWChangePasswordViewController::createBaceTextField(const std::string& placeholder) {
    auto field = std::make_shared<TextField>();
    // No border: the rules drawn in createBackView separate the fields instead.
    field->setBorderStyle(TextBorderStyle::None);
    field->setPlaceholder(placeholder);
    field->setFont(Font::systemFont(12));
    return field;
}

std::shared_ptr<Button> ZPWChangePasswordViewController::createBaceButton(const std::string& title) {
    // The same red button the other account screens use.
    return ZPWAccountViews::makeRedButton(title);
}

// --- Actions --------------------------------------------------------------------------------------------------

void ZPWChangePasswordViewController::showInputAlert(const std::string& message) {
    // One button and no other choice; the alert only informs.
    AlertView::showWithTitle(std::string(kAlertTitle), message, std::string(kAlertButton), {});
}

void ZPWChangePasswordViewController::modifyPassword(Control& /*sender*/) {
    // The fields exist only after viewDidLoad, so a call before then does nothing.
    if (!yPswField_ || !nPswField_ || !sPswField_) return;
    const std::string oldPassword = yPswField_->text();
    const std::string newPassword = nPswField_->text();
    const std::string repeated = sPswField_->text();
    // In this order, stopping at the first failure; the current password is only checked for emptiness.
    if (oldPassword.empty()) return showInputAlert(kEmptyOldMessage);
    if (lengthOutOfRange(newPassword)) return showInputAlert(kNewLengthMessage);
    if (lengthOutOfRange(repeated)) return showInputAlert(kRepeatLengthMessage);
    if (newPassword != repeated) return showInputAlert(kMismatchMessage);
    // The input checks run before the view model test, so input mistakes are reported even without
    // a model.
    if (!viewModel_) return;

    // The loading indicator covers the view until changeAnswerArrived hides it.
    ZPWLoading::showActivityViewFromHUDTitle(std::nullopt, view());
    auto& store = ZPWUserInfoManagerShared::sharedInstance();
    // The request carries the session token and the mobile number from the user store, along with
    // both passwords, under the keys token, mobile, oldpasswd and password.
    Value::Dictionary params;
    params["token"] = Value(store.readToken());
    params["mobile"] = Value(store.readMobilePhone());
    params["oldpasswd"] = Value(oldPassword);
    params["password"] = Value(newPassword);
    // The result arrives later through the callbacks set in viewDidLoad.
    viewModel_->requestMofifyPassword(Value(std::move(params)));
}

void ZPWChangePasswordViewController::changeAnswerArrived() {
    // Hidden first, so even an empty answer stops the indicator.
    ZPWLoading::hideHUDAnimated(true, view());
    const auto model = viewModel_ ? viewModel_->modifyModel() : nullptr;
    // Without a result model no message shows and the session stays open.
    if (!model) return;
    // Changed: the session ends as a logout does, and the merchant signs in again with the new password.
    ZPWLoading::ZPWToolTipInWindow(std::string(kChangeSucceeded), view());
    // The success tip is shown before sign-out starts; kBackRootDelay is handed to signOut as its
    // delay.
    ZPWRootScreenInstaller::signOut(sharedSelf(), kBackRootDelay);
}

void ZPWChangePasswordViewController::changeFailed(const std::optional<platform::Error>& failure) {
    // Refused (the server's message shows): the old password still holds, so the merchant stays signed in here
    // with the fields as typed.
    ServerMessage::showRequestFailed(failure, view());
}

void ZPWChangePasswordViewController::backRootView() {
    ZPWRootScreenInstaller::installNewRootScreen(*this);
}
