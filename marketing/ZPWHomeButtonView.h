#pragma once
// A home grid cell: an icon above a title over one button that reports the view's tag through its callback when
// the cell is clickable. Nothing in the application builds the grid.

#include <functional>
#include <memory>

#include "marketing/ButtonModel.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/views/View.h"

class ZPWHomeButtonView : public platform::ui::View {
    PLATFORM_CLASS(ZPWHomeButtonView, View)

public:
    using MyButtonBlock = std::function<void(long tag)>;

    // A cell one third of the screen wide; with `isHighlighted` it shows the model's highlighted icon and is
    // clickable.
    ZPWHomeButtonView(const platform::ui::Rect& frame, std::shared_ptr<ButtonModel> model,
                      MyButtonBlock myButtonBlock, bool isHighlighted);

    // Calls the callback with the view's tag when the cell is clickable and has one.
    void tapButton();

    const std::shared_ptr<ButtonModel>& model() const { return model_; }
    const std::shared_ptr<platform::ui::ImageView>& imageView() const { return imageView_; }
    const std::shared_ptr<platform::ui::Label>& label() const { return label_; }
    const std::shared_ptr<platform::ui::Button>& button() const { return button_; }
    bool isClick() const { return isClick_; }

private:
    std::shared_ptr<ButtonModel> model_;
    std::shared_ptr<platform::ui::ImageView> imageView_;
    std::shared_ptr<platform::ui::Label> label_;
    std::shared_ptr<platform::ui::Button> button_;
    MyButtonBlock myButtonBlock_;
    bool isClick_ = false;
};
