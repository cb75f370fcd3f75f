// platformClipboard: the clipboard-format registration, a no-op on Linux.
#include "platform/platformClipboard.h"

uint32_t PlatformClipboardRegisterFormat(const std::string&) { return 0; }
