// Device services: atomic file writing, whole-file reading, folders.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/device/Device.h"

namespace eng {

namespace {

void parentFolder(const std::string& path, std::string& out) {
    // The last slash decides: "save.dat" gives ".", "/save.dat" gives "/" and "/a/b.dat" gives
    // "/a".
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) out.assign(".");
    else if (slash == 0) out.assign("/");
    else out.assign(path, 0, slash);
}

// The folder and temporary file names of a write, kept from one write to the next on this thread
// so that a save every few seconds takes no new room for them. A write made from inside another
// (a failure hook that writes) uses texts of its own.
struct WriteNames {
    std::string folder, temp;
    bool busy = false;
};

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

std::string stepError(WriteStep step, int err, bool simulated) {
    std::string s = std::string(writeStepName(step)) + ": " + std::strerror(err);
    if (simulated) s += " (simulated)";
    return s;
}

// Writes all bytes, retrying on interruption and partial writes.
bool writeAll(int fd, const std::uint8_t* data, size_t size, int& err) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        // Taken as an I/O error, since retrying a write that makes no progress could loop forever.
        if (n == 0) {
            err = EIO;
            return false;
        }
        // After a partial write the rest goes out in the next round: 4096 of 10000 bytes written
        // leaves 5904.
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

const char* writeStepName(WriteStep step) {
    switch (step) {
        case WriteStep::CreateFolder: return "create folder";
        case WriteStep::Open: return "open";
        case WriteStep::Write: return "write";
        case WriteStep::Sync: return "fsync";
        case WriteStep::Close: return "close";
        case WriteStep::Rename: return "rename";
        case WriteStep::SyncFolder: return "fsync folder";
    }
    return "?";
}

bool Device::createFolders(const std::string& folder, std::string* error) {
    if (folder.empty()) {
        setError(error, "empty folder name");
        return false;
    }
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return true;
        setError(error, folder + " exists and is not a folder");
        return false;
    }
    // Create each missing component in turn.
    for (size_t pos = 1; pos <= folder.size(); ++pos) {
        // Starting at 1 skips the root slash. For "/a/b" the cuts come at 2 and 4, making "/a" and
        // then "/a/b".
        if (pos != folder.size() && folder[pos] != '/') continue;
        std::string part = folder.substr(0, pos);
        // EEXIST covers parents already there and a folder another process made in between. It is
        // also reported for a plain file, hence the final check after the loop. Parents made
        // before a failure stay.
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            setError(error, "mkdir " + part + ": " + std::strerror(errno));
            return false;
        }
    }
    if (::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return true;
    setError(error, folder + " is not a folder");
    return false;
}

bool Device::syncFolder(const std::string& folder, std::string* error) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        setError(error, "open folder " + folder + ": " + std::strerror(errno));
        return false;
    }
    bool ok = ::fsync(fd) == 0;
    // Saved before close, which may change errno.
    int err = errno;
    ::close(fd);
    if (!ok) setError(error, "fsync folder " + folder + ": " + std::strerror(err));
    return ok;
}

void Device::ignoreFileSizeSignal() {
    // A function-local static is initialised once, so later calls do nothing. The setting holds
    // for the whole process.
    static const bool ignored = std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR;
    (void)ignored;
}

// Entries are keyed by the folder text, so ask with one spelling: under another spelling the lock
// file is opened again, and flock refuses the second descriptor even within one process.
Device::FolderLock Device::lockFolder(const std::string& folder, std::string* error) {
    struct Held {
        // The lock lasts as long as this descriptor stays open, so it is kept here and not closed
        // on success. Device and inode identify the file that was locked.
        int fd = -1;
        dev_t device = 0;
        ino_t inode = 0;
    };
    static std::map<std::string, Held> held;  // the locks of this run, by folder

    const std::string lockPath = folder + "/duskrover.lock";
    auto it = held.find(folder);
    if (it != held.end()) {
        // Still ours unless the folder was removed and made anew since (a new lock file).
        struct stat st {};
        if (::stat(lockPath.c_str(), &st) == 0 && st.st_dev == it->second.device && st.st_ino == it->second.inode)
            return FolderLock::Held;
        ::close(it->second.fd);
        // Closing the old descriptor gave up the lock on the removed file. The code goes on to
        // lock the new one, which another process may have taken first.
        held.erase(it);
    }
    if (std::string why; !createFolders(folder, &why)) {
        setError(error, why);
        return FolderLock::Unavailable;
    }
    // O_CLOEXEC keeps the descriptor out of the browser started by openUrl; an inherited copy
    // would hold the lock after the game had ended.
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        setError(error, "open " + lockPath + ": " + std::strerror(errno));
        return FolderLock::Unavailable;
    }
    int rc;
    do rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) {
            const std::string why = "another copy of the game is using " + folder;
            static std::set<std::string> warned;  // every asker sees the answer, the log once a run
            if (warned.insert(folder).second) Log::warning(why + ": this copy runs without saving");
            setError(error, why);
            return FolderLock::HeldByOther;
        }
        setError(error, "lock " + lockPath + ": " + std::strerror(err));
        return FolderLock::Unavailable;
    }
    // Read from the descriptor, not the path, so the identity belongs to the very file that is
    // locked.
    struct stat st {};
    ::fstat(fd, &st);
    held[folder] = {fd, st.st_dev, st.st_ino};
    return FolderLock::Held;
}

bool Device::writeFileAtomic(const std::string& path, std::string_view text, const AtomicWriteOptions& options,
                             std::string* error) {
    return writeFileAtomic(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), options,
                           error);
}

