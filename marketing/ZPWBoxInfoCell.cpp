/*
 * Builds a table cell that shows one ad picture above its caption. The constructor runs createUI,
 * so both subviews exist before configData or setModel touches them. setModel fills the caption
 * and asks the shared image loader for the picture. The first layoutSubviews pins the picture and
 * the caption with constraints, and laidOut_ keeps later passes from adding them again.
 */
#include "marketing/ZPWBoxInfoCell.h"

#include "OtherLibrarys/CommonUtls/CommUtls.h"
#include "common/AppConfig.h"
#include "platform/media/ImageLoader.h"
#include "platform/ui/views/ConstraintMaker.h"
#include "platform/ui/lists/IndexPath.h"
#include "platform/ui/graphics/Screen.h"
#include "platform/ui/text/Font.h"

using namespace platform::ui;

// The class is registered under its own name on every call, so the dequeue that follows always
// finds a class for this identifier.
std::shared_ptr<ZPWBoxInfoCell> ZPWBoxInfoCell::zpwCommodityDetailCellWithTableView(TableView& tableView) {
    const std::string identifier(staticClassName());
    tableView.registerCellClass<ZPWBoxInfoCell>(identifier);
    // The index path is always row 0 of section 0. The cast gives null when the table hands back a
    // cell of another class.
    return std::dynamic_pointer_cast<ZPWBoxInfoCell>(
        tableView.dequeueReusableCellWithIdentifier(identifier, IndexPath::forRow(0, 0)));
}

ZPWBoxInfoCell::ZPWBoxInfoCell(TableViewCellStyle style, const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {
    createUI();
}

void ZPWBoxInfoCell::createUI() {
    profileUrlImageView_ = std::make_shared<ImageView>();
    profileUrlImageView_->setContentMode(ContentMode::ScaleAspectFill);
    profileUrlImageView_->setClipsToBounds(true);
    profileUrlImageView_->setImage(Image::named("orderCenter_placeHolder"));
    contentView()->addSubview(profileUrlImageView_);

    contentLabel_ = std::make_shared<Label>();
    contentLabel_->setFont(Font::systemFont(14));
    contentLabel_->setTextColor(CommUtls::colorWithHexString("#3c6cad"));
    contentLabel_->setNumberOfLines(0);
    contentView()->addSubview(contentLabel_);
}

void ZPWBoxInfoCell::configData() {
    contentLabel_->setText(kSampleText);
    profileUrlImageView_->setImage(Image::named("orderCenter_placeHolder"));
}

// A null model is stored, but the caption and picture keep whatever they showed before.
void ZPWBoxInfoCell::setModel(std::shared_ptr<AdvertisingPics> model) {
    model_ = std::move(model);
    if (!model_) return;
    contentLabel_->setText(model_->content.value_or(""));
    // A missing or empty pic path passes an empty address, along with the placeholder image.
    const std::string path = model_->pic.value_or("");
    platform::media::ImageLoader::shared().setImage(profileUrlImageView_,
                                                    path.empty() ? std::string() : AppConfig::imageBaseUrl() + path,
                                                    Image::named("orderCenter_placeHolder"));
}

void ZPWBoxInfoCell::setSelected(bool selected, bool animated) { TableViewCell::setSelected(selected, animated); }

void ZPWBoxInfoCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    // Constraints are made only on the first layout pass. Every later pass returns here after the
    // base class has laid out.
    if (laidOut_) return;
    laidOut_ = true;
    const double W = Screen::main().bounds().width();
    const auto content = contentView();
    profileUrlImageView_->makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(ViewAttribute::top(content));
        make.left().equalTo(ViewAttribute::left(content)).offset(10);
        make.right().equalTo(ViewAttribute::right(content)).offset(-10);
        // The picture height follows the screen width, not the cell width. For example, W = 320
        // gives a picture 245 high.
        make.height().equalTo(W * 0.765625);
    });
    contentLabel_->makeConstraints([&](ConstraintMaker& make) {
        // The caption starts 15 below the picture. It has no height or bottom constraint, so its
        // own text decides how tall it is.
        make.top().equalTo(ViewAttribute::bottom(profileUrlImageView_)).offset(15);
        make.left().equalTo(ViewAttribute::left(content)).offset(10);
        make.right().equalTo(ViewAttribute::right(content)).offset(-10);
    });
}
