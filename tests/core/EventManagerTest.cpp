#include <gtest/gtest.h>

#include <stdexcept>

#include "core/EventManager.h"
#include "core/NotificationKey.h"
#include "fixtures/TestSupport.h"

namespace {

using QVBaseCore::EventManager;
using QVBaseCore::EventPayload;
using QVBaseCore::NotificationKey;

std::vector<std::string>* gCalls = nullptr;
void PlainF(const EventPayload&) {
    gCalls->push_back("f");
}
void PlainG(const EventPayload&) {
    gCalls->push_back("g");
}

struct EventManagerTest : ::testing::Test {
    std::vector<std::string> calls;
    int a = 0, b = 0, c = 0;  // observers are identified by address
    EventManager& bus = Fresh();

    static EventManager& Fresh() {
        EventManager::Depose();
        return EventManager::instance();
    }
    EventManagerTest() { gCalls = &calls; }
    ~EventManagerTest() override { gCalls = nullptr; }

    // A handler that records "<tag><payload>" ("A5", or "A-" with no payload).
    QVBaseCore::EventHandler Rec(std::string tag) {
        return [this, tag](const EventPayload& p) {
            calls.push_back(tag + (p ? std::to_string(*p) : "-"));
        };
    }
};

TEST_F(EventManagerTest, PostCallsEveryHandlerInRegistrationOrderWithThePayload) {
    const auto name = NotificationKey::OnBallThrowEvent;
    bus.AddObserver(name, &a, Rec("A"));
    bus.AddObserver(name, &b, Rec("B"));
    bus.AddObserver(name, &a, Rec("a"));  // no duplicate check: a second handler
    bus.AddObserver(NotificationKey::OnTopViewShow, &c, Rec("C"));
    bus.PostNotification(name, -7);
    EXPECT_EQ(calls, (std::vector<std::string>{"A-7", "B-7", "a-7"}));
    calls.clear();
    bus.PostNotification(NotificationKey::OnTopViewShow);
    EXPECT_EQ(calls, (std::vector<std::string>{"C-"}));
    calls.clear();
    bus.PostNotification("NoSuchEvent", 1);
    bus.PostNotification("onballthrowevent", 1);  // names are exact
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventManagerTest, RemoveAllObserverDropsItsHandlersEverywhereAndKeepsTheOthersInOrder) {
    bus.AddObserver("X", &a, Rec("A"));
    bus.AddObserver("X", &b, Rec("B"));
    bus.AddObserver("X", &c, Rec("C"));
    bus.AddObserver("Y", &a, Rec("Ay"));
    bus.AddObserver("Z", &b, Rec("Bz"));
    bus.RemoveAllObserver(&a);
    bus.PostNotification("X");
    bus.PostNotification("Y");
    bus.PostNotification("Z");
    EXPECT_EQ(calls, (std::vector<std::string>{"B-", "C-", "Bz-"}));
    // The entry whose last observer left stays, empty.
    ASSERT_TRUE(bus.Events.contains("Y"));
    EXPECT_TRUE(bus.Events.at("Y").defaultAction.empty());
    EXPECT_TRUE(bus.Events.at("Y").observers.empty());
    EXPECT_EQ(bus.Events.at("X").observers, (std::vector<const void*>{&b, &c}));
    bus.RemoveAllObserver(&a);  // not registered anywhere any more: nothing happens
    EXPECT_EQ(bus.Events.size(), 3u);
}

TEST_F(EventManagerTest, RemoveObserverTakesTheFirstObserverAndTheLastEqualHandler) {
    // a and c registered the same plain function; removing a takes the first observer (a)
    // out of the list and the last occurrence of that function out of the handlers.
    bus.AddObserver("E", &a, PlainF);
    bus.AddObserver("E", &b, PlainG);
    bus.AddObserver("E", &c, PlainF);
    const auto record = bus.RemoveObserver("E", &a);
    EXPECT_EQ(record.observers, (std::vector<const void*>{&b, &c}));
    ASSERT_EQ(record.defaultAction.size(), 2u);
    record.defaultAction[0].fn(std::nullopt);
    record.defaultAction[1].fn(std::nullopt);
    EXPECT_EQ(calls, (std::vector<std::string>{"f", "g"}));
    // The stored observer list shrank in place; the stored handlers are RemoveAllObserver's job.
    EXPECT_EQ(bus.Events.at("E").observers, (std::vector<const void*>{&b, &c}));
    EXPECT_EQ(bus.Events.at("E").defaultAction.size(), 3u);

    EXPECT_TRUE(bus.RemoveObserver("Unknown", &a).defaultAction.empty());
    EXPECT_THROW(bus.RemoveObserver("E", &a), std::out_of_range);  // a isn't there any more
}

TEST_F(EventManagerTest, RemovingOneOfTwoRegistrationsOfAnObserverKeepsTheOther) {
    bus.AddObserver("E", &a, Rec("A1"));
    bus.AddObserver("E", &b, Rec("B"));
    bus.AddObserver("E", &a, Rec("A2"));
    bus.RemoveAllObserver(&a);
    bus.PostNotification("E");
    // Both of a's handlers are the same callback of the same observer: one registration stays,
    // and the handler that goes is the last occurrence.
    EXPECT_EQ(calls, (std::vector<std::string>{"A1-", "B-"}));
}

TEST_F(EventManagerTest, PostsNestAndRunToCompletionInside) {
    bus.AddObserver("Outer", &a, Rec("O1"));
    bus.AddObserver("Outer", &b, [this](const EventPayload& p) {
        calls.push_back("post");
        bus.PostNotification("Inner", *p + 1);
    });
    bus.AddObserver("Outer", &c, Rec("O3"));
    bus.AddObserver("Inner", &a, Rec("I1"));
    bus.AddObserver("Inner", &b, Rec("I2"));
    bus.PostNotification("Outer", 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"O11", "post", "I12", "I22", "O31"}));
}

