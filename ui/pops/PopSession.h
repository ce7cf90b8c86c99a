#pragma once
// PopSession: one showing of a pop, with the handlers its opener hangs on the pop's buttons and
// toggles for that showing. Ending the session removes every one of them, so a pop shown again
// never calls the handlers of an earlier showing, and an opener that goes away leaves nothing
// behind on a pop that outlives it.
//
//   ui::PopSession session(*pop);
//   session.OnButton("Button_Close", [this] { ClosePop(); })
//       .OnToggle("Toggle_Item_Music", [this](bool on) { settings->SetMusicOn(on); });
//   pop->Show();
//   ...
//   session.End();  // or let the session go out of scope
//
// What callers rely on:
// - once a session has ended none of its handlers runs again, not even one that a click in
//   progress had already lined up (a handler that ends its own session is the last to run);
// - End is safe twice, from inside one of the session's own handlers, and after the pop or
//   any of its controls were destroyed;
// - a key that names no control of the pop adds nothing, as the pop's own AddBtnEvent;
// - a session's handlers run after whatever the pop added itself (its click sound first), in
//   the order they were added;
// - moving a session hands its handlers over; assigning one ends the session it replaces.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "ui/binding/VMBehaviour.h"

namespace banked::ui {

class PopSession {
  public:
    // A session on no pop: adds nothing, ends as nothing.
    PopSession() = default;
    explicit PopSession(VMBehaviour& pop);
    ~PopSession() { End(); }
    PopSession(PopSession&& other) noexcept;
    PopSession& operator=(PopSession&& other) noexcept;
    PopSession(const PopSession&) = delete;
    PopSession& operator=(const PopSession&) = delete;

    // On the button or toggle the pop registers under `key`.
    PopSession& OnButton(std::string_view key, std::function<void()> handler);
    PopSession& OnToggle(std::string_view key, std::function<void(bool)> handler);

    // Removes every handler this session added; the pop itself is left as it is.
    void End();

    // Begun on a pop and not ended yet.
    bool IsOpen() const { return live_ != nullptr; }
    // The pop, or nullptr once it is destroyed (or for a session on no pop).
    VMBehaviour* Pop() const { return pop_.Get(); }

  private:
    engine::Handle<VMBehaviour> pop_;
    // Shared with every handler of this session; false once the session has ended.
    std::shared_ptr<bool> live_;
    std::vector<std::function<void()>> removers_;
};

// The pop sessions of one screen, so that the screen can end them all at once when it is
// cleared or goes away (the owner's destruction ends them too). One session a pop.
class PopSessions {
  public:
    PopSessions() = default;
    ~PopSessions() { EndAll(); }
    PopSessions(const PopSessions&) = delete;
    PopSessions& operator=(const PopSessions&) = delete;

    // A fresh session on `pop`; an earlier session on the same pop ends first. The reference
    // stays good until that session ends.
    PopSession& Begin(VMBehaviour& pop);
    // Ends the session on `pop`, if it has one (safe from inside one of its handlers).
    void End(const VMBehaviour& pop);
    void EndAll();
    bool IsOpen(const VMBehaviour& pop) const;
    bool Empty() const { return sessions_.empty(); }

  private:
    struct Entry {
        const VMBehaviour* pop;  // identity only; the session holds the handle
        std::unique_ptr<PopSession> session;
    };
    std::vector<Entry> sessions_;
};

}  // namespace banked::ui
