// A pop session's handlers run while it is open and never after it ends, however it ends: by
// End, by going out of scope with its opener, by being replaced, or from inside one of its own
// handlers; the pop or its controls going first is no fault either.
#include "ui/pops/PopSession.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "tests/ui/binding/VMTestTypes.h"
#include "ui/binding/BindingToggle.h"

namespace banked::ui::testing {
namespace {

// A pop with a close button, an OK button and a music switch, registered as a screen's
// builder registers them; `calls` records which handler ran.
class PopSessionTest : public ::testing::Test {
  protected:
    struct Pop {
        AnyVM* vm = nullptr;
        engine::Button* close = nullptr;
        engine::Button* ok = nullptr;
        BindingToggle* music = nullptr;
    };
    Pop MakePop(const std::string& name) {
        Pop pop;
        engine::GameObject* root = scene.CreateGameObject(name);
        pop.vm = root->AddComponent<AnyVM>();
        auto button = [&](const char* key) {
            auto* b = scene.CreateGameObject(key, root)->AddComponent<engine::Button>();
            pop.vm->buttonSources.push_back(ButtonSource{key, b, false, "", true});
            return b;
        };
        pop.close = button("Button_Close");
        pop.ok = button("Button_OK");
        pop.music = scene.CreateGameObject("Toggle_Music", root)->AddComponent<BindingToggle>();
        pop.vm->bindingToggleSources.push_back({"Toggle_Music", pop.music});
        return pop;
    }
    // Hangs one handler of each kind, each naming itself in `calls`.
    void Wire(PopSession& session, const std::string& tag = "") {
        session.OnButton("Button_Close", [this, tag] { calls.push_back(tag + "close"); })
            .OnButton("Button_OK", [this, tag] { calls.push_back(tag + "ok"); })
            .OnToggle("Toggle_Music", [this, tag](bool on) { calls.push_back(tag + (on ? "on" : "off")); });
    }
    void ClickEverything(const Pop& pop) {
        pop.close->onClick.Invoke();
        pop.ok->onClick.Invoke();
        pop.music->valueChangedEvent.Invoke(true);
    }
    // What is still hung on the pop's controls.
    static std::size_t Listeners(const Pop& pop) {
        return pop.close->onClick.Count() + pop.ok->onClick.Count() + pop.music->valueChangedEvent.Count();
    }

