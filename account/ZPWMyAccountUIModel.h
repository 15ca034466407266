/*
 * Holds one row's display values as plain fields with getters and setters. The account view model
 * fills them and the account cell reads them.
 */
#pragma once
// One row of the account tab: icon, title, detail text and the arrow at its right (shown or not, big or small).

#include <string>

#include "common/BaseModel.h"

class ZPWMyAccountUIModel : public BaseModel {
    PLATFORM_MODEL(ZPWMyAccountUIModel, BaseModel)

public:
    const std::string& iconName() const { return iconName_; }
    void setIconName(std::string name) { iconName_ = std::move(name); }
    const std::string& cellTitle() const { return cellTitle_; }
    void setCellTitle(std::string title) { cellTitle_ = std::move(title); }
    // The cell only uses the arrow's image name when isShowArrow is true.
    const std::string& arrowImageName() const { return arrowImageName_; }
    void setArrowImageName(std::string name) { arrowImageName_ = std::move(name); }
    const std::string& detalTitle() const { return detalTitle_; }
    void setDetalTitle(std::string title) { detalTitle_ = std::move(title); }
    bool isShowArrow() const { return isShowArrow_; }
    void setIsShowArrow(bool show) { isShowArrow_ = show; }
    bool isArrowBigImage() const { return isArrowBigImage_; }
    void setIsArrowBigImage(bool big) { isArrowBigImage_ = big; }

private:
    std::string iconName_;
    std::string cellTitle_;
    std::string arrowImageName_;
    std::string detalTitle_;
    // Both flags start false, so a row built without setting them shows no arrow.
    bool isShowArrow_ = false;
    bool isArrowBigImage_ = false;
};
