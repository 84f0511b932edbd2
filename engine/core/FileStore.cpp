#include "engine/core/FileStore.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <unordered_map>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTempSuffix = ".partial";

std::string ErrnoText(int err) { return std::strerror(err); }

void Warn(const char* op, const std::string& what) {
    Log::Warning(std::string("FileStore: ") + op + " " + what);
}

// Maps a caller path onto the data folder, or nullopt (logged) when it could name anything outside it.
std::optional<fs::path> Resolve(std::string_view relative, bool allowRoot, const char* op) {
    auto refuse = [&](const char* why) -> std::optional<fs::path> {
        Log::Warning(std::string("FileStore: ") + op + " refused '" + std::string(relative) + "': " + why);
        return std::nullopt;
    };
    if (relative.find('\0') != std::string_view::npos) return refuse("path contains a NUL byte");
    std::string_view stripped = relative;
    if (!stripped.empty() && stripped.front() == '/') stripped.remove_prefix(1);
    fs::path rel(stripped);
    if (rel.is_absolute() || rel.has_root_name()) return refuse("absolute path");
    for (const fs::path& part : rel) {
        if (part == "..") return refuse("'..' component");
    }
    fs::path normal = rel.lexically_normal();
    bool isRoot = normal.empty() || normal == ".";
    if (isRoot && !allowRoot) return refuse("names the data folder itself");
    fs::path root(Application::PersistentDataPath());
    return isRoot ? root : root / normal;
}

bool AtomicWrite(const fs::path& path, std::string_view data, const char* op);

// The one thread that changes the data folder, its queue, and the test faults its steps obey. Callers are
// the main thread; steps run on the writer thread. Faults change only while the writer is idle, under the
// lock, so a step reads them without it.
class Writer {
public:
    static Writer& Instance() {
        static Writer writer;
        return writer;
    }

    ~Writer() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        workCv_.notify_all();
        thread_.join();
    }

    // Runs `step` after everything queued and answers its result. Main thread.
    bool Run(std::function<bool()> step) {
        if (inline_) return !dead_ && step();
        Outcome outcome;
        std::unique_lock lock(mutex_);
        queue_.push_back(Job{std::move(step), {}, {}, &outcome});
        workCv_.notify_one();
        doneCv_.wait(lock, [&] { return outcome.finished; });
        return outcome.ok;
    }

    void Queue(fs::path path, FileStore::Bytes bytes, FileStore::Done done) {
        if (inline_) {
            std::vector<Write> writes{Write{std::move(bytes), std::move(done)}};
            bool ok = false;
            Run([&] {
                ok = WriteNewest(path, writes);
                return true;
            });
            if (!ok) {
                std::lock_guard lock(mutex_);
                failedSinceFlush_ = true;
            }
            for (Write& write : writes) Deliver(std::move(write.done), write.ok);
            return;
        }
        bool wake = false;
        {
            std::lock_guard lock(mutex_);
            std::string key = path.string();
            Job* last = queue_.empty() ? nullptr : &queue_.back();
            if (last && !last->step && last->path == path) {
                last->writes.push_back(Write{bytes, std::move(done)});
            } else {
                queue_.push_back(Job{{}, std::move(path), {}, nullptr});
                queue_.back().writes.push_back(Write{bytes, std::move(done)});
                ++pending_[key].jobs;
                wake = true;
            }
            pending_[key].bytes = std::move(bytes);
        }
        // Outside the lock, so the woken writer does not at once wait for it.
        if (wake) workCv_.notify_one();
    }

    bool HasPending(const fs::path& path) const {
        std::lock_guard lock(mutex_);
        return pending_.count(path.string()) != 0;
    }

    // The newest queued bytes for the path, when a queued write of it has not finished. Made on the calling
    // thread, outside the lock. When they cannot be made the disk is left as the queue leaves it: nullopt
    // once the queue is done, for the caller to read the disk.
    std::optional<std::string> Pending(const fs::path& path) {
        FileStore::Bytes bytes;
        {
            std::lock_guard lock(mutex_);
            auto it = pending_.find(path.string());
            if (it == pending_.end()) return std::nullopt;
            bytes = it->second.bytes;
        }
        std::optional<std::string> made = bytes();
        if (!made) WaitIdle();
        return made;
    }

    void WaitIdle() {
        std::unique_lock lock(mutex_);
        doneCv_.wait(lock, [&] { return Idle(); });
    }

    bool Flush() {
        std::unique_lock lock(mutex_);
        doneCv_.wait(lock, [&] { return Idle(); });
        const bool ok = !failedSinceFlush_;
        failedSinceFlush_ = false;
        return ok;
    }

    // Changes the faults once the queue has drained.
    template <class F>
    void ChangeFaults(F change) {
        std::unique_lock lock(mutex_);
        doneCv_.wait(lock, [&] { return Idle(); });
        change();
    }

    void Reset() {
        ChangeFaults([this] {
            crashAt_ = nullptr;
            byteLimit_.reset();
            dead_ = false;
            refuse_ = nullptr;
            inline_ = false;
            failedSinceFlush_ = false;
        });
    }

    void SetCrashAt(std::function<bool(std::string_view)> hook) {
        ChangeFaults([&] { crashAt_ = std::move(hook); });
    }
    void SetByteLimit(std::optional<size_t> bytes) {
        ChangeFaults([&] {
            byteLimit_ = bytes;
            dead_ = false;
        });
    }
    void SetInline(bool on) {
        ChangeFaults([&] { inline_ = on; });
    }
    void SetRefusal(std::function<int(const std::string&, std::string_view)> refuse) {
        ChangeFaults([&] { refuse_ = std::move(refuse); });
    }

    // Writer thread only, inside a step.
    bool CrashAt(std::string_view step) const { return crashAt_ && crashAt_(step); }
    int Refusal(const fs::path& folder, std::string_view call) const {
        return refuse_ ? refuse_(folder.string(), call) : 0;
    }
    bool Dead() const { return dead_; }
    // How many of `wanted` bytes may still be written; a short answer kills the writer.
    size_t Allow(size_t wanted) {
        if (!byteLimit_) return wanted;
        const size_t allowed = std::min(wanted, *byteLimit_);
        *byteLimit_ -= allowed;
        if (allowed < wanted) {
            dead_ = true;
            Log::Info("FileStore: the test byte limit is reached; the writer stops as if the process died");
        }
        return allowed;
    }

