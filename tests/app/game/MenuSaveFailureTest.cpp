// A save the disk cannot take: the menu tells the player once a run, in the player's
// language, that progress cannot be saved; the game plays on with the change in memory, and
// the next change, once there is room again, saves the whole record.
#include <SDL_keycode.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "levels/play/effects/VMFloatingTipsLabel.h"
#include "tests/app/game/MenuFixture.h"

namespace banked::game::test {
namespace {

namespace fs = std::filesystem;

class MenuSaveFailure : public MenuFixture {
  protected:
    std::string Term(const char* term) {
        return localization::LocalizationManager::Instance().GetTranslation(term).value_or("?");
    }
    // The notices the menu's floating label shows with this text.
    int NoticesSaying(const std::string& text) {
        int shown = 0;
        if (auto* label = menu->tipsLabel.Get())
            for (const auto& line : label->labels)
                if (line.Get() && line.Get()->GetText() == text) ++shown;
        return shown;
    }
};

// A small tmpfs mounted over a folder, which can be filled to the last byte; root only.
class SmallDisk {
  public:
    explicit SmallDisk(const fs::path& at) : at_(at) {
        if (::mount("tmpfs", at.c_str(), "tmpfs", 0, "size=512k") != 0) error_ = std::strerror(errno);
    }
    ~SmallDisk() {
        if (error_.empty()) ::umount2(at_.c_str(), MNT_DETACH);
    }
    const std::string& Error() const { return error_; }
    // Writes a filler file until the disk is full.
    void Fill() {
        std::ofstream filler(at_ / "filler", std::ios::binary);
        const std::vector<char> block(4096, 'x');
        while (filler.write(block.data(), block.size()) && filler.flush()) {
        }
    }
    void Free() { fs::remove(at_ / "filler"); }

  private:
    fs::path at_;
    std::string error_;
};

TEST_F(MenuSaveFailure, AFullDiskIsToldOnceInThePlayersLanguageAndTheNextChangeSavesAll) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small full disk needs root; not checked here";
    for (const char* language : {"en", "zh-CN"}) {
        SCOPED_TRACE(language);
        SmallDisk disk(game.DataFolder());
        if (!disk.Error().empty()) GTEST_SKIP() << "cannot mount a tmpfs here: " << disk.Error();
        Player([](progression::PlayerMgr&) {});  // 5 lives, 1000 chips, on the small disk
        ASSERT_TRUE(localization::LocalizationManager::Instance().SetCurrentLanguage(language));
        const std::string notice = Term("Menu/SaveFailed");
        ASSERT_NE(notice, Term("Menu/SaveUnreadable"));
        Open();
        EXPECT_EQ(NoticesSaying(notice), 0) << "nothing failed yet";

        disk.Fill();
        ASSERT_TRUE(game.TapButton("Button_Shop"));
        ASSERT_TRUE(game.TapButtonIn("Panel_ShopPop", "Button_ShopLife"));
        ASSERT_TRUE(game.TapButtonIn("Panel_BuyLifePop", "Button_BuyUseChip"));
        game.RunSeconds(0.2);
        EXPECT_EQ(Main().life, 6);
        EXPECT_EQ(Main().chip, 800);
        EXPECT_EQ(NoticesSaying(notice), 1) << "the failed purchase was not told";
        EXPECT_EQ(Saved().life, 5) << "the disk took nothing";
        EXPECT_EQ(Saved().chip, 1000);
        // A second failure in the same run is not told again.
        ASSERT_TRUE(game.TapButton("Button_Settings"));
        ASSERT_TRUE(game.TapButton("Toggle_Item_Music"));
        game.KeyTap(SDLK_ESCAPE);
        game.RunSeconds(0.2);
        EXPECT_LE(NoticesSaying(notice), 1) << "told more than once in a run";

        // Room again: the next change of the player's record saves all of it.
        disk.Free();
        ASSERT_TRUE(game.TapButton("Image_ChipBg"));
        ASSERT_TRUE(game.TapButtonIn("Panel_BuyChipPop", "Button_BuyUseChip"));
        EXPECT_EQ(Saved().life, 6);
        EXPECT_EQ(Saved().chip, 1800);
        TearDown();
        localization::LocalizationManager::Instance().SetCurrentLanguage("en");
    }
}

}  // namespace
}  // namespace banked::game::test
