#pragma once

// A session manager of the tests' own, speaking the X session management protocol through
// libSM and libICE as a desktop's session manager does: a program started with SESSION_MANAGER
// set to Address() registers with it, and the test asks it to save as at a logout, with or
// without interaction, and then ends the session or cancels the logout. It runs on a thread of
// its own, so that a client that waits for it (its registration at start) never waits on the
// test. One per process: the protocol can be set up only once.
#include <QString>

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <poll.h>
#include <thread>
#include <vector>

namespace orvane::test {

class SessionManager {
public:
    SessionManager() {
        IceSetIOErrorHandler([](IceConn) {}); // a client that goes is no reason to exit
        IceSetErrorHandler([](IceConn, Bool, int, unsigned long, int, int, IcePointer) {});
        SmsSetErrorHandler([](SmsConn, Bool, int, unsigned long, int, int, SmPointer) {});
        char error[256] = "";
        if (!SmsInitialize("Orvane tests", "1.0", &NewClient, this, &AnyHost, sizeof error, error))
            return;
        if (!IceListenForConnections(&listenCount_, &listen_, sizeof error, error)) return;
        for (int i = 0; i < listenCount_; ++i) IceSetHostBasedAuthProc(listen_[i], &AnyHost);
        char* ids = IceComposeNetworkIdList(listenCount_, listen_);
        address_ = QString::fromLatin1(ids);
        std::free(ids);
        thread_ = std::thread([this] { Run(); });
    }
    ~SessionManager() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (listen_) IceFreeListenObjs(listenCount_, listen_);
    }
    SessionManager(const SessionManager&) = delete;
    SessionManager& operator=(const SessionManager&) = delete;

    // What a client is to put in SESSION_MANAGER; empty when the manager could not start.
    QString Address() const { return address_; }

    // True once a client has registered (since the last Forget), waiting up to `ms`.
    bool WaitForClient(int ms) {
        return WaitFor([this] { return client_ != nullptr && registered_; }, ms);
    }

    struct Save {
        bool done = false;     // the client said it had saved
        bool success = false;  // and that it saved what it had
        bool interact = false; // it asked to interact with the player, and was let
    };
    // A save as at a logout (shutdown true, local and global state), the client allowed to
    // interact with the player or not; what it answered within `ms`.
    Save SaveForLogout(bool interaction, int ms) {
        done_ = success_ = interacted_ = false;
        Post([this, interaction] {
            if (client_)
                SmsSaveYourself(client_, SmSaveBoth, True,
                                interaction ? SmInteractStyleAny : SmInteractStyleNone, False);
        });
        Save save;
        save.done = WaitFor([this] { return done_.load(); }, ms);
        save.success = success_;
        save.interact = interacted_;
        return save;
    }
    // The session ends: the client is told to die.
    void Die() {
        Post([this] {
            if (client_) SmsDie(client_);
        });
    }
    // Another program cancelled the logout: the client is told so.
    void Cancel() {
        Post([this] {
            if (client_) SmsShutdownCancelled(client_);
        });
    }
    // Waits up to `ms` for the client's connection to end, and forgets it.
    bool WaitForClientGone(int ms) {
        const bool gone = WaitFor([this] { return client_ == nullptr; }, ms);
        registered_ = false;
        return gone;
    }

private:
    static Bool AnyHost(char*) { return True; }

