#pragma once
// The two object templates of the game's start: "Prefabs/GameLoadingPrefab", the loading
// screen ("Panel_LoadingUI" that fades away, "GO_Loading" with the spinning ball and its
// text), and "Prefabs/GameRootPrefab", the root of every screen, tagged "GameRoot": the
// camera rig with one view per screen, the shared table "GamePool", the main menu, the level
// screen, the two-player panel and the login screen, all registered by name in its
// SourceCollection. Registered once; safe to call again.
namespace banked::game {

void RegisterGamePrefabs();

}  // namespace banked::game