private:
    struct Outcome {
        bool finished = false;
        bool ok = false;
    };
    // One request to write a file, and then its outcome.
    struct Write {
        FileStore::Bytes bytes;
        FileStore::Done done;
        bool ok = false;
    };
    // Either a step a caller waits for (`outcome` set) or a queued atomic write to `path`: the requests that
    // arrived while it was the last in the queue, oldest first, of which the newest whose bytes can be made
    // reaches the disk.
    struct Job {
        std::function<bool()> step;
        fs::path path;
        std::vector<Write> writes;
        Outcome* outcome;
    };
    struct PendingFile {
        FileStore::Bytes bytes;
        int jobs = 0;
    };

    Writer() {
        // Both must outlive this writer, whose destructor still logs and posts: constructing them first makes
        // them be destroyed after it.
        MainThreadQueue::Instance();
        Log::RemoveSink(0);
        thread_ = std::thread([this] { Loop(); });
    }

    bool Idle() const { return queue_.empty() && !busy_; }
    static void Deliver(FileStore::Done done, bool ok) {
        if (done) MainThreadQueue::Instance().Post([done = std::move(done), ok] { done(ok); });
    }

    void Loop();
    // Writes the newest of `writes` whose bytes can be made, and sets each one's outcome: the newer ones
    // failed, that one and the older ones share the outcome of the write. True when all succeeded. Writer
    // thread (the caller's with inline writes).
    static bool WriteNewest(const fs::path& path, std::vector<Write>& writes);

    mutable std::mutex mutex_;
    std::condition_variable workCv_;
    std::condition_variable doneCv_;
    std::deque<Job> queue_;
    std::unordered_map<std::string, PendingFile> pending_;
    bool busy_ = false;
    bool stop_ = false;
    bool failedSinceFlush_ = false;
    std::function<bool(std::string_view)> crashAt_;
    std::optional<size_t> byteLimit_;
    bool dead_ = false;
    std::function<int(const std::string&, std::string_view)> refuse_;
    bool inline_ = false;  // read by the main thread only
    std::thread thread_;
};

Writer& W() { return Writer::Instance(); }

// Makes a change to the folder's entries durable. An open or fsync failure is reported: the change may not
// survive a power cut.
bool SyncFolder(const fs::path& folder, const char* op) {
    int err = W().Refusal(folder, "open");
    int fd = err != 0 ? -1 : ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        Warn(op,
             "cannot open folder " + folder.string() + " to sync it: " + ErrnoText(err != 0 ? err : errno));
        return false;
    }
    err = W().Refusal(folder, "fsync");
    if (err == 0 && ::fsync(fd) != 0) err = errno;
    ::close(fd);
    if (err != 0) {
        Warn(op, "cannot sync folder " + folder.string() + ": " + ErrnoText(err));
        return false;
    }
    return true;
}

