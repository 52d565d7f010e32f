#pragma once
// Where the log goes when the process has nowhere to write it. A Windows program built for the
// GUI subsystem and started from Explorer or a shortcut has no standard error: everything logged
// would be lost. Started with its output redirected (`voltrik.exe 2> log.txt`, a test harness,
// Wine from a shell) it has one, and the log goes there as on every other platform.
#include <string>

namespace engine {

class DetachedLog {
public:
    // When the process has no standard error (only ever on Windows), opens `fileName` in the
    // program's folder, or where that can't be written, in the user's application data folder for
    // `application`, and sends the log there for the rest of the process; returns the file's path.
    // Returns empty, changing nothing, when standard error leads somewhere or no file could be opened.
    static std::string OpenIfDetached(const std::string& fileName, const std::string& application);
};

}  // namespace engine
