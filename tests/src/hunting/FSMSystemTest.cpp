/*
 * Pins down the contract of the animals' state machine with two fake states that write each call
 * they receive into one shared journal. The journal gives the exact order of leaving, entering,
 * acting and reasoning, while the log gives the error text of a refused call. SetUp adds Idle
 * first, which makes it the current state, and clears the log so that checks see just what the
 * test itself caused. A state runs in Update once its isRun flag is set, and the states set that
 * flag themselves on entering.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "src/hunting/FSMSystem.h"
#include "tests/support/EngineTest.h"

namespace {

using game::FSMArgs;
using game::FSMState;
using game::FSMSystem;
using game::StateID;
using game::Transition;

// A state that writes what the machine did with it into a shared journal, e.g. "Walk enter 7".
class JournalState : public FSMState {
public:
    JournalState(FSMSystem& owner, StateID id, std::vector<std::string>& journal)
        : FSMState(owner), journal_(journal) {
        stateID = id;
    }
    // Exposes the size of the inherited transition table, so that a refused change can be shown to
    // have left no entry behind.
    size_t TableSize() const { return map.size(); }

    void DoBeforeEntering(const FSMArgs& objs) override {
        // The pointer form of any_cast gives null for another type instead of throwing, so an
        // empty list and a first argument that is no int are both written as "-".
        const int* tag = objs.empty() ? nullptr : std::any_cast<int>(&objs[0]);
        Write("enter " + (tag ? std::to_string(*tag) : std::string("-")));
        // The machine does not set this flag for the state; without this line Update would pass
        // over it even after entering.
        isRun = true;
    }
    void DoBeforeLeaving() override {
        Write("leave");
        isRun = false;
    }
    void Act(engine::GameObject&) override { Write("act"); }
    void Reason(engine::GameObject&) override {
        Write("reason");
        // Called after the journal line is written, so a transition made here appears after
        // "reason" in the journal.
        if (onReason) onReason();
    }

    // Lets a test act from inside Reason, where real states decide on their transitions; left
    // empty it does nothing.
    std::function<void()> onReason;

private:
    void Write(const std::string& what) {
        journal_.push_back(std::string(game::ToString(ID())) + " " + what);
    }
    std::vector<std::string>& journal_;
};

class FSMSystemTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        target = engine::GameObject::Create("animal-0");
        // The order matters: the first state added becomes the current one, and the tests start
        // from Idle.
        idle = Add(StateID::Idle);
        walk = Add(StateID::Walk);
        idle->AddTransition(Transition::WalkTransition, StateID::Walk);
        // An entry from Idle to itself is allowed, and it is what makes re-entering possible. With
        // these lines Idle has two entries and Walk one, the counts that the misuse test compares.
        idle->AddTransition(Transition::IdleTransition, StateID::Idle);
        walk->AddTransition(Transition::IdleTransition, StateID::Idle);
        log.Clear();
    }
    JournalState* Add(StateID id) {
        auto state = std::make_unique<JournalState>(fsm, id, journal);
        // The raw pointer is taken before ownership moves to the machine. It stays valid for as
        // long as the machine keeps the state.
        JournalState* raw = state.get();
        fsm.AddState(std::move(state));
        return raw;
    }
    std::vector<std::string> Errors() const {
        std::vector<std::string> lines;
        for (const engine::LogLine& line : log.Lines())
            if (line.level == engine::LogLevel::Error) lines.push_back(line.text);
        return lines;
    }

    FSMSystem fsm;
    std::vector<std::string> journal;
    JournalState* idle = nullptr;
    JournalState* walk = nullptr;
    engine::GameObject* target = nullptr;
};

TEST_F(FSMSystemTest, EachMisuseWritesItsOneErrorLineAndChangesNothing) {
    struct Case {
        const char* what;
        std::function<void()> misuse;
        std::string line;
    };
    // All cases run against the same machine, one after the other, so a misuse that changed
    // anything would also upset the cases behind it.
    const std::vector<Case> cases = {
        {"null transition added", [this] { idle->AddTransition(Transition::NullTransition, StateID::Walk); },
         "FSMState ERROR: NullTransition is not allowed for a real transition"},
        {"null state added", [this] { idle->AddTransition(Transition::HitTransition, StateID::NullStateID); },
         "FSMState ERROR: NullStateID is not allowed for a real ID"},
        {"second entry", [this] { idle->AddTransition(Transition::WalkTransition, StateID::Idle); },
         "FSMState ERROR: State Idle already has transition WalkTransitionImpossible to assign to another "
         "state"},
        {"null transition deleted", [this] { idle->DeleteTransition(Transition::NullTransition); },
         "FSMState ERROR: NullTransition is not allowed"},
        {"absent entry deleted", [this] { walk->DeleteTransition(Transition::HitTransition); },
         "FSMState ERROR: Transition HitTransition passed to Walk was not on the state's transition list"},
        {"no state", [this] { fsm.AddState(nullptr); }, "FSM ERROR: Null reference is not allowed"},
        {"state twice", [this] { fsm.AddState(std::make_unique<JournalState>(fsm, StateID::Walk, journal)); },
         "FSM ERROR: Impossible to add state Walk because state has already been added"},
        {"null state deleted", [this] { fsm.DeleteState(StateID::NullStateID); },
         "FSM ERROR: NullStateID is not allowed for a real state"},
        {"absent state deleted", [this] { fsm.DeleteState(StateID::Death); },
         "FSM ERROR: Impossible to delete state Death. It was not on the list of states"},
        {"null transition performed", [this] { fsm.PerformTransition(Transition::NullTransition, {1}); },
         "FSM ERROR: NullTransition is not allowed for a real transition"},
        {"transition without entry", [this] { fsm.PerformTransition(Transition::DeathTransition, {1}); },
         "FSM ERROR: State Idle does not have a target state  for transition DeathTransition"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        c.misuse();
        // Comparing the whole list catches a missing line, a wrong text and a second error alike.
        EXPECT_EQ(Errors(), std::vector<std::string>{c.line});
        EXPECT_EQ(fsm.States().size(), 2u);
        EXPECT_EQ(fsm.CurrentStateID(), StateID::Idle);
        EXPECT_EQ(fsm.CurrentState(), idle);
        EXPECT_EQ(idle->TableSize(), 2u);
        EXPECT_EQ(idle->GetOutputState(Transition::WalkTransition), StateID::Walk);
        EXPECT_EQ(walk->TableSize(), 1u);
        // An empty journal shows that a refused transition does not even leave the current state.
        // The front entry is read just when the check fails, so there is one to read.
        EXPECT_TRUE(journal.empty()) << journal.front();
    }
}

TEST_F(FSMSystemTest, TheFirstStateIsCurrentButNotRunUntilTheFirstTransition) {
    EXPECT_EQ(fsm.CurrentStateID(), StateID::Idle);
    EXPECT_FALSE(idle->isRun);
    // Idle is current but its isRun is still false, so both updates pass it over.
    fsm.Update(*target);
    fsm.Update(*target);
    EXPECT_TRUE(journal.empty()) << "Update ran a state that was never entered";
    fsm.PerformTransition(Transition::WalkTransition, {3});
    fsm.Update(*target);
    // Idle is told to leave although it was never entered, so DoBeforeLeaving has to cope with a
    // state that has not been set up. Within one update Act comes before Reason.
    EXPECT_EQ(journal, (std::vector<std::string>{"Idle leave", "Walk enter 3", "Walk act", "Walk reason"}));
    EXPECT_EQ(fsm.CurrentState(), walk);
}

TEST_F(FSMSystemTest, ATransitionToTheCurrentStateLeavesAndReentersItWithTheNewArguments) {
    fsm.PerformTransition(Transition::IdleTransition, {1});
    fsm.PerformTransition(Transition::IdleTransition, {2});
    EXPECT_EQ(journal,
              (std::vector<std::string>{"Idle leave", "Idle enter 1", "Idle leave", "Idle enter 2"}));
    EXPECT_EQ(fsm.CurrentStateID(), StateID::Idle);
    EXPECT_TRUE(idle->isRun);
}

TEST_F(FSMSystemTest, AReasonThatTransitionsReturnsIntoTheNewStateAndTheNextUpdateRunsOnlyIt) {
    fsm.PerformTransition(Transition::WalkTransition, {1});
    // The machine changes its current state while Walk's Reason is still on the stack, so the old
    // state has to survive the transition and return normally.
    walk->onReason = [this] { fsm.PerformTransition(Transition::IdleTransition, {5}); };
    journal.clear();
    fsm.Update(*target);
    EXPECT_EQ(fsm.CurrentState(), idle);
    // The new state waits for this second update; in the first one it was entered but neither
    // acted nor reasoned.
    fsm.Update(*target);
    EXPECT_EQ(journal, (std::vector<std::string>{"Walk act", "Walk reason", "Walk leave", "Idle enter 5",
                                                 "Idle act", "Idle reason"}));
}

TEST_F(FSMSystemTest, DeletingTheCurrentStateLeavesNoStateToRun) {
    fsm.PerformTransition(Transition::WalkTransition, {1});
    // The machine owned this state, so the walk pointer must not be used from here on.
    fsm.DeleteState(StateID::Walk);
    EXPECT_EQ(fsm.CurrentState(), nullptr);
    EXPECT_EQ(fsm.GetState(StateID::Walk), nullptr);
    journal.clear();
    fsm.Update(*target);
    EXPECT_TRUE(journal.empty());
    log.Clear();
    // Without a current state the error names NullStateID, and the call is refused rather than
    // picking another state.
    fsm.PerformTransition(Transition::IdleTransition, {1});
    EXPECT_EQ(Errors(), std::vector<std::string>{
                            "FSM ERROR: State NullStateID does not have a target state  for transition "
                            "IdleTransition"});
}

}  // namespace
