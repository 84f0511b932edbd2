/*
 * Reads whole files on one background thread and delivers each result on the main thread. Read
 * queues a job stamped with the current generation; Loop takes jobs from the front, reads the file
 * and posts a completion. That completion calls done only if Settle finds the generation
 * unchanged. One mutex guards the queue, count and generation, which both threads use.
 */
#include "engine/core/FileRequest.h"

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/core/MainThreadQueue.h"

namespace engine {

namespace {

FileRequest::Result ReadWhole(const std::string& path) {
    FileRequest::Result result;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        result.error = ec ? ec.message() : "no such file";
        return result;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.error = "the file could not be opened";
        return result;
    }
    std::ostringstream bytes;
    // Inserting a buffer that yields no characters would set failbit on bytes, so an empty file
    // skips it and succeeds with empty text.
    if (in.peek() != std::ifstream::traits_type::eof()) bytes << in.rdbuf();
    if (in.bad()) {
        result.error = "the file could not be read";
        return result;
    }
    result.ok = true;
    result.text = std::move(bytes).str();
    return result;
}

// The reader thread and its queue. Made on the first read and ended with the program; it makes the
// main-thread queue first, so that the queue outlives the thread that posts to it.
class Reader {
public:
    struct Job {
        std::string path;
        FileRequest::Done done;
        long long generation;
    };

    static Reader& Instance() {
        static Reader reader;
        return reader;
    }

    ~Reader() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

    void Add(std::string path, FileRequest::Done done) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(Job{std::move(path), std::move(done), generation_});
            ++pending_;
            // Started by the first Add; Loop then blocks on the mutex until this scope releases
            // it.
            if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
        }
        wake_.notify_one();
    }

    size_t Pending() const {
        std::lock_guard lock(mutex_);
        return pending_;
    }

    void Reset() {
        std::lock_guard lock(mutex_);
        // A read under way can't be recalled, so its stamp goes stale instead: started at
        // generation 0, it finds 1 on completion and is dropped.
        ++generation_;
        jobs_.clear();
        pending_ = 0;
    }

private:
    Reader() { MainThreadQueue::Instance(); }

    void Loop() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                // Stopping wins over queued jobs, so those left at exit are never read.
                if (stopping_) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            // Runs unlocked, so Add and Pending don't wait for the disk.
            FileRequest::Result result = ReadWhole(job.path);
            MainThreadQueue::Instance().Post(
                [this, generation = job.generation, done = std::move(job.done), result = std::move(result)] {
                    // Settle releases the lock before done runs, so done may itself call Read,
                    // Pending or Reset.
                    if (!Settle(generation)) return;
                    if (done) done(result);
                });
        }
    }

    // On the main thread, once per completion: false for a read that a reset has dropped.
    bool Settle(long long generation) {
        std::lock_guard lock(mutex_);
        // A stale completion must not reach the decrement: Reset already zeroed pending_, and the
        // unsigned count would wrap.
        if (generation != generation_) return false;
        --pending_;
        return true;
    }

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::thread thread_;
    size_t pending_ = 0;
    long long generation_ = 0;
    bool stopping_ = false;
};

}  // namespace

void FileRequest::Read(std::string path, Done done) {
    Reader::Instance().Add(std::move(path), std::move(done));
}

size_t FileRequest::Pending() { return Reader::Instance().Pending(); }

void FileRequest::Reset() { Reader::Instance().Reset(); }

}  // namespace engine
