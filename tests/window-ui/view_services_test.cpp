/*
 * Checks that ViewServices::callLater waits for the event loop before it runs a JavaScript
 * function, and runs it once for each call. It also checks that events can still be processed
 * after the engine is destroyed while a throwing call is still queued.
 */
#include "window/qml/view_services.h"

#include <QCoreApplication>
#include <QJSEngine>

#include <gtest/gtest.h>

namespace orbitdeck {
namespace {

TEST(ViewServices, CallLaterRunsTheFunctionOnceBackInTheEventLoopAndNotWithAGoneEngine) {
    {
        QJSEngine engine;
        engine.globalObject().setProperty("calls", 0);
        const QJSValue count = engine.evaluate("(function () { calls += 1 })");
        ViewServices services({});
        // The same function is queued twice. The counter reads 0 until processEvents runs, then 2.
        services.callLater(count);
        services.callLater(count);
        EXPECT_EQ(engine.globalObject().property("calls").toInt(), 0);
        QCoreApplication::processEvents();
        EXPECT_EQ(engine.globalObject().property("calls").toInt(), 2);
    }
    {
        auto engine = std::make_unique<QJSEngine>();
        auto* services = new ViewServices({}, engine.get());
        services->callLater(engine->evaluate("(function () { throw new Error('late') })"));
        // The engine is gone before the queued call can run. The function would throw if it ran,
        // so processing events must neither run it against a dead engine nor let its error escape.
        engine.reset();
        QCoreApplication::processEvents();
    }
}

} // namespace
} // namespace orbitdeck
