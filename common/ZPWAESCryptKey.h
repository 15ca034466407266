#pragma once
// The fixed key text of ZPWAESCryptTool (16 lower-case letters). Changing it makes every stored login value
// unreadable.

inline constexpr const char* kZPWAESCryptKeyText = "qmhzwkrtbsnedvya";