    static Status NewClient(SmsConn conn, SmPointer data, unsigned long* mask, SmsCallbacks* cb,
                            char**) {
        auto* self = static_cast<SessionManager*>(data);
        self->client_ = conn;
        std::memset(cb, 0, sizeof *cb);
        cb->register_client.callback = [](SmsConn c, SmPointer d, char*) -> Status {
            char* id = SmsGenerateClientID(c);
            const Status ok = SmsRegisterClientReply(c, id ? id : const_cast<char*>("1orvane"));
            std::free(id);
            static_cast<SessionManager*>(d)->registered_ = ok != 0;
            return ok;
        };
        cb->interact_request.callback = [](SmsConn c, SmPointer d, int) {
            static_cast<SessionManager*>(d)->interacted_ = true;
            SmsInteract(c);
        };
        cb->interact_done.callback = [](SmsConn, SmPointer, Bool) {};
        cb->save_yourself_request.callback = [](SmsConn, SmPointer, int, Bool, int, Bool, Bool) {};
        cb->save_yourself_phase2_request.callback = [](SmsConn c, SmPointer) {
            SmsSaveYourselfPhase2(c);
        };
        cb->save_yourself_done.callback = [](SmsConn, SmPointer d, Bool success) {
            auto* m = static_cast<SessionManager*>(d);
            m->success_ = success != 0;
            m->done_ = true;
        };
        cb->close_connection.callback = [](SmsConn c, SmPointer d, int count, char** reasons) {
            SmFreeReasons(count, reasons);
            static_cast<SessionManager*>(d)->Closed(c);
        };
        cb->set_properties.callback = [](SmsConn, SmPointer, int count, SmProp** props) {
            for (int i = 0; i < count; ++i) SmFreeProperty(props[i]);
            std::free(props);
        };
        cb->delete_properties.callback = [](SmsConn, SmPointer, int count, char** names) {
            for (int i = 0; i < count; ++i) std::free(names[i]);
            std::free(names);
        };
        cb->get_properties.callback = [](SmsConn c, SmPointer) {
            SmsReturnProperties(c, 0, nullptr);
        };
        for (SmPointer* d :
             {&cb->register_client.manager_data, &cb->interact_request.manager_data,
              &cb->interact_done.manager_data, &cb->save_yourself_request.manager_data,
              &cb->save_yourself_phase2_request.manager_data, &cb->save_yourself_done.manager_data,
              &cb->close_connection.manager_data, &cb->set_properties.manager_data,
              &cb->delete_properties.manager_data, &cb->get_properties.manager_data})
            *d = self;
        *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
                SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask |
                SmsSaveYourselfDoneProcMask | SmsCloseConnectionProcMask |
                SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask | SmsGetPropertiesProcMask;
        return 1;
    }

    void Closed(SmsConn conn) {
        if (conn == client_) client_ = nullptr;
        closing_.push_back(SmsGetIceConnection(conn));
        SmsCleanUp(conn);
    }

    void Post(std::function<void()> task) {
        std::lock_guard<std::mutex> lock(mutex_);
        tasks_.push_back(std::move(task));
    }

    bool WaitFor(const std::function<bool()>& done, int ms) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    // Every call into libSM and libICE is made here, on the manager's thread.
    void Run() {
        std::vector<IceConn> conns;
        while (!stop_) {
            std::deque<std::function<void()>> tasks;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                tasks.swap(tasks_);
            }
            for (auto& task : tasks) task();
            std::vector<pollfd> fds;
            for (int i = 0; i < listenCount_; ++i)
                fds.push_back({IceGetListenConnectionNumber(listen_[i]), POLLIN, 0});
            for (IceConn c : conns) fds.push_back({IceConnectionNumber(c), POLLIN, 0});
            if (::poll(fds.data(), fds.size(), 20) <= 0) continue;
            std::vector<IceConn> open;
            for (int i = 0; i < listenCount_; ++i) {
                if (!(fds[i].revents & POLLIN)) continue;
                IceAcceptStatus status;
                if (IceConn c = IceAcceptConnection(listen_[i], &status))
                    if (status == IceAcceptSuccess) open.push_back(c);
            }
            for (std::size_t i = 0; i < conns.size(); ++i) {
                IceConn c = conns[i];
                if (fds[listenCount_ + i].revents & (POLLIN | POLLHUP | POLLERR)) {
                    const IceProcessMessagesStatus s = IceProcessMessages(c, nullptr, nullptr);
                    if (s != IceProcessMessagesSuccess) {
                        if (client_ && SmsGetIceConnection(client_) == c) {
                            SmsCleanUp(client_);
                            client_ = nullptr;
                        }
                        if (s == IceProcessMessagesIOError) IceCloseConnection(c);
                        continue;
                    }
                }
                bool closing = false;
                for (IceConn gone : closing_) closing = closing || gone == c;
                if (closing) {
                    IceSetShutdownNegotiation(c, False);
                    IceCloseConnection(c);
                    continue;
                }
                open.push_back(c);
            }
            closing_.clear();
            conns.swap(open);
        }
        for (IceConn c : conns) IceCloseConnection(c);
    }

    int listenCount_ = 0;
    IceListenObj* listen_ = nullptr;
    QString address_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::deque<std::function<void()>> tasks_;
    std::atomic<SmsConn> client_{nullptr};
    std::atomic<bool> registered_{false}, done_{false}, success_{false}, interacted_{false};
    std::vector<IceConn> closing_;
};

} // namespace orvane::test
