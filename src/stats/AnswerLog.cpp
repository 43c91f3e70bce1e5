/*
 * Appends single lines to the per-bank answer log at the path UserFilePath gives, opening and
 * closing the file for each line.
 */
#include "stats/AnswerLog.h"

#include "platform/FileSystem.h"
#include "platform/Places.h"
#include "platform/TextFile.h"
#include "state/ModGlobal.h"

#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace sq {

std::filesystem::path AnswerLogPath() {
    return UserFilePath(cFileSystem().GetBaseName(g_sFileArea) + ".log");
}

void AppendLogLine(std::string_view line) {
    const auto path = AnswerLogPath();
    // O_APPEND places every write at the current end, even with other writers. O_CREAT makes the
    // file on first use with mode 0644. A failed open silently drops the line.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        return;
    }
    std::string text(line);
    text.append(kLineEnd);
    // One write: an appended line is never interleaved with another writer's.
    [[maybe_unused]] const ssize_t written = ::write(fd, text.data(), text.size());
    ::close(fd);
}

} // namespace sq
