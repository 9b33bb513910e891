// Keeps sw_game a real library even before any folder has sources.
namespace sw {
int GameLibraryVersion() { return 1; }
}  // namespace sw
