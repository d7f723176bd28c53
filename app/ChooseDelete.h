#pragma once

#include "platform/ui/DialogBase.h"

#include <cstdint>
#include <functional>

namespace tarvix {

// "Dialog" (252): deletes one image stored in the programmer and lists how each deletion went.
// The deletion runs on the main dialog's worker; the dialog stays usable meanwhile, and closing
// it drops the outcome of a deletion still running.
class ChooseDelete final : public DialogBase {
    Q_OBJECT
public:
    static constexpr int TemplateId = 252;

    // Starts the deletion of image `number` and returns at once; `done` gets whether the
    // programmer confirmed it. False when it could not start.
    using StartDelete = std::function<bool(std::uint8_t number, std::function<void(bool deleted)> done)>;

    explicit ChooseDelete(StartDelete startDelete, QWidget* parent = nullptr);

private:
    void onSelchangeImage();
    void onDelete();

    static const MessageMapEntry MessageMap[];

    StartDelete startDelete_;
    int imageNumber_ = -1;
};

} // namespace tarvix
