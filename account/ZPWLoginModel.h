#pragma once
// The login model lives in common/ (the login-data store keeps it); this name still finds it.
#include "common/ZPWLoginModel.h"
