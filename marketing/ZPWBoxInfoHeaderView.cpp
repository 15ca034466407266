/*
 * Builds a header with a company strip (logo and name) over a grey line, then the note folded to
 * three lines and a 全文/收起 button under it. setModel loads the logo, fills the texts, shows the
 * button only when noteIsLong holds, and lays out at once. noteBtn flips between folded and whole.
 * layoutSubviews places every frame by hand and resets the header's own frame to end 10 below the
 * last visible piece. shareInstance gives one header for the process, 500 high until it first lays
 * out.
 */
#include "marketing/ZPWBoxInfoHeaderView.h"

#include "OtherLibrarys/CommonUtls/CommUtls.h"
#include "OtherLibrarys/CommonUtls/Validation.h"
#include "OtherLibrarys/CommonUtls/ViewCorner.h"
#include "common/AppConfig.h"
#include "platform/media/ImageLoader.h"
#include "platform/ui/graphics/Screen.h"
#include "platform/ui/text/Font.h"

#include <limits>

using namespace platform::ui;

namespace {

double screenWidth() { return Screen::main().bounds().width(); }

}  // namespace

std::shared_ptr<ZPWBoxInfoHeaderView> ZPWBoxInfoHeaderView::shareInstance() {
    // The header is built once, on the first call, and that same view is returned afterwards.
    static const auto header = [] {
        auto view = std::make_shared<ZPWBoxInfoHeaderView>(Rect{0, 0, screenWidth(), 500});
        view->setBackgroundColor(Color::white());
        return view;
    }();
    return header;
}

ZPWBoxInfoHeaderView::ZPWBoxInfoHeaderView(const Rect& frame) : View(frame) {
    createUI();
    configData();
}

void ZPWBoxInfoHeaderView::createUI() {
    companyView_ = std::make_shared<View>();
    addSubview(companyView_);
    lineView_ = std::make_shared<View>();
    lineView_->setBackgroundColor(Color::fromRGB255(229, 229, 229));
    addSubview(lineView_);

    logoImgView_ = std::make_shared<ImageView>();
    logoImgView_->setContentMode(ContentMode::ScaleAspectFill);
    ::cornerRadius(*logoImgView_, 5);
    companyView_->addSubview(logoImgView_);

    companyLabel_ = std::make_shared<Label>();
    companyLabel_->setFont(Font::systemFont(16));
    companyLabel_->setTextColor(CommUtls::colorWithHexString("#3c6cad"));
    companyView_->addSubview(companyLabel_);

    contentLabel_ = std::make_shared<Label>();
    contentLabel_->setFont(Font::systemFont(14));
    contentLabel_->setNumberOfLines(3);
    addSubview(contentLabel_);

    noteBtn_ = Button::buttonWithType(ButtonType::Custom);
    noteBtn_->setTitle(std::string("全文"), ControlStateNormal);
    noteBtn_->setTitle(std::string("收起"), ControlStateSelected);
    for (const unsigned state : {ControlStateNormal, ControlStateSelected})
        noteBtn_->setTitleColor(CommUtls::colorWithHexString("#3c6cad"), state);
    noteBtn_->titleLabel()->setFont(Font::systemFont(14));
    noteBtn_->setHidden(true);
    // The button reaches its header through its superview, so it holds nothing of it.
    noteBtn_->addAction(
        [](Control& sender) {
            // The header is found through the button's superview, so the action only works while
            // the button sits directly in the header.
            auto header = std::dynamic_pointer_cast<ZPWBoxInfoHeaderView>(sender.superview());
            auto* button = dynamic_cast<Button*>(&sender);
            if (header && button) header->noteBtn(*button);
        },
        ControlEventTouchUpInside);
    addSubview(noteBtn_);
}

bool ZPWBoxInfoHeaderView::noteIsLong() const {
    // With no model or no content the note counts as short, so the fold button stays hidden.
    if (!model_ || !model_->content) return false;
    const Font font = Font::systemFont(14);
    // The whole note is measured at the label's width (screen minus 20) with no height limit,
    // using the label's own font.
    const double height = Validation::contentSizeWithText(
                              *model_->content, font, Size{screenWidth() - 20, std::numeric_limits<double>::max()})
                              .height;
    // The quotient is truncated. With a line height of 17, a height of 60 gives 3 lines (short)
    // and 68 gives 4 lines (long).
    return static_cast<long>(height / font.lineHeight()) > 3;
}

void ZPWBoxInfoHeaderView::setModel(std::shared_ptr<ZPWBoxInfoModel> model) {
    model_ = std::move(model);
    if (!model_) return;
    // A missing or empty storePic passes an empty address, with login_logo.png as the placeholder.
    const std::string path = model_->storePic.value_or("");
    platform::media::ImageLoader::shared().setImage(
        logoImgView_, path.empty() ? std::string() : AppConfig::imageBaseUrl() + path, Image::named("login_logo.png"));
    companyLabel_->setText(model_->title.value_or(""));
    contentLabel_->setText(model_->content.value_or(""));
    // The fold button shows only for a note longer than its three folded lines.
    noteBtn_->setHidden(!noteIsLong());
    setNeedsDisplay();
    setNeedsLayout();
    layoutIfNeeded();
}

void ZPWBoxInfoHeaderView::noteBtn(Button& sender) {
    // The selected state means unfolded. Zero lines lifts the limit, and three folds the note
    // back.
    sender.setSelected(!sender.isSelected());
    contentLabel_->setNumberOfLines(sender.isSelected() ? 0 : 3);
    contentLabel_->setText(model_ ? model_->content.value_or("") : std::string());
    setNeedsDisplay();
    setNeedsLayout();
    layoutIfNeeded();
}

void ZPWBoxInfoHeaderView::layoutSubviews() {
    View::layoutSubviews();
    const double W = screenWidth();
    companyView_->setFrame({0, 0, W, 60});
    lineView_->setFrame({0, 60, W, 0.5});
    logoImgView_->setFrame({10, 10, 40, 40});
    // The 19-high name is centred on the strip's middle at 30, so it runs from 20.5 to 39.5.
    companyLabel_->setFrame({60, 30 - 9.5, W - 70, 19});
    // The label's height comes from its own measure at W - 20.
    const Size note = contentLabel_->sizeThatFits({W - 20, std::numeric_limits<double>::max()});
    contentLabel_->setFrame({10, 70, W - 20, note.height});
    const Size button = noteBtn_->sizeThatFits({W, 30});
    // The button gets a frame even while hidden. Only the bottom edge below ignores it.
    noteBtn_->setFrame({10, contentLabel_->frame().maxY() + 5, button.width, button.height});
    // Example: a note 51 high runs from 70 to 121. A shown button 17 high runs from 126 to 143, so
    // the header is 153 high. With the button hidden it would be 131.
    const double bottom = noteBtn_->isHidden() ? contentLabel_->frame().maxY() : noteBtn_->frame().maxY();
    const Rect own{0, 0, W, bottom + 10};
    // The whole frame is replaced, which moves the header to (0, 0). This happens only when the
    // frame really differs.
    if (frame() != own) setFrame(own);
}