    engine::Scene scene{"pop-session-test"};
    std::vector<std::string> calls;
};

TEST_F(PopSessionTest, HandlersRunWhileOpenAndAreTakenOffHoweverTheSessionEnds) {
    struct Case {
        const char* how;
        // Ends the session, which its opener holds.
        void (*end)(std::unique_ptr<PopSession>& held, VMBehaviour& pop);
    };
    const Case cases[] = {
        {"End", [](std::unique_ptr<PopSession>& held, VMBehaviour&) { held->End(); }},
        {"End twice",
         [](std::unique_ptr<PopSession>& held, VMBehaviour&) {
             held->End();
             held->End();
         }},
        {"its opener goes away", [](std::unique_ptr<PopSession>& held, VMBehaviour&) { held.reset(); }},
        {"another session replaces it",
         [](std::unique_ptr<PopSession>& held, VMBehaviour& pop) { *held = PopSession(pop); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        const Pop pop = MakePop(std::string("Panel_") + c.how);
        auto held = std::make_unique<PopSession>(*pop.vm);
        Wire(*held);
        calls.clear();
        ClickEverything(pop);
        EXPECT_EQ(calls, (std::vector<std::string>{"close", "ok", "on"}));
        c.end(held, *pop.vm);
        calls.clear();
        ClickEverything(pop);
        EXPECT_TRUE(calls.empty()) << calls.front() << " ran after the session ended";
        EXPECT_EQ(Listeners(pop), 0u) << "handlers left on the pop";
    }
}

TEST_F(PopSessionTest, AHandlerThatEndsItsSessionIsTheLastOfItToRun) {
    const Pop pop = MakePop("Panel_Pop");
    pop.close->onClick.Add([this] { calls.push_back("pop's own before"); });
    PopSession session(*pop.vm);
    session.OnButton("Button_Close", [&] {
        calls.push_back("close");
        session.End();
    });
    session.OnButton("Button_Close", [this] { calls.push_back("second of the session"); });
    pop.close->onClick.Add([this] { calls.push_back("pop's own after"); });
    pop.close->onClick.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"pop's own before", "close", "pop's own after"}));
    EXPECT_FALSE(session.IsOpen());
}

TEST_F(PopSessionTest, APopOrControlDestroyedBeforeTheEndIsNoFault) {
    const Pop pop = MakePop("Panel_Pop");
    const Pop other = MakePop("Panel_Other");
    PopSession onPop(*pop.vm);
    PopSession onOther(*other.vm);
    Wire(onPop);
    Wire(onOther, "other ");
    scene.DestroyImmediate(&pop.vm->GetGameObject());
    scene.DestroyImmediate(&other.ok->GetGameObject());
    EXPECT_EQ(onPop.Pop(), nullptr);
    onPop.End();
    onOther.End();
    calls.clear();
    other.close->onClick.Invoke();
    other.music->valueChangedEvent.Invoke(false);
    EXPECT_TRUE(calls.empty());
}

TEST_F(PopSessionTest, OnlyRegisteredControlsTakeHandlers) {
    const Pop pop = MakePop("Panel_Pop");
    PopSession session(*pop.vm);
    session.OnButton("Button_Missing", [this] { calls.push_back("missing"); })
        .OnButton("Toggle_Music", [this] { calls.push_back("a toggle's key as a button"); })
        .OnToggle("Button_OK", [this](bool) { calls.push_back("a button's key as a toggle"); });
    EXPECT_EQ(Listeners(pop), 0u);
    PopSession none;  // on no pop
    Wire(none);
    EXPECT_FALSE(none.IsOpen());
    EXPECT_EQ(Listeners(pop), 0u);
    none.End();
}

TEST_F(PopSessionTest, AMovedSessionKeepsItsHandlersAndTheOldOneEndsNothing) {
    const Pop pop = MakePop("Panel_Pop");
    PopSession first(*pop.vm);
    Wire(first);
    PopSession moved(std::move(first));
    first.End();  // NOLINT(bugprone-use-after-move): the moved-from session must be inert
    ClickEverything(pop);
    EXPECT_EQ(calls, (std::vector<std::string>{"close", "ok", "on"}));
    EXPECT_TRUE(moved.IsOpen());
    moved.End();
    EXPECT_EQ(Listeners(pop), 0u);
}

TEST_F(PopSessionTest, AScreensSessionsEndOneByOneOrAllAtOnce) {
    const Pop settings = MakePop("Panel_Settings");
    const Pop confirm = MakePop("Panel_Confirm");
    auto sessions = std::make_unique<PopSessions>();
    Wire(sessions->Begin(*settings.vm), "settings ");
    Wire(sessions->Begin(*confirm.vm), "confirm ");
    // Opening a pop again replaces its session instead of doubling its handlers.
    Wire(sessions->Begin(*settings.vm), "settings again ");
    ClickEverything(settings);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"settings again close", "settings again ok", "settings again on"}));

    // The confirm pop's OK ends its own session from inside its handler.
    confirm.ok->onClick.Add([&] { sessions->End(*confirm.vm); });
    calls.clear();
    ClickEverything(confirm);
    EXPECT_EQ(calls, (std::vector<std::string>{"confirm close", "confirm ok"}));
    EXPECT_FALSE(sessions->IsOpen(*confirm.vm));
    EXPECT_TRUE(sessions->IsOpen(*settings.vm));
    confirm.ok->onClick.Clear();

    // A handler that closes everything (the level leaving) ends the session it runs in too.
    settings.close->onClick.Add([&] { sessions->EndAll(); });
    calls.clear();
    ClickEverything(settings);
    EXPECT_EQ(calls, (std::vector<std::string>{"settings again close"}));
    EXPECT_TRUE(sessions->Empty());
    settings.close->onClick.Clear();

    // The screen going away ends what it still holds.
    Wire(sessions->Begin(*confirm.vm));
    sessions.reset();
    calls.clear();
    ClickEverything(confirm);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Listeners(confirm), 0u);
}

}  // namespace
}  // namespace banked::ui::testing
