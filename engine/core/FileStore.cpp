#include "engine/core/FileStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTempSuffix = ".partial";

std::function<bool(std::string_view)>& CrashHook() {
    static std::function<bool(std::string_view)> hook;
    return hook;
}

bool CrashAt(std::string_view step) {
    auto& hook = CrashHook();
    return hook && hook(step);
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

bool EnsureParent(const fs::path& target, const char* op) {
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (ec) {
        Log::Warning(std::string("FileStore: ") + op + " cannot create folder " +
                     target.parent_path().string() + ": " + ec.message());
        return false;
    }
    return true;
}

std::string ErrnoText() { return std::strerror(errno); }

bool WriteAll(int fd, std::string_view data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Writes data to path with O_TRUNC. Leaves the descriptor open in *fdOut when asked, for fsync.
bool WriteFile(const fs::path& path, std::string_view data, const char* op, int* fdOut) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Warning(std::string("FileStore: ") + op + " cannot open " + path.string() + ": " + ErrnoText());
        return false;
    }
    if (!WriteAll(fd, data)) {
        Log::Warning(std::string("FileStore: ") + op + " cannot write " + path.string() + ": " + ErrnoText());
        ::close(fd);
        return false;
    }
    if (fdOut != nullptr) {
        *fdOut = fd;
        return true;
    }
    if (::close(fd) != 0) {
        Log::Warning(std::string("FileStore: ") + op + " cannot close " + path.string() + ": " + ErrnoText());
        return false;
    }
    return true;
}

void SyncFolder(const fs::path& folder) {
    // Makes the rename itself durable. Some filesystems refuse fsync on folders; the rename still happened.
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string FileStore::FullPath(std::string_view relative) {
    auto path = Resolve(relative, false, "FullPath");
    return path ? path->string() : std::string();
}

bool FileStore::Exists(std::string_view relative) {
    auto path = Resolve(relative, false, "Exists");
    if (!path) return false;
    std::error_code ec;
    return fs::exists(*path, ec);
}

std::optional<std::string> FileStore::ReadText(std::string_view relative) {
    auto path = Resolve(relative, false, "ReadText");
    if (!path) return std::nullopt;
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
    if (!path || !EnsureParent(*path, "WriteText")) return false;
    return WriteFile(*path, data, "WriteText", nullptr);
}

bool FileStore::WriteAtomic(std::string_view relative, std::string_view data) {
    auto path = Resolve(relative, false, "WriteAtomic");
    if (!path || !EnsureParent(*path, "WriteAtomic")) return false;
    fs::path temp = *path;
    temp += kTempSuffix;
    std::error_code ec;

    int fd = -1;
    if (!WriteFile(temp, data, "WriteAtomic", &fd)) {
        fs::remove(temp, ec);
        return false;
    }
    if (CrashAt("temp-written")) {
        ::close(fd);
        return false;
    }
    if (::fsync(fd) != 0) {
        Log::Warning("FileStore: WriteAtomic cannot flush " + temp.string() + ": " + ErrnoText());
        ::close(fd);
        fs::remove(temp, ec);
        return false;
    }
    if (::close(fd) != 0) {
        Log::Warning("FileStore: WriteAtomic cannot close " + temp.string() + ": " + ErrnoText());
        fs::remove(temp, ec);
        return false;
    }
    if (CrashAt("before-rename")) return false;
    if (::rename(temp.c_str(), path->c_str()) != 0) {
        Log::Warning("FileStore: WriteAtomic cannot replace " + path->string() + ": " + ErrnoText());
        fs::remove(temp, ec);
        return false;
    }
    SyncFolder(path->parent_path());
    return true;
}

bool FileStore::Delete(std::string_view relative) {
    auto path = Resolve(relative, false, "Delete");
    if (!path) return false;
    std::error_code ec;
    bool removed = fs::remove(*path, ec);
    if (ec) {
        Log::Warning("FileStore: Delete cannot remove " + path->string() + ": " + ec.message());
        return false;
    }
    return removed;
}

std::vector<std::string> FileStore::List(std::string_view relDir) {
    std::vector<std::string> names;
    auto path = Resolve(relDir, true, "List");
    if (!path) return names;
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

void FileStore::SetCrashPointForTests(std::function<bool(std::string_view step)> crashAt) {
    CrashHook() = std::move(crashAt);
}

}  // namespace engine
