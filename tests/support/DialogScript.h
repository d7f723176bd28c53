#pragma once

#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogBase.h"
#include "platform/ui/ModalHooks.h"

#include <QRadioButton>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace tarvix::test {

// Calls open, which runs dialog templateId modally, with script playing the user; no other
// dialog may open meanwhile. Returns what open returns.
template <class Open>
auto runScripted(int templateId, std::function<void(DialogBase&)> script, Open&& open)
{
    ModalHooks hooks;
    hooks.on(templateId, std::move(script));
    const auto result = std::forward<Open>(open)();
    EXPECT_TRUE(hooks.unexpected().empty());
    return result;
}

// The entries of a drop-down list, in order.
inline QStringList comboEntries(DialogBase& d, int id)
{
    QStringList texts;
    for (int i = 0; i < d.combo(id)->getCount(); ++i)
        texts << d.combo(id)->getLBText(i);
    return texts;
}

// The captions of a radio group, in order.
inline QStringList radioTexts(DialogBase& d, int firstId)
{
    QStringList texts;
    for (QRadioButton* radio : d.radioGroup(firstId))
        texts << radio->text();
    return texts;
}

} // namespace tarvix::test
