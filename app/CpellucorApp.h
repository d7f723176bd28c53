#pragma once

namespace tarvix {

// The application: one main dialog; the process ends when it closes.
class CpellucorApp {
public:
    // Runs the main dialog on the real programmer and device events; returns when it closes.
    int InitInstance();

private:
    // The profile key, Qt's own texts in Chinese, the program's icon.
    static void InitApplication();
};

} // namespace tarvix
