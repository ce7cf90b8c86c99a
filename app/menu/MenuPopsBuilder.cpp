/*
 * Builds the pops that open over the main screen. Each builder follows the same path: MakePop
 * creates the frame, the view model and the close cross and registers the pop on VMMain, the
 * builder fills the body with controls bound to that pop's own view model, and AddPopKeys ties the
 * keyboard to buttons already registered. The builders return nothing, so VMMain reaches a pop by
 * the name it was registered under. Layouts are fixed numbers, and the lists are small tables
 * walked with a running offset.
 */
#include "app/menu/MainMenuBuilder.h"
#include "app/menu/MenuAuthoring.h"
#include "app/menu/VMGiftPop.h"
#include "app/menu/VMMain.h"
#include "app/menu/VMMainBuyChipPop.h"
#include "app/menu/VMMainBuyLifePop.h"
#include "app/menu/VMPVPModePop.h"
#include "app/menu/VMRankPop.h"
#include "app/menu/VMSettings.h"
#include "app/menu/VMShopPop.h"
#include "platform/localization/LocalizationManager.h"
#include "platform/localization/LocalizedExtension.h"
#include "ui/binding/BindingActive.h"
#include "ui/binding/BindingToggle.h"
#include "ui/pops/PopKeys.h"

namespace banked::game {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
namespace eui = engine::ui;
using namespace authoring;

namespace {

const Color kAccent{196, 96, 40, 255};

// A pop's frame and its view model of type VM, registered on the main screen.
template <class VM>
VM* MakePop(VMMain& main, GameObject& panel, const std::string& name, const std::string& titleTerm,
            engine::Vec2 size, GameObject*& content) {
    // The returned object is the full-screen backdrop and carries the view model; `content`
    // receives the inner panel, which is where the builders put their controls. The frame must
    // come first, because the view model is added to it and the close cross already exists by the
    // time there is a view model to register it on.
    GameObject& pop = PopFrame(panel, name, titleTerm, size, content);
    VM* vm = pop.AddComponent<VM>();
    RegisterCloseCross(*vm, pop);
    // The pop is registered under its object's name, so changing `name` also changes the key by
    // which VMMain knows it.
    Register(main, pop);
    return vm;
}

// Return presses `primary`, Escape the close cross, on whichever pop shows on top.
void AddPopKeys(MenuPop& pop, const std::string& primary) {
    auto* keys = pop.GetGameObject().AddComponent<ui::PopKeys>();
    // This is a single pass over the buttons registered so far, so it must run after the builder
    // has added its buttons; one added later gets no key. The two tests are independent: with
    // "Button_Close" as `primary`, one button fills both roles and Return closes the pop just as
    // Escape does.
    for (const ui::ButtonSource& source : pop.buttonSources) {
        if (source.key == primary) keys->primary = source.button;
        if (source.key == "Button_Close") keys->cancel = source.button;
    }
}

void BuildBuyLifePop(VMMain& main, GameObject& panel) {
    GameObject* body = nullptr;
    auto* pop =
        MakePop<VMMainBuyLifePop>(main, panel, "Panel_BuyLifePop", "{Menu/BuyLife/Title}", {600, 580}, body);
    // Out of lives, or (from the shop, with lives left) one life more: the title says which.
    if (engine::Transform* title = body->GetTransform().Find("Text_Title"))
        BindTo<ui::BindingActive>(*pop, title->GetGameObject(), "isOutOfLives");
    // This second title takes the place of the frame's own. The two are bound to isOutOfLives in
    // opposite senses, so one hides whenever the other shows.
    engine::Text* extra = Label(nullptr, *body, "Text_TitleExtra", "{Menu/BuyLife/TitleExtra}", "",
                                {{0.5f, 1}, {0, -50}, {450, 60}}, 34, engine::Color::White(), true);
    BindTo<ui::BindingActive>(*pop, extra->GetGameObject(), "isOutOfLives")->reverse = true;
    eui::CreateImage(*body, "Image_Heart", "icon_heart", {{0.5f, 1}, {0, -170}, {110, 110}})->raycastTarget =
        false;
    // The field names match those on the main screen, but they are read from this pop's view
    // model, which has to keep its own countdown text and flag.
    engine::Text* wait = Label(pop, *body, "Text_LifeCD", "{Menu/BuyLife/Next}", "lifeCDTime",
                               {{0.5f, 1}, {0, -260}, {540, 40}}, 28, kInk, true);
    BindTo<ui::BindingActive>(*pop, wait->GetGameObject(), "isShowLifeCD");
    // The line about lives now and after the purchase shows only while some lives are left,
    // together with the extra title.
    engine::Text* lives = Label(pop, *body, "Text_Lives", "{Menu/BuyLife/Lives}", "livesNowAndAfter",
                                {{0.5f, 1}, {0, -304}, {540, 36}}, 24, kInk);
    BindTo<ui::BindingActive>(*pop, lives->GetGameObject(), "isOutOfLives")->reverse = true;
    Button(*pop, *body, "Button_BuyUseChip", "{Menu/BuyLife/ByChip}", {{0.5f, 0}, {0, 190}, {440, 88}},
           "button_green");
    Label(pop, *body, "Text_Price", "{Menu/BuyLife/Price}", "priceCount", {{0.5f, 0}, {0, 132}, {440, 30}},
          22, kInk);
    Button(*pop, *body, "Button_BuyUseAd", "{Menu/BuyLife/ByAd}", {{0.5f, 0}, {0, 64}, {440, 80}},
           "button_blue");
    // Return takes the purchase with chips; the button for the ad has no key.
    AddPopKeys(*pop, "Button_BuyUseChip");
}

void BuildBuyChipPop(VMMain& main, GameObject& panel) {
    GameObject* body = nullptr;
    auto* pop =
        MakePop<VMMainBuyChipPop>(main, panel, "Panel_BuyChipPop", "{Menu/BuyChip/Title}", {600, 480}, body);
    eui::CreateImage(*body, "Image_Chips", "icon_chip", {{0.5f, 1}, {0, -170}, {110, 110}})->raycastTarget =
        false;
    Label(pop, *body, "Text_Count", "{Menu/BuyChip/Count}", "chipCount", {{0.5f, 1}, {0, -262}, {540, 44}},
          32, kAccent, true);
    // The key is the same as in the pop for buying lives. They do not clash, since each pop's view
    // model holds its own list of buttons.
    Button(*pop, *body, "Button_BuyUseChip", "{Menu/BuyChip/Get}", {{0.5f, 0}, {0, 80}, {400, 92}},
           "button_green");
    AddPopKeys(*pop, "Button_BuyUseChip");
}

void BuildSettingsPop(VMMain& main, GameObject& panel) {
    GameObject* body = nullptr;
    auto* pop = MakePop<VMSettings>(main, panel, "Panel_SettingsPop", "{Menu/Settings}", {600, 790}, body);
    struct Row {
        const char* key;
        const char* term;
        const char* field;
    };
    static constexpr Row kRows[] = {
        {"Toggle_Item_Music", "{Menu/Music}", "musicOn"},
        {"Toggle_Item_Sound", "{Menu/Sound}", "soundOn"},
        {"Toggle_Item_PowerBarLeft", "{Menu/PowerBarLeft}", "powerBarLeft"},
        {"Toggle_Item_Vibration", "{Menu/Vibration}", "vibrateOn"},
        {"Toggle_Item_ShareStatistics", "{Menu/ShareStatistics}", "shareStatistics"},
    };
    // Rows sit at -140, -230, -320, -410 and -500, and the loop leaves y at -590. The language
    // heading and buttons are placed from that value, at -600 and -670, so a new row pushes them
    // down and the panel's height of 790 has to grow with it.
    float y = -140;
    for (const Row& row : kRows) {
        engine::Toggle* toggle =
            eui::CreateToggle(*body, row.key, row.term, {{0, 1}, {60, y}, {480, 60}, {0, 0.5f}});
        // The toggle is created with the raw term as its caption, so the caption is handed to
        // localization here to be shown translated.
        if (auto* label = toggle->GetGameObject().GetTransform().Find("Label"))
            localization::SetTextWithLocalization(label->GetGameObject().GetComponent<engine::Text>(),
                                                  std::string(row.term));
        auto* binding = BindTo<ui::BindingToggle>(*pop, toggle->GetGameObject(), row.field);
        // Unlike a label, a toggle is changed by the player, so its binding also has to carry the
        // new state back into the view model's field.
        binding->UpdateVMData = true;
        binding->toggle = engine::Handle<engine::Toggle>(toggle);  // the pop is built hidden, unawakened
        pop->bindingToggleSources.push_back(
            ui::ToggleSource{row.key, engine::Handle<ui::BindingToggle>(binding)});
        y -= 90;
    }
    Label(nullptr, *body, "Text_Language", "{Menu/Language}", "",
          {{0, 1}, {60, y - 10}, {480, 40}, {0, 0.5f}}, 26, kInk, true, TextAnchor::MiddleLeft);
    // One button per language, each named in its own script.
    const auto languages = localization::LocalizationManager::Instance().Languages();
    const float width = 220, gap = 20;
    // This centres the row, with x as the middle of the first button. For two languages the row is
    // 2 * 220 + 20 = 460 wide, so x starts at -230 + 110 = -120 and the second button lands at
    // 120.
    float x = -(static_cast<float>(languages.size()) * width + (languages.size() - 1) * gap) / 2 + width / 2;
    for (const auto& language : languages) {
        // The caption is the language's own name and not a term to translate, so the Button helper
        // is not used and the source is added by hand below. Both places build the key with
        // LanguageButtonKey and must stay in step.
        engine::Button* button = eui::CreateButton(*body, LanguageButtonKey(language.code), language.name,
                                                   {{0.5f, 1}, {x, y - 80}, {width, 72}}, "button_grey");
        // The search includes inactive objects because the pop is built hidden. A language that
        // names no font keeps the one the button was created with.
        if (auto* text = button->GetGameObject().GetComponentInChildren<engine::Text>(true);
            text && !language.font.empty())
            text->font = language.font;
        pop->buttonSources.push_back(ui::ButtonSource{
            LanguageButtonKey(language.code), engine::Handle<engine::Button>(button), true, "", true});
        x += width + gap;
    }
    // Settings has no main action, so Return closes it too.
    AddPopKeys(*pop, "Button_Close");
}

void BuildShopPop(VMMain& main, GameObject& panel) {
    GameObject* body = nullptr;
    auto* pop = MakePop<VMShopPop>(main, panel, "Panel_ShopPop", "{Menu/Shop}", {600, 520}, body);
    // A click on the backdrop, beside the panel, closes the shop.
    GameObject& backdrop = pop->GetGameObject();
    // The backdrop is the pop's own object, so the button goes beside the view model and uses the
    // image already there as its graphic. It has a separate key from "Button_Close", and Escape
    // stays tied to the cross.
    auto* close = backdrop.AddComponent<engine::Button>();
    close->targetGraphic = backdrop.GetComponent<engine::Image>();
    pop->buttonSources.push_back(
        ui::ButtonSource{"Panel_ShopPop", engine::Handle<engine::Button>(close), true, "", true});
    struct Offer {
        const char* key;
        const char* icon;
        const char* text;
        const char* field;
        const char* button;
    };
    static constexpr Offer kOffers[] = {
        {"Button_ShopLife", "icon_heart", "{Menu/Offer/Life}", "lifePrice", "{Menu/Offer/Buy}"},
        {"Button_ShopChip", "icon_chip", "{Menu/Offer/Chips}", "chipCount", "{Menu/Offer/Get}"},
    };
    // Rows are 150 high and 170 apart, at -200 and -370, which leaves 20 units between them.
    float y = -200;
    for (const Offer& offer : kOffers) {
        engine::Image* row = eui::CreateImage(*body, std::string("Image_") + offer.key, "field_background",
                                              {{0.5f, 1}, {0, y}, {520, 150}});
        row->raycastTarget = false;
        GameObject& r = row->GetGameObject();
        eui::CreateImage(r, "Image_Icon", offer.icon, {{0, 0.5f}, {64, 0}, {84, 84}})->raycastTarget = false;
        // The field fills the offer's format, so the life row shows lifePrice and the chip row
        // chipCount, both read from the shop's view model.
        Label(pop, r, "Text_Offer", offer.text, offer.field, {{0, 0.5f}, {120, 0}, {220, 100}, {0, 0.5f}}, 26,
              kInk, true, TextAnchor::MiddleLeft);
        Button(*pop, r, offer.key, offer.button, {{1, 0.5f}, {-90, 0}, {150, 76}}, "button_green");
        y -= 170;
    }
    AddPopKeys(*pop, "Button_ShopLife");
}

void BuildGiftPop(VMMain& main, GameObject& panel) {
    GameObject* body = nullptr;
    auto* pop = MakePop<VMGiftPop>(main, panel, "Panel_GiftPop", "{Menu/Gift}", {600, 660}, body);
    // The empty message and the heading below are bound to isEmpty in opposite senses. The
    // message's format is filled with the player's current lives.
    engine::Text* empty = Label(pop, *body, "Text_Empty", "{Menu/Gifts/None}", "life",
                                {{0.5f, 1}, {0, -300}, {520, 120}}, 28, kInk, true);
    BindTo<ui::BindingActive>(*pop, empty->GetGameObject(), "isEmpty");
    engine::Text* heading = Label(nullptr, *body, "Text_OnTheWay", "{Menu/Gifts/OnTheWay}", "",
                                  {{0.5f, 1}, {0, -130}, {520, 36}}, 24, kInk);
    BindTo<ui::BindingActive>(*pop, heading->GetGameObject(), "isEmpty")->reverse = true;
    // The rows are made once, for the largest number of lives that can be on the way, and later
    // shown or hidden instead of being created on demand. They run from "GO_Gift_1" at -196 to
    // "GO_Gift_5" at -516.
    for (int i = 0; i < 5; ++i) {
        engine::Image* row = eui::CreateImage(*body, "GO_Gift_" + std::to_string(i + 1), "field_background",
                                              {{0.5f, 1}, {0, -196.0f - i * 80.0f}, {480, 68}});
        row->raycastTarget = false;
        GameObject& r = row->GetGameObject();
        eui::CreateImage(r, "Image_Heart", "icon_heart", {{0, 0.5f}, {44, 0}, {48, 48}})->raycastTarget =
            false;
        Label(nullptr, r, "Text_Life", "{Menu/Gifts/Life}", "", {{0, 0.5f}, {84, 0}, {220, 48}, {0, 0.5f}},
              24, kInk, true, TextAnchor::MiddleLeft);
        // The time label has no binding, because there is one text per row and not one field; the
        // view model reaches it through rowTimes.
        engine::Text* time =
            eui::CreateText(r, "Text_Time", "", {{1, 0.5f}, {-80, 0}, {130, 48}}, 28, kAccent, true);
        time->raycastTarget = false;
        // Both lists grow together, so rows[i] and rowTimes[i] belong to the same life. Adding to
        // one without the other would put times on the wrong rows.
        pop->rows.emplace_back(&r);
        pop->rowTimes.emplace_back(time);
        r.SetActive(false);
    }
    AddPopKeys(*pop, "Button_Close");
}

void BuildPVPModePop(VMMain& main, GameObject& panel) {
    GameObject* body = nullptr;
    auto* pop = MakePop<VMPVPModePop>(main, panel, "Panel_PVPModePop", "{Menu/TwoPlayers}", {600, 580}, body);
    Label(nullptr, *body, "Text_NoLife", "{Menu/PVPMode/NoLife}", "", {{0.5f, 1}, {0, -120}, {540, 40}}, 24,
          kInk);
    Button(*pop, *body, "Button_Online", "{Menu/PVPMode/Online}", {{0.5f, 0}, {0, 346}, {440, 92}},
           "button_blue");
    Button(*pop, *body, "Button_SameDevice", "{Menu/PVPMode/SameDevice}", {{0.5f, 0}, {0, 244}, {440, 92}},
           "button_green");
    Label(nullptr, *body, "Text_VsBot", "{Menu/PVPMode/VsBot}", "", {{0.5f, 0}, {0, 160}, {540, 40}}, 26,
          kInk);
    // One button a strength, easiest on the left.
    struct BotButton {
        const char* key;
        const char* label;
        float x;
    };
    // With a width of 164 and centres 176 apart, the buttons leave 12 units between them and span
    // -258 to 258 in the 600-wide panel.
    static constexpr BotButton kBotButtons[] = {{"Button_VsBotEasy", "{Menu/PVPMode/Easy}", -176},
                                                {"Button_VsBotMedium", "{Menu/PVPMode/Medium}", 0},
                                                {"Button_VsBotHard", "{Menu/PVPMode/Hard}", 176}};
    for (const BotButton& b : kBotButtons)
        Button(*pop, *body, b.key, b.label, {{0.5f, 0}, {b.x, 86}, {164, 84}}, "button_blue");
    // Return starts a game on the same device; the online and bot buttons are reached by pointer.
    AddPopKeys(*pop, "Button_SameDevice");
}

void BuildRankPop(VMMain& main, GameObject& panel) {
    GameObject* body = nullptr;
    auto* pop = MakePop<VMRankPop>(main, panel, "Panel_RankPop", "{Menu/Rank}", {600, 620}, body);
    struct Line {
        const char* name;
        const char* term;
        const char* field;
    };
    // Each line is a translated format filled from one field of the rank view model. The names are
    // plain strings, so a field renamed there must be renamed here as well.
    static constexpr Line kLines[] = {
        {"Text_LevelReached", "{Menu/Record/Level}", "currentLevelNumber"},
        {"Text_Completed", "{Menu/Record/Completed}", "levelsCompleted"},
        {"Text_Wins", "{Menu/Record/Wins}", "winCount"},
        {"Text_Plays", "{Menu/Record/Plays}", "totalCount"},
        {"Text_Rate", "{Menu/Record/Rate}", "winRateText"},
        {"Text_Since", "{Menu/Record/Since}", "createTimeString"},
    };
    // Six lines at a step of 72 run from -150 to -510 inside the panel's height of 620.
    float y = -150;
    for (const Line& line : kLines) {
        Label(pop, *body, line.name, line.term, line.field, {{0, 1}, {60, y}, {480, 48}, {0, 0.5f}}, 28, kInk,
              false, TextAnchor::MiddleLeft);
        y -= 72;
    }
    AddPopKeys(*pop, "Button_Close");
}

}  // namespace

// The pops do not depend on one another while being built; each call adds one frame under the same
// panel and one registration on VMMain.
void BuildMenuPops(VMMain& main, GameObject& panel) {
    BuildBuyLifePop(main, panel);
    BuildBuyChipPop(main, panel);
    BuildSettingsPop(main, panel);
    BuildShopPop(main, panel);
    BuildGiftPop(main, panel);
    BuildRankPop(main, panel);
    BuildPVPModePop(main, panel);
}

}  // namespace banked::game
