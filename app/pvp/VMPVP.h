#pragma once
// The two-player panel: whose turn it is, each player's group with the balls still to pot, the
// match score, the ruling on the last shot in words, a hint (ball in hand, the bot thinking),
// the frame's result with Rematch and Menu, and the quick messages the talk button offers.
// Texts are given as lines with their terms in braces; the panel shows them in the current
// language.
#include <optional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "ui/binding/VMBehaviour.h"

namespace banked::game {

// The quick messages, in the order the talk list shows them (terms of the PVP/Quick table).
inline constexpr const char* kQuickMessages[] = {"NiceShot", "GoodGame", "Oops"};
// The colours of the player lines: the shooter's, and the other's.
inline constexpr engine::Color kShooterColor{255, 214, 90, 255};
inline constexpr engine::Color kWaitingColor{236, 242, 250, 255};
// Seconds a quick message stays over the table.
inline constexpr float kQuickMessageSeconds = 2.5f;

class VMPVP : public ui::VMBehaviour {
  public:
    engine::Handle<engine::Text> turnText, group0Text, group1Text, scoreText, decisionText, hintText,
        resultText, quickText;
    engine::Handle<engine::GameObject> resultPanel, talkList, quickBubble, pocketMark;

    const ui::TypeInfo* GetDataContactType() const override { return nullptr; }

    // A text of terms in braces ("{Match/Wins}") with {0} filled by another ("{PVP/Player1}").
    static std::string Localized(const std::string& format, const std::string& arg0 = {},
                                 const std::string& arg1 = {});
    static void SetLine(const engine::Handle<engine::Text>& label, const std::string& text);

    // The shooter's group line in the turn's colour, the other's plain; kNoPlayer: both plain.
    void MarkShooter(int player);
    // Rings the called pocket at that screen point; none hides the ring.
    void MarkPocket(std::optional<engine::Vec2> screen);
    void ShowResult(const std::string& text);
    void HideResult();
    void ToggleTalkList();
    void ShowQuickMessage(const std::string& name);
    // Counts the quick message down; it hides when its time is up.
    void Tick(float deltaTime);
    bool QuickMessageShown() const;
    // Writes the quick message showing again, in the language now chosen.
    void Relocalize();

    BANKED_VM(VMPVP, ui::VMBehaviour)

  private:
    float quickLeft_ = 0;
    std::string quickName_;
};

// Builds "Panel_PVP" under a canvas, hidden.
VMPVP* BuildPVPPanel(engine::GameObject& canvas);

}  // namespace banked::game
