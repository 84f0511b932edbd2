#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <any>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "engine/net/Reachability.h"
#include "src/data/JsonMapper.h"
#include "src/data/UserData.h"
#include "src/net/BackgroundDownload.h"
#include "src/net/HttpNetWork.h"
#include "src/shell/UnsafeMsgCenter.h"
#include "tests/support/ServerTest.h"

namespace game::sync_jobs {

// A loopback web server for the plain GETs of the sync jobs (the address service, pictures): each path
// answers its queued replies one by one, then its fixed reply, else 404. Scripted on the test's thread,
// answered on the server's.
class LoopbackWeb {
public:
    struct Answer {
        int status = 200;
        std::string body;
        int delayMs = 0;
    };

    LoopbackWeb() {
        server_.Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            const Answer answer = Next(req.path);
            if (answer.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(answer.delayMs));
            res.status = answer.status;
            res.set_content(answer.body, "application/octet-stream");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackWeb() {
        server_.stop();
        thread_.join();
    }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string Url(const std::string& path) const { return Base() + path; }

    void Set(const std::string& path, Answer answer) {
        std::lock_guard lock(mutex_);
        fixed_[path] = std::move(answer);
    }
    void Queue(const std::string& path, std::vector<Answer> answers) {
        std::lock_guard lock(mutex_);
        for (auto& a : answers) queued_[path].push_back(std::move(a));
    }
    int Hits(const std::string& path) const {
        std::lock_guard lock(mutex_);
        auto it = hits_.find(path);
        return it == hits_.end() ? 0 : it->second;
    }

private:
    Answer Next(const std::string& path) {
        std::lock_guard lock(mutex_);
        ++hits_[path];
        if (auto q = queued_.find(path); q != queued_.end() && !q->second.empty()) {
            Answer a = std::move(q->second.front());
            q->second.pop_front();
            return a;
        }
        if (auto f = fixed_.find(path); f != fixed_.end()) return f->second;
        return {404, "not scripted"};
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::map<std::string, Answer> fixed_;
    std::map<std::string, std::deque<Answer>> queued_;
    std::map<std::string, int> hits_;
};

// Counts the named bus messages.
class MessageCounter {
public:
    explicit MessageCounter(std::vector<std::string> names) {
        for (auto& name : names) {
            auto probe = std::make_unique<Probe>(Probe{name, &counts});
            UnsafeMsgCenter::Instance().Register(probe->name, funmsg::Bind(probe.get(), &Probe::On));
            probes_.push_back(std::move(probe));
        }
    }
    ~MessageCounter() {
        for (auto& p : probes_)
            UnsafeMsgCenter::Instance().Remove(p->name, funmsg::Bind(p.get(), &Probe::On));
    }
    int Count(const std::string& name) const {
        auto it = counts.find(name);
        return it == counts.end() ? 0 : it->second;
    }
    std::map<std::string, int> counts;

private:
    struct Probe {
        std::string name;
        std::map<std::string, int>* out;
        void On(const std::any&) { ++(*out)[name]; }
    };
    std::vector<std::unique_ptr<Probe>> probes_;
};

// The sync service logged in against the fake game server, with the network switched on and the
// address-information service pointed at the loopback web server.
class SyncJobTest : public testing_support::ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        engine::Reachability::SetForTests(true);
        JsonMapper::SetCulture("zh");
        JsonMapper::RegisterReadingConversions();
        UserData::GetInstance().user_id = "u42";
        HttpNetWork::isLogin = true;
        net = HttpNetWork::GetInstance();
        web = std::make_unique<LoopbackWeb>();
        engine::Settings::Instance().SetString(BackgroundDownload::kIpHostSetting, web->Base());
        service = engine::GameObject::Create("BackgroundDownload")->AddComponent<BackgroundDownload>();
    }
    void TearDown() override {
        if (service) engine::World::Instance().DestroyImmediate(service->GetGameObject());
        service = nullptr;
        ServerTest::TearDown();
        web.reset();
    }

    static void Send(const char* message, const std::any& payload = {}) {
        UnsafeMsgCenter::Instance().RunListener(message, payload);
    }
    // Frames of `frame` game seconds while real time passes, until the condition holds or `limitMs` ran out.
    static bool Pump(const std::function<bool()>& condition, float frame = 0.001f, int limitMs = 5000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end) return false;
            engine::World::Instance().Step(frame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Lets the network threads answer while game time hardly moves (`ms` of real time in 1 ms frames).
    static void Idle(int ms) {
        Pump([] { return false; }, 0.0001f, ms);
    }

    HttpNetWork* net = nullptr;
    BackgroundDownload* service = nullptr;
    std::unique_ptr<LoopbackWeb> web;
};

}  // namespace game::sync_jobs
