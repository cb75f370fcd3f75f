// zukLog: the run log results.log. Every line is appended by opening, writing
// and closing the file, so the log is complete up to its last line. Depends
// on zukUtilities (folders, switches) and the platform layer.
#pragma once

#include <string>

// ---- Unit ----
// Deletes the previous run's log (or a link in its place that leads
// nowhere); the header comes back with the first line (at once with
// "-startinfo").
void LogUnitInitialization();
void LogUnitFinalization();
void LogUnitInit();

// ---- Lines ----
// The run header when not yet written, then indentation + text, CR LF.
// Lines before initialisation (or after finalisation) go nowhere.
void LogWrite(const std::string& text);
// LogWrite of "Error: " + msg.
void LogError(const std::string& msg);
// Only with "-trace".
void LogTrace(const std::string& text);
// Only with "-trace": prefix + "Begin", then two blanks more indentation.
void LogBegin(const std::string& prefix);
// Only with "-trace": two blanks less indentation, then prefix + "End".
void LogEnd(const std::string& prefix);
// Only with "-ver": "Framework Versions:" once, then four blanks + text.
void LogVersion(const std::string& text);
// Writes the run header once per run; a failed attempt is not repeated.
void LogWriteHeader();

// ---- Names ----
// The platform's text for the last error, or "Unrecognized windows error
// code: " + its code.
void LogGetWindowsErrorText(std::string& text);
// The log's file name alone ("results.log").
void LogGetFileName(std::string& name);
void LogSetFileName(const std::string& name);
// Sets the log folder, adding a separator when it lacks one.
void LogSetFolder(const std::string& folder);
