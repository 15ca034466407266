#include "marketing/ZPWCouponViewController.h"

#include "OtherLibrarys/CommonUtls/CommUtls.h"
#include "OtherLibrarys/CommonUtls/Validation.h"
#include "common/AppConfig.h"
#include "platform/media/ImageLoader.h"
#include "platform/ui/graphics/Screen.h"
#include "platform/ui/text/Font.h"

using namespace platform::ui;

namespace {

// A text that was never set shows no section, like an empty one.
bool present(const std::optional<std::string>& text) { return text && !text->empty(); }

constexpr double kTextTop = 64;

}  // namespace

ZPWCouponViewController::~ZPWCouponViewController() = default;

void ZPWCouponViewController::viewDidLoad() {
    ZPWBaseViewController::viewDidLoad();
    configNavgationBar(kTitle);
    view()->setBackgroundColor(CommUtls::colorWithHexString("#f0f0f0"));
    createUI();
}

void ZPWCouponViewController::createUI() {
    auto root = view();
    const Rect screen = Screen::main().bounds();
    const double W = screen.width();
    const double H = screen.height();
    // The bottom of the last section built: the next one goes below it.
    double bottom = kTextTop;

    if (present(content_)) {
        const Font font = Font::systemFont(16);
        const double textHeight = Validation::contentSizeWithText(*content_, font, Size{W - 20, 1000}).height;
        textPanel_ = std::make_shared<View>(Rect{0, kTextTop, W, textHeight + 20});
        textPanel_->setBackgroundColor(Color::white());
        root->addSubview(textPanel_);
        auto label = std::make_shared<Label>(Rect{10, 10, W - 20, textHeight});
        label->setText(*content_);
        label->setFont(font);
        label->setTextColor(Color::black());
        label->setTextAlignment(TextAlignment::Left);
        label->setNumberOfLines(0);
        textPanel_->addSubview(label);
        bottom = textPanel_->frame().maxY();
    }

    if (present(imageUrl_)) {
        const double height = W / 2 + 20.0 / 568 * H;
        picturePanel_ = std::make_shared<View>(Rect{0, bottom + 10, W, height});
        picturePanel_->setBackgroundColor(Color::white());
        root->addSubview(picturePanel_);
        pictureView_ = std::make_shared<ImageView>(Rect{10, 10, W - 20, height - 20});
        picturePanel_->addSubview(pictureView_);
        platform::media::ImageLoader::shared().setImage(pictureView_, AppConfig::imageBaseUrl() + *imageUrl_, nullptr);
        bottom = picturePanel_->frame().maxY();
    }

    if (present(couponNum_)) {
        countLabel_ = std::make_shared<Label>(Rect{10, bottom + 20, W - 20, 20.0 / 568 * H});
        countLabel_->setText("共计礼品发放" + *couponNum_ + "份");
        countLabel_->setFont(Font::systemFont(14));
        countLabel_->setTextColor(Color::black());
        countLabel_->setTextAlignment(TextAlignment::Left);
        countLabel_->setBackgroundColor(Color::clear());
        root->addSubview(countLabel_);
    }
}
