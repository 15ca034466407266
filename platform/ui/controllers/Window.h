#pragma once
// The window: the root of a view tree on screen. It shows its root view controller's view over its whole
// bounds, the views of presented controllers above it, and alerts above everything (window level "alert").
// Replacing the root view controller takes the old controller's view out and drops the window's reference,
// so the old hierarchy is released unless someone else holds it. The key window is the one
// platform::Application knows as key.

#include "platform/ui/views/View.h"

#include <memory>
#include <vector>

namespace platform::ui {

class ViewController;

class Window : public View {
    PLATFORM_CLASS(Window, View)
public:
    static constexpr double kLevelNormal = 0;
    static constexpr double kLevelStatusBar = 1000;
    static constexpr double kLevelAlert = 2000;

    // As large as the main screen.
    Window();
    explicit Window(const Rect& frame);
    ~Window() override;

    std::shared_ptr<ViewController> rootViewController() const { return root_; }
    // When the window is visible the old root disappears and the new one appears (old.viewWillDisappear,
    // new.viewWillAppear, old.viewDidDisappear, new.viewDidAppear); a hidden window only swaps them.
    void setRootViewController(std::shared_ptr<ViewController> controller);

    // Shows the window, makes it the key window and lets its root appear (on the first call).
    void makeKeyAndVisible();
    void makeKeyWindow();
    bool isKeyWindow() const;
    // Visible: shown by makeKeyAndVisible (or setVisible) and not hidden since.
    bool isVisible() const { return visible_; }
    void setVisible(bool visible);
    static std::shared_ptr<Window> keyWindow();

    double windowLevel() const { return level_; }
    void setWindowLevel(double level) { level_ = level; }

    // A presented controller's view: above the root view, below alerts.
    void addPresentedView(const std::shared_ptr<View>& view);
    // An alert's view: above everything, also above views added later.
    void addAlertView(const std::shared_ptr<View>& view);
    std::vector<std::shared_ptr<View>> alertViews() const;

    void layoutSubviews() override;
    void didAddSubview(View& subview) override;
    std::shared_ptr<Responder> nextResponder() const override { return nullptr; }

protected:
    std::shared_ptr<Window> asWindow() override {
        return std::static_pointer_cast<Window>(weak_from_this().lock());
    }

private:
    void installRootView();
    void keepAlertsOnTop();

    std::shared_ptr<ViewController> root_;
    std::vector<std::weak_ptr<View>> presentedViews_;
    std::vector<std::weak_ptr<View>> alertViews_;
    double level_ = kLevelNormal;
    bool visible_ = false;
    bool reordering_ = false;
};

}  // namespace platform::ui
