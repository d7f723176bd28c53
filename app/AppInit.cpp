// Placeholder so the library target is never empty; replaced as the folder fills.
namespace tarvix { int AppInit() { return 0; } }
