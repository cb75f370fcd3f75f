// zukLog: results.log, its run header, error, trace and version lines.
// Depends on zukUtilities (folders, switches) and platformFiles,
// platformFolders, platformClock, platformCommandLine, platformError.
#include "framework/zukLog.h"

#include "framework/zukUtilities.h"
#include "platform/platformClock.h"
#include "platform/platformCommandLine.h"
#include "platform/platformError.h"
#include "platform/platformFiles.h"
#include "platform/platformFolders.h"

#include <cstdio>

namespace {

int32_t initCount = 0;
std::string logFolder;
std::string logFileName;
std::string startStamp;
bool headerWritten = false;
bool versionsHeadingWritten = false;
bool traceOn = false;
std::string indentation;

std::string logPath() {
    return logFolder + logFileName;
}

void writeLines(std::FILE* file, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        std::fputs(line.c_str(), file);
        std::fputs("\r\n", file);
    }
}

} // namespace

void LogUnitInitialization() {
    if (initCount++ == 0) {
        LogUnitInit();
    }
}

void LogUnitFinalization() {
    if (initCount > 0 && --initCount == 0) {
        startStamp.clear();
        logFolder.clear();
        logFileName.clear();
        indentation.clear();
    }
}

void LogUnitInit() {
    std::string folder;
    UtilGetUserDataFolder(folder);
    LogSetFolder(folder);
    LogSetFileName("results.log");
    // An unknown folder would leave the bare name, a file of the current folder.
    if (!logFolder.empty()) {
        PlatformFilesDelete(logPath());
    }
    headerWritten = false;
    startStamp = PlatformClockGetDateText() + " at " + PlatformClockGetTimeText();
    if (UtilParamPresent("-startinfo")) {
        LogWriteHeader();
    }
    versionsHeadingWritten = false;
    traceOn = UtilParamPresent("-trace");
    indentation.clear();
    LogVersion("zukLog - Version 1.0");
}

void LogWriteHeader() {
    if (headerWritten || logFileName.empty()) {
        return;
    }
    headerWritten = true;
    std::FILE* file = PlatformFilesOpen(logPath(), "wb");
    if (file == nullptr) {
        return;
    }
    std::vector<std::string> lines{"Application \"" + PlatformFoldersGetProgramFile() +
                                       "\" started on " + startStamp,
                                   "Parameters:"};
    const std::vector<std::string>& arguments = PlatformCommandLineGet();
    for (const std::string& argument : arguments) {
        lines.push_back("    " + argument);
    }
    if (arguments.empty()) {
        lines.emplace_back("    (None)");
    }
    writeLines(file, lines);
    std::fclose(file);
}

void LogWrite(const std::string& text) {
    if (logFileName.empty()) {
        return;
    }
    LogWriteHeader();
    // Append only to a log that exists: a header that failed is not retried
    // and nothing else may create the file.
    if (!PlatformFilesExists(logPath())) {
        return;
    }
    std::FILE* file = PlatformFilesOpen(logPath(), "ab");
    if (file == nullptr) {
        return;
    }
    writeLines(file, {indentation + text});
    std::fclose(file);
}

void LogError(const std::string& msg) {
    LogWrite("Error: " + msg);
}

void LogTrace(const std::string& text) {
    if (traceOn) {
        LogWrite(text);
    }
}

void LogBegin(const std::string& prefix) {
    if (traceOn) {
        LogWrite(prefix + "Begin");
        indentation += "  ";
    }
}

void LogEnd(const std::string& prefix) {
    if (traceOn) {
        indentation = indentation.size() < 3 ? "" : indentation.substr(2);
        LogWrite(prefix + "End");
    }
}

void LogVersion(const std::string& text) {
    if (!UtilParamPresent("-ver")) {
        return;
    }
    if (!versionsHeadingWritten) {
        versionsHeadingWritten = true;
        LogWrite("Framework Versions:");
    }
    LogWrite("    " + text);
}

void LogGetWindowsErrorText(std::string& text) {
    text = PlatformErrorGetText();
    if (text.empty()) {
        text = "Unrecognized windows error code: " + std::to_string(PlatformErrorGetCode());
    }
}

void LogGetFileName(std::string& name) {
    name = logFileName;
}

void LogSetFileName(const std::string& name) {
    logFileName = name;
}

void LogSetFolder(const std::string& folder) {
    logFolder = folder;
    if (!logFolder.empty() && logFolder.back() != '/' && logFolder.back() != '\\') {
        logFolder += '/';
    }
}
