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
#include <vector>

namespace {

int32_t initCount = 0;
std::string logFolder;
std::string logFileName;
std::string startStamp;
bool headerWritten = false;
bool refusalReported = false;
bool versionsHeadingWritten = false;
bool traceOn = false;
std::string indentation;

std::string logPath() { return logFolder + logFileName; }

// Outside text (arguments, file names, script text) may hold line breaks
// that would forge lines: control characters are shown as \xHH.
std::string escaped(const std::string& text) {
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            char code[5];
            std::snprintf(code, sizeof code, "\\x%02X", byte);
            shown += code;
        } else {
            shown += c;
        }
    }
    return shown;
}

void writeLines(const std::vector<std::string>& lines, bool create) {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += escaped(line) + "\r\n";
    }
    // A link, FIFO or folder in the log's place is never written through.
    if (PlatformFilesWriteText(logPath(), bytes, create) == fileWriteResult::refused &&
        !refusalReported) {
        refusalReported = true;
        std::fprintf(stderr, "zukLog - \"%s\" is not a regular file; the log is not written.\n",
                     logPath().c_str());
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
    if (logFolder.empty()) {
        std::fprintf(stderr, "zukLog - No log folder is known; results.log is not written.\n");
    } else if (!PlatformFilesDelete(logPath())) {
        // A link that leads nowhere holds nothing to keep: the log takes its place.
        PlatformFilesDeleteDanglingLink(logPath());
    }
    headerWritten = false;
    refusalReported = false;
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
    if (headerWritten || logFileName.empty() || logFolder.empty()) {
        return;
    }
    headerWritten = true;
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
    writeLines(lines, true);
}

void LogWrite(const std::string& text) {
    if (logFileName.empty() || logFolder.empty()) {
        return;
    }
    LogWriteHeader();
    // Append only to a log that exists: a header that failed is not retried
    // and nothing else may create the file.
    writeLines({indentation + text}, false);
}

void LogError(const std::string& msg) { LogWrite("Error: " + msg); }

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

void LogGetFileName(std::string& name) { name = logFileName; }

void LogSetFileName(const std::string& name) { logFileName = name; }

void LogSetFolder(const std::string& folder) {
    logFolder = folder;
    if (!logFolder.empty() && logFolder.back() != '/' && logFolder.back() != '\\') {
        logFolder += '/';
    }
}
