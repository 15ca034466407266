#pragma once
// A published box's footer for a table: a "更多详情" button (only for a box with a details link), then the phone
// number and the address. Nothing in the application shows it yet.

#include "marketing/ZPWBoxInfoModel.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/views/View.h"

#include <functional>
#include <memory>

class ZPWBoxInfoFooterView : public platform::ui::View {
    PLATFORM_CLASS(ZPWBoxInfoFooterView, View)
public:
    static constexpr const char* kDetailsTitle = "          更多详情          ";

    // The one footer of the process: (0, 0, W, 0), white.
    static std::shared_ptr<ZPWBoxInfoFooterView> shareInstance();

    explicit ZPWBoxInfoFooterView(const platform::ui::Rect& frame);
    void createUI();
    void configData() {}

    // Phone and address titles from the box; without a details link the details button and the top line go and
    // the middle line moves to the top.
    void setModel(std::shared_ptr<ZPWBoxInfoModel> model);
    const std::shared_ptr<ZPWBoxInfoModel>& model() const { return model_; }
    // The details button: calls `block` when one is set.
    void more(platform::ui::Button& sender);
    // Ends the footer 10 below the address.
    void layoutSubviews() override;

    const std::shared_ptr<platform::ui::View>& line_top() const { return lineTop_; }
    const std::shared_ptr<platform::ui::Button>& detailBtn() const { return detailBtn_; }
    const std::shared_ptr<platform::ui::View>& line_middle() const { return lineMiddle_; }
    const std::shared_ptr<platform::ui::Button>& telBtn() const { return telBtn_; }
    const std::shared_ptr<platform::ui::Button>& addressBtn() const { return addressBtn_; }
    const std::function<void()>& block() const { return block_; }
    void setBlock(std::function<void()> block) { block_ = std::move(block); }
    platform::ui::Rect newFrame() const { return newFrame_; }
    void setNewFrame(platform::ui::Rect frame) { newFrame_ = frame; }

private:
    std::shared_ptr<platform::ui::View> lineTop_;
    std::shared_ptr<platform::ui::Button> detailBtn_;
    std::shared_ptr<platform::ui::View> lineMiddle_;
    std::shared_ptr<platform::ui::Button> telBtn_;
    std::shared_ptr<platform::ui::View> lineThird_;
    std::shared_ptr<platform::ui::Button> addressBtn_;
    std::shared_ptr<ZPWBoxInfoModel> model_;
    std::function<void()> block_;
    platform::ui::Rect newFrame_;
};