// Creates the missing folders above `target`, outermost first, each synced into its parent.
bool EnsureParent(const fs::path& target, const char* op) {
    std::vector<fs::path> missing;
    for (fs::path dir = target.parent_path(); !dir.empty(); dir = dir.parent_path()) {
        std::error_code ec;
        if (fs::exists(dir, ec)) break;
        missing.push_back(dir);
        if (dir == dir.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (::mkdir(it->c_str(), 0755) != 0 && errno != EEXIST) {
            Warn(op, "cannot create folder " + it->string() + ": " + ErrnoText(errno));
            return false;
        }
        if (!SyncFolder(it->parent_path(), op)) return false;
    }
    return true;
}

// False with errno set on a failed call; false with errno 0 when the test byte limit cut the write.
bool WriteAll(int fd, std::string_view data) {
    const size_t allowed = W().Allow(data.size());
    const char* p = data.data();
    size_t left = allowed;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    errno = 0;
    return allowed == data.size();
}

// Writes data to path with O_TRUNC. Leaves the descriptor open in *fdOut when asked, for fsync.
bool WriteFile(const fs::path& path, std::string_view data, const char* op, int* fdOut) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Warn(op, "cannot open " + path.string() + ": " + ErrnoText(errno));
        return false;
    }
    if (!WriteAll(fd, data)) {
        if (!W().Dead()) Warn(op, "cannot write " + path.string() + ": " + ErrnoText(errno));
        ::close(fd);
        return false;
    }
    if (fdOut != nullptr) {
        *fdOut = fd;
        return true;
    }
    if (::close(fd) != 0) {
        Warn(op, "cannot close " + path.string() + ": " + ErrnoText(errno));
        return false;
    }
    return true;
}

bool PlainWrite(const fs::path& path, std::string_view data) {
    return EnsureParent(path, "WriteText") && WriteFile(path, data, "WriteText", nullptr);
}

bool AtomicWrite(const fs::path& path, std::string_view data, const char* op) {
    if (!EnsureParent(path, op)) return false;
    fs::path temp = path;
    temp += kTempSuffix;
    std::error_code ec;

    int fd = -1;
    if (!WriteFile(temp, data, op, &fd)) {
        if (!W().Dead())
            fs::remove(temp, ec);  // a dead writer leaves its torn file, as a killed process would
        return false;
    }
    if (W().CrashAt("temp-written")) {
        ::close(fd);
        return false;
    }
    if (::fsync(fd) != 0) {
        Warn(op, "cannot flush " + temp.string() + ": " + ErrnoText(errno));
        ::close(fd);
        fs::remove(temp, ec);
        return false;
    }
    if (::close(fd) != 0) {
        Warn(op, "cannot close " + temp.string() + ": " + ErrnoText(errno));
        fs::remove(temp, ec);
        return false;
    }
    if (W().CrashAt("before-rename")) return false;
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        Warn(op, "cannot replace " + path.string() + ": " + ErrnoText(errno));
        fs::remove(temp, ec);
        return false;
    }
    return SyncFolder(path.parent_path(), op);
}

bool Remove(const fs::path& path) {
    std::error_code ec;
    const bool removed = fs::remove(path, ec);
    if (ec) {
        Warn("Delete", "cannot remove " + path.string() + ": " + ec.message());
        return false;
    }
    return removed && SyncFolder(path.parent_path(), "Delete");
}

bool Writer::WriteNewest(const fs::path& path, std::vector<Write>& writes) {
    for (size_t i = writes.size(); i-- > 0;) {
        std::optional<std::string> bytes = writes[i].bytes();
        if (!bytes) continue;
        const bool written = AtomicWrite(path, *bytes, "WriteAtomicLater");
        for (size_t older = 0; older <= i; ++older) writes[older].ok = written;
        return written && i + 1 == writes.size();
    }
    return false;
}

