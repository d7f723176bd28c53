// Workers: their end reaches the UI thread, queued calls keep their order, and waiting keeps every
// event flowing, so a worker that needs the UI thread is always served.
#include "TestDialog.h"

#include "platform/ui/UiThread.h"
#include "platform/ui/Worker.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

#include <future>
#include <memory>

namespace tarvix {
namespace {

TEST(WorkerTest, QueuedCallsRunInOrderOnTheUiThreadBeforeTheEnd)
{
    std::vector<int> order;
    bool allOnUi = true;
    Worker worker;
    QSignalSpy finished(&worker, &Worker::finished);
    ASSERT_TRUE(worker.start([&] {
        for (int i = 0; i < 50; ++i) {
            UiThread::invokeAsync([&, i] {
                allOnUi = allOnUi && UiThread::isCurrent();
                order.push_back(i);
            });
        }
    }));
    EXPECT_TRUE(worker.isRunning());
    waitForThread(worker);

    EXPECT_FALSE(worker.isRunning());
    EXPECT_EQ(finished.count(), 1);
    ASSERT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(order[static_cast<size_t>(i)], i);
    EXPECT_TRUE(allOnUi);
    waitForThread(worker); // not running: returns at once
}

TEST(WorkerTest, WaitingKeepsEventsFlowingAndServesTheWorker)
{
    test::TestDialog dlg;
    dlg.createModeless();
    dlg.postMessage(WM_TIMER, 3); // queued before the wait, handled during it

    std::promise<void> release;
    Worker worker;
    int answer = 0;
    LResult sent = 0;
    worker.start([&, gate = release.get_future().share()] {
        answer = UiThread::invokeSync([] { return UiThread::isCurrent() ? 42 : -1; });
        sent = dlg.sendMessage(WM_HEX_EDITED, 1, 2); // runs on the UI thread
        gate.wait();
    });
    EXPECT_FALSE(worker.start([] {})); // one job at a time
    dlg.onTick = [&] { release.set_value(); };
    waitForThread(worker);

    EXPECT_EQ(answer, 42);
    EXPECT_EQ(sent, 3);
    EXPECT_EQ(dlg.ticks, std::vector<int>{3});
}

TEST(WorkerTest, DestroyingARunningWorkerWaitsForItsJob)
{
    bool served = false;
    auto worker = std::make_unique<Worker>();
    worker->start([&] { UiThread::invokeSync([&] { served = true; }); });
    worker.reset(); // pumps until the job, which needs the UI thread, has ended
    EXPECT_TRUE(served);
}

TEST(UiThreadTest, OnTheUiThreadCallsRunAtOnce)
{
    int calls = 0;
    UiThread::invokeAsync([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(UiThread::invokeSync([&] { return ++calls; }), 2);
}

} // namespace
} // namespace tarvix