TEST_F(EventManagerTest, ChangesDuringAPostCountFromTheNextPost) {
    bus.AddObserver("E", &a, [this](const EventPayload&) {
        calls.push_back("A");
        bus.RemoveAllObserver(&b);
        bus.AddObserver("E", &c, Rec("C"));
    });
    bus.AddObserver("E", &b, Rec("B"));
    bus.PostNotification("E");
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B-"}));  // B still called, C not yet
    calls.clear();
    bus.RemoveAllObserver(&a);
    bus.PostNotification("E");
    EXPECT_EQ(calls, (std::vector<std::string>{"C-"}));

    // Clearing the whole registry from inside a handler is safe too.
    calls.clear();
    bus.AddObserver("F", &a, [this](const EventPayload&) {
        calls.push_back("A");
        bus.Destory();
    });
    bus.AddObserver("F", &b, Rec("B"));
    bus.PostNotification("F");
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B-"}));
    EXPECT_TRUE(bus.Events.empty());
}

TEST_F(EventManagerTest, AThrowingHandlerStopsThePostAndReachesThePoster) {
    bus.AddObserver("E", &a, Rec("A"));
    bus.AddObserver("E", &b, [](const EventPayload&) { throw std::runtime_error("boom"); });
    bus.AddObserver("E", &c, Rec("C"));
    EXPECT_THROW(bus.PostNotification("E"), std::runtime_error);
    EXPECT_EQ(calls, (std::vector<std::string>{"A-"}));
}

TEST_F(EventManagerTest, DebugInofsWritesEveryEntryToTheEngineErrorLog) {
    bus.AddObserver("One", &a, Rec("A"));
    bus.AddObserver("Two", &a, Rec("A"));
    bus.AddObserver("Two", &b, Rec("B"));
    bctest::LogCapture log;
    bus.DebugInofs();
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"[error] AddObserver: key:One value:1",
                                                     "[error] AddObserver: key:Two value:2"}));
    bus.Destory();
    EXPECT_TRUE(bus.Events.empty());
}

}  // namespace
