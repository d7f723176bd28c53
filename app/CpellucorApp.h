#pragma once

namespace tarvix {

// The application: one modal main dialog; the process ends when it closes.
class CpellucorApp {
public:
    // Runs the main dialog on the real programmer and device events; returns when it closes.
    int InitInstance();
};

} // namespace tarvix
