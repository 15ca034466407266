#pragma once
// A row of the announcements list (75 points): the time at the top right, an icon, the title and the first line
// of the content beside it, and a rule under them.

#include <memory>
#include <optional>
#include <string>

#include "marketing/ZPWAnnouncementInfotModel.h"
#include "platform/ui/views/Label.h"
#include "platform/ui/lists/TableViewCell.h"

class ZPWAnnouncementTableViewCell : public platform::ui::TableViewCell {
    PLATFORM_CLASS(ZPWAnnouncementTableViewCell, TableViewCell)

public:
    static constexpr double kRowHeight = 75;

    ZPWAnnouncementTableViewCell(platform::ui::TableViewCellStyle style, std::optional<std::string> reuseIdentifier);

    // The row's time, title and content.
    void setData(const ZPWAnnouncementInfotModel& model);

    const std::shared_ptr<platform::ui::Label>& timeLable() const { return timeLable_; }
    const std::shared_ptr<platform::ui::Label>& mainTitleLable() const { return mainTitleLable_; }
    const std::shared_ptr<platform::ui::Label>& secondTitleLabe() const { return secondTitleLabe_; }

private:
    void createUI();

    std::shared_ptr<platform::ui::Label> timeLable_;
    std::shared_ptr<platform::ui::Label> mainTitleLable_;
    std::shared_ptr<platform::ui::Label> secondTitleLabe_;
};
