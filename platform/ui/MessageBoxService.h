#pragma once
// Every message box of the program goes through MessageBoxService::show. It may be called from any
// thread: a worker's call runs on the UI thread and waits for the answer.
//
// Tests install a MessageBoxResponder: it records every box and answers from its queue. A box with
// no queued answer, or whose queued answer is not one of its buttons, gets its first button and is
// recorded as unexpected.
//
//   MessageBoxResponder boxes;
//   boxes.answer(IDCANCEL);
//   ... run the code under test ...
//   ASSERT_EQ(boxes.calls().size(), 1u);
//   EXPECT_EQ(boxes.calls()[0].text, "请选择MCU类型！");
//   EXPECT_TRUE(boxes.unexpected().empty());
#include "platform/ui/DialogCodes.h"
#include "platform/ui/ScopedSeam.h"

#include <QString>

#include <deque>
#include <functional>
#include <vector>

class QWidget;

namespace tarvix {

enum class MsgButtons { Ok, OkCancel, YesNo };
enum class MsgIcon { None, Error, Warning, Information, Question };

namespace MessageBoxService {

inline const QString kDefaultCaption = QStringLiteral("TarvixPro");

// Shows the box and returns IDOK, IDCANCEL, IDYES or IDNO. An empty caption is the default caption.
int show(QWidget* owner, const QString& text, const QString& caption = {}, MsgButtons buttons = MsgButtons::Ok,
         MsgIcon icon = MsgIcon::None);

} // namespace MessageBoxService

struct MessageBoxCall {
    QString text;
    QString caption; // as shown: the default caption when none was given
    MsgButtons buttons;
    MsgIcon icon;
    int answer;
    bool unexpected;
};

class MessageBoxResponder : public ScopedSeam<MessageBoxResponder> {
public:
    MessageBoxResponder() = default;

    // Queues the answer to the next box; whileShown runs while that box is open, before it is
    // answered (as the desktop goes on delivering events behind a box).
    void answer(int id, std::function<void()> whileShown = {}) { m_answers.push_back({id, std::move(whileShown)}); }
    const std::vector<MessageBoxCall>& calls() const { return m_calls; }
    std::vector<MessageBoxCall> unexpected() const;
    int pendingAnswers() const { return static_cast<int>(m_answers.size()); }
    void clear();

    // Called by MessageBoxService::show on the UI thread.
    int respond(const QString& text, const QString& caption, MsgButtons buttons, MsgIcon icon);

private:
    struct Answer {
        int id;
        std::function<void()> whileShown;
    };
    std::deque<Answer> m_answers;
    std::vector<MessageBoxCall> m_calls;
};

} // namespace tarvix
