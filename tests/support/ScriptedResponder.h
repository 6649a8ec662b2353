#pragma once
// Answers message boxes in tests: records every box shown and answers from a queue, failing the
// test when a box comes that nobody expected.

#include "Messages.h"

#include <QList>

namespace testsupport {

class ScriptedResponder : public ui::MessageResponder {
public:
    // The answers for the next boxes, in order.
    void expect(std::initializer_list<ui::MessageButton> answers);
    ui::MessageButton answer(const ui::MessageBox& box) override;

    const QList<ui::MessageBox>& shown() const { return m_shown; }
    QStringList texts() const;
    int pending() const { return static_cast<int>(m_answers.size()); }
    void clear();
    // A real box takes the focus and runs an event loop of its own until it is answered; with
    // this on, every box does the same before its answer is given.
    void showBoxesModally(bool modally) { m_modally = modally; }

private:
    void runModalBox(const ui::MessageBox& box);

    bool m_modally = false;
    QList<ui::MessageButton> m_answers;
    QList<ui::MessageBox> m_shown;
};

} // namespace testsupport
