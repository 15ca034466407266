/*
 * Keeps both settings as given and gives each instance its own new login service.
 */
#include "account/ZPWLoginViewModel.h"

ZPWLoginViewModel::ZPWLoginViewModel(std::int64_t loginStyle, std::int64_t type)
    : loginStyle_(loginStyle), type_(type), loginService_(std::make_shared<ZPWLoginService>()) {}
