// zukIni: settings.ini reads with defaults and writes to the user's copy.
// Depends on zukUtilities, zukLog and platformIni, platformFiles.
#include "framework/zukIni.h"

#include "framework/zukLog.h"
#include "framework/zukUtilities.h"
#include "platform/platformFiles.h"
#include "platform/platformIni.h"

#include <cstdio>

namespace {

int32_t initCount = 0;
std::string settingsFolder;
std::string settingsFileName;
int32_t groupDepth = 0;
bool skipReported = false;
bool refusalReported = false;

std::string userCopy() { return settingsFolder + settingsFileName; }

std::string besideProgram() {
    std::string appFolder;
    UtilGetAppFolder(appFolder);
    return appFolder + settingsFileName;
}

// Neither known: the name alone would be a file of the current folder.
bool known() { return !settingsFolder.empty() && !settingsFileName.empty(); }

// A FIFO, folder or device where the file belongs is passed over, once said.
bool usable(const std::string& path) {
    if (!PlatformFilesEntryExists(path) || PlatformFilesExists(path)) {
        return true;
    }
    if (!skipReported) {
        skipReported = true;
        std::fprintf(stderr, "zukIni - \"%s\" is not a regular file and is skipped.\n",
                     path.c_str());
    }
    return false;
}

// The user's copy when it exists, else the copy beside the program when
// that exists, else the (missing) user's copy.
std::string readPath() {
    if (usable(userCopy()) && PlatformFilesExists(userCopy())) {
        return userCopy();
    }
    const std::string program = besideProgram();
    return usable(program) && PlatformFilesExists(program) ? program : userCopy();
}

// Shut-down writes many keys: a file that refuses them is reported once a
// run. what names the settings that were not written.
void reportRefusal(iniWriteResult result, const std::string& what) {
    if (result == iniWriteResult::written || refusalReported) {
        return;
    }
    refusalReported = true;
    if (result == iniWriteResult::locked) {
        LogError("IniWriteString - \"" + userCopy() +
                 "\" stays locked by another program; the settings are not written.");
    } else {
        LogError("IniWriteString - Unable to write " + what + " to \"" + userCopy() + "\".");
    }
}

void beginWrites() {
    usable(userCopy());
    PlatformIniWriteBegin(userCopy(), besideProgram());
}

} // namespace

void IniUnitInitialization() {
    if (initCount++ == 0) {
        IniUnitInit();
    }
}

void IniUnitFinalization() {
    if (initCount > 0 && --initCount == 0) {
        while (groupDepth > 0) {
            IniWriteGroupEnd();
        }
        settingsFolder.clear();
        settingsFileName.clear();
    }
}

void IniUnitInit() {
    LogVersion("zukIni - Version 1.0");
    UtilGetUserDataFolder(settingsFolder);
    settingsFileName = "settings.ini";
    groupDepth = 0;
    skipReported = false;
    refusalReported = false;
    if (settingsFolder.empty()) {
        std::fprintf(stderr, "zukIni - No settings folder is known; settings.ini is neither read "
                             "nor written.\n");
    }
}

void IniReadString(const std::string& section, const std::string& key,
                   const std::string& defaultValue, std::string& value) {
    value = known() ? PlatformIniRead(readPath(), section, key, defaultValue) : defaultValue;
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
    if (!known()) {
        return;
    }
    if (groupDepth > 0) {
        PlatformIniWrite(userCopy(), section, key, value);
        return;
    }
    beginWrites();
    PlatformIniWrite(userCopy(), section, key, value);
    // Writes happen during shut-down: a refused one is reported, never raised.
    reportRefusal(PlatformIniWriteEnd(), "\"" + key + "\" of section \"" + section + "\"");
}

void IniWriteInteger(const std::string& section, const std::string& key, int32_t value) {
    IniWriteString(section, key, std::to_string(value));
}

void IniWriteBool(const std::string& section, const std::string& key, bool value) {
    IniWriteString(section, key, value ? "Yes" : "No");
}

void IniWriteGroupBegin() {
    if (groupDepth++ == 0 && known()) {
        beginWrites();
    }
}

void IniWriteGroupEnd() {
    if (groupDepth == 0 || --groupDepth > 0 || !known()) {
        return;
    }
    reportRefusal(PlatformIniWriteEnd(), "the settings of a group");
}
