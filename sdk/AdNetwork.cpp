/*
 * Simulates an ad network's answers on top of Sandbox, SdkThread and TestAdWindow. Load and Show
 * take a snapshot of the settings, draw the outcome on the calling thread and post the callbacks
 * to _thread with a delay. For a shown ad, the opened answer and the window's close arrive
 * independently, so both meet in a shared Order record. The settings are read again at the close,
 * so a change made while the ad is open affects the reward and the close report.
 */
#include "sdk/AdNetwork.h"

#include <mutex>
#include <stdexcept>

namespace sdk {

// _thread takes its name from the member _displayName, as the parameter has been moved from by
// then; that relies on the member being declared before _thread.
AdNetwork::AdNetwork(std::string sandboxName, std::string displayName)
    : _sandboxName(std::move(sandboxName)),
      _displayName(std::move(displayName)),
      _thread(std::make_unique<SdkThread>(_displayName + " SDK")) {
    // A reset discards queued jobs, including those that would lower the close count, so the count
    // is brought back to zero here.
    SdkThread::OnEngineGone([] { TestAdWindow::AddCloseInFlight(-TestAdWindow::ClosesInFlight()); });
}

double AdNetwork::DrawLatency(const AdSandbox& s) const {
    return Sandbox::DrawLatency(s.latencyMinMs, s.latencyMaxMs);
}

void AdNetwork::ThrowIfAsked(const AdSandbox& s, const char* call) const {
    if (s.throws) throw std::runtime_error(_displayName + " SDK: " + call + " failed inside the SDK");
}

void AdNetwork::Answer(const AdSandbox& s, double delay, std::function<void()> job) {
    if (s.silent || !job) return;
    // The copy is posted first; moving job first would leave nothing to post a second time.
    if (s.duplicate) _thread->Post(delay, job);
    _thread->Post(delay, std::move(job));
}

void AdNetwork::Answer(std::function<void()> job) {
    AdSandbox s = Settings();
    Answer(s, DrawLatency(s), std::move(job));
}

void AdNetwork::Load(std::function<void(std::optional<SandboxError>)> answer) {
    SdkThread::Attach();
    AdSandbox s = Settings();
    ThrowIfAsked(s, "load");
    SandboxError error;
    std::optional<SandboxError> result;
    if (Sandbox::DrawLoadFails(s, error)) result = error;
    Answer(s, DrawLatency(s), [answer = std::move(answer), result] {
        if (answer) answer(result);
    });
}

void AdNetwork::Show(Format format, ShowHandlers h) {
    SdkThread::Attach();
    AdSandbox s = Settings();
    ThrowIfAsked(s, "show");
    if (s.silent) return;
    if (Sandbox::DrawShowFails(s)) {
        Answer(s, DrawLatency(s), [failed = h.failed] {
            if (failed) failed("Show failed: the ad could not be displayed");
        });
        return;
    }
    TestAdWindow::Kind kind = format == Format::Rewarded  ? TestAdWindow::Kind::Rewarded
                              : format == Format::AppOpen ? TestAdWindow::Kind::AppOpen
                                                          : TestAdWindow::Kind::Interstitial;
    // 0 is a valid setting, so it takes a negative value to pick the format's default.
    float closeAfter = s.closeAfterSeconds >= 0 ? s.closeAfterSeconds
                       : format == Format::Rewarded ? 5.0f
                       : format == Format::Interstitial ? 3.0f
                                                        : 0.0f;
    bool rewardKind = format == Format::Rewarded;
    // A shown ad reports its close only after its opening, as the vendor SDKs do: a close that
    // comes before "opened" was delivered waits for it.
    struct Order {
        std::mutex mutex;
        bool opened = false;
        std::function<void()> afterOpened;
    };
    auto order = std::make_shared<Order>();
    auto onClosed = [this, h, rewardKind, order] {
        AdSandbox now = Settings();
        // Drawn here and not in report, which may run on the network's thread, because draws
        // belong to the main thread.
        double delay = DrawLatency(now) / 4;  // closing is quicker than loading
        bool reportsClose = !now.dropClose && !now.silent;
        if (reportsClose) TestAdWindow::AddCloseInFlight(1);  // until delivered: "ad close" waits
        auto report = [this, h, rewardKind, now, delay, reportsClose] {
            // Posted before the close with the same delay, so the reward is delivered first.
            if (rewardKind && now.reward == "granted") Answer(now, delay, h.rewarded);
            if (reportsClose) {
                auto closed = h.closed;
                _thread->Post(delay, [closed] {
                    TestAdWindow::AddCloseInFlight(-1);
                    if (closed) closed();
                });
                // The repeat posts the bare handler, since the count must drop once per close.
                if (now.duplicate) _thread->Post(delay, closed);
            }
            // The extra 0.1 s puts the reward behind the close.
            if (rewardKind && now.reward == "late") Answer(now, delay + 0.1, h.rewarded);
        };
        std::unique_lock lock(order->mutex);
        if (order->opened) {
            lock.unlock();
            report();
        } else {
            order->afterOpened = report;
        }
    };
    TestAdWindow::OpenFullscreen(_displayName, kind, closeAfter, onClosed);
    Answer(s, DrawLatency(s) / 4, [opened = h.opened, order] {
        if (opened) opened();
        std::function<void()> then;
        {
            std::lock_guard lock(order->mutex);
            if (order->opened) return;  // a repeated "opened"
            order->opened = true;
            // Taken under the lock and run outside it; it is empty while the ad is still open, and
            // the close then reports for itself.
            then = std::move(order->afterOpened);
        }
        if (then) then();
    });
}

}  // namespace sdk
