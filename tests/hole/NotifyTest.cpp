// The notification layer: how windows' commands and mediators come and go.

#include "holeui/core/Notify.h"

#include <gtest/gtest.h>

namespace {

using namespace Gulvar::Notify;

// A mediator the tests can look into: `last` keeps the number that the latest command delivered.
struct Counter : Mediator {
    explicit Counter(std::string name) : Mediator(std::move(name)) {}
    int hits = 0;
    int last = 0;
};

// Global because the factory builds the command itself, so the test holds no instance to ask. It
// keeps its value between tests and has to be reset before counting.
int g_executions = 0;
struct CountCommand : SimpleCommand {
    void Execute(const INotification& note) override {
        ++g_executions;
        // Finds its mediator through the facade key and the name, so it delivers only for a facade
        // made with "NotifyTest"; without a counter there, the execution is still counted.
        if (auto* m = Facade::GetFacade("NotifyTest").Retrieve<Counter>("Counter")) m->last = BodyAs<int>(note);
    }
};

TEST(NotifyTest, ACommandRunsOnlyWhileRegisteredAndOnceForARepeatedRegistration) {
    AppFacade facade("NotifyTest");
    auto counter = std::make_shared<Counter>("Counter");
    facade.RegisterMediator(counter);
    g_executions = 0;
    facade.SendNotification("CUTDOWN", 3);
    EXPECT_EQ(g_executions, 0) << "nothing listens yet: the notification is dropped";
    facade.RegisterCommand("CUTDOWN", MakeFactory<CountCommand>());
    facade.RegisterCommand("CUTDOWN", MakeFactory<CountCommand>());
    facade.SendNotification("CUTDOWN", 2);
    // Registering the name twice still gives one execution per notification, and a single removal
    // is enough to silence it.
    EXPECT_EQ(g_executions, 1);
    EXPECT_EQ(counter->last, 2);
    facade.RemoveCommand("CUTDOWN");
    facade.SendNotification("CUTDOWN", 1);
    EXPECT_EQ(g_executions, 1);
}

TEST(NotifyTest, RemovedMediatorsStayRetrievableAndTheFirstOneWins) {
    AppFacade facade("NotifyTest2");
    auto first = std::make_shared<Counter>("Counter");
    facade.RegisterMediator(first);
    facade.RemoveMediator("Counter");
    EXPECT_TRUE(facade.HasMediator("Counter"));
    facade.RegisterMediator(std::make_shared<Counter>("Counter"));
    // Removal leaves the name taken, so the new mediator is ignored and the old object is
    // returned.
    EXPECT_EQ(facade.RetrieveMediator("Counter"), first);
    AppFacade second("NotifyTest2");
    // The key keeps pointing to the facade that was made first.
    EXPECT_EQ(&Facade::GetFacade("NotifyTest2"), &facade) << "a second facade on a key shares its cores";
}

TEST(NotifyTest, AWrongBodyTypeIsTheSendersError) {
    Notification note("CHANGESLIDER", std::string("half"));
    // `any_cast` needs the exact type and converts nothing, so sender and receiver must agree on
    // it.
    EXPECT_THROW(BodyAs<float>(note), std::bad_any_cast);
    EXPECT_EQ(note.ToString(), "Notification Name: CHANGESLIDER\nBody:half\nType:null");
}

TEST(NotifyTest, ADestroyedFacadeFreesItsKey) {
    { AppFacade gone("NotifyTest3"); }
    // The facade above ended with its block; its destructor must have released the key, or `fresh`
    // would not be the one found.
    EXPECT_FALSE(Facade::HasCore("NotifyTest3"));
    AppFacade fresh("NotifyTest3");
    EXPECT_EQ(&Facade::GetFacade("NotifyTest3"), &fresh);
}

}  // namespace
