/*
 * Builds the about screen once the view loads. After the base class's viewDidLoad, createUI sets
 * the bar title, then adds three views pinned by constraints to the root view: the logo under the
 * bar, the version label under the logo, and the rights notice at the bottom of the page.
 */
#include "account/ZPWAboutUsViewController.h"

#include "OtherLibrarys/CommonUtls/CommUtls.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/views/ConstraintMaker.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/graphics/Screen.h"
#include "platform/ui/text/Font.h"

using namespace platform::ui;

ZPWAboutUsViewController::~ZPWAboutUsViewController() = default;

void ZPWAboutUsViewController::viewDidLoad() {
    ZPWBaseViewController::viewDidLoad();
    createUI();
}

void ZPWAboutUsViewController::createUI() {
    configNavgationBar(kTitle);
    auto root = view();
    root->setBackgroundColor(Color::white());
    // Screen width, used so the notice spans the whole screen.
    const double W = Screen::main().bounds().width();

    auto logo = std::make_shared<ImageView>();
    logo->setImage(Image::named("head_loading"));
    root->addSubview(logo);
    logo->makeConstraints([&](ConstraintMaker& make) {
        make.width().equalTo(100);
        make.height().equalTo(110);
        make.centerX().equalTo(ViewAttribute::centerX(root));
        // Eighty points under the bar's bottom edge, centred horizontally.
        make.top().equalTo(navigationBarBottom()).offset(80);
    });

    // Stays 60 points wide: a longer version text is cut by the label.
    auto version = std::make_shared<Label>();
    // Read from the main bundle each time the screen is built; only the "V" prefix is fixed.
    version->setText("V" + platform::Bundle::main().shortVersionString());
    version->setTextAlignment(TextAlignment::Center);
    version->setFont(Font::systemFont(16));
    root->addSubview(version);
    version->makeConstraints([&](ConstraintMaker& make) {
        make.width().equalTo(60);
        make.height().equalTo(30);
        make.centerX().equalTo(ViewAttribute::centerX(root));
        make.top().equalTo(ViewAttribute::bottom(logo)).offset(40);
    });

    auto notice = std::make_shared<Label>();
    notice->setText(std::string(kRightsNotice));
    notice->setTextAlignment(TextAlignment::Center);
    // Zero lines lets the notice wrap, though its height stays fixed at 30.
    notice->setNumberOfLines(0);
    notice->setFont(Font::systemFont(14));
    notice->setTextColor(CommUtls::colorWithHexString("#9b9b9b"));
    root->addSubview(notice);
    notice->makeConstraints([&](ConstraintMaker& make) {
        make.width().equalTo(W);
        make.height().equalTo(30);
        make.left().equalTo(ViewAttribute::left(root));
        // The negative offset lifts the notice 25 points above the root view's bottom.
        make.bottom().equalTo(ViewAttribute::bottom(root)).offset(-25);
    });
}
