// platformClipboard: clipboard services. Linux has no registered clipboard
// formats; the registration is kept so callers run unchanged.
#pragma once

#include <cstdint>
#include <string>

// Registers a named clipboard format and gives its identifier; always 0 here,
// as nothing reads the clipboard by that name.
uint32_t PlatformClipboardRegisterFormat(const std::string& name);