void Writer::Loop() {
    // Best effort: a batch thread does not preempt the main thread that wakes it, so a frame that queues a
    // write does not wait for this thread's system calls either. Where refused, the thread simply runs as
    // any other.
    sched_param batch{};
    sched_setscheduler(0, SCHED_BATCH, &batch);
    std::unique_lock lock(mutex_);
    for (;;) {
        workCv_.wait(lock, [&] { return stop_ || !queue_.empty(); });
        if (queue_.empty()) return;
        Job job = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        const bool dead = dead_;
        lock.unlock();
        bool ok = false;
        if (!dead) ok = job.step ? job.step() : WriteNewest(job.path, job.writes);
        lock.lock();
        busy_ = false;
        if (job.outcome != nullptr) {
            job.outcome->ok = ok;
            job.outcome->finished = true;
        } else {
            if (!ok) failedSinceFlush_ = true;
            auto it = pending_.find(job.path.string());
            if (it != pending_.end() && --it->second.jobs == 0) pending_.erase(it);
            for (Write& write : job.writes) Deliver(std::move(write.done), write.ok);
        }
        doneCv_.notify_all();
    }
}

}  // namespace

std::string FileStore::FullPath(std::string_view relative) {
    auto path = Resolve(relative, false, "FullPath");
    return path ? path->string() : std::string();
}

bool FileStore::Exists(std::string_view relative) {
    auto path = Resolve(relative, false, "Exists");
    if (!path) return false;
    if (W().HasPending(*path)) return true;
    std::error_code ec;
    return fs::exists(*path, ec);
}

std::optional<std::string> FileStore::ReadText(std::string_view relative) {
    auto path = Resolve(relative, false, "ReadText");
    if (!path) return std::nullopt;
    if (std::optional<std::string> queued = W().Pending(*path)) return queued;
    std::error_code ec;
    fs::file_status status = fs::status(*path, ec);
    if (status.type() == fs::file_type::not_found) return std::nullopt;
    if (ec || status.type() != fs::file_type::regular) {
        Log::Warning("FileStore: ReadText " + path->string() + " is not a readable file");
        return std::nullopt;
    }
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        Log::Warning("FileStore: ReadText cannot open " + path->string());
        return std::nullopt;
    }
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        Log::Warning("FileStore: ReadText failed while reading " + path->string());
        return std::nullopt;
    }
    return data;
}

bool FileStore::WriteText(std::string_view relative, std::string_view data) {
    auto path = Resolve(relative, false, "WriteText");
    return path && W().Run([&] { return PlainWrite(*path, data); });
}

bool FileStore::WriteAtomic(std::string_view relative, std::string_view data) {
    auto path = Resolve(relative, false, "WriteAtomic");
    return path && W().Run([&] { return AtomicWrite(*path, data, "WriteAtomic"); });
}

bool FileStore::WriteAtomicLater(std::string_view relative, std::string data, Done done) {
    auto text = std::make_shared<const std::string>(std::move(data));
    return WriteAtomicLater(relative, Bytes([text] { return *text; }), std::move(done));
}

bool FileStore::WriteAtomicLater(std::string_view relative, Bytes bytes, Done done) {
    auto path = Resolve(relative, false, "WriteAtomicLater");
    if (!path) return false;
    W().Queue(std::move(*path), std::move(bytes), std::move(done));
    return true;
}

bool FileStore::Delete(std::string_view relative) {
    auto path = Resolve(relative, false, "Delete");
    return path && W().Run([&] { return Remove(*path); });
}

std::vector<std::string> FileStore::List(std::string_view relDir) {
    std::vector<std::string> names;
    auto path = Resolve(relDir, true, "List");
    if (!path) return names;
    W().WaitIdle();
    std::error_code ec;
    if (!fs::is_directory(*path, ec)) return names;
    for (fs::directory_iterator it(*path, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        std::error_code typeEc;
        if (it->is_directory(typeEc)) name += '/';
        names.push_back(std::move(name));
    }
    if (ec) Log::Warning("FileStore: List stopped early in " + path->string() + ": " + ec.message());
    std::sort(names.begin(), names.end());
    return names;
}

bool FileStore::Flush() { return W().Flush(); }

void FileStore::SetCrashPointForTests(std::function<bool(std::string_view step)> crashAt) {
    W().SetCrashAt(std::move(crashAt));
}

void FileStore::SetByteLimitForTests(std::optional<size_t> bytes) { W().SetByteLimit(bytes); }

void FileStore::SetFolderRefusalForTests(
    std::function<int(const std::string& folder, std::string_view call)> refuse) {
    W().SetRefusal(std::move(refuse));
}

void FileStore::SetInlineWritesForTests(bool inlineWrites) { W().SetInline(inlineWrites); }

void FileStore::ResetForTests() { W().Reset(); }

}  // namespace engine
