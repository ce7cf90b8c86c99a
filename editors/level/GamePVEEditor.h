#pragma once
// The level layout editor: a designer creates a level on the standard table, opens one, or
// converts one of the older turn-based format; switches balls on and off the table, drags
// them (only while no round is recorded) or moves the picked ones with the arrow keys;
// plays shots with the table's aiming, power and spin tools, each recorded as a round; steps
// back a round at a time; watches the rounds replayed; and saves, with the level's proof
// shown before the file is written.
#include <functional>
#include <memory>
#include <string>

#include "editors/common/EditorHost.h"
#include "editors/turns/LevelInfo.h"
#include "engine/fsm/StateMachine.h"
#include "levels/model/PVEPoolInfo.h"

namespace banked::editors {

enum class PVEEditorSId { None = 0, Load = 1, Edit = 2, Video = 3 };

class GamePVEEditor;
class VMPVEEditorLoad;
struct LevelVerdict;
class VMPVEEditorEdit;
class VMPVEEditorVideo;

class PVEEditorSM : public Game::Utils::FSM::StateMachine<PVEEditorSId, GamePVEEditor> {
  public:
    explicit PVEEditorSM(GamePVEEditor* editor) { Initialize(editor); }
};

class GamePVEEditor : public EditorHost<PVEEditorSId, GamePVEEditor> {
  public:
    std::unique_ptr<PVEEditorSM> sm;
    std::shared_ptr<levels::PVEPoolInfo> poolInfo;

    // The panels (scene data).
    VMPVEEditorLoad* loadPanel = nullptr;
    VMPVEEditorEdit* editPanel = nullptr;
    VMPVEEditorVideo* videoPanel = nullptr;

    void Start() override;
    void Initialize();

    // Our desktop file dialog: the file panel, titled by the term `titleKey`. True when the
    // panel opened; the chosen record then arrives through `onOpened`.
    bool OnPlatform_TryOpen(std::function<void(std::shared_ptr<levels::PVEPoolInfo>)> onOpened,
                            const std::string& titleKey);
    bool OnPlatform_TryOpen(std::function<void(std::shared_ptr<LevelInfo>)> onOpened,
                            const std::string& titleKey);
    // Proves the level, shows the verdict and asks for a name (`defaultName`, or the level's
    // own); `onStored` runs when the file was written.
    bool OnPlatform_TrySave(const std::shared_ptr<levels::PVEPoolInfo>& info, const std::string& titleKey,
                            const std::string& defaultName, std::function<void(const std::string&)> onStored);

  private:
    // Tells on the file list what the save wrote: "Saved PoolInfo_T9.json. Proven in 2 rounds."
    void ShowSaved(const std::string& path, const LevelVerdict& verdict);

  protected:
    Machine* GetMachine() const override { return sm.get(); }
    // An arrow key moves the picked balls by the edit panel's step.
    void MoveSelectedBalls(int dx, int dy) override;
};

}  // namespace banked::editors
