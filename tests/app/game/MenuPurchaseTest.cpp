// Lives bought on the main menu: the buy-life pop says what it sells whatever the lives, and a
// bought life is kept by the next start even beyond five.
#include <filesystem>
#include <string>

#include "engine/ui/Text.h"
#include "tests/app/game/MenuFixture.h"

namespace banked::game::test {
namespace {

namespace fs = std::filesystem;

class MenuPurchase : public MenuFixture {
  protected:
    // The text of the active label `name` inside the active object `parent`; empty when the
    // label is hidden.
    std::string Shown(const std::string& parent, const std::string& name) {
        engine::GameObject* root = game.Active(parent);
        if (!root) return "";
        for (engine::GameObject* o : game.S().AllObjects()) {
            if (o->Name() != name || !o->ActiveInHierarchy()) continue;
            for (engine::Transform* t = &o->GetTransform(); t; t = t->Parent())
                if (&t->GetGameObject() == root)
                    if (auto* text = o->GetComponent<engine::Text>()) return text->GetText();
        }
        return "";
    }
    std::string Term(const char* term) {
        return localization::LocalizationManager::Instance().GetTranslation(term).value_or("?");
    }
};

// Play without lives, or the shop with lives left: the pop names what it sells.
TEST_F(MenuPurchase, TheLifePopSaysWhatItSellsAndTheLifeBoughtIsKept) {
    struct Case {
        const char* name;
        int lives;
        bool fromShop;
        const char* title;  // the term of the title shown
        std::string livesLine;
    };
    const Case cases[] = {
        {"no lives, from Play", 0, false, "Menu/BuyLife/Title", ""},
        {"three lives, from the shop", 3, true, "Menu/BuyLife/TitleExtra", "Lives: 3 now, 4 with this one"},
        {"five lives, from the shop", 5, true, "Menu/BuyLife/TitleExtra", "Lives: 5 now, 6 with this one"},
        {"seven lives, from the shop", 7, true, "Menu/BuyLife/TitleExtra", "Lives: 7 now, 8 with this one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player([&](progression::PlayerMgr& p) { p.FullLife(c.lives); });
        Open();
        if (c.fromShop) {
            ASSERT_TRUE(game.TapButton("Button_Shop"));
            ASSERT_TRUE(game.TapButtonIn("Panel_ShopPop", "Button_ShopLife"));
        } else {
            ASSERT_TRUE(game.TapButton("Button_Play"));
        }
        ASSERT_TRUE(game.IsShown("Panel_BuyLifePop"));
        const std::string title =
            Shown("Panel_BuyLifePop", "Text_Title") + Shown("Panel_BuyLifePop", "Text_TitleExtra");
        EXPECT_EQ(title, Term(c.title));
        EXPECT_EQ(Shown("Panel_BuyLifePop", "Text_Lives"), c.livesLine);
        ASSERT_TRUE(game.TapButtonIn("Panel_BuyLifePop", "Button_BuyUseChip"));
        EXPECT_EQ(Main().life, c.lives + 1);
        EXPECT_EQ(Main().chip, 800);
        // The next start keeps the life and the chips spent on it.
        TearDown();
        EXPECT_EQ(Saved().life, c.lives + 1);
        EXPECT_EQ(Saved().chip, 800);
        fs::remove(game.DataFolder() / "PlayerData.bin");
        fs::remove(game.DataFolder() / "PVEData.bin");
    }
}

}  // namespace
}  // namespace banked::game::test
