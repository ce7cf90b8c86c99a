/*
 * Ties handlers on a pop's controls to one session of that pop. OnButton and OnToggle find a
 * registered control by key and collect a remover for each handler they attach; End clears the
 * shared live flag and then runs the removers. PopSessions keeps the sessions by pop, and Begin
 * ends a pop's previous session before starting the next.
 */
#include "ui/pops/PopSession.h"

#include <algorithm>
#include <utility>

#include "engine/ui/Button.h"
#include "ui/binding/BindingToggle.h"

namespace banked::ui {
namespace {

template <typename Source>
const Source* FirstWithKey(const std::vector<Source>& sources, std::string_view key) {
    for (const Source& s : sources)
        if (s.key == key) return &s;
    return nullptr;
}

// Adds `handler`, guarded by `live`, to `event` of the control `control` and returns what takes
// it off again. The control is held by handle, so removing after it is gone is a no-op, and the
// token is removed from the very event it was added to.
template <typename Control, typename Event, typename... Args>
std::function<void()> AddGuarded(const engine::Handle<Control>& control, Event Control::*event,
                                 const std::shared_ptr<bool>& live, std::function<void(Args...)> handler) {
    Control* target = control.Get();
    // An empty result tells the caller that nothing was attached.
    if (!target || !handler) return {};
    // The listener shares ownership of the flag, so it can still read it after the session has let
    // go of its own pointer.
    const engine::EventToken token = (target->*event).Add([live, handler = std::move(handler)](Args... args) {
        if (*live) handler(args...);
    });
    return [control, event, token] {
        if (Control* c = control.Get()) (c->*event).Remove(token);
    };
}

}  // namespace

PopSession::PopSession(VMBehaviour& pop) : pop_(&pop), live_(std::make_shared<bool>(true)) {}

// The source keeps a null live_, so its End does nothing and it attaches no more handlers.
PopSession::PopSession(PopSession&& other) noexcept
    : pop_(std::exchange(other.pop_, {})),
      live_(std::exchange(other.live_, nullptr)),
      removers_(std::exchange(other.removers_, {})) {}

PopSession& PopSession::operator=(PopSession&& other) noexcept {
    if (this == &other) return *this;
    // Must precede the overwriting below, or the old handlers would stay attached with no remover
    // left.
    End();
    pop_ = std::exchange(other.pop_, {});
    live_ = std::exchange(other.live_, nullptr);
    removers_ = std::exchange(other.removers_, {});
    return *this;
}

PopSession& PopSession::OnButton(std::string_view key, std::function<void()> handler) {
    VMBehaviour* pop = pop_.Get();
    const ButtonSource* source = pop && live_ ? FirstWithKey(pop->buttonSources, key) : nullptr;
    if (!source) return *this;
    if (auto remover = AddGuarded(source->button, &engine::Button::onClick, live_, std::move(handler)))
        removers_.push_back(std::move(remover));
    return *this;
}

PopSession& PopSession::OnToggle(std::string_view key, std::function<void(bool)> handler) {
    VMBehaviour* pop = pop_.Get();
    const ToggleSource* source = pop && live_ ? FirstWithKey(pop->bindingToggleSources, key) : nullptr;
    if (!source) return *this;
    if (auto remover =
            AddGuarded(source->toggle, &BindingToggle::valueChangedEvent, live_, std::move(handler)))
        removers_.push_back(std::move(remover));
    return *this;
}

void PopSession::End() {
    if (!live_) return;
    // Silenced first: a handler already lined up by a click in progress must not run.
    *std::exchange(live_, nullptr) = false;
    // The list leaves the member before the removers run, so nothing can alter it during the loop.
    for (const auto& remove : std::exchange(removers_, {})) remove();
    pop_ = {};
}

PopSession& PopSessions::Begin(VMBehaviour& pop) {
    End(pop);
    std::erase_if(sessions_, [](const Entry& e) { return !e.session->IsOpen(); });
    sessions_.push_back(Entry{&pop, std::make_unique<PopSession>(pop)});
    // The session sits on the heap, so this reference survives growth of sessions_, but not a
    // later Begin or End for the same pop.
    return *sessions_.back().session;
}

void PopSessions::End(const VMBehaviour& pop) {
    auto it = std::find_if(sessions_.begin(), sessions_.end(), [&](const Entry& e) { return e.pop == &pop; });
    if (it == sessions_.end()) return;
    // Taken off the list before it ends, so the iterator is no longer needed once removers run.
    std::unique_ptr<PopSession> ending = std::move(it->session);
    sessions_.erase(it);
    ending->End();
}

void PopSessions::EndAll() {
    // sessions_ is already empty while the sessions end.
    for (Entry& entry : std::exchange(sessions_, {})) entry.session->End();
}

bool PopSessions::IsOpen(const VMBehaviour& pop) const {
    return std::any_of(sessions_.begin(), sessions_.end(),
                       [&](const Entry& e) { return e.pop == &pop && e.session->IsOpen(); });
}

}  // namespace banked::ui
