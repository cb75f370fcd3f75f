// platformVersion: the compiled-in version block that both programs carry
// (CompanyName, ProductName, FileVersion, ...).
#pragma once

#include <string>

// Value of key (exact name) in the version block; empty when the key is
// missing or its value is empty.
std::string PlatformVersionGetString(const std::string& key);
// Test seam: overrides the value of one key for the rest of the process or
// until PlatformVersionReset.
void PlatformVersionSetString(const std::string& key, const std::string& value);
void PlatformVersionReset();
