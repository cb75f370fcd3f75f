// zukIni: settings.ini reads with defaults and writes to the user's copy.
// Depends on zukUtilities, zukLog and platformIni, platformFiles.
#include "framework/zukIni.h"

#include "framework/zukLog.h"
#include "framework/zukUtilities.h"
#include "platform/platformFiles.h"
#include "platform/platformIni.h"

namespace {

int32_t initCount = 0;
std::string settingsFolder;
std::string settingsFileName;

std::string userCopy() {
    return settingsFolder + settingsFileName;
}

// The user's copy when it exists, else the copy beside the program when
// that exists, else the (missing) user's copy.
std::string readPath() {
    if (PlatformFilesExists(userCopy())) {
        return userCopy();
    }
    std::string appFolder;
    UtilGetAppFolder(appFolder);
    const std::string besideProgram = appFolder + settingsFileName;
    return PlatformFilesExists(besideProgram) ? besideProgram : userCopy();
}

} // namespace

void IniUnitInitialization() {
    if (initCount++ == 0) {
        IniUnitInit();
    }
}

void IniUnitFinalization() {
    if (initCount > 0 && --initCount == 0) {
        settingsFolder.clear();
        settingsFileName.clear();
    }
}

void IniUnitInit() {
    LogVersion("zukIni - Version 1.0");
    UtilGetUserDataFolder(settingsFolder);
    settingsFileName = "settings.ini";
}

void IniReadString(const std::string& section, const std::string& key,
                   const std::string& defaultValue, std::string& value) {
    value = settingsFileName.empty() ? defaultValue
                                     : PlatformIniRead(readPath(), section, key, defaultValue);
}

int32_t IniReadInteger(const std::string& section, const std::string& key, int32_t defaultValue) {
    std::string text;
    IniReadString(section, key, std::to_string(defaultValue), text);
    return UtilIsInteger(text) ? static_cast<int32_t>(std::stol(text)) : defaultValue;
}

bool IniReadBool(const std::string& section, const std::string& key, bool defaultValue) {
    std::string text;
    IniReadString(section, key, defaultValue ? "Yes" : "No", text);
    text = UtilUpperCase(text);
    if (text == "YES") {
        return true;
    }
    if (text == "NO") {
        return false;
    }
    return defaultValue;
}

void IniWriteString(const std::string& section, const std::string& key, const std::string& value) {
    if (settingsFileName.empty()) {
        return;
    }
    // Writes happen during shut-down: a refused one is reported, never raised.
    if (!PlatformIniWrite(userCopy(), section, key, value)) {
        LogError("IniWriteString - Unable to write \"" + key + "\" of section \"" + section +
                 "\" to \"" + userCopy() + "\".");
    }
}

void IniWriteInteger(const std::string& section, const std::string& key, int32_t value) {
    IniWriteString(section, key, std::to_string(value));
}

void IniWriteBool(const std::string& section, const std::string& key, bool value) {
    IniWriteString(section, key, value ? "Yes" : "No");
}
