#pragma once
// The rules for a box's details link, shared by the published-box screen and its footer and cells: which links
// give a details entry and what address the details page opens. The link is opened as the merchant wrote it
// (letter case and every "http://" inside it kept); only a link without a scheme gets "http://" in front. Which
// addresses the details page then loads (never a local file) is the web view's decision.

#include <optional>
#include <string>

class ZPWBoxLink {
public:
    // Not missing, not empty (white space aside) and not only a scheme such as "http://" or "HTTPS://".
    static bool hasDetails(const std::optional<std::string>& link);
    // The link as given (white space around it dropped) when it has a scheme, else "http://" + link; "" for none.
    static std::string detailsUrl(const std::optional<std::string>& link);
};