bool Device::writeFileAtomic(const std::string& path, std::span<const std::uint8_t> bytes,
                             const AtomicWriteOptions& options, std::string* error) {
    ignoreFileSizeSignal();
    auto injected = [&](WriteStep step) { return options.fail && options.fail(step); };
    thread_local WriteNames kept;
    WriteNames own;
    // A hook that writes a file re-enters here on the same thread while `kept` is busy. Sharing it
    // would change the names that the outer write still refers to.
    WriteNames& names = kept.busy ? own : kept;
    names.busy = true;
    // The destructor clears the flag on each way out, also when a hook throws; a flag left set
    // would send later writes on this thread to `own`.
    struct Release {
        WriteNames& n;
        ~Release() { n.busy = false; }
    } release{names};
    parentFolder(path, names.folder);
    // Staying in the target's folder keeps the rename within one file system. The name is fixed,
    // so writes to one path must not overlap.
    names.temp.assign(path).append(".tmp");
    const std::string& folder = names.folder;
    const std::string& temp = names.temp;

    if (injected(WriteStep::CreateFolder)) {
        setError(error, stepError(WriteStep::CreateFolder, EACCES, true));
        return false;
    }
    if (std::string why; !createFolders(folder, &why)) {
        setError(error, std::string(writeStepName(WriteStep::CreateFolder)) + ": " + why);
        return false;
    }

    if (injected(WriteStep::Open)) {
        setError(error, stepError(WriteStep::Open, EACCES, true));
        return false;
    }
    // O_TRUNC discards what an earlier interrupted write left behind. The rename brings this
    // file's own mode with it, so the mode of the replaced file is not kept.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        setError(error, stepError(WriteStep::Open, errno, false) + " (" + temp + ")");
        return false;
    }

    // From here on a failure closes and (normally) removes the temporary file; the target is untouched.
    auto failAfterOpen = [&](WriteStep step, int err, bool simulated, bool stillOpen) {
        // `stillOpen` is false once close has been tried: the number may already belong to another
        // file, so it must not be closed twice.
        if (stillOpen) ::close(fd);
        if (!options.keepTempOnFailure) ::unlink(temp.c_str());
        setError(error, stepError(step, err, simulated));
        return false;
    };

    int err = 0;
    if (injected(WriteStep::Write)) {
        // As a full disk would: part of the data reaches the temporary file, then the write fails.
        writeAll(fd, bytes.data(), bytes.size() / 2, err);
        return failAfterOpen(WriteStep::Write, ENOSPC, true, true);
    }
    if (!writeAll(fd, bytes.data(), bytes.size(), err)) return failAfterOpen(WriteStep::Write, err, false, true);

    // Syncing has to come before the rename: after a power loss the target's name could otherwise
    // point to a file whose data never reached the disk.
    if (options.sync) {
        if (injected(WriteStep::Sync)) return failAfterOpen(WriteStep::Sync, EIO, true, true);
        if (::fsync(fd) != 0) return failAfterOpen(WriteStep::Sync, errno, false, true);
    }

    if (injected(WriteStep::Close)) return failAfterOpen(WriteStep::Close, EIO, true, true);
    if (::close(fd) != 0) return failAfterOpen(WriteStep::Close, errno, false, false);

    if (injected(WriteStep::Rename)) return failAfterOpen(WriteStep::Rename, EIO, true, false);
    if (::rename(temp.c_str(), path.c_str()) != 0) return failAfterOpen(WriteStep::Rename, errno, false, false);

    if (options.sync) {
        std::string why;
        // A simulated failure skips syncFolder and leaves `why` empty, which is how the next test
        // knows to supply the text.
        bool folderSynced = !injected(WriteStep::SyncFolder) && syncFolder(folder, &why);
        if (!folderSynced) {
            if (why.empty()) why = stepError(WriteStep::SyncFolder, EIO, true);
            Log::warning("file written, but the folder could not be synced: " + why);
        }
    }
    return true;
}

std::optional<std::vector<std::uint8_t>> Device::readFile(const std::string& path, std::string* error, bool* missing,
                                                          std::size_t maxBytes) {
    if (missing) *missing = false;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Only ENOENT counts, which also covers a missing parent folder; a file refused for lack
        // of permission is not missing.
        if (missing) *missing = errno == ENOENT;
        setError(error, "open " + path + ": " + std::strerror(errno));
        return std::nullopt;
    }
    std::vector<std::uint8_t> data;
    struct stat st {};
    // The size serves the early refusal and the reservation. When it is zero or unknown the loop
    // still reads to the end, as some special files report zero.
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
        if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
            ::close(fd);
            setError(error, path + " is larger than " + std::to_string(maxBytes) + " bytes");
            return std::nullopt;
        }
        data.reserve(static_cast<size_t>(st.st_size));
    }
    std::uint8_t buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            setError(error, "read " + path + ": " + std::strerror(err));
            return std::nullopt;
        }
        if (n == 0) break;
        // Checked again because the file may grow after fstat. With a limit of 100000 and 65536
        // bytes held, a block of 34464 is taken and one of 34465 refused.
        if (data.size() + static_cast<size_t>(n) > maxBytes) {
            ::close(fd);
            setError(error, path + " is larger than " + std::to_string(maxBytes) + " bytes");
            return std::nullopt;
        }
        data.insert(data.end(), buffer, buffer + n);
    }
    ::close(fd);
    // An empty file gives an empty vector, not std::nullopt.
    return data;
}

}  // namespace eng
