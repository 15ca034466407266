/*
 * Shows the bundled agreement page in a web view that createUI builds at load time: the view is
 * added and pinned under the navigation bar, then filled from the resource file; if the file is
 * missing, the failure is logged and the web view stays blank.
 */
#include "account/ZPWUserAgreementViewController.h"

#include "common/NavigatonBarView.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Log.h"
#include "platform/ui/views/ConstraintMaker.h"

using namespace platform::ui;

ZPWUserAgreementViewController::~ZPWUserAgreementViewController() = default;

void ZPWUserAgreementViewController::viewDidLoad() {
    ZPWBaseViewController::viewDidLoad();
    configNavgationBar(kTitle);
    createUI();
}

void ZPWUserAgreementViewController::createUI() {
    auto root = view();
    webView_ = std::make_shared<WebView>();
    // The controller is its own web view delegate, so it must already be owned by a
    // std::shared_ptr when the view loads.
    webView_->setDelegate(std::static_pointer_cast<WebViewDelegate>(
        std::static_pointer_cast<ZPWUserAgreementViewController>(shared_from_this())));
    webView_->setScalesPageToFit(true);
    root->addSubview(webView_);
    pinUnderNavigationBar(webView_, -1);

    auto& bundle = platform::Bundle::main();
    const auto path = bundle.pathForResource("zhuce", "html");
    const auto page = path ? platform::FileManager::readFile(*path) : std::nullopt;
    if (!page) {
        platform::Log::write("user agreement page \"zhuce.html\" is missing from the bundle");
        return;
    }
    // The trailing slash makes the resource folder the base, so relative links resolve inside it.
    webView_->loadHTMLString(*page, "file://" + bundle.resourcePath() + "/");
}
