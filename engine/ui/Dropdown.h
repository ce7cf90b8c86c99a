#pragma once
// A drop-down: shows the chosen option; a click opens the list of options over everything
// else on its canvas, a click on an option chooses it and closes the list.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace banked::engine {

class Text;

class Dropdown : public Selectable, public IPointerClickHandler {
  public:
    Handle<Text> captionText;
    float itemHeight = 64.0f;
    Event<int> onValueChanged;

    const std::vector<std::string>& Options() const { return options_; }
    void SetOptions(std::vector<std::string> options);
    void AddOptions(const std::vector<std::string>& options);
    void ClearOptions();

    int Value() const { return value_; }
    void SetValue(int value);  // clamped to the options; notifies on change
    void SetValueWithoutNotify(int value);

    bool IsExpanded() const { return list_.Get() != nullptr; }
    void Show();
    void Hide();
    // The option rows while open (for tests and tools), top first.
    std::vector<GameObject*> ItemObjects() const;

    void OnPointerClick(PointerEventData& data) override;
    void Start() override;
    void OnDisable() override;

  private:
    void Set(int value, bool notify);
    void RefreshCaption();
    std::vector<std::string> options_;
    int value_ = 0;
    Handle<GameObject> list_;
};

}  // namespace banked::engine
