#include "ScriptedResponder.h"

#include <gtest/gtest.h>

namespace testsupport {

void ScriptedResponder::expect(std::initializer_list<ui::MessageButton> answers)
{
    for (ui::MessageButton answer : answers)
        m_answers.append(answer);
}

ui::MessageButton ScriptedResponder::answer(const ui::MessageBox& box)
{
    m_shown.append(box);
    if (m_answers.isEmpty()) {
        ADD_FAILURE() << "unexpected message box: " << box.text.toStdString();
        return box.buttons.contains(ui::MessageButton::Cancel) ? ui::MessageButton::Cancel
                                                               : ui::MessageButton::OK;
    }
    return m_answers.takeFirst();
}

QStringList ScriptedResponder::texts() const
{
    QStringList result;
    for (const ui::MessageBox& box : m_shown)
        result << box.text;
    return result;
}

void ScriptedResponder::clear()
{
    m_answers.clear();
    m_shown.clear();
}

} // namespace testsupport
